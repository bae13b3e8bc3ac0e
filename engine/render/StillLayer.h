#pragma once
// Which records of a window's frame can come from a layer kept drawn since an earlier frame.
//
// In software, blending the full-screen backdrop, the board and its cells costs most of a
// frame, though they change seldom. The kept layer is those records drawn once into a texture
// of the frame's size: a frame copies it (a plain copy, no blend) and draws only the other
// records over it, in their order.
//
// That gives the same pixels as drawing every record in order when the layer's records are
// exactly the ones drawn into it, in the same order, and no record drawn over the layer comes
// before a layer record it overlaps (records whose pixels do not overlap can swap places). So
// a record may join the layer only when it is the same as in the frame before (the cheap
// guess that it stays), and every record below it in its pixels is in the layer too.
// Overlaps are judged on a grid of tiles, which errs on the side of drawing.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

/// A box of whole screen pixels, y down from the top: [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const PixelBox&) const = default;
};

class StillLayer {
public:
    enum class Use {
        None,     ///< draw every record over black; there is no layer worth keeping
        Kept,     ///< copy the layer, then draw the records not Kept
        Rebuilt,  ///< draw the Kept records into the layer first, then as Kept
    };

    /// Decides how `frame` is drawn. `bounds[i]` holds every pixel record i can change, inside
    /// the frame (empty: it draws nothing). `previous` is the frame drawn before, or null.
    /// O(records + covered tiles) while the layer holds; on a rebuild (when it does not, and
    /// now and then to take in records that stopped changing), comparisons with up to a few
    /// records of `previous` each, and a copy of the layer's records.
    Use Plan(const DrawList& frame, std::span<const PixelBox> bounds, const DrawList* previous);
    /// Whether record `i` of the frame last planned comes from the layer.
    bool Kept(size_t i) const { return i < kept_.size() && kept_[i] != 0; }
    /// How many records of the frame last planned come from the layer.
    size_t KeptCount() const { return keptCount_; }
    /// Drops the layer: the next Plan rebuilds it or draws without it.
    void Forget() {
        layer_.clear();
        keptCount_ = 0;
    }

private:
    /// One bit per tile, each row of tiles a 64-bit word.
    class Tiles {
    public:
        void Reset(int width, int height);
        void Mark(PixelBox box);
        bool Any(PixelBox box) const;

    private:
        uint64_t Columns(PixelBox box) const;
        int tileWidth_ = 1, tileHeight_ = 1;
        std::vector<uint64_t> rows_;
    };

    static size_t CountNonEmpty(std::span<const PixelBox> bounds);
    /// Whether the layer's records are all in `frame`, in order, none under a drawn record;
    /// marks which records it keeps.
    bool Holds(const DrawList& frame, std::span<const PixelBox> bounds);
    /// The layer `frame` would keep: its records that are the same in `previous` and lie under
    /// no other record. False when there are none.
    bool Rebuild(const DrawList& frame, std::span<const PixelBox> bounds, const DrawList& previous,
                 std::vector<DrawRecord>& layer, std::vector<uint8_t>& kept);
    /// Makes the candidate the layer.
    void Take();

    std::vector<DrawRecord> layer_;  // what the layer holds, in drawing order
    int width_ = 0, height_ = 0;     // the layer's frame size
    std::vector<uint8_t> kept_;      // per record of the last planned frame
    size_t keptCount_ = 0;
    int framesHeld_ = 0;             // frames since the layer was last built or tried
    std::vector<DrawRecord> candidate_;
    std::vector<uint8_t> candidateKept_;
    Tiles drawn_;                    // tiles covered by records drawn over the layer so far
};

}  // namespace engine
