#pragma once
// Base of every behaviour attached to a game object.
//
// Life cycle: Awake when the object is first active in the hierarchy, OnEnable/OnDisable as
// the component and its object switch, Start before its first Update, then Update,
// LateUpdate and (in fixed steps) FixedUpdate every frame while active and enabled, and
// OnDisable and OnDestroy, once, at the end of the frame in which it or its object was
// destroyed; after those nothing wakes it again.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() : Object({}) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& Name() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return enabled_; }
    /// Switches the component; OnEnable or OnDisable runs when its object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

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
    friend class GameObject;
    friend class World;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    void SetActiveState(bool active);
    void MarkForDestroy() { MarkDestroyRequested(); }
    void Kill() { EndLife(); }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyCalled_ = false;  // its destruction's OnDisable and OnDestroy ran: it never wakes again
    bool ownsRoutines_ = false;  // so that freeing a component only searches routines when needed
};

}  // namespace engine
