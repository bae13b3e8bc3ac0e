// The power-up's move with the board, its expiry and the looks every kind shares: the
// expiring pulse of the icon and the effects played at the power-up.

#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/PowerUpViews.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr engine::Color kOpaque = engine::Color::White();
// Expiry swells the object to 110% before shrinking it to nothing.
constexpr float kExpireOvershoot = 1.1f;

// A missing cell counts as not water, so callers may pass the result of a failed lookup.
bool IsWater(const StageCell* cell) {
    return cell && dynamic_cast<const WaterTerrainScript*>(cell->GetGridObject(GridLayer::Ground));
}

}  // namespace

// ---- moving with the board ----------------------------------------------------------------------

void PowerUpScript::OnMove() {
    // Row 0 is the end of the path: a power-up standing there expires instead of moving on.
    // Otherwise the board position changes at once and the picture catches up through PlayMove.
    if (BoardPosition().Row() == 0) {
        ExpirePowerUp();
        return;
    }
    const ::BoardPosition target = GetNextMovePosition();
    const StageScript* stage = StageScript::Of(*this);
    // A blocked target isn't an error; the power-up keeps its cell for this move and takes no
    // wait.
    if (!stage || !CanMoveTo(target)) return;
    // Both ends are worked out before SetBoardPosition, while ParentCell() still gives the cell
    // being left.
    const engine::Vec3 start = GetStartPositionMovementVector(ParentCell(), stage->GetCell(target));
    const engine::Vec3 end = GetEndPositionMovementVector(stage->GetCell(target));
    // Holds the battle until the slide is over; PlayMove is then responsible for calling it.
    CoreGameController::WaitHandle done = Wait();
    SetBoardPosition(target, false);
    PlayMove(start, end, std::move(done));
}

// Slides the object from start to end, at once or after MoveAnimationDelay, and calls `done` at
// the end of the tween.
void PowerUpScript::PlayMove(engine::Vec3 start, engine::Vec3 end, CoreGameController::WaitHandle done) {
    auto move = [self = engine::Handle<PowerUpScript>(this), start, end, done] {
        PowerUpScript* powerUp = self.Get();
        // The power-up may be gone once the delay has passed; `done` is still called so the wait
        // doesn't stay open.
        if (!powerUp) return done();
        ZVTool::Move(&powerUp->gameObject(), start, end, ServerVarsModel::EnemyMoveDuration, engine::Ease::Linear, {},
                     done);
    };
    if (MoveAnimationDelay <= 0)
        move();
    else
        ZVTool::ScheduleCallback(MoveAnimationDelay, move, this);
}

// Between two water cells the slide begins where the object is now; in the other cases GridObject
// derives the start from the cells.
engine::Vec3 PowerUpScript::GetStartPositionMovementVector(const StageCell* startCell, const StageCell* endCell) const {
    if (IsWater(startCell) && IsWater(endCell)) return transform().Position();
    return GridObject::GetStartPositionMovementVector(startCell, endCell);
}

void PowerUpScript::OnBoardPositionChangedHandler(::BoardPosition oldBoardPosition) {
    // Stored before the call below, which reads it to see whether the power-up has just left row
    // 0.
    oldPosition = oldBoardPosition;
    ToggleExpiringPulseFade(false);
}

// ---- expiring -----------------------------------------------------------------------------------

bool PowerUpScript::KillOrDestroy(const CoreGameController::SourcePtr&, bool) {
    // Being killed is the same as expiring. The call is virtual, so a mine that is killed still
    // explodes and hands out its reductions. The result is true even if expiry was already under
    // way.
    ExpirePowerUp();
    return true;
}

