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

void ComponentList::Order() const {
    if (ordered_ == entries_.size()) return;
    const auto middle = entries_.begin() + std::ptrdiff_t(ordered_);
    if (!tailSorted_) std::sort(middle, entries_.end(), Before{});
    std::inplace_merge(entries_.begin(), middle, entries_.end(), Before{});
    ordered_ = entries_.size();
    tailSorted_ = true;
}

}  // namespace engine
