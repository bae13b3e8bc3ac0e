/*
 * Feeds a battle's board with the rows of a stage design, wave by wave. GenerateNextWave resets
 * the row counters, sorts the wave's occupied cells by design row and places the opening block;
 * GenerateNextRow then adds one row per call, continuing at the row where the block stopped. In
 * both modes the rows share the same counters, but Random mode hands the choice of rows to its own
 * chunk steps. Nothing is created here: PlaceRow passes one request per cell to the spawner
 * callback. The end of the game comes from a condition checker that reports back through a
 * subscription.
 */
#include "src/battle/board/StageGenerator.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

using Tags = GameParameterTags;

bool IsBoss(const EnemyBaseInfo& kind) { return StageDesignInfo::HasTag(kind, StageDesignInfo::BossTag); }

// The palette a theme text names (by member name only), or nothing.
std::optional<SceneryPalette> PaletteNamed(const std::string& theme) {
    // The name must match exactly; an empty or unknown theme gives nothing, and SetSceneryPalette
    // then draws one.
    for (const EnumTable::Member& member : EnumTableOf<SceneryPalette>().Members())
        if (member.name == theme) return static_cast<SceneryPalette>(member.value);
    return std::nullopt;
}

}  // namespace

StageGenerator::StageGenerator(CoreGameController* coreGameController, int rows, int, const std::string& stageId,
                               const engine::Dictionary& gameParameters, CellSpawner cellSpawner)
    : coreGameController(coreGameController), gridHeight(rows), cellSpawner(std::move(cellSpawner)) {
    if (StageDesignModel* designs = StageDesignModel::instance()) currentStageInfo = designs->GetStageDesignInfo(stageId);
    if (HasWaves()) rowsStartingCount = currentStageInfo->Waves().front().InitialRowCount();
    baseLevel = ZVTool::GetValueOrDefault(Tags::EnemyBaseLevelTag, gameParameters, 1);
    mainTheme = ZVTool::GetValueOrEmpty<std::string>(Tags::MainThemeTag, gameParameters);
    castleTheme = ZVTool::GetValueOrEmpty<std::string>(Tags::CastleThemeTag, gameParameters);
    if (currentStageInfo) {
        spawnMode = currentStageInfo->SpawnMode();
        noRepeats = currentStageInfo->NoRepeats();
    }
    // Passing -1 asks about the wave at currentWaveIndex.
    isBossWave_ = IsWaveBossWave(-1);
    // A tutorial's script decides its end: its board neither wins nor loses.
    tutorialBoard = coreGameController && coreGameController->State().GameType == ::GameType::Tutorial;
    if (currentStageInfo && coreGameController && !tutorialBoard) {
        gameConditionChecker = std::make_unique<GameConditionChecker>(
            coreGameController, currentStageInfo->WinConditions(), currentStageInfo->LoseConditions());
        gameEndedSubscription =
            gameConditionChecker->OnGameEndedDelegate.Subscribe([this](bool win) { EndGameFromConditionChecker(win); });
    }
}

void StageGenerator::EndGameFromConditionChecker(bool win) {
    // The controller needs no null test: the subscription that leads here is made only when there
    // is one.
    coreGameController->EndGame(win ? ResultEnum::Pass : ResultEnum::Fail);
}

GameConditionChecker::ConditionList StageGenerator::GetWinningConditions() const {
    // There is no checker without a design, without a controller or on a tutorial board; the list
    // is then empty.
    return gameConditionChecker ? gameConditionChecker->WinningConditions() : GameConditionChecker::ConditionList();
}

GameConditionChecker::ConditionList StageGenerator::GetLosingConditions() const {
    return gameConditionChecker ? gameConditionChecker->LosingConditions() : GameConditionChecker::ConditionList();
}

// ---- waves ----------------------------------------------------------------------------------

