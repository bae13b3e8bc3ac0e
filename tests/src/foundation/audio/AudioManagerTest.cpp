/*
 * Exercises the static sound and music calls against the headless mixer, with clips written as
 * silent files and time moved on by running frames. The sound tests make calls a known time apart
 * and check whether each returns a valid id. The music tests mostly read the start times the mixer
 * holds for its sources, so joins between parts are checked to 1e-9 s rather than to a frame.
 * Clips have to be written before the call that plays them, except where a missing clip is the
 * point of the test.
 */
#include "src/foundation/audio/AudioManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "tests/src/foundation/audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using audiotest::AudioFixture;
using engine::SoundId;

class Sounds : public AudioFixture {};

// ---- the playing rules ----

TEST_F(Sounds, OnceAtATimeAndMinimumPauseDecideTheSecondCall) {
    // Selects which call a case makes twice. With a 1 s clip and a 0.5 s pause, a gap of 0.6 s
    // separates the two rules: the minimum pause allows the second call although the first sound
    // still has 0.4 s to go, while once-at-a-time would refuse it.
    enum class Rule { OnceAtATime, MinimumPause };
    struct Case {
        const char* name;
        Rule rule;
        double secondsBetween;
        bool sameSound;
        bool secondPlays;
    };
    // Every clip lasts 1 s; the minimum pause is 0.5 s.
    const std::vector<Case> cases{
        {"once: still playing", Rule::OnceAtATime, 0.1, true, false},
        {"once: finished", Rule::OnceAtATime, 1.2, true, true},
        {"once: another sound", Rule::OnceAtATime, 0, false, true},
        {"pause: inside it", Rule::MinimumPause, 0.2, true, false},
        {"pause: after it, first still playing", Rule::MinimumPause, 0.6, true, true},
        {"pause: another sound", Rule::MinimumPause, 0, false, true},
    };
    Sound("Heal", 1);
    Sound("Swipe", 1);
    for (const Case& c : cases) {
        // Both calls return an id that tests false when nothing was played, so one lambda serves
        // both rules. The last argument, 0.5f, is the pause the cases are timed against.
        auto play = [&](SoundEnum sound) {
            return c.rule == Rule::OnceAtATime ? AudioManager::PlayOneSound(sound)
                                               : AudioManager::PlaySoundWithMinimumPause(sound, 1, 0.8f, 3, 0.5f);
        };
        // Fails if an earlier case left a sound or a pause behind, since the cases share one
        // engine and the same sounds. The 2 s run at the end of each case outlasts both the 1 s
        // clip and the 0.5 s pause.
        EXPECT_TRUE(play(SoundEnum::Heal)) << c.name;
        Run(c.secondsBetween);
        EXPECT_EQ(bool(play(c.sameSound ? SoundEnum::Heal : SoundEnum::Swipe)), c.secondPlays) << c.name;
        Run(2);  // every sound and pause of this case is over
    }
}

TEST_F(Sounds, TheRulesAreIndependent) {
    Sound("Heal", 1);
    // No frame runs between the three calls, so the first clip is still playing at the last one.
    // The call in between neither obeys the once-at-a-time mark nor clears it.
    ASSERT_TRUE(AudioManager::PlayOneSound(SoundEnum::Heal));
    EXPECT_TRUE(AudioManager::PlaySoundWithMinimumPause(SoundEnum::Heal)) << "the pause knows nothing of the other rule";
    EXPECT_FALSE(AudioManager::PlayOneSound(SoundEnum::Heal));
}

TEST_F(Sounds, AMissingClipNeverBlocksTheSound) {
    // Captures the warnings of both failed calls, so that the count at the end shows the second
    // one adds none.
    testsupport::LogCapture log;
    EXPECT_FALSE(AudioManager::PlayOneSound(SoundEnum::ShieldHit2));
    EXPECT_FALSE(AudioManager::PlayOneSound(SoundEnum::ShieldHit2));
    Sound("ShieldHit2", 1);  // the clip arrives (the generator ran)
    EXPECT_TRUE(AudioManager::PlayOneSound(SoundEnum::ShieldHit2)) << "the failed calls left no mark";
    EXPECT_TRUE(AudioController::instance()->activeSoundEnums.contains(SoundEnum::ShieldHit2));
    // Just past the 1 s clip: the entry in activeSoundEnums has to go by itself when the sound
    // ends, without another call.
    Run(1.1);
    EXPECT_FALSE(AudioController::instance()->activeSoundEnums.contains(SoundEnum::ShieldHit2));
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Warning).size(), 1u) << "the missing clip is logged once";
}

