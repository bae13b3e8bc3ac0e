/*
 * Places the launch line for a shot and sets its length from the share of balls left.
 * BallReadyForAttack stores the maximum that later SetLineLengthByNumBalls calls divide by, so it
 * has to run before them.
 */
#include "src/battle/heroes/BallAttackLineScript.h"

#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {
constexpr engine::Vec3 kGlowStart{1, 5, 0};
constexpr engine::Vec3 kGlowEnd{1, 1, 0};
constexpr float kGlowSeconds = 0.4f;
}  // namespace

void BallAttackLineScript::Awake() {
    if (engine::GameObject* line = ballAttackLine.Get()) line->SetActive(false);
}

void BallAttackLineScript::BallReadyForAttack(engine::Vec3 ballPosition, int numBalls) {
    // Stored before the early return, so a shot of zero balls also clears the previous maximum.
    maxBallCount = numBalls;
    if (numBalls == 0) return;
    SetBallShootingPoint(ballPosition);
    SetLineLengthByNumBalls(numBalls);
    ZVTool::Scale(glowLine.Get(), kGlowStart, kGlowEnd, kGlowSeconds, engine::Ease::OutQuad);
}

void BallAttackLineScript::SetBallShootingPoint(engine::Vec3 position) {
    if (engine::GameObject* scaler = lineScaler.Get()) {
        scaler->transform().SetPosition(position);
        scaler->transform().SetLocalScale({1, 1, 1});
    }
    if (engine::GameObject* line = ballAttackLine.Get()) line->transform().SetPosition(transform().Position());
}

void BallAttackLineScript::SetLineLengthByNumBalls(int ballsRemaining) {
    if (maxBallCount == 0) {
        ZVDebug::LogError("MaxBallCount cannot be 0", this);
        return;
    }
    // Only x shrinks: 3 balls left of 12 give 0.25. The float casts keep the division from
    // truncating to 0.
    if (engine::GameObject* scaler = lineScaler.Get())
        scaler->transform().SetLocalScale({float(ballsRemaining) / float(maxBallCount), 1, 1});
}
