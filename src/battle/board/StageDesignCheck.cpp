/*
 * Walks a stage design's document and returns one line of text per problem, or an empty list when
 * it finds none. Problems checks the conditions and then the waves; a wave's own cells and, in
 * Random mode, those of its chunks meet in CheckCells, which passes enemy ids on to CheckEnemy.
 * One findings list travels down by reference, so problems come out in the order of the walk. The
 * `where` text gains a step at each level and tells the designer which entry is meant.
 */
#include "src/battle/board/StageDesignCheck.h"

#include <cstdint>

#include "src/model/ServerVarsModel.h"
#include "src/battle/board/CellInfo.h"
#include "src/battle/controller/GameCondition.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"

namespace {

using Findings = std::vector<std::string>;

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

// Extends the path by one step: `stage "a"` with kind `wave` and name `2` becomes `stage "a", wave
// "2"`.
std::string Within(const std::string& where, std::string_view kind, std::string_view name) {
    return where + ", " + std::string(kind) + " " + Quoted(name);
}

void Add(Findings& problems, const std::string& where, const std::string& what) {
    problems.push_back(where + ": " + what);
}

// The whole number under `key` as the reader converts it, `fallback` when the key is absent;
// nothing, and a problem, for a value that does not convert.
std::optional<int> ReadWhole(const engine::Dictionary& object, std::string_view key, int fallback,
                             const std::string& where, Findings& problems) {
    const engine::Value* value = object.Find(key);
    if (!value) return fallback;
    int read = 0;
    if (ZVTool::TryConvert(*value, read)) return read;
    // The empty result tells the caller that the problem is already listed, so callers only stop
    // and add nothing.
    Add(problems, where, Quoted(key) + " is " + ZVTool::detail::TextForm(*value) + ", not a whole number");
    return std::nullopt;
}

// A row count read as ReadWhole does; nothing, and a problem, also for a negative count or
// one above `most`.
std::optional<int> ReadRowCount(const engine::Dictionary& object, std::string_view key, int fallback,
                                std::optional<int> most, const std::string& where, Findings& problems) {
    // The fallback goes through the same checks as a stated count. With a fallback of 8 and a
    // `most` of 6, an absent key is reported as being 8.
    const std::optional<int> count = ReadWhole(object, key, fallback, where, problems);
    if (!count) return std::nullopt;
    const std::string stated = Quoted(key) + " is " + std::to_string(*count);
    if (*count < 0) {
        Add(problems, where, stated + ", a negative count");
        return std::nullopt;
    }
    // The limit itself is allowed: 6 rows pass on a board of 6, and 7 do not.
    if (most && *count > *most) {
        Add(problems, where, stated + ", more than the board's " + std::to_string(*most) + " rows");
        return std::nullopt;
    }
    return count;
}

// The column and row of a cell key whose two parts are whole numbers, read as the reader
// reads them; nothing for any other key (which the reader drops or reads as 0).
std::optional<BoardVector> ReadCellKey(std::string_view key) {
    const auto parts = CellInfo::CoordinateParts(key);
    if (!parts) return std::nullopt;
    const std::optional<int64_t> column = ZVTool::detail::ParseInteger(parts->first);
    const std::optional<int64_t> row = ZVTool::detail::ParseInteger(parts->second);
    BoardVector position;
    // The condition also fills `position`: each part must first parse as a 64-bit number, then fit
    // the field it is written to. The null tests stand first because the later terms dereference
    // both numbers.
    if (!column || !row || !ZVTool::detail::FitInteger(*column, position.Column) ||
        !ZVTool::detail::FitInteger(*row, position.Row))
        return std::nullopt;
    return position;
}

}  // namespace

std::optional<StageDesignCheck> StageDesignCheck::ForBattle() {
    const EnemyModel* enemies = EnemyModel::instance();
    // Without the enemy model no id could be looked up, so there is no check at all rather than
    // one that calls each enemy unknown.
    if (!enemies) return std::nullopt;
    return StageDesignCheck({ServerVarsModel::StageHeight, ServerVarsModel::StageWidth}, *enemies);
}

std::vector<std::string> StageDesignCheck::Problems(const StageDesignInfo& design) const {
    Findings problems;
    const std::string where = "stage " + Quoted(design.ID());
    const engine::Dictionary& stage = design.Document();
    CheckConditions(stage, where, problems);
    // Read once for the whole stage: the mode picks the default for each wave's initial rows and
    // decides whether chunks are checked.
    const bool random = design.SpawnMode() == CoreGameSpawnMode::Random;
    for (const auto& [waveID, wave] : ZVTool::GetValueOrEmpty<engine::Dictionary>(StageDesignInfo::WavesKey, stage))
        if (const engine::Dictionary* object = wave.TryGet<engine::Dictionary>())
            CheckWave(*object, random, Within(where, "wave", waveID), problems);
    return problems;
}