TEST_F(Sounds, PitchVariantsStayInTheirRange) {
    Sound("BallHit", 1);
    Sound("Heal", 1);
    // The pitch varies from call to call, so one call would prove little. Each round runs 0.05 s,
    // three frames, which is longer than the 0.01 s pause; without that the next call would be
    // refused and the assertion on the id would stop the test.
    for (int i = 0; i < 20; ++i) {
        const SoundId hit = AudioManager::PlaySoundWithMinimumPause(SoundEnum::BallHit, 1, 0.4f, 4.0f, 0.01f);
        ASSERT_TRUE(hit);
        EXPECT_GE(mixer().Info(hit)->pitch, 0.4f);
        EXPECT_LE(mixer().Info(hit)->pitch, 4.0f);
        Run(0.05);
    }
    // An exact comparison works here because 1.25 has an exact float value and this call takes the
    // pitch itself instead of a range.
    EXPECT_EQ(mixer().Info(AudioManager::PlaySoundWithDifferentPitch(SoundEnum::Heal, 1.25f))->pitch, 1.25f);
}

TEST_F(Sounds, BallHitsCanBeSwitchedOff) {
    Sound("BallHit", 0.2);
    // The switch makes the call return no id although the clip exists, so the refusal can't be
    // mistaken for a missing clip. The test ends with the sound switched on again.
    AudioManager::EnableBallHitSound(false);
    EXPECT_FALSE(AudioManager::PlayBallDamageSound());
    AudioManager::EnableBallHitSound(true);
    EXPECT_TRUE(AudioManager::PlayBallDamageSound());
}

// ---- music ----

class Music : public AudioFixture {
protected:
    // Every source of the piece seen while running, by clip, with its scheduled start.
    struct Heard {
        std::string clip;
        double start;
    };
    // Steps the engine for the given time and returns the sources in order of their start. A
    // source is seen in many frames but keyed by its id, so it counts once, and two plays of the
    // same clip remain two entries. A part that is scheduled but not yet audible is included too.
    std::vector<Heard> Listen(double seconds) {
        std::map<uint64_t, Heard> seen;
        for (int64_t i = 0; i < std::llround(seconds / audiotest::kFrame); ++i) {
            // Sampled before each step, so sources created by the PlayMusic call just before are
            // caught in the first round.
            for (SoundId id : mixer().Sources())
                if (auto info = mixer().Info(id); info && info->state != engine::SoundState::Stopped)
                    seen[id.value] = {info->clipPath, info->startTime};
            engine.Step();
        }
        std::vector<Heard> heard;
        for (auto& [id, h] : seen) heard.push_back(h);
        std::sort(heard.begin(), heard.end(), [](const Heard& a, const Heard& b) { return a.start < b.start; });
        return heard;
    }
};

TEST_F(Music, TheFirstLoopFollowsTheIntroAt3Point75Seconds) {
    MusicClip("CoreGameIntro", AudioManager::COREGAME_INTRO_SAMPLE_LENGTH);
    // Each part has 88200 samples, 2 s at 44100 per second, so the first part is still playing
    // when the test looks at it 3.85 s in.
    for (const char* part : {"CoreGameLoopA", "CoreGameLoopB", "CoreGameLoopC", "CoreGameLoopD"}) MusicClip(part, 88200);
    AudioManager::PlayMusic(MusicEnum::CoreGameMusic);
    // Six frames are enough for both sources to exist. The loop is already scheduled while the
    // intro plays, which is why CurrentMusic has to name the intro here and not the newest source.
    Run(0.1);
    const auto intro = SourceOf("Audio/Music/CoreGameIntro");
    const auto first = SourceOf("Audio/Music/CoreGameLoopA");
    ASSERT_TRUE(intro && first);
    EXPECT_NEAR(mixer().Info(*first)->startTime - mixer().Info(*intro)->startTime, 3.75, 1e-9);
    EXPECT_EQ(AudioManager::instance()->CurrentMusic().second, *intro);
    Run(3.75);
    EXPECT_EQ(AudioManager::instance()->CurrentMusic().second, *first) << "the first part is heard once the intro ends";
    EXPECT_EQ(mixer().Info(*first)->state, engine::SoundState::Playing);
}

