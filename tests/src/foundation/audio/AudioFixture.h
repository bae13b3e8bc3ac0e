#pragma once
// Test fixture: a headless engine over a resource folder of generated silent clips, with the
// audio singletons created on first use and forgotten at the end.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "src/app/GameController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

namespace audiotest {

constexpr double kFrame = 1.0 / 60;

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() { engine::Resources::SetRoot(data.Path()); }
    ~AudioFixture() override {
        GameController::isGameQuitting() = true;
        engine.world().Clear();
        InstanceManager::Reset();
        GameController::isGameQuitting() = false;
        engine::Resources::SetRoot(oldRoot);
    }

    /// A clip of `seconds` under "Audio/Sounds/" or "Audio/Music/".
    void Sound(const std::string& name, double seconds) { Clip("Audio/Sounds/" + name, seconds); }
    void MusicClip(const std::string& name, int64_t samples) {
        testsupport::WriteWav(data / ("Audio/Music/" + name + ".wav"), samples);
    }
    void Clip(const std::string& path, double seconds) {
        testsupport::WriteWav(data / (path + ".wav"), std::llround(seconds * 44100));
    }
    void Run(double seconds) { engine.RunFrames(std::llround(seconds / kFrame)); }
    engine::AudioMixer& mixer() { return engine.audio(); }
    /// The newest source playing the clip at `path`, if any.
    std::optional<engine::SoundId> SourceOf(const std::string& path) {
        std::optional<engine::SoundId> found;
        for (engine::SoundId id : mixer().Sources())
            if (mixer().Info(id)->clipPath == path) found = id;
        return found;
    }

    testsupport::TempFolder data;
    std::filesystem::path oldRoot = engine::Resources::Root();
    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

}  // namespace audiotest
