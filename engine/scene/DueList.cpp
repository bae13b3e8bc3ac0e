#include "engine/scene/DueList.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <numeric>
#include <stdexcept>

#include "engine/scene/GameObject.h"

namespace engine {

DueList::DueList(uint8_t bit) : bit_(bit), slot_(uint8_t(std::countr_zero(unsigned(bit)))) {
    if (std::popcount(unsigned(bit)) != 1 || slot_ >= std::size(decltype(Component::dueAt_){}))
        throw std::invalid_argument("DueList: the bit is not one of the lowest four");
}

DueList::Key DueList::KeyOf(const Component& component) {
    return {component.gameObject().CreationIndex(), component.AttachIndex()};
}

void DueList::Add(Component& component) {
    if (component.listedIn_ & bit_) return;
    component.listedIn_ |= bit_;
    Key key = KeyOf(component);
    // Most components join as their new object wakes, after every one listed: in order then.
    if (ordered_ == keys_.size() && (keys_.empty() || keys_.back() < key)) ++ordered_;
    component.dueAt_[slot_] = uint32_t(items_.size());
    keys_.push_back(key);
    items_.push_back(&component);
}

void DueList::Remove(Component& component) {
    if (!(component.listedIn_ & bit_)) return;
    component.listedIn_ &= uint8_t(~bit_);
    // A component is in the list once: an entry that is its own is where it joined, since no
    // pass has moved it. Else a pass put it in order, where its key finds it.
    size_t index = component.dueAt_[slot_];
    if (index >= items_.size() || items_[index] != &component)
        index = size_t(std::lower_bound(keys_.begin(), keys_.begin() + std::ptrdiff_t(ordered_), KeyOf(component)) -
                       keys_.begin());
    items_[index] = nullptr;
    ++holes_;
}

const std::vector<Component*>& DueList::Items() {
    if (ordered_ == keys_.size() && holes_ == 0) return items_;
    // Sort the tail by key through a permutation, merge it in, and drop the holes on the way.
    // The tail comes in a few ascending runs (a tree woken at once joins in scan order: a
    // built menu's 1,300 joins in some hundred runs), merged two by two until one is left.
    tail_.resize(keys_.size() - ordered_);
    std::iota(tail_.begin(), tail_.end(), ordered_);
    const auto less = [&](size_t a, size_t b) { return keys_[a] < keys_[b]; };
    runEnds_.clear();
    for (size_t t = 1; t < tail_.size(); ++t)
        if (less(tail_[t], tail_[t - 1])) runEnds_.push_back(t);
    runEnds_.push_back(tail_.size());
    while (runEnds_.size() > 1) {
        mergedTail_.resize(tail_.size());
        size_t begin = 0, kept = 0;
        for (size_t r = 0; r < runEnds_.size(); r += 2) {
            const size_t middle = runEnds_[r], end = r + 1 < runEnds_.size() ? runEnds_[r + 1] : middle;
            const auto from = tail_.begin();
            std::merge(from + std::ptrdiff_t(begin), from + std::ptrdiff_t(middle), from + std::ptrdiff_t(middle),
                       from + std::ptrdiff_t(end), mergedTail_.begin() + std::ptrdiff_t(begin), less);
            runEnds_[kept++] = end;
            begin = end;
        }
        runEnds_.resize(kept);
        std::swap(tail_, mergedTail_);
    }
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
