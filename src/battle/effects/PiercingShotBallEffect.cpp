/*
 * Switches a ball to piercing in Init, filters its enemy contacts while that lasts, and switches
 * it back exactly once. Two subscriptions feed the state: enemy contacts remember the last enemy,
 * wall contacts allow the same enemy to be hurt again. The first contact that matters starts a
 * routine which samples the ball's position each frame until ShouldEndAt finds it clear. The
 * routine, the effect's removal and its destruction all finish through EndPiercing, which
 * isPiercingDisabled makes a one-time step.
 */
#include "src/battle/effects/PiercingShotBallEffect.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/app/GameController.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/WallScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

/// Closer than this (squared) to an enemy collider's closest point counts as inside it.
constexpr float kInsideSquaredDistance = 1e-10f;

/// The cell at `position` holds something on a blocking layer.
bool HoldsBlocker(const engine::Component& from, BoardPosition position) {
    const CoreGameController* controller = BattleLink::Of(from);
    // Without a battle, a stage or a cell at the position the answer is false, so a point off the
    // board counts as free.
    const StageCell* cell =
        controller && controller->State().CurrentStage ? controller->State().CurrentStage->GetCell(position) : nullptr;
    return cell && !cell->IsEmpty(GridObject::BlockingLayers());
}

bool InsideSomeEnemy(const std::vector<EnemyScript*>& enemies, engine::Vec2 point) {
    for (EnemyScript* enemy : enemies) {
        engine::Collider2D* collider = enemy->Collider();
        if (!collider) continue;
        // A point within the collider is its own closest point, so the distance is 0; the small
        // tolerance, 1e-5 units before squaring, absorbs rounding.
        const engine::Vec2 closest = engine::PhysicsWorld::Current().ClosestPoint(*collider, point);
        if ((closest - point).LengthSquared() < kInsideSquaredDistance) return true;
    }
    return false;
}

}  // namespace

void PiercingShotBallEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                  const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* ball = dynamic_cast<BallScript*>(Owner());
    if (!ball) return;
    ball_ = ball;
    enemyHit_ = ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); });
    wallHit_ = ball->BallCollidedWallDelegate.Subscribe([this](BallScript*, WallScript* wall) { OnWallHit(wall); });
    durabilityLossMult =
        std::max(ZVTool::GetValueOrDefault(DurabilityLossMultKey, Parameters(), 1.0f), MinDurabilityLossMult);
    // The factor is multiplied in, not assigned, so that factors from elsewhere survive. With a
    // ball at 1.5 and a key of 0.5 it becomes 0.75, and EndPiercing's division by the same stored
    // value gives 1.5 again.
    ball->DurabilityLossMult *= durabilityLossMult;
    ball->SetEnemyReflection(false);
    ball->SetPiercingBallSprite();
}

// A passage through one enemy makes several contacts: only the first after a wall or another
// enemy hurts it and costs durability.
void PiercingShotBallEffect::OnEnemyHit(BallHitInfo& hitInfo) {
    if (isPiercingDisabled) return;
    // A repeated contact in the same passage is made harmless: no damage, no blocked number, and
    // the negative loss offsets the durability this contact costs. Enemy A, A again, then a wall
    // and A once more hurts A twice, on the first and the last contact.
    if (!hasLastHitWall && hitInfo.Enemy && lastEnemyHit.Get() == hitInfo.Enemy) {
        hitInfo.DamageMult = 0;
        hitInfo.ShowBlockedDamage = false;
        if (BallScript* ball = ball_.Get()) ball->ProcessDurabilityLoss(-hitInfo.Enemy->DurabilityLossPiercing());
    }
    hasLastHitWall = false;
    lastEnemyHit = hitInfo.Enemy;
    StartWatch();
}

void PiercingShotBallEffect::OnWallHit(const WallScript* wall) {
    if (isPiercingDisabled) return;
    // Any wall makes the next enemy contact count in full, even on the same enemy; only the top
    // wall can also start the watch.
    hasLastHitWall = true;
    if (CoreGameController::WallEndsPiercing && wall && wall->Name() == WallScript::TOP_WALL) {
        hasHitTopWall = true;
        StartWatch();
    }
}

void PiercingShotBallEffect::StartWatch() {
    // hasCollided is never cleared, so an effect starts at most one watch, however many contacts
    // follow.
    if (hasCollided) return;
    hasCollided = true;
    engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
    scheduler.Stop(watch_);
    // Balls move in the frame's update (BallPhysicsController), so the watch steps once a frame.
    watch_ = scheduler.Start(TryDisablePiercingEffect(), this, "PiercingShotWatch");
}

