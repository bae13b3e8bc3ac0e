#pragma once
// A weak reference to an object by one of its interfaces: the registries of phase listeners
// and of target-change hooks hold their members this way, so a member destroyed without
// leaving reads as gone instead of dangling.
//
// The liveness comes from the engine object that implements the interface (a skill, an
// effect, any component). An implementer that is no engine object is held as a plain
// pointer: its owner keeps it alive for as long as it is registered.

#include <memory>

#include "engine/scene/Object.h"

template <class I>
class InterfaceHandle {
public:
    InterfaceHandle() = default;
    explicit InterfaceHandle(I* target) : ptr_(target) {
        if (const auto* object = dynamic_cast<const engine::Object*>(target)) {
            life_ = object->LifeToken();
            bound_ = true;
        }
    }

    /// The member, or null once its engine object was freed. O(1).
    I* Get() const { return bound_ && life_.expired() ? nullptr : ptr_; }
    /// Identity with a live member; a freed member equals nothing.
    bool Is(const I* target) const { return target && Get() == target; }

private:
    I* ptr_ = nullptr;
    std::weak_ptr<void> life_;
    bool bound_ = false;
};
