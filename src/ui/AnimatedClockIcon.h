#pragma once
// The little clock beside countdowns: while it is enabled, its hand jumps a quarter turn
// clockwise on every UI second tick (ZVTime.GlobalUISecondTick), first to -90 degrees, with an
// elastic ease. Disabled, it stops and starts again from twelve o'clock when re-enabled.

#include <array>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class AnimatedClockIcon : public engine::Component {
public:
    /// The hand's z rotations in degrees, one a second.
    static constexpr std::array<float, 4> handPositions = {0, -90, -180, -270};
    static constexpr float HAND_TURN_SECONDS = 0.8f;

    /// The hand's pivot.
    engine::Handle<engine::GameObject> tickingHandAnchor;
    int handPositionIndex = 0;

    /// Stops the hand's tween and turns it to the next quarter in 0.8 s.
    void RotateHand();

protected:
    /// Resets the hand to 0 degrees and follows the UI second tick.
    void OnEnable() override;
    /// Stops the hand where it is, forgets the position and stops following the tick.
    void OnDisable() override;

private:
    engine::Subscription tick_;
};
