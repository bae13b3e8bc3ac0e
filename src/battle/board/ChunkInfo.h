#pragma once
// A chunk of a Random-mode wave: a block of design rows that the generator draws by role
// (intro, body, outro) and by weight, and lays out row by row.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/board/CellInfo.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(IGEChunkType, int, Intro = 0, Body = 1, Outro = 2)

class ChunkInfo {
public:
    static constexpr std::string_view ChunkTypesKey = "ChunkTypes";
    static constexpr std::string_view WeightKey = "Weight";
    static constexpr std::string_view ChunkHeightKey = "ChunkHeight";
    static constexpr std::string_view StartingRowIndexKey = "StartingRowIndex";
    static constexpr std::string_view CellDataKey = "CellData";

    ChunkInfo(std::string id, int startingRowIndex, int totalChunkHeight, std::vector<CellInfo> cells,
              std::set<IGEChunkType> chunkTypes, int weight);
    /// The chunk of a design chunk object; a role name outside IGEChunkType is logged and
    /// counts as Intro, a key without "," in "CellData" is skipped.
    static ChunkInfo FromDocument(std::string id, const engine::Dictionary& chunk);

    const std::string& ID() const { return id_; }
    int StartingRowIndex() const { return startingRowIndex_; }
    int ChunkHeight() const { return chunkHeight_; }
    /// How many entries the chunk takes in each of its role lists.
    int Weight() const { return weight_; }
    const std::set<IGEChunkType>& ChunkTypes() const { return chunkTypes_; }
    bool HasType(IGEChunkType type) const { return chunkTypes_.count(type) > 0; }
    const std::vector<CellInfo>& Cells() const { return cells_; }

    /// Row `row` of the chunk: its cells whose design row less StartingRowIndex is `row`, in
    /// cell order; empty past the chunk's cells. O(cells).
    std::vector<const CellInfo*> GetRow(int row) const;

private:
    std::string id_;
    int startingRowIndex_;
    int chunkHeight_;
    int weight_;
    std::set<IGEChunkType> chunkTypes_;
    std::vector<CellInfo> cells_;
};

/// The cells of a design cell object ("Data" of a wave, "CellData" of a chunk) in document
/// order, keys without "," left out.
std::vector<CellInfo> ReadDesignCells(const engine::Dictionary& cells);
