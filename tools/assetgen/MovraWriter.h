#pragma once
// The writer of the binary animation file the game's Movra loader reads (little-endian, no
// padding): a header of six int32, the sheet's image records, then the frames with their
// sprite records. The asset generator writes every character with it, and tests build their
// fixtures (and break them) with the same code, so both always agree with one layout.
//
// Header: maxSprites, sheetWidth, sheetHeight, sceneWidth, sceneHeight, imageCount.
// Image record (46 bytes): int32 id, 25-byte name (zero padded or cut), rotated byte, int32
// x, y, width, height (pixels from the sheet's top left). Then int32 frameCount and per frame
// an int32 sprite count and that many 48-byte sprite records: int32 image index and eleven
// float32 (r, g, b, a, scaleX, scaleY, skewX, skewY, posX, posY, posZ).

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace movra {

struct Writer {
    struct Image {
        int id = 0;
        std::string name;  ///< padded with zeros (or cut) to 25 bytes
        bool rotated = false;
        int x = 0, y = 0, width = 8, height = 8;
    };
    /// One quad of a frame: its colour offset, its 2 x 2 transform and its centre on the
    /// canvas (from the top-left corner, y up, so the canvas spans posY -sceneHeight..0).
    struct Sprite {
        int image = 0;
        float r = 0, g = 0, b = 0, a = 0;
        float scaleX = 1, scaleY = 1, skewX = 0, skewY = 0;
        float posX = 0, posY = 0, posZ = 0;
    };

    int maxSprites = 1, sheetWidth = 64, sheetHeight = 64, sceneWidth = 10, sceneHeight = 10;
    std::vector<Image> images;
    std::vector<std::vector<Sprite>> frames;

    /// Offsets of fields, for tests that overwrite them.
    static constexpr size_t kImageCountOffset = 20;
    size_t FrameCountOffset() const { return 24 + 46 * images.size(); }

    /// The file's bytes. O(images + sprites).
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        for (int v : {maxSprites, sheetWidth, sheetHeight, sceneWidth, sceneHeight, int(images.size())}) PutInt(out, v);
        for (const Image& image : images) {
            PutInt(out, image.id);
            std::string name = image.name;
            name.resize(25, '\0');
            out.insert(out.end(), name.begin(), name.end());
            out.push_back(image.rotated ? 1 : 0);
            for (int v : {image.x, image.y, image.width, image.height}) PutInt(out, v);
        }
        PutInt(out, int(frames.size()));
        for (const std::vector<Sprite>& frame : frames) {
            PutInt(out, int(frame.size()));
            for (const Sprite& s : frame) {
                PutInt(out, s.image);
                for (float v : {s.r, s.g, s.b, s.a, s.scaleX, s.scaleY, s.skewX, s.skewY, s.posX, s.posY, s.posZ})
                    PutInt(out, std::bit_cast<int32_t>(v));
            }
        }
        return out;
    }

    static void PutInt(std::vector<uint8_t>& out, int32_t value) {
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(bits >> shift));
    }
    /// Overwrites the int32 at `offset` (which must be inside `bytes`).
    static void SetInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
        std::vector<uint8_t> field;
        PutInt(field, value);
        std::memcpy(bytes.data() + offset, field.data(), 4);
    }
};

}  // namespace movra
