/*
 * Checks how a mixer loads clips, multiplies group levels and takes sources through waiting,
 * playing and stopped. The fixture writes two WAV files into a temporary folder and makes it the
 * resource root, so clips load by name. A test creates a source from a clip, starts it and then
 * moves the mixer's clock by hand. No real time passes, so results depend only on the number of
 * frames advanced.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFile.h"

namespace {

using engine::AudioMixer;
using engine::SoundState;

// A silent mixer over a resource folder holding a one-second and a two-second clip.
class Mixer : public ::testing::Test {
protected:
    Mixer() {
        engine::Resources::SetRoot(data.Path());
        testsupport::WriteWav(data / "Audio/One.wav", 44100);
        // The same number of frames at half the rate lasts twice as long, which tells a length in
        // seconds from a count of samples.
        testsupport::WriteWav(data / "Audio/Two.wav", 44100, 22050);
        mixer.AddGroup("Master");
        mixer.AddGroup("SFX", "Master");
    }
    // The resource root is shared beyond this fixture, so the former one is put back.
    ~Mixer() override { engine::Resources::SetRoot(oldRoot); }

    // Moves the clock in frames of 1/60 s, as the engine does.
    void Run(double seconds) {
        // Rounded to whole frames, because a product such as 0.35 * 60 need not be exact and
        // cutting it off could lose a frame.
        for (int i = 0; i < int(std::lround(seconds * 60)); ++i) mixer.Advance(1.0 / 60);
    }

    testsupport::TempFolder data;
    // Members are initialized before the constructor's body runs, so this holds the root from
    // before SetRoot replaces it.
    std::filesystem::path oldRoot = engine::Resources::Root();
    AudioMixer mixer;
};

TEST_F(Mixer, AClipKnowsItsLengthAndAMissingOneIsNone) {
    auto one = mixer.LoadClip("Audio/One");
    auto two = mixer.LoadClip("Audio/Two");
    ASSERT_TRUE(one && two);
    EXPECT_DOUBLE_EQ(one->Length(), 1.0);
    EXPECT_DOUBLE_EQ(two->Length(), 2.0) << "44100 frames at 22050 Hz";
    EXPECT_EQ(mixer.LoadClip("Audio/Three"), nullptr);
    EXPECT_FALSE(mixer.Create(nullptr, {}));
    EXPECT_EQ(mixer.LoadClip("Audio/One"), one) << "loaded once, then cached";
}

TEST_F(Mixer, GroupLevelsMultiplyDownToTheRoot) {
    const auto id = mixer.Create(mixer.LoadClip("Audio/One"), {.group = "SFX", .volume = 0.5f});
    ASSERT_TRUE(mixer.SetGroupDb("Master", -8));
    ASSERT_TRUE(mixer.SetGroupDb("SFX", -12));
    // Decibels add along the path to the root: -8 and -12 make -20, a factor of 0.1, and the
    // source's own 0.5 brings it to 0.05.
    EXPECT_NEAR(mixer.Gain(id), 0.5 * std::pow(10.0, -20.0 / 20), 1e-6);
    mixer.SetGroupDb("SFX", AudioMixer::kSilentDb);
    EXPECT_EQ(mixer.Gain(id), 0.0f) << "-80 dB is silence";
    EXPECT_FALSE(mixer.SetGroupDb("Voices", 0)) << "an unknown group";
}

TEST_F(Mixer, AOneShotEndsAfterItsLengthOverItsPitch) {
    const auto id = mixer.Create(mixer.LoadClip("Audio/One"), {.group = "SFX", .pitch = 2.0f});
    EXPECT_FALSE(mixer.IsPlaying(id)) << "created stopped";
    mixer.Play(id);
    // At pitch 2 the one-second clip lasts 0.5 s. The clock stands at 27 frames (0.45 s) here and
    // at 33 (0.55 s) after the next run, one on each side of the end.
    Run(0.45);
    EXPECT_TRUE(mixer.IsPlaying(id));
    Run(0.1);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_TRUE(mixer.Exists(id)) << "a finished source stays until removed";
    mixer.Remove(id);
    EXPECT_FALSE(mixer.Exists(id));
    EXPECT_FALSE(mixer.Info(id));
}

TEST_F(Mixer, AScheduledSourceWaitsAndStartsOnTheExactClockTime) {
    const auto id = mixer.Create(mixer.LoadClip("Audio/One"), {});
    const double at = mixer.Clock() + 0.3;
    mixer.PlayScheduled(id, at);
    EXPECT_EQ(mixer.Info(id)->state, SoundState::Waiting);
    EXPECT_TRUE(mixer.IsPlaying(id)) << "waiting counts as playing";
    Run(0.35);
    EXPECT_EQ(mixer.Info(id)->state, SoundState::Playing);
    EXPECT_DOUBLE_EQ(mixer.Info(id)->startTime, at) << "not the frame it was noticed in";
    // 21 and 54 frames make 1.25 s, just short of the end at 0.3 + 1 s; the six frames below reach
    // 1.35 s and pass it.
    Run(0.9);
    EXPECT_EQ(mixer.Info(id)->state, SoundState::Playing) << "ends 1 s after its start, not after the frame";
    Run(0.1);
    EXPECT_EQ(mixer.Info(id)->state, SoundState::Stopped);
}

TEST_F(Mixer, ALoopingSourcePlaysUntilStopped) {
    const auto id = mixer.Create(mixer.LoadClip("Audio/One"), {.loop = true});
    mixer.PlayDelayed(id, 0);
    // Three times the clip's length, so a source that did not loop would have stopped.
    Run(3);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

}  // namespace
