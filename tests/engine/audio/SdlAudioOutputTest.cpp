// Opening the sound device where there is none: the run goes on silently, with the reason,
// and the sound library's own complaints stay off the terminal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// What the process writes on stderr while `run` runs.
template <class Run>
std::string StderrOf(const std::filesystem::path& file, Run run) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    FILE* sink = std::fopen(file.c_str(), "w");
    dup2(fileno(sink), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(sink);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SdlAudioOutput, AMissingAlsaDeviceGivesAReasonAndNothingOnStderr) {
    // A card that no machine has, through ALSA alone: what a computer without a sound card meets.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97,0", 1);
    testsupport::TempFolder folder;
    std::string error;
    std::unique_ptr<AudioOutput> output;
    const std::string written = StderrOf(folder.Path() / "stderr.txt", [&] { output = OpenSdlAudioOutput(error); });
    unsetenv("AUDIODEV");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(output, nullptr);
    EXPECT_FALSE(error.empty()) << "the reason is what the caller logs";
    EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
}

}  // namespace
}  // namespace engine
