// The hint aimer of the firing input: at a player turn's start a ghost arrow grows in along
// the best of the trial shots that BallPhysics scores from the aimer.

#include <cmath>
#include <limits>

#include "engine/routine/Routine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/HintAimerVisuals.h"

namespace {
// Multiplying by it turns radians into degrees, dividing turns degrees into radians; GetBestShot
// does both.
constexpr float kRadiansToDegrees = 57.29578f;
}  // namespace

// ---- hint aimer ---------------------------------------------------------------------------

void FiringScript::StartHintAimer() {
    // A hint that is started or already active is left alone; only ClearHintAimer makes the next
    // start possible.
    if (hintAimerState != HintAimerStates::Ready) return;
    hintAimerState = HintAimerStates::Started;
    hintAimerRoutine = StartRoutine(HintAimerRoutine());
}

engine::Routine FiringScript::HintAimerRoutine() {
    co_await engine::WaitSeconds(HINT_AIMER_INITIAL_DELAY);
    // Scored after the delay, so the shot fits the board as it is when the arrow appears.
    recommendedShotVector = GetBestShot();
    if (hintAimer) {
        const float degrees = std::atan2(recommendedShotVector.y, recommendedShotVector.x) * kRadiansToDegrees;
        // The arrow points up at rotation 0, while atan2 counts from the x axis: straight up is 90
        // degrees and becomes 0, right is 0 and becomes -90.
        hintAimer->transform().SetRotation(degrees - 90);
        hintAimer->Spawn(HINT_AIMER_FADE_IN_TIME);
    }
    co_await engine::WaitSeconds(HINT_AIMER_FADE_IN_TIME);
    hintAimerState = HintAimerStates::Active;
}

void FiringScript::ClearHintAimer() {
    if (hintAimerState == HintAimerStates::Ready) return;
    hintAimerState = HintAimerStates::Ready;
    if (hintAimer) hintAimer->Clear();
    // Stopping the routine keeps a hint still in its initial delay from spawning an arrow after
    // the clear.
    StopRoutine(hintAimerRoutine);
    hintAimerRoutine = {};
}

engine::Vec2 FiringScript::GetBestShot() {
    // With a setting of 0.2 the sweep runs from about 11.5 to 168.5 degrees.
    float startAngle = ServerVarsModel::MinAimerDragAngle * kRadiansToDegrees;
    float endAngle = 180 - startAngle;
    const engine::Vec3 aimer = AimerPosition();
    StageScript* board = StageScript::Of(*this);
    const float halfWidth = board ? board->GetStageBounds().width * 0.5f : 0;
    // Close to a side wall only the half facing away from it is tried: with a half width of 5, an
    // aimer at x 4.8 is 0.2 from the right wall and sweeps from 90 degrees up.
    if (board && halfWidth - std::abs(aimer.x) < HINT_AIMER_MIN_WALL_DIST) {
        if (aimer.x > 0)
            startAngle = 90;
        else
            endAngle = 90;
    }
    int balls = 0;
    float damage = 0;
    if (CoreGameController* controller = BattleLink::Of(*this))
        for (HeroScript* hero : controller->AllLivingHeroes()) {
            if (!hero) continue;
            balls += hero->BallCount();
            damage += hero->HeroDamage();
        }
    // Without a ball (no hero alive) no shot is worth a hint: the arrow points up.
    engine::Vec2 best{0, 1};
    // This return also protects the division below.
    if (balls == 0) return best;
    const float damagePerBall = damage / float(balls);
    float bestScore = std::numeric_limits<float>::lowest();
    for (float angle = startAngle; angle <= endAngle; angle += ANGLE_GRANUARITY) {
        const float radians = angle / kRadiansToDegrees;
        const engine::Vec2 direction{std::cos(radians), std::sin(radians)};
        const float score = BallPhysics::GetShotScore({aimer.x, aimer.y}, direction, HINT_AIMER_DISTANCE,
                                                      HINT_AIMER_BOUNCES, damage, damagePerBall,
                                                      &allHintAimerEnemies, nullptr);
        // The strict comparison keeps the first of equal scores, which is the one with the smaller
        // angle.
        if (score > bestScore) {
            bestScore = score;
            best = direction;
        }
    }
    return best;
}
