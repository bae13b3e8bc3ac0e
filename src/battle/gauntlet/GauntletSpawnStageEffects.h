#pragma once
// The stage effects that bring new enemies every few turns: cursed totems, whose every
// ActivationCount-th kill hurts a random hero, and skeletons rising on empty cells.

#include <string_view>
#include <vector>

#include "src/battle/gauntlet/GauntletStageEffect.h"
#include "src/model/GridLayer.h"

class EnemyBaseInfo;
class EnemyScript;
class StageCell;

namespace Gauntlet {

class TotemTerrorStageEffect : public GauntletStageEffect {
public:
    static constexpr std::string_view TOTEM_NAME = "CursedTotem";
    static constexpr int MIN_PREFERRED_ROW = 3;
    static constexpr int TOTEM_SIZE = 1;
    static constexpr std::string_view PROJECTILE_EXPLOSION = "ParticleSystem/Gauntlet/TotemTerrorProjectileExplosion";

    TotemTerrorStageEffect();
    bool Init(CoreGameController& battle) override;
    /// A cursed totem on a free cell from row 3 up, unless only non-essential enemies are left.
    void ApplyEndOfTurnEffect() override;
    /// Counts a destroyed cursed totem (not one that expired); every ActivationCount-th
    /// count hits a random hero for the totem's death damage.
    void EnemyDestroyedHandler(EnemyScript* enemy, const std::shared_ptr<::Source>& source);

    /// Cursed totems destroyed in this battle, the expired ones not counted.
    int NumTotemsKilled = 0;
    float TotemDeathDamage() const { return totemDeathDamage; }

private:
    float totemDeathDamage = 0;
    engine::Dictionary parameters;
    const EnemyBaseInfo* cursedTotemInfo = nullptr;
};

class BoneyardStageEffect : public GauntletStageEffect {
public:
    static constexpr std::string_view SKELETON_NAME = "Skeleton";
    static constexpr double SPAWN_ROW_DURATION = 0.1;
    static constexpr double INITIAL_PAUSE_DURATION = 0.3;
    static constexpr std::string_view BONEYARD_SPAWN = "ParticleSystem/Gauntlet/BoneyardSpawn";

    BoneyardStageEffect();
    bool Init(CoreGameController& battle) override;
    /// Up to SpawnCount skeletons on random cells free of blocks, below the top row, row by
    /// row from the lowest, unless only non-essential enemies are left.
    void ApplyEndOfTurnEffect() override;
    /// The cells a rising may take now, in board order.
    std::vector<StageCell*> CandidateCells() const;

private:
    const EnemyBaseInfo* skeletonSummonInfo = nullptr;
    const std::vector<GridLayer> emptyBlockLayers{GridLayer::Block, GridLayer::IntangibleBlock};
};

}  // namespace Gauntlet
