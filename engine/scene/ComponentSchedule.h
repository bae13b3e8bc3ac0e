#pragma once
// The components that the world's Start, Update, LateUpdate and FixedUpdate passes call, in
// the order a scan of the world meets them (ComponentRegistry.h), so that a pass walks only
// what it may call instead of every component of every object four times a frame.
//
// A component is listed for the passes whenever it becomes enabled on an active object (just
// before OnEnable), and a pass drops it once it is not, so a pass walks only what may run. It
// leaves the Start list once started, and a hook's list once the hook's own body marked it
// unused (Component::UsesHook), so a pass calls only the classes that override its hook, in
// the order the full scan would have called them. Whether a class overrides a hook is a fact
// of the class: once one component of a class showed that it does not, later components of
// the class are not listed for that hook at all.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

class ComponentSchedule {
public:
    /// Lists a component that is becoming enabled on an active object for Start (unless it
    /// started) and the hooks its class may override. O(log n) each, plus O(n) when it does
    /// not go last.
    void Add(Component& component);
    /// The listed components not started yet whose object is active, that are enabled, in
    /// order. O(listed).
    std::vector<Component*> ToStart();
    /// The listed components that may override `hook`, whose object is active, that are
    /// enabled, in order. O(listed).
    std::vector<Component*> ToCall(FrameHook hook);
    /// Takes back a list ToStart or ToCall gave, so that the next pass fills it without
    /// allocating. O(1).
    void Recycle(std::vector<Component*> done);

private:
    ComponentList& ListOf(FrameHook hook);
    /// An empty list with room, one given back if there is one.
    std::vector<Component*> Spare();

    // FrameHook bits, by the class's type_info: its address names the class, without hashing
    // its name at every enabling.
    std::unordered_map<const std::type_info*, uint8_t> unusedByClass_;
    ComponentList unstarted_{1};
    ComponentList update_{2};
    ComponentList lateUpdate_{4};
    ComponentList fixedUpdate_{8};
    // A pass keeps its list while it calls (a call may run a nested pass), then gives it back.
    std::vector<std::vector<Component*>> spare_;
};

}  // namespace engine
