#pragma once
// One wave of a stage design. In Default mode its rows are the fixed cells of "Data", played
// from row 0 upward, and the wave is as long as its highest designed row. In Random mode its
// rows are drawn from its chunks, up to its "RowsToSpawn" rows in all.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/board/CellInfo.h"
#include "src/battle/board/ChunkInfo.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(CoreGameSpawnMode, int, Default = 0, Random = 1)

class StageDesignModel;

class WaveInfo {
public:
    static constexpr std::string_view InitialRowCountKey = "InitialRowCount";
    static constexpr std::string_view RowsToSpawnKey = "RowsToSpawn";
    static constexpr std::string_view DataKey = "Data";
    static constexpr std::string_view ChunksKey = "Chunks";
    static constexpr int DefaultModeInitialRowCount = 10;
    static constexpr int RandomModeInitialRowCount = 6;
    static constexpr int RandomModeRowsToSpawn = 15;

    /// The wave of a design wave value; a value that is not an object gives an empty wave with
    /// the defaults. A chunk given by reference is looked up in `chunkLibrary` and left out
    /// when it is not there (the library logs it).
    WaveInfo(std::string waveID, CoreGameSpawnMode spawnMode, const engine::Value& wave,
             const StageDesignModel& chunkLibrary);

    const std::string& WaveID() const { return waveID_; }
    /// The fixed cells of "Data", in document order.
    const std::vector<CellInfo>& Cells() const { return cells_; }
    /// Random mode only: the chunks in document order.
    const std::vector<ChunkInfo>& Chunks() const { return chunks_; }
    int InitialRowCount() const { return initialRowCount_; }
    /// The wave's number of rows, initial rows included.
    int RowsToSpawn() const { return rowsToSpawn_; }

private:
    std::string waveID_;
    std::vector<CellInfo> cells_;
    std::vector<ChunkInfo> chunks_;
    int initialRowCount_ = 0;
    int rowsToSpawn_ = 0;
};
