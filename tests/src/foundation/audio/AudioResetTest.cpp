// The audio reset on the real mixer (headless, so without a device): the music stops at once,
// nothing is heard while the listener is paused, and the piece heard before comes back without
// its intro; a reset with no music brings none; the desktop has no Bluetooth to report.

#include <gtest/gtest.h>

#include "src/foundation/audio/AudioManager.h"
#include "tests/src/foundation/audio/AudioFixture.h"

namespace {

using audiotest::AudioFixture;

class AudioReset : public AudioFixture {
protected:
    void CoreGameClips() {
        MusicClip("CoreGameIntro", AudioManager::COREGAME_INTRO_SAMPLE_LENGTH);
        for (const char* part : {"CoreGameLoopA", "CoreGameLoopB", "CoreGameLoopC", "CoreGameLoopD"})
            MusicClip(part, 88200);
        Sound("BallHit", 2);
    }
    static AudioManager& Manager() { return *AudioManager::instance(); }
};

TEST_F(AudioReset, TheMusicStopsTheListenerPausesAndThePieceComesBackWithoutItsIntro) {
    CoreGameClips();
    AudioManager::PlayMusic(MusicEnum::CoreGameMusic);
    Run(5);  // past the intro, into the parts
    const engine::SoundId before = Manager().CurrentMusic().second;
    ASSERT_TRUE(before);
    ASSERT_NE(mixer().Info(before)->clipPath, "Audio/Music/CoreGameIntro");

    Manager().ResetAudioSettings();
    Run(0.1);
    EXPECT_FALSE(mixer().Exists(before)) << "stopped at once, without a fade";
    EXPECT_TRUE(mixer().ListenerPaused());
    const engine::SoundId during = AudioManager::PlayOneSound(SoundEnum::BallHit);
    ASSERT_TRUE(during);
    EXPECT_EQ(mixer().Gain(during), 0) << "a paused listener hears nothing";

    Run(0.3);
    EXPECT_FALSE(mixer().ListenerPaused());
    EXPECT_GT(mixer().Gain(during), 0) << "the sound that went on is heard again";
    const auto& [piece, source] = Manager().CurrentMusic();
    EXPECT_EQ(piece, MusicEnum::CoreGameMusic) << "the piece heard before";
    Run(0.6);
    EXPECT_FALSE(SourceOf("Audio/Music/CoreGameIntro")) << "no intro the second time";
    ASSERT_TRUE(Manager().CurrentMusic().second);
    EXPECT_EQ(mixer().Info(Manager().CurrentMusic().second)->state, engine::SoundState::Playing);
}

TEST_F(AudioReset, ASilentResetBringsNoMusicAndAResetDuringAResetLeavesNoListenerDeaf) {
    CoreGameClips();
    Manager().ResetAudioSettings();
    Run(0.1);
    Manager().ResetAudioSettings();  // starts over while the first one is paused
    Run(0.5);
    EXPECT_FALSE(mixer().ListenerPaused());
    EXPECT_EQ(Manager().CurrentMusic().first, MusicEnum::None);
    EXPECT_TRUE(mixer().Sources().empty());
}

TEST_F(AudioReset, TheDesktopHasNoBluetoothToReport) {
    EXPECT_FALSE(Manager().IsBluetoothEnabled());
}

}  // namespace
