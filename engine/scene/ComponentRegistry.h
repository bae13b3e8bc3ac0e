#pragma once
// Components kept in the order a scan of the world meets them: by their objects' creation,
// then by their order on the object. The frame's searches (drawing, visibility, canvases,
// masks, the main camera) walk such lists instead of searching every object, and every
// object's components by type with dynamic_cast, each frame; the passes that call Start,
// Update and the other hooks keep exact lists of their own (DueList.h).
//
// A component joins a list when it becomes enabled on an active object (Component), and a
// walk drops it once it is freed or no longer wanted there (disabled, its object inactive),
// so a list holds what is running, not every component there is. A list holds weak handles,
// so nothing has to unlist a component that goes and no list holds a dangling pointer.
//
// ComponentRegistry<T> is the world's list of one engine kind (World::Registry<T>()): the
// kind lists each of its components in EnlistInWorld.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class ComponentList {
public:
    /// A list that marks its members with `bit` of their listing bits, so that a component
    /// is in it at most once. The bits of the lists a component may be in differ.
    explicit ComponentList(uint8_t bit) : bit_(bit) {}

    /// Lists `component`, unless it is listed already. O(1): one that does not go last in scan
    /// order (a component enabled on an older object) is put in its place by the next walk.
    void Add(Component& component);
    /// The components listed, freed ones until the next walk or until the list has doubled
    /// since it was last compacted. O(1).
    size_t Size() const { return entries_.size(); }

    /// Walks the list in order: freed components and those `drop(Component&)` is true for
    /// leave it, `visit(Component&)` sees the others. `visit` must not add to this list.
    /// O(listed).
    template <class Drop, class Visit>
    void Sweep(Drop drop, Visit visit) {
        Order();
        auto kept = entries_.begin();
        for (auto at = entries_.begin(); at != entries_.end(); ++at) {
            Component* c = at->item.Get();
            if (!c) continue;
            if (drop(*c)) {
                c->listedIn_ &= uint8_t(~bit_);
                continue;
            }
            visit(*c);
            if (kept != at) *kept = std::move(*at);
            ++kept;
        }
        entries_.erase(kept, entries_.end());
        ordered_ = entries_.size();
        compactAt_ = CompactionPoint();
    }
    /// The first live listed component `match(Component&)` is true for, or nullptr. O(listed).
    template <class Match>
    Component* First(Match match) const {
        Order();
        for (const Entry& e : entries_)
            if (Component* c = e.item.Get(); c && match(*c)) return c;
        return nullptr;
    }

private:
    struct Entry {
        uint64_t object;     ///< the object's creation index
        uint64_t component;  ///< the component's attach index
        Handle<Component> item;
    };
    /// Sorts what joined out of order into place: O(joined log joined + listed), O(listed)
    /// when they joined in order among themselves.
    void Order() const;
    /// Drops the entries of freed components, keeping the order of the rest. A list that no
    /// walk sweeps (the drawing lists of a run without a window) would otherwise keep an entry,
    /// and the life token its handle holds, for every component it ever listed.
    void DropFreed();
    size_t CompactionPoint() const { return std::max<size_t>(kMinCompaction, 2 * entries_.size()); }

    static constexpr size_t kMinCompaction = 256;

    // The first ordered_ entries are in scan order; those after joined since, in any order,
    // and in scan order among themselves while tailSorted_ (an activation's walk down a tree
    // built top down lists them so): then one merge puts them in place.
    mutable std::vector<Entry> entries_;
    mutable size_t ordered_ = 0;
    mutable bool tailSorted_ = true;
    size_t compactAt_ = kMinCompaction;  ///< the size at which Add drops the freed entries
    uint8_t bit_;
};

/// True while `c` is enabled on an active object. O(1).
inline bool EnabledOnActiveObject(const Component& c) { return c.Enabled() && c.gameObject().ActiveInHierarchy(); }

/// The world's list of the engine kind T, seen as T.
template <class T>
class ComponentRegistry {
public:
    explicit ComponentRegistry(ComponentList& list) : list_(list) {}

    void Add(T& component) { list_.Add(component); }

    /// What World::FindObjectsOfType<T>() gives, less the disabled ones, in the same order:
    /// the enabled components of active objects, not destroyed. A copy, so the caller may add
    /// and destroy components while it walks it. O(listed).
    std::vector<T*> Find() {
        return Collect([](const Component& c) { return EnabledOnActiveObject(c); });
    }
    /// Every listed component not destroyed: those of Find() and those the kind keeps listed
    /// while they are not enabled on an active object (Component::StaysListed). O(listed).
    std::vector<T*> Listed() {
        return Collect([](const Component&) { return true; });
    }
    /// The first of Find() for which `match(T&)` is true, or nullptr; `match` must not add or
    /// free components. O(listed).
    template <class Match>
    T* FindFirst(Match match) const {
        return static_cast<T*>(list_.First([&](Component& c) {
            return !c.IsDestroyRequested() && EnabledOnActiveObject(c) && match(static_cast<T&>(c));
        }));
    }

private:
    template <class Take>
    std::vector<T*> Collect(Take take) {
        std::vector<T*> out;
        out.reserve(list_.Size());
        list_.Sweep([](const Component& c) { return !EnabledOnActiveObject(c) && !c.StaysListed(); },
                    [&](Component& c) {
                        if (!c.IsDestroyRequested() && take(c)) out.push_back(static_cast<T*>(&c));
                    });
        return out;
    }

    ComponentList& list_;
};

}  // namespace engine
