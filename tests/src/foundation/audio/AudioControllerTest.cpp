/*
 * Plays sounds and sets volumes through AudioController's static calls, then reads the outcome
 * back from the fixture's mixer. Group levels become decibel values on mixer groups, and a sound's
 * gain combines its own volume with its group and Master. Sound registers a clip with a length in
 * seconds, and Run advances time so that delays, fades and completion actions can take place.
 */
#include "src/foundation/audio/AudioController.h"

#include <vector>

#include "tests/src/foundation/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using audiotest::AudioFixture;

class Controller : public AudioFixture {
protected:
    AudioController& controller() { return *AudioController::instance(); }
    // Dereferences the lookup directly, so the group name must be one the mixer knows.
    float Db(const char* group) { return *mixer().GroupDb(group); }
};

TEST_F(Controller, EveryGroupStartsAtMedium) {
    // Called so that the controller exists and has applied its starting levels before the mixer is
    // read.
    controller();
    EXPECT_EQ(Db("Master"), -8);
    EXPECT_EQ(Db("SFX"), -8);
    EXPECT_EQ(Db("Music"), -12);
    EXPECT_EQ(AudioController::GetVolume(AudioGroup::Music), AudioVolume::Medium);
}

// Each group has its own table: Low is -20 dB for SFX and -24 dB for Music. Levels outside the
// enum take the nearest end, so 7 acts as High and -3 as Mute.
TEST_F(Controller, ALevelSetsItsGroupsTableEntry) {
    struct Case {
        AudioGroup group;
        AudioVolume level;
        const char* mixerGroup;
        float db;
    };
    const std::vector<Case> cases{
        {AudioGroup::SFX, AudioVolume::Low, "SFX", -20},       {AudioGroup::SFX, AudioVolume::High, "SFX", 0},
        {AudioGroup::SFX, AudioVolume::Mute, "SFX", -80},      {AudioGroup::Music, AudioVolume::Low, "Music", -24},
        {AudioGroup::Music, AudioVolume::High, "Music", 0},    {AudioGroup::Music, AudioVolume::Mute, "Music", -80},
        {AudioGroup::Master, AudioVolume::Low, "Master", -20}, {AudioGroup::Music, AudioVolume(7), "Music", 0},
        {AudioGroup::SFX, AudioVolume(-3), "SFX", -80},
    };
    for (const Case& c : cases) {
        AudioController::SetVolume(c.group, c.level);
        EXPECT_EQ(Db(c.mixerGroup), c.db) << c.mixerGroup << " at level " << int(c.level);
    }
}

// Music starts at Medium, so the first call is a change and the repeated one is not. The vector is
// declared before the subscription and so outlives it.
TEST_F(Controller, AChangedLevelIsAnnouncedOnce) {
    std::vector<std::pair<AudioGroup, AudioVolume>> heard;
    auto subscription = controller().VolumeChangedDelegate.Subscribe(
        [&](AudioGroup group, AudioVolume level) { heard.emplace_back(group, level); });
    AudioController::SetVolume(AudioGroup::Music, AudioVolume::High);
    AudioController::SetVolume(AudioGroup::Music, AudioVolume::High);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::pair(AudioGroup::Music, AudioVolume::High));
}

TEST_F(Controller, ASoundIsHeardThroughItsGroupAndMaster) {
    Sound("BallHit", 0.5);
    const auto source = AudioController::PlaySound(SoundEnum::BallHit, AudioGroup::SFX, 0.5f);
    ASSERT_TRUE(source);
    // Decibels add where gains multiply: -8 and -8 make -16 dB, a factor of about 0.158, and the
    // sound's own volume of 0.5 brings the gain to about 0.079.
    EXPECT_NEAR(mixer().Gain(source), 0.5 * std::pow(10.0, -16.0 / 20), 1e-6) << "SFX -8 dB and Master -8 dB";
}

// No clip is registered, so both calls return an empty handle. The second attempt adds no warning
// of its own, and the completion action is dropped rather than run.
TEST_F(Controller, AMissingClipPlaysNothingAndIsLoggedOnce) {
    testsupport::LogCapture log;
    bool completed = false;
    EXPECT_FALSE(AudioController::PlaySound(SoundEnum::BallHit, AudioGroup::SFX, 1, [&] { completed = true; }));
    EXPECT_FALSE(AudioController::PlayDelaySound(SoundEnum::BallHit, AudioGroup::SFX, 1, 0.5));
    Run(0.2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("<BallHit> not found"));
}

TEST_F(Controller, AFinishedSoundIsRemovedThenItsActionRuns) {
    Sound("Heal", 0.5);
    bool completed = false;
    const auto source = AudioController::PlaySound(SoundEnum::Heal, AudioGroup::SFX, 1, [&] { completed = true; });
    // The clip lasts 0.5 s: at 0.4 s it is still playing, and at 0.6 s it has ended and its source
    // is gone.
    Run(0.4);
    EXPECT_TRUE(mixer().IsPlaying(source));
    EXPECT_FALSE(completed);
    Run(0.2);
    EXPECT_FALSE(mixer().Exists(source));
    EXPECT_TRUE(completed);
}

TEST_F(Controller, ADelayedSoundStartsAfterItsDelayAndADelayOfZeroAtOnce) {
    Sound("Heal", 0.5);
    const auto now = AudioController::PlayDelaySound(SoundEnum::Heal, AudioGroup::SFX, 1, 0);
    ASSERT_TRUE(now);
    EXPECT_EQ(mixer().Info(now)->state, engine::SoundState::Playing) << "a delay of 0 plays at once";
    // Read before the delayed call, so the scheduled start can be compared with clock + 0.25. The
    // sound then ends at about 0.75 s, within the one second run below.
    const double clock = mixer().Clock();
    const auto later = AudioController::PlayDelaySound(SoundEnum::Heal, AudioGroup::SFX, 1, 0.25);
    EXPECT_EQ(mixer().Info(later)->state, engine::SoundState::Waiting);
    EXPECT_DOUBLE_EQ(mixer().Info(later)->startTime, clock + 0.25);
    Run(1);
    EXPECT_FALSE(mixer().Exists(now));
    EXPECT_FALSE(mixer().Exists(later));
}

TEST_F(Controller, AFadeReachesItsEndAndACutShortOneStillCompletes) {
    Sound("Heal", 5);
    const auto source = AudioController::PlaySound(SoundEnum::Heal);
    std::vector<std::string> completed;
    AudioController::FadeAudio(source, 1, 0, 2, [&] { completed.push_back("first"); });
    Run(0.5);
    // A quarter of the 2 s fade from 1 to 0 has passed, so the volume is 1 - 0.5 / 2 = 0.75. The
    // tolerance allows for frame steps.
    EXPECT_NEAR(mixer().Volume(source), 0.75f, 0.02f);
    // Starts from the current volume so that the sound does not jump. The replaced fade's action
    // runs inside this call, which is why it is checked before time advances.
    AudioController::FadeAudio(source, mixer().Volume(source), 1, 0.5, [&] { completed.push_back("second"); });
    EXPECT_EQ(completed, std::vector<std::string>{"first"}) << "the cut fade completes when it is cut";
    Run(0.6);
    EXPECT_EQ(mixer().Volume(source), 1.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"first", "second"}));
    // With no duration, both the volume and the action are settled before the call returns, so no
    // Run is needed.
    AudioController::FadeAudio(source, 1, 0.2f, 0, [&] { completed.push_back("instant"); });
    EXPECT_EQ(mixer().Volume(source), 0.2f) << "duration 0 sets the end volume at once";
    EXPECT_EQ(completed.back(), "instant");
}

}  // namespace