// Takes the power-up out of play immediately, then animates: swell, shrink, effect, destruction.
// The isExpiring flag makes later calls during the animation do nothing.
void PowerUpScript::ExpirePowerUp() {
    if (Gone() || isExpiring) return;
    isExpiring = true;
    // The object stays visible while it shrinks, so the collider goes off first to keep balls from
    // touching it; leaving the board likewise doesn't wait for the animation.
    if (auto* box = BallCollider()) box->SetEnabled(false);
    ClearFromBoard();
    if (auto* badge = ExpiryUI()) badge->gameObject().SetActive(false);
    // A grid-object handle: it is released when the object goes, whatever stops the animation.
    if (UseWait) wait = Wait();
    engine::GameObject* object = &gameObject();
    const engine::Vec3 overshoot{kExpireOvershoot, kExpireOvershoot, kExpireOvershoot};
    // Each stage starts from the previous one's callback and looks the power-up up again, since it
    // can be destroyed between stages.
    ZVTool::ScaleTo(object, overshoot, EXPIRE_SCALE_UP_DURATION, engine::Ease::Linear, {},
                    [self = engine::Handle<PowerUpScript>(this)] {
                        PowerUpScript* powerUp = self.Get();
                        if (!powerUp) return;
                        ZVTool::ScaleTo(&powerUp->gameObject(), {0, 0, 0}, EXPIRE_SCALE_DOWN_DURATION,
                                        engine::Ease::Linear, {}, [self] {
                                            PowerUpScript* shrunk = self.Get();
                                            if (!shrunk) return;
                                            // Spawned before the destruction because the path and
                                            // position are read from the power-up itself.
                                            shrunk->SpawnEffect(shrunk->expirePsPath(), shrunk->PositionInFront(), 2);
                                            engine::Destroy(&shrunk->gameObject());
                                        });
                    });
}

// ---- shared looks -------------------------------------------------------------------------------

void PowerUpScript::ToggleExpiringPulseFade(bool forceFadeIn) {
    engine::GameObject* icon = PowerUpIconObject();
    if (!icon) return;
    // About to go: either the next move will expire it from row 0, or one turn is left on a kind
    // that can expire.
    if (BoardPosition().Row() == 0 || (expiryTurnCount == 1 && canExpire)) {
        ZVTool::Fade(icon, kOpaque, semiClear, PULSE_FADE_DURATION, 0, true);
        return;
    }
    // Only an icon that may have been pulsing needs restoring: a move from row 0 to row 1 fades it
    // in, one from row 3 to row 2 returns here. forceFadeIn skips this test.
    if (oldPosition.Row() != 0 && !forceFadeIn) return;
    ZVTool::FadeTo(icon, kOpaque, PULSE_FADE_DURATION, 0, false, {},
                   [handle = engine::Handle<engine::GameObject>(icon)] {
                       if (engine::GameObject* live = handle.Get()) ZVTool::StopFade(live);
                   });
}

engine::GameObject* PowerUpScript::SpawnEffect(std::string_view path, engine::Vec3 position, float lifetime,
                                               engine::Transform* parent) const {
    // An empty path is how a kind says it has no such effect, as the mine does for its sparkles.
    // Callers must allow for null.
    if (path.empty() || !engine::Templates::Expect(std::string(path))) return nullptr;
    return CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                            std::string(path), position, lifetime, {}, float(Width()),
                                                            float(Height()), parent);
}

// Lower z is nearer the front: from z 0 with `toward` 2 the result lies at z -2.
engine::Vec3 PowerUpScript::PositionInFront(float toward) const { return transform().Position() - engine::Vec3{0, 0, toward}; }

// Looks in the blob for kinds collected immediately, otherwise in the raw icon, and prefers the
// child named by PowerUpTemplateParts::Icon. Without that child the holder itself serves as the
// icon.
engine::GameObject* PowerUpScript::PowerUpIconObject() const {
    engine::GameObject* holder = collectImmediately ? Blob() : RawIcon();
    if (!holder) return nullptr;
    if (engine::Transform* icon = holder->transform().Find(std::string(PowerUpTemplateParts::Icon))) return &icon->gameObject();
    return holder;
}

engine::SpriteRenderer* PowerUpScript::PowerUpIcon() const {
    engine::GameObject* icon = PowerUpIconObject();
    // Null either when there is no icon object or when it carries no sprite renderer.
    return icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr;
}
