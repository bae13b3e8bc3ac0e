#pragma once
// The parsed design of one stage: how its waves lay enemies, power-ups and terrain out, how
// rows are chosen (CoreGameSpawnMode) and how the battle is won and lost. Built once by the
// loader and read-only afterwards; designs are shared (std::shared_ptr<const ...>) so that
// a battle keeps the design it plays even when the stage editor replaces it in the model.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/board/GameConditionInfo.h"
#include "src/battle/board/WaveInfo.h"
#include "src/model/EnemyBaseInfo.h"

class StageDesignModel;

class StageDesignInfo {
public:
    static constexpr std::string_view SpawnModeKey = "SpawnMode";
    static constexpr std::string_view NoRepeatsKey = "NoRepeats";
    static constexpr std::string_view GameConditionsKey = "GameConditions";
    static constexpr std::string_view WavesKey = "Waves";
    static constexpr std::string_view WinConditionKey = "WinCondition";
    static constexpr std::string_view LoseConditionKey = "LoseCondition";
    /// The enemy tags the design reads.
    static constexpr std::string_view BossTag = "Boss";
    static constexpr std::string_view PawnTag = "Pawn";

    /// Reads the stage object `stage`: the spawn mode and repeat flag, the conditions (the
    /// defaults for an empty list), the waves in document order, the distinct enemies and the
    /// boss flag. Chunk references are resolved in `chunkLibrary`.
    StageDesignInfo(std::string id, const engine::Dictionary& stage, const StageDesignModel& chunkLibrary);

    /// Whether the kind carries `tag`.
    static bool HasTag(const EnemyBaseInfo& kind, std::string_view tag) { return kind.Tags().count(tag) > 0; }

    /// A new list with the one win condition DefeatWaves {"Count": 1}.
    static GameConditionInfos GetDefaultWinConditions();
    /// A new list with the one lose condition HeroesDie {"Count": 0}.
    static GameConditionInfos GetDefaultLoseConditions();

    /// Recomputes UniqueEnemyInfos (distinct kinds by skin over every wave's fixed cells and
    /// chunks, pawns included) and raises MaxEnemyRow by the waves (see the .cpp).
    void GetUniqueEnemiesInWaves();
    /// Replaces UniqueEnemyInfos by the distinct kinds of the chunks' cells alone.
    void GetUniqueEnemiesInChunks();

    const std::string& ID() const { return id_; }
    /// The stage object as it was written, for what reading it dropped (StageDesignCheck).
    const engine::Dictionary& Document() const { return document_; }
    CoreGameSpawnMode SpawnMode() const { return spawnMode_; }
    bool NoRepeats() const { return noRepeats_; }
    const GameConditionInfos& WinConditions() const { return winConditions_; }
    const GameConditionInfos& LoseConditions() const { return loseConditions_; }
    const std::vector<WaveInfo>& Waves() const { return waves_; }
    /// Copies of the distinct enemy kinds, in order of first appearance.
    const std::vector<EnemyBaseInfo>& UniqueEnemyInfos() const { return uniqueEnemyInfos_; }
    bool IsBossStage() const { return isBossStage_; }
    /// The row after the last designed row that holds an enemy other than a pawn.
    int MaxEnemyRow() const { return maxEnemyRow_; }

private:
    /// Appends the known kind of `cell`'s enemy when its skin is new.
    void AddUniqueEnemy(const CellInfo& cell);

    GameConditionInfos winConditions_;
    GameConditionInfos loseConditions_;
    std::string id_;
    CoreGameSpawnMode spawnMode_;
    bool noRepeats_;
    std::vector<WaveInfo> waves_;
    std::vector<EnemyBaseInfo> uniqueEnemyInfos_;
    bool isBossStage_ = false;
    int maxEnemyRow_ = 0;
    engine::Dictionary document_;
};
