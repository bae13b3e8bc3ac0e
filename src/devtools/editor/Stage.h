#pragma once
// The stage being edited: its id, spawn mode, repeat flag, win and lose conditions and its
// waves, written as a stage design document in the layout the stage loader reads
// (StageDesignModel::AddStagesFromJSON): one tab per level, every scalar quoted.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "src/battle/board/GameConditionInfo.h"
#include "src/battle/board/WaveInfo.h"
#include "src/devtools/editor/Wave.h"

namespace StageEditor {

class Stage {
public:
    /// The id the editor's design is registered and tested under.
    static constexpr std::string_view DefaultStageName = "Stage";

    /// A stage named "Stage" with one empty wave, not sized yet.
    explicit Stage(engine::Random& random);

    const std::string& StageName() const { return stageName_; }
    void SetStageName(std::string name) { stageName_ = std::move(name); }

    /// Appends a wave named "W" and a number from 0 to 999.
    Wave& AddWave();
    /// Removes the wave at `index`; nothing for an index out of range.
    void DeleteWave(size_t index);
    std::vector<std::unique_ptr<Wave>>& Waves() { return waves_; }
    const std::vector<std::unique_ptr<Wave>>& Waves() const { return waves_; }

    CoreGameSpawnMode SpawnMode() const { return spawnMode_; }
    void SetSpawnMode(CoreGameSpawnMode mode) { spawnMode_ = mode; }
    /// Default, Random, Default, ...
    void NextSpawnMode();
    bool NoRepeats() const { return noRepeats_; }
    void SetNoRepeats(bool flag) { noRepeats_ = flag; }
    void SetConditions(GameConditionInfos win, GameConditionInfos lose) {
        winConditions_ = std::move(win), loseConditions_ = std::move(lose);
    }
    GameConditionInfos WinConditions() const { return winConditions_; }
    GameConditionInfos LoseConditions() const { return loseConditions_; }

    /// An initial row count as the editor keeps it: from 1 to `stageHeight` in Default mode, to
    /// `stageHeight` - 1 in Random mode (a random wave draws at least one row).
    static int GetInitialRowCountForSpawnMode(CoreGameSpawnMode mode, int rowCount, int stageHeight);

    /// The whole document; `baseIndent` goes before the stage's own lines (the editor passes
    /// none). Ends with "}" and no line break.
    std::string GenerateJSON(std::string_view baseIndent = {}) const;

private:
    engine::Random& random_;
    std::string stageName_{DefaultStageName};
    std::vector<std::unique_ptr<Wave>> waves_;
    GameConditionInfos winConditions_;
    GameConditionInfos loseConditions_;
    CoreGameSpawnMode spawnMode_ = CoreGameSpawnMode::Default;
    bool noRepeats_ = false;
};

/// The "WinCondition" or "LoseCondition" block, three tabs deep, without a trailing line break:
/// one object per condition named by its type, one member a line for each parameter.
std::string GenerateConditionBlock(std::string_view key, const GameConditionInfos& conditions);

}  // namespace StageEditor