void StageDesignCheck::CheckConditions(const engine::Dictionary& stage, const std::string& where,
                                       Findings& problems) const {
    const engine::Dictionary conditions =
        ZVTool::GetValueOrEmpty<engine::Dictionary>(StageDesignInfo::GameConditionsKey, stage);
    const std::pair<std::string_view, std::string_view> lists[] = {
        {StageDesignInfo::WinConditionKey, "win condition"}, {StageDesignInfo::LoseConditionKey, "lose condition"}};
    for (const auto& [listKey, kind] : lists) {
        for (const auto& [key, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(listKey, conditions)) {
            const std::string at = Within(where, kind, key);
            GameConditionType type = GameConditionType::None;
            if (!ZVTool::TryGetEnum(key, type)) {
                Add(problems, at, "no condition type has this name");
                continue;
            }
            // A name can be a valid enum value and still have no rule in the battle, so this is a
            // separate test with its own message. It needs the type converted just above.
            if (!IsConditionTypeBuilt(type)) {
                Add(problems, at, "the battle has no rule for this condition type");
                continue;
            }
            if (type != GameConditionType::DefeatEnemies) continue;
            // The ids as the battle's condition reads them; without a controller it hears nothing.
            const engine::Dictionary* data = value.TryGet<engine::Dictionary>();
            const DefeatEnemiesCondition condition(nullptr, data ? *data : engine::Dictionary());
            for (const std::string& id : condition.EnemyIDs())
                if (!KnowsEnemy(id)) Add(problems, at, "names the unknown enemy " + Quoted(id));
        }
    }
}

void StageDesignCheck::CheckWave(const engine::Dictionary& wave, bool random, const std::string& where,
                                 Findings& problems) const {
    const int initialRows = random ? WaveInfo::RandomModeInitialRowCount : WaveInfo::DefaultModeInitialRowCount;
    // Called for the problems it adds; the count itself is not used. This is the one row count
    // held to the board's height: rows to spawn and chunk heights have no upper limit.
    ReadRowCount(wave, WaveInfo::InitialRowCountKey, initialRows, board_.Rows, where, problems);
    CheckCells(ZVTool::GetValueOrEmpty<engine::Dictionary>(WaveInfo::DataKey, wave), std::nullopt, where, problems);
    if (!random) return;  // the reader reads rows to spawn and chunks in Random mode only
    ReadRowCount(wave, WaveInfo::RowsToSpawnKey, WaveInfo::RandomModeRowsToSpawn, std::nullopt, where, problems);
    // A chunk given by reference is logged by the chunk library and left out of the wave.
    for (const auto& [chunkID, chunk] : ZVTool::GetValueOrEmpty<engine::Dictionary>(WaveInfo::ChunksKey, wave))
        if (const engine::Dictionary* object = chunk.TryGet<engine::Dictionary>())
            CheckChunk(*object, Within(where, "chunk", chunkID), problems);
}

void StageDesignCheck::CheckChunk(const engine::Dictionary& chunk, const std::string& where,
                                  Findings& problems) const {
    const std::optional<int> height = ReadRowCount(chunk, ChunkInfo::ChunkHeightKey, 0, std::nullopt, where, problems);
    const std::optional<int> first = ReadWhole(chunk, ChunkInfo::StartingRowIndexKey, 0, where, problems);
    std::optional<RowSpan> rows;
    // The span is set only when both numbers were readable. Otherwise the cells are checked
    // without it, so one bad height does not also produce a complaint for each cell. An absent
    // height counts as 0 rows, which puts any cell on the board outside the chunk.
    if (height && first) rows = RowSpan(*first, *height);
    CheckCells(ZVTool::GetValueOrEmpty<engine::Dictionary>(ChunkInfo::CellDataKey, chunk), rows, where, problems);
}

void StageDesignCheck::CheckCells(const engine::Dictionary& cells, std::optional<RowSpan> chunkRows,
                                  const std::string& where, Findings& problems) const {
    for (const auto& [key, value] : cells) {
        const std::string at = Within(where, "cell", key);
        const std::optional<BoardVector> position = ReadCellKey(key);
        if (!position) {
            Add(problems, at, "the key is not \"column,row\" in whole numbers");
            continue;
        }
        const int row = position->Row;
        // Only the columns have an upper bound; a row above the visible board is accepted. The
        // chunk test hangs on the else, so a cell gets at most one problem about its position.
        // With a first row of 2 and 3 rows, rows 2 to 4 pass and row 5 is reported.
        if (position->Column < 0 || position->Column >= board_.Columns || row < 0) {
            Add(problems, at,
                "off the board, whose columns are 0 to " + std::to_string(board_.Columns - 1) + " and rows from 0 up");
        } else if (chunkRows && (row < chunkRows->first || row >= chunkRows->first + chunkRows->second)) {
            Add(problems, at,
                "row " + std::to_string(row) + " is outside the chunk's " + std::to_string(chunkRows->second) +
                    " rows from row " + std::to_string(chunkRows->first));
        }
        const engine::Dictionary* object = value.TryGet<engine::Dictionary>();
        // Reached even after a position problem, so a misplaced cell still has its enemy checked.
        // A value that is not an object is read as an empty one.
        const CellInfo cell(*position, object ? *object : engine::Dictionary());
        if (!cell.EnemyID().empty()) CheckEnemy(cell.EnemyID(), position->Column, at, problems);
    }
}

void StageDesignCheck::CheckEnemy(const std::string& enemyID, int column, const std::string& where,
                                  Findings& problems) const {
    const auto& kinds = enemies_.AllEnemyBaseInfo();
    const auto kind = kinds.find(enemyID);
    if (kind == kinds.end()) {
        Add(problems, where, "unknown enemy " + Quoted(enemyID));
        return;
    }
    const int width = kind->second.Width();
    // The enemy covers `width` columns from its cell rightwards. On 6 columns, a width of 2 fits
    // at column 4 (4 + 2 = 6) but not at column 5 (7). A column off the board is skipped, since
    // CheckCells has already reported it.
    if (column >= 0 && column < board_.Columns && column + width > board_.Columns)
        Add(problems, where,
            "the enemy " + Quoted(enemyID) + ", " + std::to_string(width) +
                " columns wide, reaches past the board's last column " + std::to_string(board_.Columns - 1));
}

bool StageDesignCheck::KnowsEnemy(std::string_view enemyID) const {
    return enemies_.AllEnemyBaseInfo().count(enemyID) > 0;
}
