#pragma once
// Writing a clip as a WAV file: 16-bit PCM, one channel, at the generator's rate.

#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

/// Writes `samples` (-1..1, clamped) to `file`, making its folder; false with `error` set
/// when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, std::string& error);

}  // namespace soundgen
