#pragma once
// Base of every behaviour attached to a game object.
//
// Life cycle: Awake when the object is first active in the hierarchy, OnEnable/OnDisable as
// the component and its object switch, Start before its first Update, then Update,
// LateUpdate and (in fixed steps) FixedUpdate every frame while active and enabled, and
// OnDisable and OnDestroy, once, at the end of the frame in which it or its object was
// destroyed; after those nothing wakes it again.
//
// Update, LateUpdate and FixedUpdate are called only where a class overrides them: the base
// bodies mark their hook unused, and the world's passes then skip the component for it
// (ComponentSchedule). So an override never calls Component's own.
//
// Whenever a component becomes enabled on an active object (just before OnEnable) it joins
// its world's lists of what may run or be found: the frame's passes and, for an engine kind,
// its registry (ComponentRegistry.h). The passes' lists drop it as its OnDisable runs, a
// registry lazily once it is not enabled on an active object.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class ComponentList;
class GameObject;
class Transform;
template <class T>
class ComponentRegistry;

/// The hooks the world's frame passes call, as bits.
enum class FrameHook : uint8_t { Update = 1, LateUpdate = 2, FixedUpdate = 4 };

/// The engine kinds the frame looks for, as bits. Every object records the kinds of its
/// components, so a lookup of one of these kinds skips an object that holds none at no
/// dynamic_cast (GameObject::GetComponent and its kin). A kind class names its bit as `kKind`
/// and passes it to the Component constructor.
enum class ComponentKind : uint16_t {
    Render = 1 << 0,
    RectMask = 1 << 1,
    RectTransform = 1 << 2,
    Canvas = 1 << 3,
    Camera = 1 << 4,
    Clickable = 1 << 5,
    ScrollRect = 1 << 6,
    Collider = 1 << 7,
    /// A component the objects under it find by walking up their parents (GetComponentInParent):
    /// the walk skips every object that holds none without a cast.
    Anchor = 1 << 8,
    /// A source of layout sizes or a layout controller (ILayoutElement, ILayoutController):
    /// the layout passes skip every other component without a cast.
    Layout = 1 << 9,
};

class Component : public Object {
public:
    Component() : Object({}) {}
    explicit Component(ComponentKind kind) : Object({}), kinds_(uint16_t(kind)) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return enabled_; }
    /// True when the component is of the engine kind `kind`. O(1).
    bool HasKind(ComponentKind kind) const { return (kinds_ & uint16_t(kind)) != 0; }
    /// Switches the component; OnEnable or OnDisable runs when its object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    /// Increases with every component added to the same object: their order on it. O(1).
    uint64_t AttachIndex() const { return attachIndex_; }
    /// False once the hook's own body ran: this component's class does not override it.
    bool UsesHook(FrameHook hook) const { return (unusedHooks_ & uint8_t(hook)) == 0; }
    /// True once Start ran.
    bool Started() const { return started_; }
    /// Takes this component out of `hook`'s frame pass (`awake` false) or puts it back: for a
    /// component whose hook has nothing to do until a change it hears of wakes it. The hook
    /// must still do nothing when called asleep: a pass under way keeps the calls it had.
    /// O(log listed).
    void SetHookAwake(FrameHook hook, bool awake);
    bool HookAsleep(FrameHook hook) const { return (asleepHooks_ & uint8_t(hook)) != 0; }

    /// The first T on this component's object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;

    /// Starts a routine owned by this component: it ends when the component goes or its
    /// object is deactivated.
    RoutineHandle StartRoutine(Routine routine, std::string tag = {});
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine this component owns.
    void StopAllRoutines();
    /// Calls `action` after `seconds` of game time, unless this component is gone by then.
    RoutineHandle Invoke(std::function<void()> action, double seconds);

protected:
    friend class ComponentList;
    friend class DueList;
    template <class T>
    friend class ComponentRegistry;
    friend class GameObject;
    friend class World;

    /// Runs whenever the component becomes enabled on an active object, before OnEnable:
    /// where an engine kind lists itself in its world's registry (ComponentRegistry.h).
    virtual void EnlistInWorld() {}
    /// True while its registry is to keep the component although it is not enabled on an
    /// active object (a renderer still marked visible).
    virtual bool StaysListed() const { return false; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { MarkUnused(FrameHook::Update); }
    virtual void LateUpdate() { MarkUnused(FrameHook::LateUpdate); }
    virtual void FixedUpdate() { MarkUnused(FrameHook::FixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    void SetActiveState(bool active);
    /// OnEnable, after joining the world's lists.
    void RunOnEnable();
    /// OnDisable, after leaving the frame passes' lists.
    void RunOnDisable();
    void MarkForDestroy() { MarkDestroyRequested(); }
    void Kill() { EndLife(); }
    /// Notes that this class does not override `hook`, and takes it out of the hook's pass.
    void MarkUnused(FrameHook hook);

    GameObject* owner_ = nullptr;
    uint64_t attachIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyCalled_ = false;  // its destruction's OnDisable and OnDestroy ran: it never wakes again
    bool ownsRoutines_ = false;  // so that freeing a component only searches routines when needed
    uint8_t unusedHooks_ = 0;    // FrameHook bits whose base body ran
    uint8_t listedIn_ = 0;       // the bits of the ComponentLists that hold it
    // Its place in each frame pass's list (DueList) as it joined: found there again without a
    // search until the list is next put in order.
    uint32_t dueAt_[4] = {};
    uint8_t asleepHooks_ = 0;    // FrameHook bits it took out of their passes (SetHookAwake)
    uint16_t kinds_ = 0;         // ComponentKind bits
};

}  // namespace engine
