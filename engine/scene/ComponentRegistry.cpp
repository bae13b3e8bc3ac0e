#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// A type, not a function: the sort and the merge inline it.
struct Before {
    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        return std::tie(a.object, a.component) < std::tie(b.object, b.component);
    }
};

}  // namespace

void ComponentList::Add(Component& component) {
    if (component.listedIn_ & bit_) return;
    if (entries_.size() >= compactAt_) DropFreed();
    component.listedIn_ |= bit_;
    Entry entry{component.gameObject().CreationIndex(), component.AttachIndex(), Handle<Component>(&component)};
    // Most components join as their new object wakes, after every one listed: in order then.
    const bool afterLast = entries_.empty() || !Before{}(entry, entries_.back());
    if (ordered_ == entries_.size()) {
        tailSorted_ = true;  // an empty tail; this entry starts one unless it goes last
    } else if (!afterLast) {
        tailSorted_ = false;
    }
    const bool inOrder = ordered_ == entries_.size() && afterLast;
    entries_.push_back(std::move(entry));
    if (inOrder) ordered_ = entries_.size();
}

void ComponentList::DropFreed() {
    size_t keptOrdered = 0;
    auto kept = entries_.begin();
    for (auto at = entries_.begin(); at != entries_.end(); ++at) {
        if (!at->item.Get()) continue;
        if (size_t(at - entries_.begin()) < ordered_) ++keptOrdered;
        if (kept != at) *kept = std::move(*at);
        ++kept;
    }
    entries_.erase(kept, entries_.end());
    // What was ordered stays ordered, and a sorted tail stays sorted, with entries taken out.
    ordered_ = keptOrdered;
    compactAt_ = CompactionPoint();
}

void ComponentList::Order() const {
    if (ordered_ == entries_.size()) return;
    const auto middle = entries_.begin() + std::ptrdiff_t(ordered_);
    if (!tailSorted_) std::sort(middle, entries_.end(), Before{});
    std::inplace_merge(entries_.begin(), middle, entries_.end(), Before{});
    ordered_ = entries_.size();
    tailSorted_ = true;
}

}  // namespace engine
