// A headless clip's length is read from the WAV's chunk headers, not by decoding its data:
// for every layout it gives what SDL's whole decode gives, and refuses what SDL refuses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "tests/support/TempFolder.h"

namespace {

// One WAV file to write: its format fields, and the departures from the plain layout that a header
// reader could trip over.
struct Layout {
    const char* name;
    uint16_t format;  // 1: PCM, 3: IEEE float
    uint16_t channels;
    uint16_t bits;
    int frequency;
    uint32_t frames;
    bool listChunkFirst;      // a LIST chunk of odd size (padded) before the format
    uint32_t cutDataBytes;  // bytes missing from the end of the data
};

// Numbers are written as they lie in memory, which matches WAV's little-endian order only on a
// little-endian machine.
void WriteLayout(const std::filesystem::path& file, const Layout& layout) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Bytes of one frame across all channels: 2 channels of 16 bits make 4.
    const uint16_t block = uint16_t(layout.channels * layout.bits / 8);
    const uint32_t dataBytes = layout.frames * block;
    const std::string list = "INFOabc";  // odd: followed by one pad byte
    out.write("RIFF", 4);
    // The RIFF size counts all that follows it: 4 for "WAVE", 24 for the format chunk with its
    // header, 8 for the data header, and the data. A LIST chunk adds 8 + 7 + 1 = 16.
    u32(4 + (layout.listChunkFirst ? 8 + uint32_t(list.size()) + 1 : 0) + 24 + 8 + dataBytes);
    out.write("WAVE", 4);
    if (layout.listChunkFirst) {
        out.write("LIST", 4);
        // The stated size is 7, without the pad byte, so a reader has to round up to an even
        // offset to find the next chunk.
        u32(uint32_t(list.size()));
        out.write(list.data(), std::streamsize(list.size()));
        out.put('\0');
    }
    out.write("fmt ", 4);
    u32(16);
    u16(layout.format);
    u16(layout.channels);
    u32(uint32_t(layout.frequency));
    u32(uint32_t(layout.frequency) * block);
    u16(block);
    u16(layout.bits);
    out.write("data", 4);
    // States the full size even when bytes are cut: "cutShort" claims 2000 bytes and holds 1500.
    u32(dataBytes);
    // The cut must not exceed the data size, as the unsigned subtraction would wrap to a huge
    // count.
    const std::vector<char> samples(dataBytes - layout.cutDataBytes, 0);
    out.write(samples.data(), std::streamsize(samples.size()));
}

TEST(WavClip, TheHeadersGiveTheLengthSdlDecodesForEveryLayout) {
    const Layout layouts[] = {
        {"mono16", 1, 1, 16, 44100, 44100, false, 0},
        {"stereo16", 1, 2, 16, 22050, 1001, false, 0},
        {"mono8", 1, 1, 8, 11025, 777, false, 0},
        {"listFirst", 1, 2, 16, 48000, 4800, true, 0},
        {"float32", 3, 1, 32, 44100, 300, false, 0},
        {"cutShort", 1, 1, 16, 44100, 1000, false, 500},
        {"empty", 1, 1, 16, 44100, 0, false, 0},
    };
    testsupport::TempFolder folder;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const std::filesystem::path file = folder / (std::string(layout.name) + ".wav");
        WriteLayout(file, layout);
        engine::AudioClip clip;
        const bool read = engine::ReadWavClip(file, clip);

        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        const bool decoded = SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length) != nullptr;
        // Only agreement is asked for: SDL's answer decides whether a layout counts as readable.
        ASSERT_EQ(read, decoded) << SDL_GetError();
        if (!decoded) continue;
        const int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        // SDL gives its length in bytes, so it is divided by the frame size of the format SDL
        // reports. The 1001 stereo frames are 4004 bytes at 4 each.
        EXPECT_EQ(clip.samples, int64_t(length) / frameBytes);
        EXPECT_EQ(clip.frequency, spec.freq);
        SDL_FreeWAV(buffer);
    }
}

TEST(WavClip, ATextThatIsNoWavIsRefused) {
    testsupport::TempFolder folder;
    const std::filesystem::path file = folder / "noise.wav";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. It starts with a real RIFF tag, so checking that tag alone would not be enough to
    // refuse it.
    std::ofstream(file) << "RIFF but nothing after it";
    engine::AudioClip clip;
    EXPECT_FALSE(engine::ReadWavClip(file, clip));
    EXPECT_FALSE(engine::ReadWavClip(folder / "missing.wav", clip));
}

}  // namespace
