/*
 * Holds a wave's grid and its chunk list and turns both into JSON text. An object larger than one
 * cell is held by pointer in each cell it covers, and its bottom-left corner tells which of them
 * stands for it: placing sets the corner, row changes recompute it, clearing and writing read it.
 * Chunks contribute positions, which decide at write time whether a cell goes under a chunk or
 * under the wave's own data. The grid must be sized before objects are placed, and a row filled
 * before it is grouped.
 */
#include "src/devtools/editor/Wave.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"

namespace StageEditor {

namespace {

// The count must not be negative, as the cast would turn it into a huge length.
std::string Tabs(int count) { return std::string(size_t(count), '\t'); }

// Column first: column 3, row 4 gives "3,4".
std::string Key(BoardVector coord) { return std::to_string(coord.Column) + "," + std::to_string(coord.Row); }

}  // namespace

void Wave::UpdateWaveSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    Grid resized(size_t(width), std::vector<GridCellData>(size_t(height), GridCellData{}));
    // The size members still hold the old size here and bound the copy, so they are changed only
    // after it.
    for (int column = 0; column < std::min(width, gridWidth_); ++column)
        for (int row = 0; row < std::min(height, gridHeight_); ++row)
            resized[size_t(column)][size_t(row)] = grid_[size_t(column)][size_t(row)];
    grid_ = std::move(resized);
    gridWidth_ = width;
    gridHeight_ = height;
}

void Wave::InsertRow(int rowIndex) {
    // An index equal to the height adds the row on top. In a 5-row grid, inserting at 2 moves old
    // row 2 to 3 and makes 6 rows, which is why the stored corners are recomputed at the end.
    if (rowIndex < 0 || rowIndex > gridHeight_) return;
    for (std::vector<GridCellData>& column : grid_) column.insert(column.begin() + rowIndex, GridCellData());
    ++gridHeight_;
    UpdateBottomLeftCoords();
}

void Wave::RemoveRow(int rowIndex) {
    if (rowIndex < 0 || rowIndex >= gridHeight_) return;
    // Wiped before the cells are erased: erasing alone would drop only this row's pointers, while
    // a tall object is also held by cells in other rows.
    for (std::vector<GridCellData>& column : grid_) column[size_t(rowIndex)].WipeGridCell();
    for (std::vector<GridCellData>& column : grid_) column.erase(column.begin() + rowIndex);
    --gridHeight_;
    UpdateBottomLeftCoords();
}

void Wave::UpdateBottomLeftCoords() {
    // The same object turns up in each cell it covers, so it is tracked by address and only its
    // first meeting sets the corner.
    std::set<const PlacedObject*> seen;
    // Columns from the left and rows from the bottom: the first cell met is the bottom-left one.
    for (int column = 0; column < gridWidth_; ++column)
        for (int row = 0; row < gridHeight_; ++row)
            for (const PlacedObjectPtr& object : grid_[size_t(column)][size_t(row)].GetAllPlacableObjects()) {
                if (seen.insert(object.get()).second) object->SetBottomLeftCoord(BoardVector(column, row));
            }
}

const GridCellData* Wave::CellAt(BoardVector coord) const {
    // The pointer leads into grid_, so it must not be kept across a resize or a row change.
    return Contains(coord) ? &grid_[size_t(coord.Column)][size_t(coord.Row)] : nullptr;
}

bool Wave::RowIsEmpty(int row) const {
    // A row outside the grid has no cells and therefore counts as empty.
    for (int column = 0; column < gridWidth_; ++column)
        if (const GridCellData* cell = CellAt(BoardVector(column, row)); cell && !cell->IsEmpty()) return false;
    return true;
}

bool Wave::IsCellOccupied(const PlacedObject& object, BoardVector coord) const {
    const GridCellData* cell = CellAt(coord);
    // A cell outside the grid counts as free, so bounds have to be tested separately, as CanFit
    // does.
    if (!cell) return false;
    const PlacedObjectPtr there = cell->GetObjectOfTypeInCell(object.Type());
    // The object itself does not count, so it can be tested against cells it already covers.
    return there && there.get() != &object;
}

bool Wave::CanFit(const PlacedObject& object, BoardVector coord) const {
    if (coord.Column < 0 || coord.Row < 0) return false;
    // With 6 columns, a 2-wide object fits at column 4 (4 + 2 = 6) but not at column 5 (7).
    if (coord.Column + object.Width() > gridWidth_ || coord.Row + object.Height() > gridHeight_) return false;
    for (int column = coord.Column; column < coord.Column + object.Width(); ++column)
        for (int row = coord.Row; row < coord.Row + object.Height(); ++row)
            if (IsCellOccupied(object, BoardVector(column, row))) return false;
    return true;
}

bool Wave::OccupyCell(const PlacedObjectPtr& object, BoardVector coord) {
    // The whole footprint is tested before the first write, so a refusal leaves both the grid and
    // the object's corner unchanged.
    if (!object || !CanFit(*object, coord)) return false;
    object->SetBottomLeftCoord(coord);
    for (int column = coord.Column; column < coord.Column + object->Width(); ++column)
        for (int row = coord.Row; row < coord.Row + object->Height(); ++row)
            grid_[size_t(column)][size_t(row)].AddObjectToCell(object);
    return true;
}

