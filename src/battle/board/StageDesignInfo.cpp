/*
 * Turns one stage object into the record a battle plays. The constructor works in a fixed order:
 * conditions, then waves, then the enemy pass over those waves, then the boss flag read from that
 * pass's result. Both enemy passes feed AddUniqueEnemy, which keeps one copy per skin in the same
 * list, so whichever pass ran last decides what the list holds.
 */
#include "src/battle/board/StageDesignInfo.h"

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"

namespace {

// One condition per entry of the condition object; a value that is not an object gives a
// condition without parameters.
GameConditionInfos ReadConditions(const engine::Dictionary& conditions) {
    GameConditionInfos read;
    for (const auto& [key, value] : conditions) {
        const engine::Dictionary* data = value.TryGet<engine::Dictionary>();
        // A bare value still counts as a condition: "DefeatWaves": 3 gives DefeatWaves with an
        // empty parameter object. The list is then not empty, so the constructor does not put the
        // default in its place.
        read.emplace_back(key, data ? *data : engine::Dictionary());
    }
    return read;
}

}  // namespace

StageDesignInfo::StageDesignInfo(std::string id, const engine::Dictionary& stage, const StageDesignModel& chunkLibrary)
    : id_(std::move(id)),
      spawnMode_(ZVTool::GetValueOrDefault(SpawnModeKey, stage, CoreGameSpawnMode::Default)),
      noRepeats_(ZVTool::GetValueOrDefault(NoRepeatsKey, stage, false)),
      document_(stage) {
    const engine::Dictionary conditions = ZVTool::GetValueOrEmpty<engine::Dictionary>(GameConditionsKey, stage);
    winConditions_ = ReadConditions(ZVTool::GetValueOrEmpty<engine::Dictionary>(WinConditionKey, conditions));
    loseConditions_ = ReadConditions(ZVTool::GetValueOrEmpty<engine::Dictionary>(LoseConditionKey, conditions));
    // Each list falls back on its own: a stage that writes only a win condition keeps it and still
    // gets the default lose condition.
    if (winConditions_.empty()) winConditions_ = GetDefaultWinConditions();
    if (loseConditions_.empty()) loseConditions_ = GetDefaultLoseConditions();
    for (const auto& [waveID, wave] : ZVTool::GetValueOrEmpty<engine::Dictionary>(WavesKey, stage))
        waves_.emplace_back(waveID, spawnMode_, wave, chunkLibrary);
    // Needs waves_ complete, and must run before the boss flag, which is read from the kinds
    // collected here.
    GetUniqueEnemiesInWaves();
    isBossStage_ = std::any_of(uniqueEnemyInfos_.begin(), uniqueEnemyInfos_.end(),
                               [](const EnemyBaseInfo& kind) { return HasTag(kind, BossTag); });
}

GameConditionInfos StageDesignInfo::GetDefaultWinConditions() {
    return {GameConditionInfo(GameConditionType::DefeatWaves,
                              engine::Dictionary{{std::string(GameConditionInfo::CountKey), 1}})};
}

GameConditionInfos StageDesignInfo::GetDefaultLoseConditions() {
    return {GameConditionInfo(GameConditionType::HeroesDie,
                              engine::Dictionary{{std::string(GameConditionInfo::CountKey), 0}})};
}

// MaxEnemyRow starts from its previous value and rises over each wave's fixed cells; a wave
// with chunks then sets it to the sum of its chunk heights.
void StageDesignInfo::GetUniqueEnemiesInWaves() {
    uniqueEnemyInfos_.clear();
    for (const WaveInfo& wave : waves_) {
        for (const CellInfo& cell : wave.Cells()) {
            const EnemyBaseInfo* kind = cell.EnemyKind();
            // Row is zero-based, so an enemy in row 4 gives 5. Pawns do not raise the value,
            // though they are listed among the unique enemies below.
            if (kind && !HasTag(*kind, PawnTag)) maxEnemyRow_ = std::max(maxEnemyRow_, cell.BoardVector().Row + 1);
        }
        int chunkRows = 0;
        for (const ChunkInfo& chunk : wave.Chunks()) chunkRows += chunk.ChunkHeight();
        if (chunkRows > 0) maxEnemyRow_ = chunkRows;
    }
    for (const WaveInfo& wave : waves_) {
        for (const CellInfo& cell : wave.Cells()) AddUniqueEnemy(cell);
        for (const ChunkInfo& chunk : wave.Chunks())
            for (const CellInfo& cell : chunk.Cells()) AddUniqueEnemy(cell);
    }
}

// Leaves MaxEnemyRow and the boss flag as they were; only the list of kinds changes.
void StageDesignInfo::GetUniqueEnemiesInChunks() {
    uniqueEnemyInfos_.clear();
    for (const WaveInfo& wave : waves_)
        for (const ChunkInfo& chunk : wave.Chunks())
            for (const CellInfo& cell : chunk.Cells()) AddUniqueEnemy(cell);
}

void StageDesignInfo::AddUniqueEnemy(const CellInfo& cell) {
    const EnemyBaseInfo* kind = cell.EnemyKind();
    if (!kind) return;
    // The first kind met with a skin stands for all later ones with that skin, so the order of
    // waves and cells decides which copy is kept.
    const bool seen = std::any_of(uniqueEnemyInfos_.begin(), uniqueEnemyInfos_.end(),
                                  [&](const EnemyBaseInfo& other) { return other.Skin() == kind->Skin(); });
    if (!seen) uniqueEnemyInfos_.push_back(kind->Clone());
}
