/*
 * Builds chunks from design objects and hands out their cells by row. FromDocument gathers the
 * roles, reads the cells through ReadDesignCells and passes everything to the constructor; GetRow
 * later filters the stored cells on each call.
 */
#include "src/battle/board/ChunkInfo.h"

#include "src/foundation/DictionaryReaders.h"

std::vector<CellInfo> ReadDesignCells(const engine::Dictionary& cells) {
    std::vector<CellInfo> read;
    for (const auto& [key, value] : cells)
        if (std::optional<CellInfo> cell = CellInfo::CreateCell(key, value)) read.push_back(std::move(*cell));
    return read;
}

ChunkInfo::ChunkInfo(std::string id, int startingRowIndex, int totalChunkHeight, std::vector<CellInfo> cells,
                     std::set<IGEChunkType> chunkTypes, int weight)
    : id_(std::move(id)),
      startingRowIndex_(startingRowIndex),
      chunkHeight_(totalChunkHeight),
      weight_(weight),
      chunkTypes_(std::move(chunkTypes)),
      cells_(std::move(cells)) {}

ChunkInfo ChunkInfo::FromDocument(std::string id, const engine::Dictionary& chunk) {
    std::set<IGEChunkType> types;
    for (const engine::Value& name : ZVTool::GetValueOrEmpty<engine::List>(ChunkTypesKey, chunk)) {
        std::string text;
        ZVTool::TryConvert(name, text);
        // The set keeps a role named twice as one.
        types.insert(ZVTool::GetEnum<IGEChunkType>(text));
    }
    // Absent numbers default to starting row 0, height 0 and weight 1.
    return ChunkInfo(std::move(id), ZVTool::GetValueOrDefault(StartingRowIndexKey, chunk, 0),
                     ZVTool::GetValueOrDefault(ChunkHeightKey, chunk, 0),
                     ReadDesignCells(ZVTool::GetValueOrEmpty<engine::Dictionary>(CellDataKey, chunk)),
                     std::move(types), ZVTool::GetValueOrDefault(WeightKey, chunk, 1));
}

// With StartingRowIndex 4, a cell of design row 6 belongs to row 2. The pointers refer into
// cells_, so they must not be used after this chunk is gone.
std::vector<const CellInfo*> ChunkInfo::GetRow(int row) const {
    std::vector<const CellInfo*> cells;
    for (const CellInfo& cell : cells_)
        if (cell.BoardVector().Row - startingRowIndex_ == row) cells.push_back(&cell);
    return cells;
}
