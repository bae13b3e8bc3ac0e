#pragma once
// The bit-packed flip-books the bitwise animation plays: each texel keeps one bit per frame,
// eight frames in each of its red, green, blue and alpha bytes, so up to 32 frames share one
// picture. Each flip-book comes with its step file beside it (frame, red, green, blue,
// alpha per line), in the "Bitwise" collection.

#include <filesystem>

namespace art {

/// Writes every flip-book's texture and step file under `root` (the data folder); false when
/// a file cannot be written (reported on stderr).
bool PaintBitwiseArt(const std::filesystem::path& root);

}  // namespace art
