#pragma once
// Turns the stage design being played into rows on the board: the initial rows when a wave
// starts, one more row at the top each time the board advances, the scenery of each wave.
// In Default mode the rows are the design's fixed rows in order; in Random mode they are
// drawn from the wave's chunks by role and weight: an intro chunk, body chunks until the
// wave's row budget less the intro and outro is used, then an outro chunk.
//
// The generator creates nothing itself. Every occupied cell of a row it lays out becomes a
// CellSpawnRequest handed at once to the battle's CellSpawner, which creates the enemy, the
// power-up and the terrain; so a wave's objects exist before its completion handle is
// invoked, and a row's before OnGenerateNextRow is raised.
//
// The initial block of a wave ends on the row below the top row, in both modes, so the first
// advance has a free top row to put its row on: design rows beyond the block's height come
// with the advances, in design order, and no designed row lands on a row that still holds
// the row before it. Randomness comes from the engine's gameplay generator, so a seed
// replays the layout.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/GameType.h"
#include "engine/core/Event.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/controller/GameConditionChecker.h"
#include "src/model/EnemyBaseInfo.h"

class CoreGameController;

/// One design cell laid out on the board, waiting for the battle to create its occupants:
/// the enemy first, then the power-up, the ground terrain and the wall terrain.
struct CellSpawnRequest {
    /// The design's column (unclamped) and the board row; a BoardPosition built from it is
    /// where the occupants go.
    BoardVector Position;
    /// The design cell; it lives as long as the generator that laid it out.
    const CellInfo* Cell = nullptr;
    /// The kind of the cell's enemy when the enemy model knows its id; no enemy otherwise.
    std::optional<EnemyBaseInfo> Enemy;
    /// The enemy clears what blocks its footprint (a boss or an absorber).
    bool ForceCreate = false;
    /// Cap in seconds of the wait between the enemy's spawn and post-spawn steps.
    float MaxWaitTime = 0;
};

class StageGenerator {
public:
    /// Creates the occupants of one laid-out cell (the battle's creation operations).
    using CellSpawner = std::function<void(const CellSpawnRequest&)>;

    static constexpr float MAX_WAIT_TIME = 5.0f;
    static constexpr float MAX_WAIT_TIME_INIT = 15.0f;
    /// The enemy base type that is always placed, like a boss.
    static constexpr std::string_view AbsorberBaseType = "Absorber";

    /// For a board of `rows` x `columns` (rows are all that placing reads): takes the design
    /// `stageId` (logged by the model when there is none), the level "enemyBaseLevel"
    /// (1) and the themes "MainTheme" and "CastleTheme", and with a controller builds the
    /// battle's condition checker, whose report ends the battle; places nothing. Every
    /// laid-out cell goes to `cellSpawner`, in layout order. A condition that cannot be built
    /// throws GameConditionNotImplemented, which stops the battle's set-up.
    StageGenerator(CoreGameController* coreGameController, int rows, int columns, const std::string& stageId,
                   const engine::Dictionary& gameParameters, CellSpawner cellSpawner);
    // The checker's report reaches this generator by address.
    StageGenerator(const StageGenerator&) = delete;
    StageGenerator& operator=(const StageGenerator&) = delete;

    /// Starts the next wave, lays out its initial rows and invokes `onComplete` when given;
    /// returns RowsSpawnedCount. Without a playable design does nothing and returns 0.
    int GenerateNextWave(const std::function<void()>& onComplete = {});
    /// Adds the next row at the top (when the wave has one), then raises OnGenerateNextRow.
    void GenerateNextRow();

    /// Whether any fixed cell of wave `index` (-1: the current wave) holds a boss; false for
    /// an index outside the waves.
    bool IsWaveBossWave(int index) const;
    bool IsNextWaveBossWave() const { return IsWaveBossWave(currentWaveIndex + 1); }
    bool IsBossWave() const { return isBossWave_; }
    bool GetIsBossWave() const { return isBossWave_; }
    /// Chooses the current wave's scenery: the castle theme in a boss wave, else the main
    /// theme, when it names a SceneryPalette; otherwise a palette drawn at random.
    void SetSceneryPalette();

    /// Ends the battle: EndGame(Pass) for a win, EndGame(Fail) otherwise.
    void EndGameFromConditionChecker(bool win);
    /// The checker's open win and lose conditions; empty without a checker.
    GameConditionChecker::ConditionList GetWinningConditions() const;
    GameConditionChecker::ConditionList GetLosingConditions() const;

