/*
 * Steps a clock hand through four fixed angles, driven by a subscription held only while the
 * component is enabled. The index and the hand's rotation must agree, so disabling clears the
 * index and enabling puts the hand back at the first angle.
 */
#include "src/ui/AnimatedClockIcon.h"

#include "engine/scene/Transform.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVTime.h"

void AnimatedClockIcon::OnEnable() {
    if (engine::GameObject* hand = tickingHandAnchor.Get()) hand->transform().SetLocalRotation(handPositions[0]);
    if (ZVTime* time = ZVTime::instance()) tick_ = time->GlobalUISecondTick.Subscribe([this] { RotateHand(); });
}

void AnimatedClockIcon::OnDisable() {
    ZVTool::StopAnimation(tickingHandAnchor.Get());
    handPositionIndex = 0;
    tick_.Reset();
}

void AnimatedClockIcon::RotateHand() {
    engine::GameObject* hand = tickingHandAnchor.Get();
    if (!hand) return;
    // Ends the previous turn first, so two tweens never pull at the same hand.
    ZVTool::StopAnimation(hand);
    // Wraps with the table: from index 3, (3 + 1) % 4 gives 0, the upright position.
    handPositionIndex = (handPositionIndex + 1) % int(handPositions.size());
    ZVTool::RotateToLocal(hand, handPositions[size_t(handPositionIndex)], HAND_TURN_SECONDS, engine::Ease::OutElastic);
}
