/*
 * Submerges enemies by combining an effect, a scale animation and a change of depth. Init places
 * the surface just behind its cell and offers it the objects already there. OnEnemyEnter shrinks a
 * newly submerged enemy and pushes it behind the surface, OnEnemyExit undoes this, and
 * ReleaseTerrain does the same for those still under when the water goes. Delayed steps hold
 * handles rather than pointers, because enemy or water may be gone when they run. The battle waits
 * on two handles, one for the spawn and one for the removal.
 */
#include "src/battle/terrain/WaterTerrainScript.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/terrain/TerrainViews.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/TweenHelpers.h"

namespace {

/// An enemy's depth counts as where it was pushed when it is this close.
constexpr float kDepthTolerance = 0.1f;

// True whichever water applied the effect, unlike EffectOn, which OnEnemyEnter and OnEnemyExit use
// for this terrain's own.
bool CarriesSubmerge(const EnemyScript* enemy) { return enemy->StatusEffects().HasEffect(EffectType::Submerge); }

/// The splash of an enemy going under: pitch 0.5 to 3, at most once per 0.05 s.
void PlayEnterSound() {
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::ActiveSkillTidalWaveEnemyEnter, 1.0f, 0.5f, 3.0f, 0.05f);
}

}  // namespace

bool WaterTerrainScript::CanAffectEnemy(const EnemyScript* enemy) const {
    return GroundTerrainScript::CanAffectEnemy(enemy) && !enemy->HasAnyTag({std::string(EnemyTags::Boss)});
}

Effect* WaterTerrainScript::GetEffect(EnemyScript* enemy) {
    // The source is whoever made the terrain, null for stage designs, and not the terrain itself.
    return Effect::CreateEffect(EnemyEffectType(), {.target = enemy, .source = source, .removeOnSourceKilled = true});
}

// ---- set-up and leaving --------------------------------------------------------------------------

void WaterTerrainScript::Init(::BoardPosition position, SourcePtr terrainSource,
                              const engine::Dictionary& terrainParameters) {
    GroundTerrainScript::Init(position, std::move(terrainSource), terrainParameters);
    // Depths for a cell at 10: the surface lies at 11, a sunken enemy at 10 + 5 = 15 and
    // everything in front at 10 - 5 = 5. INITIAL_OFFSET must stay below Z_OFFSET_FROM_CELL, or
    // sunken enemies would show in front of the water.
    if (const StageCell* cell = ParentCell())
        transform().SetPosition(cell->transform().Position() + engine::Vec3{0, 0, INITIAL_OFFSET});
    // Taken before the animation starts. Without a view it is called directly, or the battle would
    // go on waiting for a spawn that never plays.
    CoreGameController::WaitHandle spawned = BattleLink::Of(*this)->Wait();
    if (DeepWaterTerrain* view = View())
        view->Spawn(spawned);
    else
        spawned();
    InvokeCurrentGridObjects();
}

void WaterTerrainScript::ExitAnimation() {
    if (exitAnimationPlayed) return;
    exitAnimationPlayed = true;
    // Kept in a member because the wait ends in ReleaseTerrain, when the object is really cleaned
    // up, and not when the fade ends.
    destroyComplete = BattleLink::Of(*this)->Wait();
    // The fade lasts 0.75 s and something else may destroy the water in that time; the handle then
    // yields null and nothing is destroyed twice.
    auto destroy = [self = engine::Handle<WaterTerrainScript>(this)] {
        if (WaterTerrainScript* water = self.Get()) engine::Destroy(&water->gameObject());
    };
    if (DeepWaterTerrain* view = View())
        view->FadeOut(destroy);
    else
        destroy();
}

void WaterTerrainScript::ReleaseTerrain() {
    GroundTerrainScript::ReleaseTerrain();
    for (EnemyRecord& record : records) {
        record.tagRemoved.Reset();
        EnemyScript* enemy = record.enemy.Get();
        // Read out before the record is cleared on the next line, since the removal below still
        // needs it.
        Effect* effect = record.effect.Get();
        record.effect = nullptr;
        // Enemies that died, left or were never submerged by this water keep their scale and
        // effects. IsOn works here because CleanUp runs this step before the terrain leaves the
        // board.
        if (!enemy || !effect || enemy->IsDead || !IsOn(enemy)) continue;
        enemy->RemoveEffect(effect, false);
        ScaleEnemy(enemy, 1);
    }
    // The member is emptied before the call, so the wait ends once at most. It is empty when the
    // water goes without an ExitAnimation.
    if (destroyComplete) std::exchange(destroyComplete, nullptr)();
}

// ---- enemies -------------------------------------------------------------------------------------

void WaterTerrainScript::OnEnemyEnter(EnemyScript* enemy) {
    if (Gone() || !enemy || enemy->isNull() || enemy->IsDead) return;
    // Compared with the state after the base call, so only an enemy submerged by this very arrival
    // shrinks. One that is already under does not repeat the animation or the splash.
    const bool submergedBefore = EffectOn(enemy) != nullptr;
    GroundTerrainScript::OnEnemyEnter(enemy);
    if (!submergedBefore && EffectOn(enemy))
        ScaleEnemy(enemy, SUBMERGED_ENEMY_SCALE, [self = engine::Handle<WaterTerrainScript>(this)] {
            WaterTerrainScript* water = self.Get();
            if (!water || water->Gone()) return;
            if (DeepWaterTerrain* view = water->View()) view->PlayFilled();
            PlayEnterSound();
        });
    // Tests for the effect from any water, so an enemy that arrives already submerged is pushed
    // down here too, even if this water added nothing.
    if (CarriesSubmerge(enemy)) MoveEnemyBehind(enemy, 0);
}

