#pragma once
// The boss gate on the scenery's top bar: before a boss wave its lock breaks and it opens.

#include <functional>

#include "engine/scene/Component.h"

class GateAnim : public engine::Component {
public:
    /// Seconds from the lock breaking to the gate standing open.
    static constexpr float LockBreakDuration = 0.4f;
    static constexpr float OpenDuration = 0.8f;

    /// Breaks the lock, opens the gate and then calls `onOpenAction` (when given). Runs on
    /// game time; the call is dropped when the gate is destroyed first.
    void RunGateAnim(std::function<void()> onOpenAction);
    bool IsOpen() const { return isOpen_; }

private:
    bool isOpen_ = false;
};
