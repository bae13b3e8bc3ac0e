/*
 * Copies a parsed stage design into an editable stage, wave by wave, and stops with a text at the
 * first thing that does not fit. For each wave the needed height is measured, the grid is sized,
 * the fixed cells are placed, and then each chunk is checked, placed and grouped row by row. That
 * order matters: placing needs a sized grid, and grouping reads the objects back from the grid. An
 * empty string means success at every level, so a helper's text is handed straight up to the
 * caller.
 */
#include "src/devtools/editor/StageFromDesign.h"

#include <algorithm>
#include <charconv>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"

namespace StageEditor {

namespace {

std::string Where(const StageDesignInfo& design, const WaveInfo& wave, BoardVector cell) {
    return "stage \"" + design.ID() + "\" " + wave.WaveID() + " cell " + std::to_string(cell.Column) + "," +
           std::to_string(cell.Row);
}

/// The objects of a design cell in slot order.
std::vector<PlacedObjectPtr> ObjectsOf(const CellInfo& cell, const EnemyModel* enemies) {
    std::vector<PlacedObjectPtr> objects;
    // An empty ID marks an unused slot, so a cell can yield anything from no object to four.
    if (!cell.GroundTerrainID().empty())
        objects.push_back(std::make_shared<PlacedObject>(cell.GroundTerrainID(), PlacableObjectType::Ground, 1, 1,
                                                         cell.GroundTerrainData()));
    if (!cell.WallTerrainID().empty())
        objects.push_back(
            std::make_shared<PlacedObject>(cell.WallTerrainID(), PlacableObjectType::Wall, 1, 1, cell.WallTerrainData()));
    if (!cell.EnemyID().empty()) {
        // Only an enemy can cover more than one cell; the other kinds are made 1 x 1.
        const auto [width, height] = EnemyCellSize(cell, enemies);
        objects.push_back(std::make_shared<PlacedObject>(cell.EnemyID(), PlacableObjectType::Block, width, height,
                                                         cell.EnemyData()));
    }
    if (!cell.PowerUpID().empty())
        objects.push_back(
            std::make_shared<PlacedObject>(cell.PowerUpID(), PlacableObjectType::Powerup, 1, 1, cell.PowerUpData()));
    return objects;
}

/// Places every object of `cell`; the reason when one does not fit.
std::string PlaceCell(const StageDesignInfo& design, const WaveInfo& info, const CellInfo& cell,
                      const EnemyModel* enemies, Wave& wave) {
    const BoardVector at = cell.BoardVector();
    // Tested before any object is made, so a cell beyond the columns is refused even when it holds
    // nothing.
    if (!wave.Contains(at)) return Where(design, info, at) + " lies off the board (" + std::to_string(wave.GridWidth()) + " columns, rows from 0)";
    // Objects of different types can share a cell, since OccupyCell compares within one slot. The
    // caller has already raised the rows for the footprint, so leaving the board here means being
    // too wide: on 6 columns a 2 x 2 enemy at column 5 also needs column 6 and is refused.
    for (const PlacedObjectPtr& object : ObjectsOf(cell, enemies))
        if (!wave.OccupyCell(object, at))
            return Where(design, info, at) + ": \"" + object->ID() + "\" (" + std::to_string(object->Width()) + "x" +
                   std::to_string(object->Height()) + ") overlaps another object of its kind or leaves the board";
    return {};
}

/// The group number of a chunk id "Chunk<n>"; nothing for another id.
std::optional<int> GroupNumber(const std::string& id) {
    const std::string_view prefix = "Chunk";
    if (id.size() <= prefix.size() || id.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int number = 0;
    const char* begin = id.data() + prefix.size();
    const char* end = id.data() + id.size();
    auto [stop, error] = std::from_chars(begin, end, number);
    // Rebuilding the id turns down spellings that parse but would be written back differently:
    // "Chunk07" reads as 7, whose id is "Chunk7". Trailing characters as in "Chunk3b" fail on
    // stop, and a number too large for int fails on error.
    if (error != std::errc{} || stop != end || number < 0 || Wave::ChunkID(number) != id) return std::nullopt;
    return number;
}

}  // namespace

std::pair<int, int> EnemyCellSize(const CellInfo& cell, const EnemyModel* enemies) {
    const engine::Dictionary data = cell.EnemyData();
    // A "Size" on the cell wins over the kind and makes a square. Both paths raise values below 1
    // to 1, so a footprint covers at least its own cell.
    if (data.Contains("Size")) {
        const int size = ZVTool::GetValueOrDefault("Size", data, 1);
        return {std::max(1, size), std::max(1, size)};
    }
    const EnemyBaseInfo* kind = enemies ? enemies->GetEnemyBaseInfo(cell.EnemyID()) : nullptr;
    if (!kind) return {1, 1};
    return {std::max(1, kind->Width()), std::max(1, kind->Height())};
}

std::string LoadStageFromDesign(const StageDesignInfo& design, const EnemyModel* enemies, int columns, int rows,
                                Stage& stage) {
    stage.SetStageName(design.ID());
    stage.SetSpawnMode(design.SpawnMode());
    stage.SetNoRepeats(design.NoRepeats());
    stage.SetConditions(design.WinConditions(), design.LoseConditions());
    for (size_t index = 0; index < design.Waves().size(); ++index) {
        const WaveInfo& info = design.Waves()[index];
        // The first design wave fills the wave the stage already has, so front() needs one to be
        // there; the later ones are added.
        Wave& wave = index == 0 ? *stage.Waves().front() : stage.AddWave();
        // Tall enough for every designed row and every footprint above it.
        int needed = rows;
        // Row + height is a count of rows, not the top row: a 3-high enemy at row 9 fills rows 9
        // to 11 and raises a 10-row wave to 12.
        auto raise = [&](const CellInfo& cell) {
            int height = 1;
            if (!cell.EnemyID().empty()) height = EnemyCellSize(cell, enemies).second;
            needed = std::max(needed, cell.BoardVector().Row + height);
        };
        for (const CellInfo& cell : info.Cells()) raise(cell);
        for (const ChunkInfo& chunk : info.Chunks()) {
            // Counting the chunk's full height, with its empty rows, also keeps the row indices
            // used below inside rowTaken: start 8 and height 6 need 14 rows, and the last index is
            // 13.
            needed = std::max(needed, chunk.StartingRowIndex() + chunk.ChunkHeight());
            for (const CellInfo& cell : chunk.Cells()) raise(cell);
        }
        wave.UpdateWaveSize(columns, needed);
        wave.SetInitialRowCount(info.InitialRowCount());
        // Setting the count also marks it to be written, so it is left alone in the other modes.
        if (design.SpawnMode() == CoreGameSpawnMode::Random) wave.SetTotalRowsToSpawn(info.RowsToSpawn());

        std::vector<bool> rowTaken(size_t(needed), false);
        for (const CellInfo& cell : info.Cells()) {
            if (std::string problem = PlaceCell(design, info, cell, enemies, wave); !problem.empty()) return problem;
            if (cell.BoardVector().Row >= 0) rowTaken[size_t(cell.BoardVector().Row)] = true;
        }
        for (const ChunkInfo& chunk : info.Chunks()) {
            const std::optional<int> group = GroupNumber(chunk.ID());
            if (!group)
                return "stage \"" + design.ID() + "\" " + info.WaveID() + ": chunk \"" + chunk.ID() +
                       "\" is not named Chunk and a number, as the editor's row groups are";
            const int first = chunk.StartingRowIndex();
            const int last = first + chunk.ChunkHeight() - 1;
            // Must come before the loop below, where a negative row would turn into a huge
            // unsigned index.
            if (first < 0 || chunk.ChunkHeight() < 1)
                return "stage \"" + design.ID() + "\" " + info.WaveID() + ": chunk \"" + chunk.ID() + "\" has no rows";
            for (int row = first; row <= last; ++row)
                if (rowTaken[size_t(row)])
                    return "stage \"" + design.ID() + "\" " + info.WaveID() + ": chunk \"" + chunk.ID() + "\" row " +
                           std::to_string(row) + " is shared with another chunk or with fixed cells";
            for (const CellInfo& cell : chunk.Cells()) {
                const int row = cell.BoardVector().Row;
                if (row < first || row > last)
                    return Where(design, info, cell.BoardVector()) + " of chunk \"" + chunk.ID() +
                           "\" lies outside the chunk's rows";
                if (std::string problem = PlaceCell(design, info, cell, enemies, wave); !problem.empty()) return problem;
            }
            // Grouping waits until all the chunk's cells are placed, because AddRowToGroup
            // collects what the grid holds in that row. An empty row adds no cells but still hands
            // over the height, weight and types, so a chunk without objects is kept.
            for (int row = first; row <= last; ++row) {
                rowTaken[size_t(row)] = true;
                wave.AddRowToGroup(row, first, chunk.ChunkHeight(), *group, chunk.Weight(), chunk.ChunkTypes());
            }
        }
    }
    return {};
}

}  // namespace StageEditor
