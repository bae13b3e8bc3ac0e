/*
 * Builds the whole WAV in memory, then writes it with one call. Sizes come from the sample count
 * up front, so no field is patched later. `Put` only appends, so the order of calls is the file's
 * layout.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBits = 16;
constexpr uint32_t kFormatChunkBytes = 16;
// "WAVE", the format chunk's header and body, the data chunk's header.
constexpr uint32_t kHeaderBytesAfterRiff = 4 + 8 + kFormatChunkBytes + 8;

// Appends `value` little-endian in `bytes` bytes.
void Put(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// The array type admits only four-letter literals; their terminating zero is left out.
void Put(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, std::string& error) {
    const auto dataBytes = uint32_t(samples.size() * sizeof(int16_t));
    std::vector<char> bytes;
    bytes.reserve(kHeaderBytesAfterRiff + 8 + dataBytes);
    Put(bytes, "RIFF");
    // Counts what follows this field: 36 + `dataBytes`, 8 less than the file's length.
    Put(bytes, kHeaderBytesAfterRiff + dataBytes, 4);
    Put(bytes, "WAVE");
    Put(bytes, "fmt ");
    Put(bytes, kFormatChunkBytes, 4);
    Put(bytes, kPcm, 2);
    Put(bytes, kChannels, 2);
    Put(bytes, kRate, 4);
    Put(bytes, kRate * kChannels * kBits / 8, 4);
    Put(bytes, kChannels * kBits / 8, 2);
    Put(bytes, kBits, 2);
    Put(bytes, "data");
    Put(bytes, dataBytes, 4);
    // Clamping first keeps the scaled value within 16 bits: -0.5 gives -16384, stored as 00 C0.
    for (float s : samples) Put(bytes, uint32_t(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)))), 2);

    std::error_code made;
    // `made` goes unread, since a missing folder makes the open below fail.
    std::filesystem::create_directories(file.parent_path(), made);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) {
        error = "Failed to write " + file.string();
        return false;
    }
    return true;
}

}  // namespace soundgen
