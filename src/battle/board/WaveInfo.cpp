/*
 * Builds one wave from its design document, falling back to defaults when the data is no
 * dictionary. Random mode reads chunks and a row count; other modes derive the count from the
 * cells, so those must be read first.
 */
#include "src/battle/board/WaveInfo.h"

#include <algorithm>

#include "src/battle/board/StageDesignModel.h"
#include "src/foundation/DictionaryReaders.h"

WaveInfo::WaveInfo(std::string waveID, CoreGameSpawnMode spawnMode, const engine::Value& wave,
                   const StageDesignModel& chunkLibrary)
    : waveID_(std::move(waveID)) {
    const engine::Dictionary* found = wave.TryGet<engine::Dictionary>();
    const engine::Dictionary waveData = found ? *found : engine::Dictionary();
    const bool random = spawnMode == CoreGameSpawnMode::Random;

    if (random) {
        for (const auto& [id, chunk] : ZVTool::GetValueOrEmpty<engine::Dictionary>(ChunksKey, waveData)) {
            if (const engine::Dictionary* object = chunk.TryGet<engine::Dictionary>()) {
                chunks_.push_back(ChunkInfo::FromDocument(id, *object));
                continue;
            }
            std::string reference;
            ZVTool::TryConvert(chunk, reference);
            // Shared chunks are copied from the library, and a reference it does not know is
            // skipped.
            if (const ChunkInfo* shared = chunkLibrary.GetChunkInfo(reference)) chunks_.push_back(*shared);
        }
    }
    cells_ = ReadDesignCells(ZVTool::GetValueOrEmpty<engine::Dictionary>(DataKey, waveData));

    if (random) {
        rowsToSpawn_ = std::max(0, ZVTool::GetValueOrDefault(RowsToSpawnKey, waveData, RandomModeRowsToSpawn));
    } else {
        // Every key counts, also one whose cell is empty: the designer's last row ends the wave.
        int highestRow = 0;
        for (const CellInfo& cell : cells_) highestRow = std::max(highestRow, cell.BoardVector().Row);
        // Rows count from 0, so a highest row of 6 gives 7 rows, and a wave without cells still
        // gives 1.
        rowsToSpawn_ = highestRow + 1;
    }
    initialRowCount_ = ZVTool::GetValueOrDefault(
        InitialRowCountKey, waveData, random ? RandomModeInitialRowCount : DefaultModeInitialRowCount);
}
