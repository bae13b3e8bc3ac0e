#pragma once
// The role of a scene object that takes touches: TouchManager finds it, by ray, on the
// object whose collider a touch began on, and hands it the rest of that touch.
//
// Implement it on a component (class Slot : public engine::Component, public
// ITouchableObject), so that it is found on the collider's object and can be destroyed
// while a finger is still on it.

#include "engine/core/Math.h"
#include "src/foundation/TouchController.h"

class ITouchableObject {
public:
    virtual ~ITouchableObject() = default;
    /// One frame of a touch that began on this object: finger id, phase, world position.
    virtual void HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position) = 0;
};
