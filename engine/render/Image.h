#pragma once
// A decoded image in memory: what a downloaded or cached picture becomes before it is shown.

#include <cstdint>
#include <vector>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< width x height pixels, rows from the top, 4 bytes each
};

/// Decodes PNG, JPEG, TGA and the other formats SDL_image reads, told apart by their
/// content. Fails with the decoder's reason on bytes that are no image. O(pixels).
Result<Image> DecodeImage(ByteView encoded);

}  // namespace engine
