// The opening cutscene in the running game: its timeline to the end, the battle's wait released
// once whether it plays out or goes early, and every tap reported.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/tutorials/TutorialAnimationScript.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the opening cutscene inside a whole game brought to its menu, one fresh game for each test.
// SetUp builds the cutscene from its template but doesn't start it; a test calls StartIntro with
// the callback that stands for the battle's wait, then steps frames through PlayUntil and compares
// the clips seen and the number of releases. The tests share nothing but the fixture's members,
// which are made anew each time.
class OpeningCutscene : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        // Stops at the frame that reaches the menu, and gives up after four; the assertion below
        // then fails and the test's body is skipped.
        for (int frame = 0; frame < 4 && GameController::gameState() != GameState::Menu; ++frame) run->engine.Step();
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        engine::GameObject* made = engine::Templates::Instantiate(TutorialAnimationScript::TemplatePath);
        ASSERT_NE(made, nullptr);
        intro = made->GetComponent<TutorialAnimationScript>();
        ASSERT_NE(intro, nullptr);
    }
    // Undoes SetUp in reverse, so the game is gone before the data folder's path is cleared.
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    /// Steps frames until `done` holds or `seconds` of game time pass; the clips seen on the way.
    std::vector<IntroClip> PlayUntil(const std::function<bool()>& done, double seconds) {
        std::vector<IntroClip> seen;
        const double until = engine::Time::Current().GameTime() + seconds;
        // The limit is in game time, not wall time. `done` is asked before each step, so a
        // condition that already holds steps no frame and returns an empty list.
        while (!done() && engine::Time::Current().GameTime() < until) {
            run->engine.Step();
            // A clip is noted only when it differs from the last one noted: one held for 30 frames
            // gives one entry, and one that comes back later gives another.
            if (intro && (seen.empty() || seen.back() != intro->CurrentClip())) seen.push_back(intro->CurrentClip());
        }
        return seen;
    }

    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    // Not owned: the pointer dangles once the object is destroyed, so a test that destroys it and
    // plays on must null it first.
    TutorialAnimationScript* intro = nullptr;
};

TEST_F(OpeningCutscene, PlaysItsTimelineToTheBossEscapeAndThenReleasesTheBattleOnce) {
    int released = 0;
    intro->StartIntro([&] { ++released; });
    const engine::Handle<TutorialAnimationScript> held(intro);
    std::vector<IntroClip> seen = PlayUntil([&] { return released > 0; }, 40);
    ASSERT_EQ(released, 1) << "the cutscene never ended";
    std::erase(seen, IntroClip::SilenceAfterStormLoop);  // lasts a frame: seen or not
    EXPECT_EQ(seen, (std::vector<IntroClip>{IntroClip::IntroAnimLoop, IntroClip::BossEnterStart,
                                            IntroClip::BossEnterLand, IntroClip::BossRoar, IntroClip::HeroElevate1,
                                            IntroClip::HeroElevate2, IntroClip::HeroElevate3,
                                            IntroClip::HeroElevateLoop, IntroClip::HeroExplode1,
                                            IntroClip::HeroExplode2, IntroClip::HeroExplode3,
                                            IntroClip::AnimalEscape, IntroClip::BossEscape1, IntroClip::BossEscape2,
                                            IntroClip::EnemyIdleLoop}));
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->Finished());
    EXPECT_FALSE(held->gameObject().ActiveSelf());
    // Destroying an unfinished cutscene also releases the wait, so a finished one must not do so
    // again.
    engine::Destroy(&held->gameObject());
    run->engine.Step();
    EXPECT_EQ(released, 1) << "the wait was given back twice";
}

TEST_F(OpeningCutscene, GoingBeforeItsEndStillReleasesTheBattleAndStopsItsSteps) {
    int released = 0;
    intro->StartIntro([&] { ++released; });
    PlayUntil([&] { return intro->CurrentClip() == IntroClip::HeroElevate2; }, 20);
    ASSERT_EQ(intro->CurrentClip(), IntroClip::HeroElevate2);
    engine::Destroy(&intro->gameObject());
    // PlayUntil below would otherwise read the clip of a destroyed object.
    intro = nullptr;
    run->engine.Step();
    EXPECT_EQ(released, 1);
    PlayUntil([] { return false; }, 5);  // no step of the gone cutscene runs
    EXPECT_EQ(released, 1);
}

TEST_F(OpeningCutscene, EveryTapIsReportedAndTheCutsceneGoesOn) {
    int taps = 0;
    auto listening = intro->IntroAnimationOnClick.Subscribe([&] { ++taps; });
    intro->StartIntro([] {});
    ASSERT_TRUE(intro->backGroundScreen);
    EXPECT_TRUE(intro->backGroundScreen->Click());
    EXPECT_TRUE(intro->backGroundScreen->Click());
    EXPECT_EQ(taps, 2);
    // No frame was stepped since the start, so a changed clip could only come from the taps.
    EXPECT_EQ(intro->CurrentClip(), IntroClip::IntroAnimLoop);
}

TEST(OpeningCutsceneClips, OnceClipsHaveTheirLengthAndLoopsNone) {
    const std::pair<IntroClip, float> cases[] = {{IntroClip::BossEnterStart, 0.8f}, {IntroClip::HeroExplode3, 0.4f},
                                                 {IntroClip::BossEscape2, 0.7f},    {IntroClip::BossRoar, 0},
                                                 {IntroClip::EnemyIdleLoop, 0},     {IntroClip::None, 0}};
    for (const auto& [clip, seconds] : cases)
        EXPECT_FLOAT_EQ(TutorialAnimationScript::ClipSeconds(clip), seconds) << ZVTool::GetEnumString(clip);
}

}  // namespace
