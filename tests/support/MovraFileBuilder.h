#pragma once
// Test helper: the bytes of a binary animation file made from a description, with helpers to
// break them (truncate, overwrite a field), as a maker of animations or an attacker would.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

struct MovraFileBuilder {
    struct Image {
        int id = 0;
        std::string name;  ///< padded with zeros (or cut) to 25 bytes
        bool rotated = false;
        int x = 0, y = 0, width = 8, height = 8;
    };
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

}  // namespace testsupport