void Wave::ClearCell(BoardVector coord) {
    const GridCellData* cell = CellAt(coord);
    if (!cell) return;
    for (const PlacedObjectPtr& object : cell->GetAllPlacableObjects()) {
        if (!object->IsLive()) continue;  // wiped with an earlier object of this cell
        // Starting from the corner makes any covered cell work: clearing (4,5) of a 2 x 2 enemy
        // with its corner at (3,4) wipes all four cells, including the ground under it.
        const BoardVector corner = object->BottomLeftCoord();
        for (int column = corner.Column; column < corner.Column + object->Width(); ++column)
            for (int row = corner.Row; row < corner.Row + object->Height(); ++row)
                if (Contains(BoardVector(column, row))) grid_[size_t(column)][size_t(row)].WipeGridCell();
    }
}

std::vector<ChunkInfo>::iterator Wave::FindChunk(std::string_view id) {
    return std::find_if(chunks_.begin(), chunks_.end(), [&](const ChunkInfo& chunk) { return chunk.ID() == id; });
}

void Wave::AddRowToGroup(int rowIndex, int startingRowIndex, int chunkHeight, int groupNumber, int groupWeight,
                         const std::set<IGEChunkType>& chunkTypes) {
    std::vector<CellInfo> cells;
    for (int column = 0; column < gridWidth_; ++column) {
        const GridCellData* cell = CellAt(BoardVector(column, rowIndex));
        if (!cell) continue;
        // Each object gives one entry, so a cell with ground and an enemy is listed twice;
        // GenerateChunk removes the repeats.
        for (const PlacedObjectPtr& object : cell->GetAllPlacableObjects()) {
            engine::Dictionary content;
            content.Set(GridCellData::BlockKey(object->Type()),
                        engine::Dictionary{{std::string(CellInfo::IDKey), object->ID()},
                                           {std::string(CellInfo::DataKey), object->AdditionalData()}});
            cells.emplace_back(BoardVector(column, rowIndex), content);
        }
    }
    const std::string id = ChunkID(groupNumber);
    auto existing = FindChunk(id);
    if (existing != chunks_.end()) {
        // The old cells are copied before the chunk is erased. The rebuilt chunk takes the height,
        // weight and types of this call and goes to the end of the list, which is also the order
        // of writing.
        cells.insert(cells.end(), existing->Cells().begin(), existing->Cells().end());
        chunks_.erase(existing);
    }
    chunks_.emplace_back(id, startingRowIndex, chunkHeight, std::move(cells), chunkTypes, groupWeight);
}

void Wave::RemoveRowFromGroup(int rowIndex, int groupNumber) {
    auto existing = FindChunk(ChunkID(groupNumber));
    if (existing == chunks_.end()) {
        engine::Log::Error("Trying to remove a row from a group that doesn't exist", "StageEditor");
        return;
    }
    // Only the cell list shrinks; the starting row and the height stay as they were.
    std::vector<CellInfo> kept;
    for (const CellInfo& cell : existing->Cells())
        if (cell.BoardVector().Row != rowIndex) kept.push_back(cell);
    if (kept.empty()) {
        chunks_.erase(existing);
        return;
    }
    *existing = ChunkInfo(existing->ID(), existing->StartingRowIndex(), existing->ChunkHeight(), std::move(kept),
                          existing->ChunkTypes(), existing->Weight());
}

void Wave::AddChunk(ChunkInfo chunk) {
    auto existing = FindChunk(chunk.ID());
    // A chunk with the same id is replaced in its place, so the written order does not change.
    if (existing != chunks_.end()) {
        *existing = std::move(chunk);
        return;
    }
    chunks_.push_back(std::move(chunk));
}

bool Wave::InAnyChunk(BoardVector coord) const {
    for (const ChunkInfo& chunk : chunks_)
        for (const CellInfo& cell : chunk.Cells())
            if (cell.BoardVector().Column == coord.Column && cell.BoardVector().Row == coord.Row) return true;
    return false;
}

int Wave::WrittenChunkHeight(const ChunkInfo& chunk) const {
    // Only a set of exactly Outro is trimmed; Body with Outro keeps its stored height. For a chunk
    // starting at row 4 with stored height 6, whose highest enemy has its corner at row 5 and is 2
    // high, top is 6 and the written height is 6 - 4 + 1 = 3.
    if (chunk.ChunkTypes() != std::set<IGEChunkType>{IGEChunkType::Outro}) return chunk.ChunkHeight();
    int top = -1;
    for (const CellInfo& info : chunk.Cells()) {
        const GridCellData* cell = CellAt(info.BoardVector());
        if (!cell) continue;
        top = std::max(top, info.BoardVector().Row);
        // A tall enemy's rows above its key belong to the chunk too: cutting them would drop
        // the rows it stands on from the wave.
        for (const PlacedObjectPtr& object : cell->GetAllPlacableObjects())
            top = std::max(top, object->BottomLeftCoord().Row + object->Height() - 1);
    }
    // top is still -1 when none of the chunk's positions lies on the grid.
    return top < 0 ? chunk.ChunkHeight() : top - chunk.StartingRowIndex() + 1;
}

