#pragma once
// An insertion-ordered set of weak handles: the form every list of objects takes that lives
// longer than a frame. An entry whose object was freed reads as gone and is never mistaken
// for a new object that took its address; such entries are dropped as the list is changed.

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class HandleList {
public:
    /// Appends `object` unless it is null or listed already. O(n).
    void Add(T* object) {
        if (!object || Contains(object)) return;
        Prune();
        items_.emplace_back(object);
    }
    /// Removes `object` when listed. O(n).
    void Remove(const T* object) {
        std::erase_if(items_, [object](const Handle<T>& h) { return h == object || !h; });
    }
    /// Whether the living `object` is listed. O(n).
    bool Contains(const T* object) const {
        return object && std::any_of(items_.begin(), items_.end(), [object](const Handle<T>& h) { return h == object; });
    }
    /// The living objects in insertion order, as a fresh list that callers may keep walking
    /// while the list changes. O(n).
    std::vector<T*> Live() const {
        std::vector<T*> out;
        CopyLiveTo(out);
        return out;
    }
    /// Live() into `out` (replacing its contents), reusing its storage. O(n).
    void CopyLiveTo(std::vector<T*>& out) const {
        out.clear();
        for (const Handle<T>& h : items_)
            if (T* object = h.Get()) out.push_back(object);
    }
    /// Whether `predicate` holds for some living object. O(n).
    template <class Predicate>
    bool AnyLive(Predicate predicate) const {
        for (const Handle<T>& h : items_)
            if (T* object = h.Get(); object && predicate(object)) return true;
        return false;
    }
    /// Whether no living object is listed. O(n).
    bool Empty() const { return std::none_of(items_.begin(), items_.end(), [](const Handle<T>& h) { return bool(h); }); }
    void Clear() { items_.clear(); }

private:
    void Prune() { std::erase_if(items_, [](const Handle<T>& h) { return !h; }); }
    std::vector<Handle<T>> items_;
};

}  // namespace engine
