#pragma once
// One wave of the stage being edited: a grid of cells ([column][row], row 0 next to the
// heroes) holding the painted objects, the wave's row counts and its row groups ("chunks")
// for the random spawn mode, and the wave's part of the stage document.
//
// A chunk's cell list only says which grid positions belong to the chunk: what is written
// under it is the grid's content at write time. Each wave owns its chunks; no two waves share
// a table.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "src/battle/board/ChunkInfo.h"
#include "src/devtools/editor/GridCellData.h"
#include "src/foundation/GameType.h"

namespace StageEditor {

class Wave {
public:
    static constexpr int DefaultInitialRowCount = 10;

    explicit Wave(std::string waveName) : waveName_(std::move(waveName)) {}

    const std::string& WaveName() const { return waveName_; }
    int GridWidth() const { return gridWidth_; }
    int GridHeight() const { return gridHeight_; }

    /// Resizes the grid; cells inside both sizes keep their content, the others are new and empty.
    void UpdateWaveSize(int width, int height);
    /// A new empty row at `rowIndex` (0 .. GridHeight); the rows from it up move up by one.
    void InsertRow(int rowIndex);
    /// Erases the objects of row `rowIndex` (0 .. GridHeight - 1) and drops the row.
    void RemoveRow(int rowIndex);

    /// Whether the cell holds, in `object`'s slot, a live object other than `object`.
    bool IsCellOccupied(const PlacedObject& object, BoardVector coord) const;
    /// Whether `object` fits with its bottom-left cell at `coord`: inside the grid, and no
    /// covered cell holds another live object of its type.
    bool CanFit(const PlacedObject& object, BoardVector coord) const;
    /// Places `object` at `coord` when it fits; false (nothing changed) when it does not.
    bool OccupyCell(const PlacedObjectPtr& object, BoardVector coord);
    /// Erases every object of the cell at `coord`, with everything else in the cells it covered.
    void ClearCell(BoardVector coord);
    /// Whether no cell of row `row` holds a live object.
    bool RowIsEmpty(int row) const;
    /// The cell at `coord`, or null outside the grid.
    const GridCellData* CellAt(BoardVector coord) const;
    bool Contains(BoardVector coord) const {
        return coord.Column >= 0 && coord.Row >= 0 && coord.Column < gridWidth_ && coord.Row < gridHeight_;
    }

    /// Adds the objects of row `rowIndex` to the chunk "Chunk<groupNumber>" (made when new) with
    /// the group's rows, weight and types.
    void AddRowToGroup(int rowIndex, int startingRowIndex, int chunkHeight, int groupNumber, int groupWeight,
                       const std::set<IGEChunkType>& chunkTypes);
    /// Drops row `rowIndex`'s cells from the chunk "Chunk<groupNumber>"; a chunk left without a
    /// cell is removed. Logs and does nothing when there is no such chunk.
    void RemoveRowFromGroup(int rowIndex, int groupNumber);
    /// Adds a chunk with exactly these grid positions (a design's chunk as read).
    void AddChunk(ChunkInfo chunk);
    const std::vector<ChunkInfo>& Chunks() const { return chunks_; }
    static std::string ChunkID(int groupNumber) { return "Chunk" + std::to_string(groupNumber); }

    int InitialRowCount() const { return initialRowCount_; }
    void SetInitialRowCount(int count) { initialRowCount_ = count; }
    int TotalRowSpawnCount() const { return totalRowSpawnCount_; }
    bool HasModifiedTotalToSpawnCount() const { return hasModifiedTotalToSpawnCount_; }
    void SetTotalRowsToSpawn(int count) { totalRowSpawnCount_ = count, hasModifiedTotalToSpawnCount_ = true; }
    /// Leaves the count stored but no longer writes it.
    void ResetTotalRowSpawnCount() { hasModifiedTotalToSpawnCount_ = false; }
    SceneryPalette Theme() const { return theme_; }
    void UpdateTheme(SceneryPalette theme) { theme_ = theme; }

    /// The height a chunk is written with: an Outro-only chunk reaches the top of its highest
    /// object's footprint (its stored height when it holds none); any other keeps its own.
    int WrittenChunkHeight(const ChunkInfo& chunk) const;
    /// The wave's body in the stage document (four tabs deep; see Stage).
    std::string GenerateJSON() const;

private:
    using Grid = std::vector<std::vector<GridCellData>>;

    /// Every live object's bottom-left corner set to the lowest, leftmost cell holding it.
    void UpdateBottomLeftCoords();
    std::vector<ChunkInfo>::iterator FindChunk(std::string_view id);
    bool InAnyChunk(BoardVector coord) const;
    /// Cell entries for `positions` in that order, each object once; `keyTabs` deep.
    std::string GenerateCellEntries(const std::vector<BoardVector>& positions, int keyTabs) const;
    std::string GenerateChunk(const ChunkInfo& chunk) const;

    std::string waveName_;
    int gridWidth_ = 0;
    int gridHeight_ = 0;
    Grid grid_;
    int initialRowCount_ = DefaultInitialRowCount;
    int totalRowSpawnCount_ = 0;
    bool hasModifiedTotalToSpawnCount_ = false;
    SceneryPalette theme_ = SceneryPalette::Grassland;
    std::vector<ChunkInfo> chunks_;
};

}  // namespace StageEditor