    /// The design being played, or null.
    const StageDesignModel::DesignPtr& GetStageDesignInfo() const { return currentStageInfo; }
    std::vector<EnemyBaseInfo> GetEnemyTypesInStage() const;
    bool IsBossStage() const { return currentStageInfo && currentStageInfo->IsBossStage(); }

    // ---- counters (also offered by the board) -----------------------------------------------
    int BaseLevel() const { return baseLevel; }
    SceneryPalette CurrentSceneryPalette() const { return currentSceneryPalette; }
    int RowsTotalCount() const { return rowsTotalCount; }
    int RowsStartingCount() const { return rowsStartingCount; }
    int RowsStartingRemainingCount() const { return rowsStartingRemainingCount; }
    int RowsEnemiesRemainingCount() const { return rowsEnemiesRemainingCount; }
    int RowsSpawnedCount() const { return rowsSpawnedCount; }
    bool AllRowsSpawned() const { return rowsTotalCount - rowsSpawnedCount < 1; }
    int RowsRemainingCount() const { return rowsTotalCount - rowsSpawnedCount; }
    int RowsSpawnedMinusStartingCount() const { return rowsSpawnedCount - rowsStartingCount; }
    int MaxEnemyRow() const { return currentStageInfo ? currentStageInfo->MaxEnemyRow() : 0; }
    int MaxEnemyRowMinusStartingCount() const { return MaxEnemyRow() - rowsStartingCount; }

private:
    using CellRow = std::vector<const CellInfo*>;
    using ChunkList = std::vector<const ChunkInfo*>;

    bool HasWaves() const { return currentStageInfo && !currentStageInfo->Waves().empty(); }
    const WaveInfo& CurrentWave() const { return currentStageInfo->Waves()[size_t(currentWaveIndex)]; }
    /// Rows of the initial block: the wave's count, at most every row but the top one.
    int InitialBlockRows(const WaveInfo& wave) const;
    int TopRow() const { return gridHeight - 1; }
    /// Enters the wave's occupied cells by design row and raises the boss flag for a boss.
    void EnterWaveRows(const CellRow& cells);
    void PlaceRow(int boardRow, const CellRow& cells, float maxWaitTime);
    /// A uniform index below `count` from the gameplay generator.
    static int Draw(size_t count);

    // Default mode (StageGenerator.cpp)
    void PlaceDefaultInitialRows(const WaveInfo& wave);
    // Random mode (StageGeneratorChunks.cpp)
    void SetUpChunks(const WaveInfo& wave);
    void PlaceRandomInitialRows();
    void AdvanceRandomRow();
    const ChunkInfo* DrawBodyChunk(bool furtherChunk);
    void PlaceBodyRow(int boardRow, float maxWaitTime);
    void PlaceOutroRow(int boardRow, float maxWaitTime);

    CoreGameController* coreGameController;
    int baseLevel = 1;
    SceneryPalette currentSceneryPalette = SceneryPalette::None;
    StageDesignModel::DesignPtr currentStageInfo;
    int gridHeight;

    int rowsTotalCount = 0;
    int rowsStartingCount = 0;
    int rowsStartingRemainingCount = 0;
    int rowsEnemiesRemainingCount = 0;
    int rowsSpawnedCount = 0;
    int nextWaveIndex = 0;
    int currentWaveIndex = 0;
    int currentRowIndex = 0;
    std::map<int, CellRow> waveRows;
    bool isBossWave_ = false;
    /// A Tutorial battle's board: no game conditions, the initial block up to the top row.
    bool tutorialBoard = false;
    std::string mainTheme;
    std::string castleTheme;
    CoreGameSpawnMode spawnMode = CoreGameSpawnMode::Default;
    bool noRepeats = false;

    // Random mode: the wave's chunks by role (each entered Weight times) and the draw state.
    ChunkList introChunks;
    ChunkList bodyChunks;
    ChunkList outroChunks;
    ChunkList remainingBodyChunks;
    const ChunkInfo* currentIntroChunk = nullptr;
    const ChunkInfo* currentBodyChunk = nullptr;
    const ChunkInfo* currentOutroChunk = nullptr;
    int introHeight = 0;
    int outroHeight = 0;
    int currentChunkRowIndex = 0;
    int currentBodyRowIndex = 0;
    int currentBodyRowsSpawned = 0;
    int currentRemainingBodyRows = 0;
    int currentOutroRowIndex = 0;
    int initialBlockRows = 0;

    std::unique_ptr<GameConditionChecker> gameConditionChecker;
    engine::Subscription gameEndedSubscription;
    CellSpawner cellSpawner;
};
