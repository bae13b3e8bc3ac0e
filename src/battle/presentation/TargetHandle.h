#pragma once
// A weak reference to a target: every target (hero, enemy, cell, power-up) is a component, so
// a target held across frames is held by its component's handle and reads as null once that
// object is gone.

#include <vector>

#include "engine/scene/Component.h"
#include "src/battle/heroes/ITarget.h"

class TargetHandle {
public:
    TargetHandle() = default;
    /// A null target, or one that is no component, makes a null handle.
    explicit TargetHandle(ITarget* target)
        : object_(dynamic_cast<engine::Component*>(target)), target_(object_ ? target : nullptr) {}

    /// The target, or null once its object was freed. O(1).
    ITarget* Get() const { return object_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TargetHandle& other) const { return Get() == other.Get(); }
    bool operator==(const ITarget* target) const { return Get() == target; }

    /// The live targets of `handles`, in order.
    static std::vector<ITarget*> Live(const std::vector<TargetHandle>& handles) {
        std::vector<ITarget*> live;
        for (const TargetHandle& handle : handles)
            if (ITarget* target = handle.Get()) live.push_back(target);
        return live;
    }
    /// Handles of `targets`, in order.
    static std::vector<TargetHandle> Of(const std::vector<ITarget*>& targets) {
        std::vector<TargetHandle> handles;
        for (ITarget* target : targets) handles.emplace_back(target);
        return handles;
    }

private:
    engine::Handle<engine::Component> object_;
    ITarget* target_ = nullptr;
};
