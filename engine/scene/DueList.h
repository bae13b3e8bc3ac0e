#pragma once
// One frame pass's components, in the order a scan of the world meets them (by their objects'
// creation, then by their order on the object): the schedule lists a component as it becomes
// due and takes it out as it stops, so that a pass costs what changed since the last one
// instead of a walk that checks every listed component again.
//
// A component that joins out of order (one enabled on an older object) waits in a tail, and
// one that leaves leaves a hole: the next pass sorts the tail into place and closes the holes
// in one walk, only when something joined or left. A component keeps the place it joined at,
// which does not move until that walk, so that one leaving finds its entry at once (a menu
// enables and hides thousands of them out of order as it is built); after the walk, by its key.
// Every component leaves before it is freed (ComponentSchedule), so the list holds plain
// pointers.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;

class DueList {
public:
    /// A list that marks its members with `bit` of their listing bits (Component::listedIn_),
    /// one of the lowest four (each has its slot in Component::dueAt_).
    explicit DueList(uint8_t bit);

    /// Lists `component` unless it is listed. O(1).
    void Add(Component& component);
    /// Takes `component` out when it is listed. O(1) when it joined since the last pass, else
    /// O(log listed).
    void Remove(Component& component);
    /// The listed components in scan order. O(1) when nothing joined or left since the last
    /// call, else O(joined log runs + listed), the runs being the ascending runs of the joins.
    const std::vector<Component*>& Items();

    using Key = std::pair<uint64_t, uint64_t>;  // creation index, attach index
    /// A component's place in scan order: its object's creation, then its order on it. O(1).
    static Key KeyOf(const Component& component);

private:
    // Parallel: items_[i] is the component of keys_[i], nullptr once it left. The first
    // ordered_ are in scan order; those after joined since, in any order.
    std::vector<Key> keys_;
    std::vector<Component*> items_;
    size_t ordered_ = 0;
    // The merge's buffers, kept so that a pass that merges allocates nothing once they grew.
    std::vector<size_t> tail_;
    std::vector<size_t> mergedTail_;
    std::vector<size_t> runEnds_;  // where each ascending run of the tail ends
    std::vector<Key> mergedKeys_;
    std::vector<Component*> mergedItems_;
    size_t holes_ = 0;
    uint8_t bit_;
    uint8_t slot_;  // of Component::dueAt_
};

}  // namespace engine