TEST_F(Music, EachPartStartsWhereThePartBeforeItEnds) {
    // Parts of unequal lengths: a start shifted by the new part's length would overlap or gap.
    const std::map<std::string, double> lengths{{"Audio/Music/BossLoopA", 2}, {"Audio/Music/BossLoopB", 3},
                                                {"Audio/Music/BossLoopC", 4}};
    for (const auto& [path, seconds] : lengths) Clip(path, seconds);
    AudioManager::PlayMusic(MusicEnum::BossMusic, false);
    // 20 s is ample for five entries: even A, C, B, C, B puts the fifth start at 2 + 4 + 3 + 4 =
    // 13 s.
    const std::vector<Heard> heard = Listen(20);
    ASSERT_GE(heard.size(), 5u);
    EXPECT_EQ(heard[0].clip, "Audio/Music/BossLoopA") << "the first part of the list starts the piece";
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_NE(heard[i].clip, heard[i - 1].clip) << "no part follows itself";
        // The distance between two starts is the length of the earlier part. If B follows A, it
        // starts 2 s after A, and the part after B starts 3 s later, at 5 s.
        EXPECT_NEAR(heard[i].start, heard[i - 1].start + lengths.at(heard[i - 1].clip), 1e-9) << heard[i].clip;
    }
}

TEST_F(Music, ASinglePartPieceRepeatsItBackToBack) {
    Clip("Audio/Music/CTMainMusic", 1.5);
    AudioManager::PlayMusic(MusicEnum::TowerMusic, true);
    const std::vector<Heard> heard = Listen(6);
    // Starts at 0, 1.5, 3 and 4.5 s all fall within the 6 s heard, with room for a small delay
    // before the first.
    ASSERT_GE(heard.size(), 4u);
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NEAR(heard[i].start - heard[i - 1].start, 1.5, 1e-9);
}

TEST_F(Music, MissingClipsNeverBlockOrSpin) {
    testsupport::LogCapture log;
    AudioManager::PlayMusic(MusicEnum::MetaGameMusic);
    Run(1);
    EXPECT_TRUE(mixer().Sources().empty());
    // With no clip to play, a routine that kept looking for the next part would stay counted here.
    EXPECT_EQ(engine.routines().Count(), 0u) << "the part player ended";
    bool stopped = false;
    // The callback has to run inside this call, because no frame passes before the flag is
    // checked.
    AudioManager::StopMusic(1, [&] { stopped = true; });
    EXPECT_TRUE(stopped) << "nothing heard: the stop completes at once";
    Clip("Audio/Music/MetaGameLoopA", 2);
    AudioManager::PlayMusic(MusicEnum::MetaGameMusic);
    Run(0.1);
    EXPECT_TRUE(SourceOf("Audio/Music/MetaGameLoopA")) << "a later request tries again";
}

TEST_F(Music, AStopCompletesEvenWhenItsFadeIsCutShort) {
    Clip("Audio/Music/CTMainMusic", 3);
    AudioManager::PlayMusic(MusicEnum::TowerMusic);
    Run(0.1);
    const SoundId heard = AudioManager::instance()->CurrentMusic().second;
    ASSERT_TRUE(heard);
    std::vector<int> completed;
    // Two stops overlap, with fades of 2 s and 1 s, and each must still run its callback exactly
    // once, in the order of the calls.
    AudioManager::StopMusic(2, [&] { completed.push_back(1); });
    AudioManager::StopMusic(1, [&] { completed.push_back(2); });
    Run(0.5);
    // Starts from the present volume and ends after 0.2 s, so the source is silent long before the
    // first stop's own 2 s are over. A stop that waited only for its own fade to finish would
    // never complete.
    AudioController::FadeAudio(heard, mixer().Volume(heard), 0, 0.2f);  // someone else fades the same source
    Run(0.5);
    EXPECT_EQ(completed, (std::vector<int>{1, 2})) << "the second stop completes after the first";
    EXPECT_FALSE(AudioManager::instance()->CurrentMusic().second);
    // Longer than the 3 s clip, so a part that was scheduled but not yet started would have had
    // time to turn up.
    Run(5);
    EXPECT_TRUE(mixer().Sources().empty()) << "every part source is removed";
}

TEST_F(Music, RepeatedOrInvalidRequestsChangeNothing) {
    testsupport::LogCapture log;
    Clip("Audio/Music/CTMainMusic", 3);
    AudioManager::PlayMusic(MusicEnum::TowerMusic);
    Run(0.1);
    // Restarting the piece or starting another would add or remove sources, so an unchanged count
    // shows that the requests were ignored. None is ignored as well: it does not stop the music.
    const size_t sources = mixer().Sources().size();
    AudioManager::PlayMusic(MusicEnum::TowerMusic);
    AudioManager::PlayMusic(MusicEnum::None);
    AudioManager::PlayMusic(MusicEnum(42));
    EXPECT_EQ(mixer().Sources().size(), sources);
    EXPECT_TRUE(log.Contains("42 is not a valid MusicEnum"));
}

}  // namespace
