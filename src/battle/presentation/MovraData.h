#pragma once
// One character's cut-out animation as read from its binary animation file: the images cut
// from one sheet texture, and frames that each place up to maxSprites textured quads. Parsing
// also precomputes what drawing needs (each image's texture coordinates, every frame's
// vertices, colour and image per sprite slot, and where each image is used), so a frame is
// drawn by copying prepared arrays. A slot's colour and texture coordinates are the same at
// its four corners, so they are kept once a slot (the coordinates once an image), and frames
// whose sprites are the same bytes (an animation holding a pose, one pose in several
// animations) share one precomputed pose: the characters' files repeat most of their frames.
//
// The file (little-endian, no padding): six int32 (maxSprites, sheetWidth, sheetHeight,
// sceneWidth, sceneHeight, imageCount), imageCount image records of 46 bytes (int32 id,
// 25-byte name, rotated byte, int32 x, y, width, height), int32 frameCount, then per frame an
// int32 spriteCount and that many sprite records of 48 bytes (int32 image index, 11 float32:
// r, g, b, a, scaleX, scaleY, skewX, skewY, posX, posY, posZ).
//
// The file comes from outside the program, so no count, size or index in it is trusted: a
// file that is truncated, that claims more than it holds, that names an image it lacks or
// that would need an absurd amount of memory is refused with the reason, never read past.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"

/// The four texture coordinates of one sheet image, in vertex order.
struct SpriteVertices {
    engine::Vec2 TopLeft, TopRight, BottomRight, BottomLeft;
};

/// One image of the sheet; the rectangle as it lies in the sheet, in pixels from the top left.
struct MovraSheet {
    int imageId = 0;
    std::string name;  ///< all 25 bytes, trailing zeros kept
    bool r = false;    ///< lies turned a quarter turn clockwise
    float x = 0, y = 0, width = 0, height = 0;
};

/// The precomputed poses, each array holding all distinct poses one after another (an array a
/// pose cost a battle's characters tens of thousands of allocations to parse): per pose
/// maxSprites x 4 vertices (top-left, top-right, bottom-right, bottom-left per slot), and per
/// slot its colour (clear for an empty slot) and image index (-1 for an empty slot, whose
/// corners are drawn at texture coordinate 0, 0). Each of the maxFrames frames names its pose.
struct MovraAnim {
    std::vector<engine::Vec3> spriteTransforms;
    std::vector<engine::Color> spriteColors;
    std::vector<int> spriteImageIDs;
    std::vector<uint32_t> poseOfFrame;  ///< one per frame, below PoseCount()
    int maxFrames = 0, maxSprites = 0, sceneWidth = 0, sceneHeight = 0;

    size_t PoseCount() const { return maxSprites == 0 ? 0 : spriteImageIDs.size() / size_t(maxSprites); }

    /// One frame's part of each array; `frame` below maxFrames.
    std::span<const engine::Vec3> Transforms(size_t frame) const { return Of(spriteTransforms, frame, 4); }
    std::span<const engine::Color> Colors(size_t frame) const { return Of(spriteColors, frame, 1); }
    std::span<const int> ImageIds(size_t frame) const { return Of(spriteImageIDs, frame, 1); }

private:
    template <class T>
    std::span<const T> Of(const std::vector<T>& all, size_t frame, size_t perSlot) const {
        const size_t size = size_t(maxSprites) * perSlot;
        return {all.data() + size_t(poseOfFrame[frame]) * size, size};
    }
};

/// Where a parse reads a file's bytes from, in order: the bytes in memory, or a file read a
/// piece at a time (a boss's file is megabytes that need not all be in memory at once).
class MovraSource {
public:
    virtual ~MovraSource() = default;
    /// The next `size` bytes, valid until the next call; nothing when fewer are left or they
    /// cannot be read.
    virtual std::optional<std::span<const uint8_t>> Take(size_t size) = 0;
    /// Bytes not taken yet.
    virtual size_t Remaining() const = 0;
    /// All the bytes, taken or not.
    virtual size_t Size() const = 0;
    /// Back to the first byte.
    virtual void Rewind() = 0;
};

/// Bytes in memory as a source; `bytes` must outlive it.
class MovraSpanSource final : public MovraSource {
public:
    explicit MovraSpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    std::optional<std::span<const uint8_t>> Take(size_t size) override {
        if (Remaining() < size) return std::nullopt;
        const std::span<const uint8_t> piece = bytes_.subspan(at_, size);
        at_ += size;
        return piece;
    }
    size_t Remaining() const override { return bytes_.size() - at_; }
    size_t Size() const override { return bytes_.size(); }
    void Rewind() override { at_ = 0; }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

struct MovraData {
    /// Most sprite slots a frame may have, and most slots of all frames together: a real
    /// character stays far below both; a file beyond them is refused, not allocated.
    static constexpr int kMaxSprites = 1024;
    static constexpr int64_t kMaxSlots = 1 << 18;
    static constexpr int kImageRecordSize = 46;
    static constexpr int kSpriteRecordSize = 48;
    static constexpr int kNameSize = 25;

    std::vector<MovraSheet> sheetImages;
    MovraAnim movraAnim;
    std::vector<SpriteVertices> spriteImageUV;  ///< one per sheet image
    /// Image name -> (pose, slot) of every use, poses and slots in order: a frame shows the uses
    /// of its pose (movraAnim.poseOfFrame).
    std::map<std::string, std::vector<std::pair<int, int>>> spriteLocationListBySpriteName;
    int sheetWidth = 1, sheetHeight = 1, maxSprites = 0, sceneWidth = 0, sceneHeight = 0;
    /// Added to every precomputed vertex: the canvas's top-left corner seen from the centre.
    engine::Vec3 centerCoordOffset;

    int FrameCount() const { return movraAnim.maxFrames; }

    /// Parses a file and precomputes its frames for the centre (centreX, centreY) (-1..1 across
    /// the canvas; 0, 0 centres it on the origin). A sheet size below 1 is logged as a warning
    /// and taken as 1. Fails with the reason for a file that breaks the format. O(file size).
    static engine::Result<MovraData> Parse(std::span<const uint8_t> bytes, float centreX = 0, float centreY = 0);
    /// As above, reading the file's bytes from `source` as it goes.
    static engine::Result<MovraData> Parse(MovraSource& source, float centreX, float centreY);
};

/// The texture coordinates of `image` on a sheet of `sheetWidth` x `sheetHeight` pixels.
SpriteVertices SheetImageUV(const MovraSheet& image, int sheetWidth, int sheetHeight);
