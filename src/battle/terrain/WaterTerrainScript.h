#pragma once
// Water: the ground terrain that submerges the enemies standing on it. An enemy that water
// can affect (never a boss) shrinks, sinks behind the surface and carries the Submerge effect
// until it leaves; a larger enemy only when every cell it covers is water. Water lies on the
// Ground layer, so acid and ice can share its cell.
//
// Water also decides where a move onto its cell ends: an enemy coming from water onto water
// stays behind the surface, everything else ends in front of it (GridObject's movement asks
// GetGridObjectEndMovementPosition).
//
// Depth: the camera looks toward larger depths, so behind the water is deeper than its cell.
// A sinking enemy is pushed behind after a moment and pushed again, a few times at most, when
// something else moved its depth meanwhile.

#include <string_view>

#include "src/battle/terrain/GroundTerrainScript.h"

class DeepWaterTerrain;

class WaterTerrainScript : public GroundTerrainScript {
public:
    static constexpr GridLayer StaticLayer = GridLayer::Ground;
    static constexpr std::string_view TemplateName = "WaterTerrain";
    static constexpr float SUBMERGED_ENEMY_SCALE = 0.7f;
    static constexpr float ENTER_EXIT_ANIMATION_TIME = 0.8f;
    static constexpr float MOVE_BEHIND_WATER_TIME = 0.6f;
    static constexpr float Z_OFFSET_FROM_CELL = 5;
    static constexpr float INITIAL_OFFSET = 1;
    static constexpr float ENEMY_MOVE_TO_Z_TIME = 0.1f;
    static constexpr int MAX_ATTEMPTS_TO_MOVE_ENEMY = 5;

    ::EffectType EffectType() const override { return ::EffectType::Submerge; }
    std::string_view EnemyEffectType() const override { return "SubmergeEffect"; }
    /// What ground terrain can affect, and never a "Boss".
    bool CanAffectEnemy(const EnemyScript* enemy) const override;

    /// The ground Init, the surface behind the cell, its spawn (the battle waits for it) and
    /// every object already in the cell offered as arriving.
    void Init(::BoardPosition position, SourcePtr source, const engine::Dictionary& parameters) override;
    /// The ground protocol; an enemy it submerges shrinks and gets the filled splash, and an
    /// enemy carrying Submerge (from any water) is pushed behind the surface.
    void OnEnemyEnter(EnemyScript* enemy) override;
    /// An enemy this water submerged loses the effect, grows back with the emptied splash and,
    /// when it cannot move on, comes back in front of the surface.
    void OnEnemyExit(EnemyScript* enemy) override;
    /// Once: the surface fades out (the battle waits for it) and the object goes.
    void ExitAnimation() override;

    /// Where a move of `gridObject` onto this cell ends: the cell's position in front of the
    /// surface, or behind it for an enemy that comes from water onto water, stands fully on
    /// water and is or can be submerged.
    engine::Vec3 GetGridObjectEndMovementPosition(const GridObject* gridObject) const;

protected:
    /// The Submerge effect, without parameters.
    Effect* GetEffect(EnemyScript* enemy) override;
    /// The ground clean-up, then every enemy this water submerged is restored.
    void ReleaseTerrain() override;

private:
    void MoveEnemyBehind(EnemyScript* enemy, int attempt);
    /// Scales `enemy` to `scale` over ENTER_EXIT_ANIMATION_TIME, then `onComplete`.
    static void ScaleEnemy(EnemyScript* enemy, float scale, std::function<void()> onComplete = {});
    float CellDepth() const;
    DeepWaterTerrain* View() const;

    CoreGameController::WaitHandle destroyComplete;
};