engine::Routine PiercingShotBallEffect::TryDisablePiercingEffect() {
    bool hasBeenInObject = false;
    co_await engine::WaitFrames(1);
    // The handle is read again after each wait, because the ball may have been destroyed in the
    // meantime and an older pointer would dangle.
    BallScript* ball = ball_.Get();
    if (!ball || isPiercingDisabled) {
        EndPiercing();
        co_return;
    }
    // This sample is taken one frame before the first check, so that ShouldEndAt has a previous
    // position to blend with.
    engine::Vec2 lastPosition = ball->transform().Position().xy();
    co_await engine::WaitFrames(1);
    for (;;) {
        ball = ball_.Get();
        if (!ball) co_return;
        const engine::Vec2 point = ball->transform().Position().xy();
        // The watch starts only at an enemy or top-wall contact, so each step checks.
        if (isPiercingDisabled || ShouldEndAt(point, lastPosition, hasBeenInObject)) {
            // When isPiercingDisabled is already set, ShouldEndAt is skipped by the short circuit,
            // so the final cell is worked out here.
            Targeting::GetClosestBoardPosition(BattleLink::Of(*this), {point, 0}, currBoardPosition);
            EndPiercing();
            co_return;
        }
        lastPosition = point;
        co_await engine::WaitFrames(1);
    }
}

bool PiercingShotBallEffect::ShouldEndAt(engine::Vec2 point, engine::Vec2 lastPosition, bool& hasBeenInObject) {
    // The second probe trails the ball: 70% of the current point and 30% of the previous one.
    // Moving from y = 2 to y = 3 it lies at 2.7, so near a cell edge the two probes can fall in
    // different cells.
    const engine::Vec2 smoothed = point * 0.7f + lastPosition * 0.3f;
    Targeting::GetClosestBoardPosition(BattleLink::Of(*this), {point, 0}, currBoardPosition);
    Targeting::GetClosestBoardPosition(BattleLink::Of(*this), {smoothed, 0}, avgBoardPosition);
    const bool currBlocked = HoldsBlocker(*this, currBoardPosition), avgBlocked = HoldsBlocker(*this, avgBoardPosition);
    // Once a blocked cell has been entered, the first step with either probe in a free cell ends
    // the piercing. Before that, one blocked probe is enough to count as inside, and that step
    // itself does not end it.
    if (hasBeenInObject) {
        if (!currBlocked || !avgBlocked) return true;
    } else if (currBlocked || avgBlocked) {
        hasBeenInObject = true;
    } else {
        const CoreGameController* controller = BattleLink::Of(*this);
        const std::vector<EnemyScript*> enemies = controller ? controller->AllEnemies() : std::vector<EnemyScript*>{};
        if (enemies.empty()) return true;
        // With both cells free the colliders decide: piercing goes on only while each probe is
        // inside some enemy, not necessarily the same one. This covers an enemy whose collider
        // reaches over cells that hold no blocker.
        return !(InsideSomeEnemy(enemies, point) && InsideSomeEnemy(enemies, smoothed));
    }
    return false;
}

void PiercingShotBallEffect::EndPiercing() {
    if (isPiercingDisabled) return;
    // Set before the ball is looked up, so that a second call cannot divide the durability factor
    // again.
    isPiercingDisabled = true;
    BallScript* ball = ball_.Get();
    if (!ball) return;
    ball->DurabilityLossMult /= durabilityLossMult;  // at least MinDurabilityLossMult, never 0
    ball->SetEnemyReflection(true);
    ball->SetDefaultSprite();
    const engine::Vec2 velocity = ball->Velocity();
    // A resting ball has no direction to be set back along, and a zero vector cannot be
    // normalized. A ball flying straight up is moved 0.05 down.
    if (velocity.LengthSquared() > 0 && ball->Physics())
        ball->Physics()->SetBallPosition(ball->Physics()->Position() - velocity.Normalized() * POSITION_OFFSET);
    // A ball left inside an object is not destroyed.
}

void PiercingShotBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    EndPiercing();
}

void PiercingShotBallEffect::OnDestroy() {
    // While the game quits, neither the ball nor the scheduler is touched; the subscriptions are
    // dropped in both cases.
    if (!GameController::isGameQuitting()) {
        EndPiercing();
        engine::RoutineScheduler::Current().Stop(watch_);
    }
    enemyHit_.Reset();
    wallHit_.Reset();
    Effect::OnDestroy();
}