int StageGenerator::GenerateNextWave(const std::function<void()>& onComplete) {
    // A design without waves is refused by the battle's set-up; here it only must not divide
    // by zero when the wave index moves on.
    if (!HasWaves()) return 0;
    const int waveCount = int(currentStageInfo->Waves().size());
    currentWaveIndex = nextWaveIndex;
    // Has to follow the index change above, since -1 reads currentWaveIndex, and to precede the
    // palette choice, which reads this flag.
    isBossWave_ = IsWaveBossWave(-1);
    SetSceneryPalette();

    const WaveInfo& wave = CurrentWave();
    // The rows hold pointers to cells owned by the design; currentStageInfo keeps that design
    // alive while they are in use.
    waveRows.clear();
    currentRowIndex = 0;
    rowsSpawnedCount = 0;
    rowsTotalCount = wave.RowsToSpawn();
    initialBlockRows = InitialBlockRows(wave);

    if (spawnMode == CoreGameSpawnMode::Random) {
        for (const ChunkInfo& chunk : wave.Chunks()) {
            // Each chunk is entered in turn into the same map, so cells of different chunks that
            // have the same row number end up in one list.
            CellRow cells;
            for (const CellInfo& cell : chunk.Cells()) cells.push_back(&cell);
            EnterWaveRows(cells);
        }
        SetUpChunks(wave);
        PlaceRandomInitialRows();
    } else {
        CellRow cells;
        for (const CellInfo& cell : wave.Cells()) cells.push_back(&cell);
        EnterWaveRows(cells);
        PlaceDefaultInitialRows(wave);
    }

    // Wraps to the first wave after the last: with 3 waves, index 2 is followed by 0.
    nextWaveIndex = (nextWaveIndex + 1) % waveCount;
    // A wave of 12 rows with 5 already placed has 7 left. The next count starts from MaxEnemyRow,
    // which is one figure for the whole stage, not for this wave.
    rowsStartingRemainingCount = wave.RowsToSpawn() - rowsSpawnedCount;
    rowsEnemiesRemainingCount = currentStageInfo->MaxEnemyRow() - rowsSpawnedCount;
    if (onComplete) onComplete();
    return rowsSpawnedCount;
}

int StageGenerator::InitialBlockRows(const WaveInfo& wave) const {
    // On a board of 9 rows a count of -2 gives 0, 5 stays 5 and 20 becomes 8. The inner max keeps
    // the upper bound from dropping below 0 on a board without rows, which std::clamp does not
    // allow.
    return std::clamp(wave.InitialRowCount(), 0, std::max(gridHeight - 1, 0));
}

void StageGenerator::EnterWaveRows(const CellRow& cells) {
    for (const CellInfo* cell : cells) {
        // A row whose cells are all unoccupied gets no key, and the placing code takes a missing
        // key as an empty row.
        if (!cell->IsOccupied()) continue;
        waveRows[cell->BoardVector().Row].push_back(cell);
        // Only ever raises the flag. IsWaveBossWave looks at fixed cells alone, so this is where a
        // boss inside a chunk marks the wave.
        if (const EnemyBaseInfo* kind = cell->EnemyKind(); kind && IsBoss(*kind)) isBossWave_ = true;
    }
}

// Design row i of the block lands on board row (top - block + i), so the block's last row is
// the one below the top row; a tutorial's block ends on the top row itself.
void StageGenerator::PlaceDefaultInitialRows(const WaveInfo& wave) {
    // Returning here leaves both counters at 0, so the first call of GenerateNextRow starts with
    // design row 0.
    if (wave.InitialRowCount() < 1 || waveRows.empty()) return;
    // With top row 8 and a block of 5, the block fills board rows 3 to 7; on a tutorial board it
    // fills 4 to 8.
    const int blockEnd = tutorialBoard ? TopRow() + 1 : TopRow();
    for (int i = 0; i < initialBlockRows; ++i) {
        if (auto row = waveRows.find(i); row != waveRows.end())
            PlaceRow(blockEnd - initialBlockRows + i, row->second, MAX_WAIT_TIME_INIT);
        // Counts empty rows too, so that after a block of 5 the next row generated is design row
        // 5, whatever the block contained.
        ++currentRowIndex;
        ++rowsSpawnedCount;
    }
}

