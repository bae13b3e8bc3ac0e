// Random mode of StageGenerator: the chunk draws and the rows they lay out.

#include "src/battle/board/StageGenerator.h"

#include <algorithm>

namespace {

// `chunk` entered `weight` times: the entries are what makes a draw weighted.
void Enter(std::vector<const ChunkInfo*>& list, const ChunkInfo& chunk) {
    list.insert(list.end(), size_t(std::max(chunk.Weight(), 0)), &chunk);
}

}  // namespace

void StageGenerator::SetUpChunks(const WaveInfo& wave) {
    currentChunkRowIndex = 0;
    introChunks.clear();
    bodyChunks.clear();
    outroChunks.clear();
    remainingBodyChunks.clear();
    for (const ChunkInfo& chunk : wave.Chunks()) {
        if (chunk.HasType(IGEChunkType::Intro)) Enter(introChunks, chunk);
        if (chunk.HasType(IGEChunkType::Body)) {
            Enter(bodyChunks, chunk);
            Enter(remainingBodyChunks, chunk);
        }
        if (chunk.HasType(IGEChunkType::Outro)) Enter(outroChunks, chunk);
    }

    // Without an intro chunk a body chunk (or the first chunk) stands in, and places no row.
    introHeight = 0;
    if (!introChunks.empty()) {
        currentIntroChunk = introChunks[size_t(Draw(introChunks.size()))];
        introHeight = currentIntroChunk->ChunkHeight();
    } else if (!bodyChunks.empty()) {
        currentIntroChunk = DrawBodyChunk(false);
    } else {
        currentIntroChunk = wave.Chunks().empty() ? nullptr : &wave.Chunks().front();
    }

    currentBodyChunk = nullptr;
    if (!bodyChunks.empty()) {
        currentBodyChunk = DrawBodyChunk(false);
        currentBodyRowIndex = 0;
        currentBodyRowsSpawned = 0;
        remainingBodyChunks.erase(std::find(remainingBodyChunks.begin(), remainingBodyChunks.end(), currentBodyChunk));
    }

    currentOutroChunk = nullptr;
    outroHeight = 0;
    if (!outroChunks.empty()) {
        currentOutroChunk = outroChunks[size_t(Draw(outroChunks.size()))];
        currentOutroRowIndex = 0;
        outroHeight = currentOutroChunk->ChunkHeight();
    }
    currentRemainingBodyRows = rowsTotalCount - introHeight - outroHeight;
}

// The block of initial rows ends on the row below the top; chunk row k lands on board row
// (top - block + k).
void StageGenerator::PlaceRandomInitialRows() {
    int& k = currentChunkRowIndex;
    auto canPlace = [&](const ChunkList& roleList) {
        return k < initialBlockRows && k < rowsTotalCount && !waveRows.empty() && !roleList.empty();
    };
    auto boardRow = [&] { return TopRow() - initialBlockRows + k; };
    while (canPlace(introChunks) && k < introHeight) {
        PlaceRow(boardRow(), currentIntroChunk->GetRow(k), MAX_WAIT_TIME);
        ++k;
        ++rowsSpawnedCount;
    }
    while (canPlace(bodyChunks) && currentBodyRowsSpawned < currentRemainingBodyRows) {
        PlaceBodyRow(boardRow(), MAX_WAIT_TIME);
        ++k;
        ++rowsSpawnedCount;
    }
    while (canPlace(outroChunks)) {
        PlaceOutroRow(boardRow(), MAX_WAIT_TIME);
        ++k;
        ++rowsSpawnedCount;
    }
}

// At most one row per advance, on the top row: two rows of one advance would share it. The
// body waits for the intro's own rows (none for a substitute intro), so a substitute taller than
// the initial block leaves no gap that would push the wave's last rows past its end.
void StageGenerator::AdvanceRandomRow() {
    int& k = currentChunkRowIndex;
    if (rowsTotalCount - rowsSpawnedCount <= 0 || k >= rowsTotalCount || waveRows.empty()) return;
    if (!introChunks.empty() && k < introHeight) {
        PlaceRow(TopRow(), currentIntroChunk->GetRow(k), MAX_WAIT_TIME);
    } else if (!bodyChunks.empty() && rowsSpawnedCount >= introHeight &&
               currentBodyRowsSpawned < currentRemainingBodyRows) {
        PlaceBodyRow(TopRow(), MAX_WAIT_TIME);
    } else if (!outroChunks.empty() && rowsSpawnedCount >= rowsTotalCount - outroHeight) {
        PlaceOutroRow(TopRow(), MAX_WAIT_TIME);
    } else {
        return;
    }
    ++k;
}

const ChunkInfo* StageGenerator::DrawBodyChunk(bool furtherChunk) {
    if (furtherChunk && remainingBodyChunks.empty()) remainingBodyChunks = bodyChunks;
    if (remainingBodyChunks.empty()) return nullptr;
    const size_t drawn = size_t(Draw(remainingBodyChunks.size()));
    const ChunkInfo* chunk = remainingBodyChunks[drawn];
    if (furtherChunk && noRepeats) remainingBodyChunks.erase(remainingBodyChunks.begin() + std::ptrdiff_t(drawn));
    return chunk;
}

void StageGenerator::PlaceBodyRow(int boardRow, float maxWaitTime) {
    PlaceRow(boardRow, currentBodyChunk->GetRow(currentBodyRowIndex), maxWaitTime);
    ++currentBodyRowIndex;
    ++currentBodyRowsSpawned;
    if (currentBodyRowIndex >= currentBodyChunk->ChunkHeight()) {
        currentBodyChunk = DrawBodyChunk(true);
        currentBodyRowIndex = 0;
    }
}

// Rows past the outro chunk's end are empty.
void StageGenerator::PlaceOutroRow(int boardRow, float maxWaitTime) {
    PlaceRow(boardRow, currentOutroChunk->GetRow(currentOutroRowIndex), maxWaitTime);
    ++currentOutroRowIndex;
}
