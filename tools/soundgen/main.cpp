// The sound generator: writes every sound effect and music clip of the game as WAV files.
//
//   soundgen <folder>   writes <folder>/Sounds/<name>.wav and <folder>/Music/<name>.wav
//
// The build runs it into its data folder's "Audio" whenever the generator changes.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/Wav.h"

namespace {

constexpr int kUsage = 2;

bool WriteAll(const std::filesystem::path& folder, const std::vector<soundgen::Clip>& clips) {
    for (const soundgen::Clip& clip : clips) {
        std::string error;
        if (!soundgen::WriteWav(folder / (clip.name + ".wav"), clip.samples, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return kUsage;
    }
    const std::filesystem::path out = argv[1];
    if (!WriteAll(out / "Sounds", soundgen::MakeEffects()) || !WriteAll(out / "Music", soundgen::MakeMusic()))
        return 1;
    return 0;
}