// ---- rows -----------------------------------------------------------------------------------

void StageGenerator::GenerateNextRow() {
    if (!HasWaves()) return;
    if (spawnMode == CoreGameSpawnMode::Random) {
        AdvanceRandomRow();
    } else if (auto row = waveRows.find(currentRowIndex); row != waveRows.end()) {
        // A design row without cells places nothing but is still counted below, which keeps the
        // gaps of the design on the board.
        PlaceRow(TopRow(), row->second, MAX_WAIT_TIME);
    }
    // Advanced after placing, because currentRowIndex selects the row above, and before the event,
    // so listeners see the counters already moved on.
    ++rowsSpawnedCount;
    ++currentRowIndex;
    if (coreGameController) CoreGameController::FireEvent(coreGameController->Events().OnGenerateNextRow);
}

void StageGenerator::PlaceRow(int boardRow, const CellRow& cells, float maxWaitTime) {
    for (const CellInfo* cell : cells) {
        if (!cell->IsOccupied()) continue;
        CellSpawnRequest request;
        // The column comes from the design; the cell's own row only selected the list and is
        // replaced by the board row.
        request.Position = BoardVector(cell->BoardVector().Column, boardRow);
        request.Cell = cell;
        // An occupied cell without a known enemy kind is still requested, with Enemy left unset;
        // the spawner then has only the cell to go by.
        if (const EnemyBaseInfo* kind = cell->EnemyKind()) {
            request.Enemy = kind->Clone();
            request.ForceCreate = IsBoss(*kind) || kind->BaseType() == AbsorberBaseType;
        }
        request.MaxWaitTime = maxWaitTime;
        if (cellSpawner) cellSpawner(request);
    }
}

// ---- looks and queries ----------------------------------------------------------------------

bool StageGenerator::IsWaveBossWave(int index) const {
    // Without a design, or with an index outside the waves, the answer is false, so the
    // constructor can ask before any wave has started.
    if (!currentStageInfo) return false;
    const std::vector<WaveInfo>& waves = currentStageInfo->Waves();
    if (index == -1) index = currentWaveIndex;
    if (index < 0 || index >= int(waves.size())) return false;
    const std::vector<CellInfo>& cells = waves[size_t(index)].Cells();
    return std::any_of(cells.begin(), cells.end(), [](const CellInfo& cell) {
        const EnemyBaseInfo* kind = cell.EnemyKind();
        return kind && IsBoss(*kind);
    });
}

void StageGenerator::SetSceneryPalette() {
    // A theme that names a palette returns before any random draw is made.
    if (std::optional<SceneryPalette> named = PaletteNamed(isBossWave_ ? castleTheme : mainTheme)) {
        currentSceneryPalette = *named;
        return;
    }
    // Any palette but None (the values 1 to 25).
    const std::vector<int64_t>& values = EnumTableOf<SceneryPalette>().SortedValues();
    // The first sorted value is None, so the draw covers one value fewer than the table holds and
    // is shifted up by one to step over it.
    currentSceneryPalette = static_cast<SceneryPalette>(values[1 + size_t(Draw(values.size() - 1))]);
    ZVDebug::Log("[StageGenerator] Setting random scenery palette: " + ZVTool::GetEnumString(currentSceneryPalette));
}

std::vector<EnemyBaseInfo> StageGenerator::GetEnemyTypesInStage() const {
    // Returns a copy, so a caller may change the list without touching the shared design.
    return currentStageInfo ? currentStageInfo->UniqueEnemyInfos() : std::vector<EnemyBaseInfo>();
}

int StageGenerator::Draw(size_t count) { return engine::Engine::Current().gameplayRandom().Range(0, int(count)); }