void WaterTerrainScript::OnEnemyExit(EnemyScript* enemy) {
    // Must be read before the base call, which forgets the enemy; afterwards IsOn would be false
    // and the enemy would stay small.
    const bool submergedHere = enemy && IsOn(enemy) && EffectOn(enemy);
    GroundTerrainScript::OnEnemyExit(enemy);
    if (!submergedHere) return;
    ScaleEnemy(enemy, 1);
    if (DeepWaterTerrain* view = View()) view->PlayEmptied();
    // An enemy that can move on gets its depth from the end position of that move, so only one
    // that is stuck needs the step below.
    if (enemy->CanMoveTo(enemy->GetNextMovePosition())) return;
    // An enemy that stays put comes back in front of the surface.
    const float inFront = CellDepth() - Z_OFFSET_FROM_CELL;
    ZVTool::ScheduleCallback(
        MOVE_BEHIND_WATER_TIME,
        [target = engine::Handle<EnemyScript>(enemy), inFront] {
            if (EnemyScript* live = target.Get()) ZVTool::MoveToZ(&live->gameObject(), inFront, ENEMY_MOVE_TO_Z_TIME);
        },
        this);
}

void WaterTerrainScript::MoveEnemyBehind(EnemyScript* enemy, int attempt) {
    // Attempts 0 to 5 pass, which makes six pushes at most. The limit ends the contest when
    // something else keeps setting the enemy's depth.
    if (attempt > MAX_ATTEMPTS_TO_MOVE_ENEMY) return;
    ZVTool::ScheduleCallback(
        MOVE_BEHIND_WATER_TIME,
        [self = engine::Handle<WaterTerrainScript>(this), target = engine::Handle<EnemyScript>(enemy), attempt] {
            WaterTerrainScript* water = self.Get();
            EnemyScript* live = target.Get();
            if (!water || water->Gone() || !live) return;
            const float behind = water->CellDepth() + Z_OFFSET_FROM_CELL;
            ZVTool::MoveToZ(&live->gameObject(), behind, ENEMY_MOVE_TO_Z_TIME, engine::Ease::Linear, {},
                            [self, target, behind, attempt] {
                                WaterTerrainScript* still = self.Get();
                                EnemyScript* moved = target.Get();
                                if (!still || !moved) return;
                                // Checks the depth actually reached. With a goal of 15, a depth of
                                // 14.95 is accepted, while 14.8 starts another delayed push with
                                // the next attempt number.
                                if (std::fabs(moved->transform().Position().z - behind) > kDepthTolerance)
                                    still->MoveEnemyBehind(moved, attempt + 1);
                            });
        },
        this);
}

engine::Vec3 WaterTerrainScript::GetGridObjectEndMovementPosition(const GridObject* gridObject) const {
    const StageCell* cell = ParentCell();
    if (!cell) return transform().Position();
    // In front is the default, kept for objects that are not enemies, and when there is no stage
    // or no cell above.
    float offset = -Z_OFFSET_FROM_CELL;
    const auto* enemy = dynamic_cast<const EnemyScript*>(gridObject);
    const StageScript* stage = StageScript::Of(*this);
    const ::BoardPosition at = cell->BoardPosition();
    // Where the enemy comes from is taken to be the cell one row up; its own position is not
    // consulted.
    if (const StageCell* above = (enemy && stage) ? stage->GetCell(at.Column(), at.Row() + 1) : nullptr) {
        const bool waterAbove = dynamic_cast<const WaterTerrainScript*>(GetGroundTerrain(above, GridLayer::Ground));
        // The effect counts as well, so an enemy already under stays behind even where
        // CanAffectEnemy would refuse it.
        const bool submersible = CanAffectEnemy(enemy) || CarriesSubmerge(enemy);
        offset = (waterAbove && IsLargeEnemyContained(enemy) && submersible) ? Z_OFFSET_FROM_CELL : -Z_OFFSET_FROM_CELL;
    }
    return cell->transform().Position() + engine::Vec3{0, 0, offset};
}

// ---- helpers -------------------------------------------------------------------------------------

void WaterTerrainScript::ScaleEnemy(EnemyScript* enemy, float scale, std::function<void()> onComplete) {
    ZVTool::ScaleTo(&enemy->gameObject(), {scale, scale, scale}, ENTER_EXIT_ANIMATION_TIME, engine::Ease::Linear, {},
                    std::move(onComplete));
}

float WaterTerrainScript::CellDepth() const {
    const StageCell* cell = ParentCell();
    // Outside a cell the water's own depth stands in, so the pushes still have a reference.
    return cell ? cell->transform().Position().z : transform().Position().z;
}

// Looked up anew on each call and null when the object has no such view, so callers test the
// result.
DeepWaterTerrain* WaterTerrainScript::View() const { return gameObject().GetComponentInChildren<DeepWaterTerrain>(true); }
