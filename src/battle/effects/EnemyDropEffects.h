#pragma once
// Gold that enemies spill onto the board as coin power-ups ("PowerUpCoinPickup"). A minion
// chosen for a drop carries a MinionDropEffect and scatters its gold where it is destroyed; a
// boss carries a BossDropEffect and scatters a share each time its HP falls past one of the
// checkpoints of ServerVarsModel::RewardDropByBossHealth. A drop splits its gold between as
// many coins as the board's free space allows (ServerVarsModel::NumDropByFreeCells) on the
// free cells nearest the enemy. The effects are permanent, hidden from the panels, and do
// nothing else.
//
// Gold is neither lost nor dropped twice: a drop that finds no free cell from row 1 up takes
// any free cell below the top row; a boss's drop that still finds none keeps its gold for the
// next checkpoint, the last of which, and at the latest the boss's destruction (which frees
// its own cells), gives all that is left. Each checkpoint drops once, so a boss healed above a
// checkpoint drops nothing more when it falls past it again, and a boss's coins add up to its
// "GOLD_AMOUNT" exactly.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/effects/Effect.h"

class StageCell;
class StageScript;

class EnemyDropEffect : public Effect {
public:
    struct EnemyDropKeys {
        /// Effect parameter: the gold the enemy carries.
        static constexpr std::string_view GOLD_PER_MINION_KEY = "GOLD_AMOUNT";
        /// Coin data: the gold of one coin.
        static constexpr std::string_view GOLD_PER_DROP_KEY = "INDIVIDUAL_GOLD_AMOUNT";
        /// Coin data: the world position the coin flies from.
        static constexpr std::string_view SOURCE_ENEMY_POSITION_KEY = "SOURCE_ENEMY_POSITION_KEY";
    };
    static constexpr std::string_view coinPickupPowerupId = "PowerUpCoinPickup";
    static constexpr std::string_view sparklesPsPath = "ParticleSystem/PowerUps/EnemyDropSparkles";
    /// Coins land from this row up (the top row never).
    static constexpr int minRowForDrop = 1;
    /// The board's free space is measured from this row up.
    static constexpr int minRowForBoardFill = 2;

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    /// The base's, then the sparkles on a minion (never on a boss), sized to its footprint.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;

    /// The coins of one drop of `totalGoldToAdd` near `enemyBoardPosition`, flying from
    /// `positionForPs`: the count by the board's free space, the nearest free cells, the gold
    /// split evenly with the rest on the last coin. Returns the gold placed: 0 when no coin
    /// could be made. O(cells log cells).
    int CreateCoinDrops(int totalGoldToAdd, ::BoardPosition enemyBoardPosition, engine::Vec3 positionForPs);
    /// How many coins a drop makes on a board `freePercent` per cent free: the count of the
    /// first pair of NumDropByFreeCells, then of each pair whose percentage lies below it.
    static int CoinCount(float freePercent);
    /// The free cells ordered for a drop near `enemyBoardPosition`: nearest first, then the
    /// higher row, then the column nearer the middle, then the lower column.
    static std::vector<StageCell*> OrderForDrop(std::vector<StageCell*> cells, const StageScript& stage,
                                                ::BoardPosition enemyBoardPosition);

protected:
    StageScript* currentStage = nullptr;
};

class MinionDropEffect : public EnemyDropEffect {
public:
    static constexpr std::string_view ClassName = "MinionDropEffect";
    /// Its owner's destruction drops its gold where it stood.
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
};

class BossDropEffect : public EnemyDropEffect {
public:
    static constexpr std::string_view ClassName = "BossDropEffect";
    /// The base's, then the checkpoints from the boss's maximum HP and the damage listener.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Its boss's destruction drops whatever gold it still holds.
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    /// One drop for each checkpoint not yet passed that lies below `previousHP` and at or
    /// above `currentHP`, highest first.
    void OnBossDamaged(float currentHP, float previousHP);

    int totalGoldToAdd = 0;
    /// The gold placed on the board so far.
    int goldAlreadyAssigned = 0;
    int goldPerDrop = 0;
    /// HP values, highest first, and whether each has dropped.
    std::vector<float> bossHpCheckpoints;
    std::vector<bool> checkpointPassed;
    int numCurrenciesToDrop = 0;

private:
    /// Places `gold` (at most what is left) at the boss; the gold placed counts as assigned.
    void Drop(int gold);

    engine::Handle<EnemyScript> bossEnemy;
    engine::Subscription damaged_;
};

/// Registers the drop effects; the buffs' start-up function calls it.
void RegisterEnemyDropEffectClasses();
