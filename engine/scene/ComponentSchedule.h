#pragma once
// The components that the world's Start, Update, LateUpdate and FixedUpdate passes call, in
// the order a scan of the world meets them (DueList.h), so that a pass walks only what it may
// call instead of every component of every object four times a frame.
//
// A component is listed for the passes while OnEnable ran without its OnDisable: it joins just
// before OnEnable and leaves as OnDisable runs (or as it is freed without one), so a pass walks
// what is due without checking it again. It leaves the Start list once started, and a hook's
// list once the hook's own body marked it unused (Component::UsesHook), so a pass calls only
// the classes that override its hook, in the order the full scan would have called them.
// Whether a class overrides a hook is a fact of the class: once one component of a class
// showed that it does not, later components of the class are not listed for that hook at all.
// A component whose hook has nothing to do for a while may sleep: it leaves the hook's list
// until it wakes (Component::SetHookAwake). A pass walks a copy of its list (Walk); one woken
// during the walk joins the copy at its place when that place is still ahead and it was
// enabled before the walk began, so the calls are those a component that never left would
// have had.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/DueList.h"

namespace engine {

class ComponentSchedule {
public:
    /// Lists a component that is becoming enabled on an active object for Start (unless it
    /// started) and the hooks its class may override. O(1) each.
    void Add(Component& component);
    /// Takes a component out of every list: its OnDisable runs, or it is freed. O(log listed)
    /// for each list that holds it.
    void Remove(Component& component);
    /// Takes a started component out of the Start list. O(log listed).
    void Started(Component& component) { unstarted_.Remove(component); }
    /// Takes a component whose own body of `hook` ran out of the hook's list, and keeps the
    /// rest of its class out of it. O(log listed).
    void Unused(Component& component, FrameHook hook);
    /// Takes a component out of `hook`'s list while it sleeps. O(log listed).
    void Sleep(Component& component, FrameHook hook) { ListOf(hook).Remove(component); }
    /// Lists a component that woke for `hook`, also in the walks of `hook` under way where
    /// its place is still ahead. O(1), plus O(walked) for each such walk.
    void Wake(Component& component, FrameHook hook);
    /// A copy of the listed components not started yet, in order, so that the pass's calls
    /// may change the list. O(listed), a copy, plus what changed since the last pass.
    std::vector<Component*> ToStart() { return Copy(unstarted_); }
    /// Takes back a list ToStart gave, so that the next pass fills it without allocating. O(1).
    void Recycle(std::vector<Component*> done);

    /// One pass of a hook over a copy of its list, in order, so that the pass's calls may
    /// change the list; what wakes for the hook meanwhile joins the copy where it is ahead.
    /// Walks nest (a call may run a nested pass) and end in the reverse order.
    class Walk {
    public:
        /// O(listed), a copy, plus what changed since the last pass.
        Walk(ComponentSchedule& schedule, FrameHook hook);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        /// The next component of the walk, or nullptr at its end. O(1).
        Component* Next() { return next_ < items_.size() ? items_[next_++] : nullptr; }

    private:
        friend class ComponentSchedule;
        /// Lets `component` in at its place when the walk has not passed it. O(walked).
        void Admit(Component& component);

        ComponentSchedule& schedule_;
        FrameHook hook_;
        std::vector<Component*> items_;
        size_t next_ = 0;
        // Enabled since the walk began, not having been enabled as it began: a wake does not
        // let these in, as the copy would not have held them. And those that were, and were
        // disabled since: enabled again, they still count as enabled at the start.
        std::vector<const Component*> joined_, left_;
    };

private:
    DueList& ListOf(FrameHook hook);
    /// `list`'s components, in a list given back if there is one.
    std::vector<Component*> Copy(DueList& list);

    // FrameHook bits, by the class's type_info: its address names the class, without hashing
    // its name at every enabling.
    std::unordered_map<const std::type_info*, uint8_t> unusedByClass_;
    DueList unstarted_{1};
    DueList update_{2};
    DueList lateUpdate_{4};
    DueList fixedUpdate_{8};
    // A pass keeps its copy while it calls (a call may run a nested pass), then gives it back.
    std::vector<std::vector<Component*>> spare_;
    std::vector<Walk*> walks_;  // under way, innermost last
};

}  // namespace engine
