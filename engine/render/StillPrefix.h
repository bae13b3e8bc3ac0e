#pragma once
// Which leading records of a frame are the same as in the frames before, so that a canvas can
// keep their raster and draw only the rest. A battle's scenery, board and walls come first in
// drawing order and rarely change; the figures, balls and texts over them change every frame.
//
// Records are compared by a 64-bit hash of every field, chained from the first record, so a
// prefix matches only when each of its records and their order match.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class StillPrefix {
public:
    /// What to do with a frame's leading records.
    struct Plan {
        size_t reuse = 0;  ///< the kept raster is records [0, reuse) of this frame: show it, draw the rest
        size_t keep = 0;   ///< draw records [0, keep), keep that raster (in place of any kept one), draw the rest
    };
    /// Fewer leading records than this, or than a quarter of the frame's, are drawn each time:
    /// keeping them would save less than showing the kept raster costs.
    static constexpr size_t kFewestKept = 16;

    /// Reads `frame` and says which of its leading records the kept raster holds or should hold.
    /// O(records and their contents).
    Plan Next(const DrawList& frame);
    /// The kept raster is lost (its texture could not be made): keep none until a later Plan.
    void Forget();

    /// The hash of one record, every field in it.
    static uint64_t Hash(const DrawRecord& record);
    /// False for a run-time image's sprite or mask, whose pixels can change under the same key:
    /// no kept raster holds it or anything after it.
    static bool Repeatable(const DrawRecord& record);

private:
    std::vector<uint64_t> previous_;  // the last frame's chained hashes
    std::vector<uint64_t> current_;
    int width_ = 0, height_ = 0;
    size_t kept_ = 0;                 // records the kept raster holds; 0: none
    uint64_t keptHash_ = 0;           // their chained hash
};

}  // namespace engine
