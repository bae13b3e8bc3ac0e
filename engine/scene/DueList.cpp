#include "engine/scene/DueList.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/GameObject.h"

namespace engine {

DueList::Key DueList::KeyOf(const Component& component) {
    return {component.gameObject().CreationIndex(), component.AttachIndex()};
}

void DueList::Add(Component& component) {
    if (component.listedIn_ & bit_) return;
    component.listedIn_ |= bit_;
    Key key = KeyOf(component);
    // Most components join as their new object wakes, after every one listed: in order then.
    if (ordered_ == keys_.size() && (keys_.empty() || keys_.back() < key)) ++ordered_;
    keys_.push_back(key);
    items_.push_back(&component);
}

void DueList::Remove(Component& component) {
    if (!(component.listedIn_ & bit_)) return;
    component.listedIn_ &= uint8_t(~bit_);
    const Key key = KeyOf(component);
    const auto ordered = keys_.begin() + std::ptrdiff_t(ordered_);
    auto at = std::lower_bound(keys_.begin(), ordered, key);
    auto index = size_t(at - keys_.begin());
    // Not in place: it joined since the last pass (its earlier listings may have left holes).
    // Sought from the newest: what leaves before a pass mostly joined just before (an object
    // made and put away at once), and a burst of joins would make a search from the oldest
    // cost the burst's square.
    if (at == ordered || *at != key || items_[index] != &component) {
        const auto newest = std::find(items_.rbegin(), items_.rend() - std::ptrdiff_t(ordered_), &component);
        index = size_t(items_.rend() - newest) - 1;
    }
    items_[index] = nullptr;
    ++holes_;
}

const std::vector<Component*>& DueList::Items() {
    if (ordered_ == keys_.size() && holes_ == 0) return items_;
    // Sort the tail by key through a permutation, merge it in, and drop the holes on the way.
    tail_.resize(keys_.size() - ordered_);
    std::iota(tail_.begin(), tail_.end(), ordered_);
    std::sort(tail_.begin(), tail_.end(), [&](size_t a, size_t b) { return keys_[a] < keys_[b]; });
    auto take = [&](size_t i) {
        if (!items_[i]) return;
        mergedKeys_.push_back(keys_[i]);
        mergedItems_.push_back(items_[i]);
    };
    size_t i = 0;
    for (size_t t : tail_) {
        for (; i < ordered_ && keys_[i] < keys_[t]; ++i) take(i);
        take(t);
    }
    for (; i < ordered_; ++i) take(i);
    std::swap(keys_, mergedKeys_);
    std::swap(items_, mergedItems_);
    mergedKeys_.clear();
    mergedItems_.clear();
    ordered_ = keys_.size();
    holes_ = 0;
    return items_;
}

}  // namespace engine