std::string Wave::GenerateCellEntries(const std::vector<BoardVector>& positions, int keyTabs) const {
    std::string entries;
    for (const BoardVector& position : positions) {
        const GridCellData* cell = CellAt(position);
        if (!cell) continue;
        std::string blocks;
        for (const PlacedObjectPtr& object : cell->GetAllPlacableObjects()) {
            // Written once, under its bottom-left cell: a tall object whose corner lies in a
            // chunk belongs to that chunk alone.
            const BoardVector corner = object->BottomLeftCoord();
            if (corner.Column != position.Column || corner.Row != position.Row) continue;
            const std::string block = GridCellData::GenerateBlockJSON(*object, Tabs(keyTabs + 1));
            if (block.empty()) continue;
            // The separator goes in front of each block after the first, so skipped objects leave
            // no stray comma. The entries below are joined the same way.
            if (!blocks.empty()) blocks += ",\n";
            blocks += block;
        }
        if (blocks.empty()) continue;
        if (!entries.empty()) entries += ",\n";
        entries += Tabs(keyTabs) + "\"" + Key(position) + "\":{\n" + blocks + "\n" + Tabs(keyTabs) + "}";
    }
    return entries;
}

std::string Wave::GenerateChunk(const ChunkInfo& chunk) const {
    std::string text = Tabs(5) + QuotedText(chunk.ID()) + ":{\n";
    text += Tabs(6) + "\"ChunkTypes\":[\n";
    std::string types;
    for (IGEChunkType type : chunk.ChunkTypes()) {  // a set: Intro, Body, Outro order
        if (!types.empty()) types += ",";
        types += "\"" + ZVTool::GetEnumString(type) + "\"";
    }
    if (!types.empty()) text += Tabs(7) + types + "\n" + Tabs(6);
    text += "],\n";
    text += Tabs(6) + "\"Weight\": " + std::to_string(chunk.Weight()) + ",\n";
    text += Tabs(6) + "\"ChunkHeight\": " + std::to_string(WrittenChunkHeight(chunk)) + ",\n";
    text += Tabs(6) + "\"StartingRowIndex\": " + std::to_string(chunk.StartingRowIndex()) + ",\n";
    std::vector<BoardVector> positions;
    for (const CellInfo& cell : chunk.Cells()) positions.push_back(cell.BoardVector());
    // Sorting puts equal positions side by side, which unique needs: (2,1), (0,3), (2,1) becomes
    // (0,3), (2,1). Column before row is also the order in which GenerateJSON walks the grid.
    std::sort(positions.begin(), positions.end(), [](const BoardVector& a, const BoardVector& b) {
        return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
    });
    positions.erase(std::unique(positions.begin(), positions.end(),
                                [](const BoardVector& a, const BoardVector& b) {
                                    return a.Column == b.Column && a.Row == b.Row;
                                }),
                    positions.end());
    const std::string entries = GenerateCellEntries(positions, 7);
    text += Tabs(6) + "\"CellData\":{";
    text += entries.empty() ? Tabs(6) + "}\n" : "\n" + entries + "\n" + Tabs(7) + "}\n";
    text += Tabs(5) + "}";
    return text;
}

std::string Wave::GenerateJSON() const {
    std::string text = Tabs(4) + "\"InitialRowCount\":" + std::to_string(initialRowCount_) + ",\n";
    // Left out until a count has been set, and again after a reset.
    if (hasModifiedTotalToSpawnCount_)
        text += Tabs(4) + "\"RowsToSpawn\":" + std::to_string(totalRowSpawnCount_) + ",\n";
    // Positions listed by a chunk are held back here, as GenerateChunk writes them; otherwise
    // their objects would appear twice.
    std::vector<BoardVector> positions;
    for (int column = 0; column < gridWidth_; ++column)
        for (int row = 0; row < gridHeight_; ++row)
            if (!InAnyChunk(BoardVector(column, row))) positions.emplace_back(column, row);
    const std::string entries = GenerateCellEntries(positions, 5);
    text += Tabs(4) + "\"Data\":{";
    text += entries.empty() ? "},\n" : "\n" + entries + "\n" + Tabs(4) + "},\n";
    text += Tabs(4) + "\"Chunks\":{";
    // Closes the braces on the same line, as there are no entries to put between them.
    if (chunks_.empty()) return text + "}\n";
    text += "\n";
    for (size_t i = 0; i < chunks_.size(); ++i) text += GenerateChunk(chunks_[i]) + (i + 1 < chunks_.size() ? ",\n" : "\n");
    return text + Tabs(4) + "}\n";
}

}  // namespace StageEditor
