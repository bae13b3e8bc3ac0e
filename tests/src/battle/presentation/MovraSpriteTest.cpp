// The animation player: its queue, per-frame advance, events, flags files and colour fades.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/MovraSprite.h"
#include "tests/support/LogCapture.h"

namespace {

using PlayType = MovraSprite::PlayType;

// Compares channel by channel with a tolerance of 1e-4, because a fade reaches its colours by
// floating-point interpolation and an exact comparison could miss on rounding.
void ExpectColour(engine::Color actual, engine::Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

/// A player without art at 30 engine frames a second, one animation frame per engine frame:
/// Attack is frames 1-4, Idle 5-7, Long 8-19.
class MovraSpriteTest : public ::testing::Test {
protected:
    // The animations are laid end to end from frame 1, so lengths 4, 3 and 12 give starts 1, 5 and
    // 8. The body runs after every member is built, so the engine already exists when the object
    // is created. Both delegates and the callbacks write into the one log, which lets a test
    // compare their order.
    MovraSpriteTest() {
        player = engine::GameObject::Create("Player")->AddComponent<MovraSprite>();
        player->InitializePlaceholder({{"Attack", 4}, {"Idle", 3}, {"Long", 12}});
        subs.push_back(player->AnimationStartDelegate.Subscribe([this](const std::string& n) { log.push_back("start:" + n); }));
        subs.push_back(
            player->AnimationCompleteDelegate.Subscribe([this](const std::string& n) { log.push_back("complete:" + n); }));
    }

    // The name is captured by value, since the callback may run many frames after the argument has
    // gone. The fixture is captured by pointer and outlives the player's use of it within a test.
    std::function<void()> Callback(const std::string& name) {
        return [this, name] { log.push_back("cb:" + name); };
    }
    /// Steps `frames` engine frames, writing the frame shown after each into the log.
    void StepLogged(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            // Written after the step, so whatever a callback or event logs during the step stands
            // before that step's frame number.
            log.push_back("f" + std::to_string(player->CurrentFrame()));
        }
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    // Declared before the player pointer, the log and the subscriptions, so it is built first and
    // destroyed last.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = 1.0 / 30}};
    MovraSprite* player = nullptr;
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
};

// Steps 1 to 3 show frames 2 to 4. Step 4 finds Attack at its end, runs the callback, raises the
// completion event and already shows Idle's first frame, 5, so no engine frame is lost between the
// two. The log has no "start:Idle": a handover inside a running queue raises no start event.
TEST_F(MovraSpriteTest, AOneShotHandsOverToTheQueueWithCallbackAndCompletionButNoSecondStart) {
    // After the play type come the frame offset, the maximum loop count, whether the entry is
    // interruptible, the speed and the completion callback.
    player->PlayAnimation("Attack", PlayType::PlayOnce, 0, -1, false, 1, Callback("Attack"));
    player->QueueAnimation("Idle", PlayType::Loop);
    StepLogged(7);
    const std::vector<std::string> expected = {"start:Attack", "f2", "f3", "f4", "cb:Attack", "complete:Attack",
                                               "f5",           "f6", "f7", "f5"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(player->IsAnimationPlaying("Idle"));
}

// Ten steps are well past Attack's four frames. The ended entry stays in CurrentAnimation, while
// CurrentAnimationName and IsAnimationPlaying answer for a running animation and so give nothing.
// Code that asks what is on screen has to tell these two apart.
TEST_F(MovraSpriteTest, AOneShotWithNothingQueuedStopsOnItsLastFrameAndStaysCurrent) {
    player->PlayAnimation("Attack", PlayType::PlayOnce);
    Step(10);
    EXPECT_EQ(player->CurrentFrame(), 4);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->CurrentAnimationName(), std::nullopt);
    EXPECT_FALSE(player->IsAnimationPlaying("Attack"));
    ASSERT_TRUE(player->CurrentAnimation().has_value());
    EXPECT_EQ(player->CurrentAnimation()->Name, "Attack");
}

// The callback runs inside PlayAnimation itself, as the log is compared before another step, so a
// caller waiting on it is never left hanging by a wrong name. Idle stood at frame 7 after two
// steps, and the next three show 5, 6 and 7 as if nothing had been asked.
TEST_F(MovraSpriteTest, AnUnknownNameIsLoggedAndCompletesAtOnceWhileTheCurrentAnimationGoesOn) {
    player->PlayAnimation("Idle", PlayType::Loop);
    Step(2);
    testsupport::LogCapture capture;
    player->PlayAnimation("Jump", PlayType::PlayOnce, 0, -1, false, 1, Callback("Jump"));
    EXPECT_TRUE(capture.Contains("Jump flag name does not exist in this animation."));
    EXPECT_EQ(log, (std::vector<std::string>{"start:Idle", "cb:Jump"}));
    log.clear();
    StepLogged(3);
    EXPECT_EQ(log, (std::vector<std::string>{"f5", "f6", "f7"}));
    EXPECT_TRUE(player->IsAnimationPlaying("Idle"));
}

// The time is length / (rate * speed): Long at double speed takes 12 / (30 * 2) = 0.2 s, and
// Attack at half speed 4 / (30 * 0.5) = 4/15 s. An unknown name gives 0.
TEST_F(MovraSpriteTest, AnimationTimeCountsFramesAtTheRateOverTheSpeed) {
    struct Case {
        const char* name;
        float speed;
        int frameRate;  // 0: the default 30
        float seconds;
    } cases[] = {
        {"Long", 2, 0, 0.2f}, {"Long", 1, 0, 0.4f}, {"Attack", 0.5f, 0, 4.0f / 15}, {"Long", 1, 60, 0.2f},
        {"Jump", 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Set for every case, because the player is shared and the case at rate 60 would otherwise
        // carry over into the next one.
        player->SetFrameRate(c.frameRate ? c.frameRate : 30);
        EXPECT_NEAR(player->GetAnimationTime(c.name, c.speed), c.seconds, 1e-5f) << c.name << " x" << c.speed;
    }
}

// At time scale 3 an engine frame covers 3/30 s, enough for three animation frames, yet each step
// moves the picture by one: 9, 10, 11 rather than 11, 14, 17. No frame of the animation is
// skipped, however long an engine frame lasts.
TEST_F(MovraSpriteTest, ALongEngineFrameIsCaughtUpOneAnimationFrameAtATime) {
    player->PlayAnimation("Long", PlayType::Loop);
    engine::Time::Current().SetTimeScale(3);  // every engine frame lasts three animation frames
    StepLogged(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Long", "f9", "f10", "f11"}));
}

// At speed 0.5 an animation frame lasts two engine frames. The picture moves in steps 1, 2 and 4
// and holds in steps 3 and 5.
TEST_F(MovraSpriteTest, HalfSpeedStepsEveryOtherEngineFrame) {
    player->PlayAnimation("Attack", PlayType::PlayOnce, 0, -1, false, 0.5f);
    StepLogged(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Attack", "f2", "f3", "f3", "f4", "f4"}))
        << "the first step comes at once, the others every second engine frame";
}

// The count is of repeats, not of passes: 2 gives the first pass and two more. Three passes of
// four frames, begun on frame 1, take 11 steps. Step 12 runs the callback and the completion event
// once and leaves the last frame, 4, on show.
TEST_F(MovraSpriteTest, ALoopRepeatsUpToItsCountThenCompletesOnce) {
    player->PlayAnimation("Attack", PlayType::Loop, 0, 2, false, 1, Callback("Attack"));
    StepLogged(13);
    const std::vector<std::string> expected = {"start:Attack", "f2", "f3", "f4", "f1", "f2", "f3", "f4", "f1",
                                               "f2",           "f3", "f4", "cb:Attack", "complete:Attack", "f4", "f4"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(player->IsPlaying());
}

// Forty steps are ten passes of Attack, so a limit of any small size would have shown. The second
// round plays over the first round's loop, which is not interruptible, so its callback is dropped
// and must not appear in the log.
TEST_F(MovraSpriteTest, ALoopWithoutAPositiveCountNeverCompletes) {
    for (int maxLoopCount : {0, -1}) {
        log.clear();
        player->PlayAnimation("Attack", PlayType::Loop, 0, maxLoopCount, false, 1, Callback("Attack"));
        Step(40);
        EXPECT_EQ(log, (std::vector<std::string>{"start:Attack"})) << maxLoopCount;
        EXPECT_TRUE(player->IsAnimationPlaying("Attack")) << maxLoopCount;
    }
}

// An offset of 2 starts Attack on frame 3, so the first step shows 4. The loop then goes back to
// frame 1, not to 3.
TEST_F(MovraSpriteTest, AFrameOffsetSkipsFramesAtTheFirstStartOnly) {
    player->PlayAnimation("Attack", PlayType::Loop, 2);
    StepLogged(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Attack", "f4", "f1", "f2", "f3"}));
}

// The callbacks run in queue order, Attack and then Long, although Long never got to play. Idle is
// not interruptible, so its callback is dropped without being called.
TEST_F(MovraSpriteTest, ClearingCallsTheCallbacksOfInterruptibleEntriesOnlyAndRaisesNoEvents) {
    player->PlayAnimation("Attack", PlayType::PlayOnce, 0, -1, true, 1, Callback("Attack"));
    player->QueueAnimation("Idle", PlayType::Loop, 0, -1, false, 1, Callback("Idle"));
    player->QueueAnimation("Long", PlayType::PlayOnce, 0, -1, true, 1, Callback("Long"));
    Step(1);
    // Removes the start event, so that the comparison below sees only what the clearing itself
    // does.
    log.clear();
    player->ClearAnimationQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"cb:Attack", "cb:Long"}));
    EXPECT_FALSE(player->CurrentAnimation().has_value());
    EXPECT_FALSE(player->QueuedAnimationsAvailable());
    EXPECT_TRUE(player->IsPlaying()) << "clearing does not stop the player";
}

// The interrupted entry's callback runs before the new start event, so a listener sees the old
// animation finished first. No "complete:Long" is logged: being cut short calls the callback but
// raises no completion event.
TEST_F(MovraSpriteTest, PlayingOverAnInterruptibleAnimationCompletesIt) {
    player->PlayAnimation("Long", PlayType::PlayOnce, 0, -1, true, 1, Callback("Long"));
    Step(2);
    player->PlayAnimation("Idle", PlayType::Loop);
    StepLogged(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Long", "cb:Long", "start:Idle", "f6"}));
}

// An ended one-shot stays current, so a later clear, queue or play meets its entry a second time.
// The cases with 10 frames before the action cover that, and those with 1 frame cover an Attack
// still running.
TEST_F(MovraSpriteTest, EveryInterruptibleAnimationCompletesOnceWhateverEndsIt) {
    // What happens after an interruptible "Attack" (4 frames) started: frames stepped, then an
    // action; the callback must have run exactly once by the end.
    enum class Then { ClearTwice, QueueAndStep, PlayOverAndClear };
    struct Case {
        const char* name;
        int framesBefore;
        Then then;
    };
    const Case cases[] = {
        {"cleared twice after it ended", 10, Then::ClearTwice},
        {"cleared twice while it plays", 1, Then::ClearTwice},
        {"another queued after it ended", 10, Then::QueueAndStep},
        {"another queued while it plays", 1, Then::QueueAndStep},
        {"played over and cleared after it ended", 10, Then::PlayOverAndClear},
        {"played over and cleared while it plays", 1, Then::PlayOverAndClear},
    };
    for (const Case& c : cases) {
        int calls = 0;
        // The callback holds a reference to a counter that lives for one round of the loop, so no
        // entry with this callback may outlast the round.
        player->PlayAnimation("Attack", PlayType::PlayOnce, 0, -1, true, 1, [&calls] { ++calls; });
        Step(c.framesBefore);
        switch (c.then) {
            case Then::ClearTwice:
                player->ClearAnimationQueue();
                player->ClearAnimationQueue();
                break;
            case Then::QueueAndStep:
                player->QueueAnimation("Idle", PlayType::Loop);
                // Ten steps are enough for an Attack stepped only once so far to run out and hand
                // over to Idle.
                Step(10);
                EXPECT_TRUE(player->IsAnimationPlaying("Idle")) << c.name;
                break;
            case Then::PlayOverAndClear:
                player->PlayAnimation("Idle", PlayType::Loop);
                Step(2);
                player->ClearAnimationQueue();
                break;
        }
        EXPECT_EQ(calls, 1) << c.name;
        // Runs after the count has been compared, so it cannot supply a missing call. It empties
        // the queue for the next case, and Stop is needed as well because clearing leaves the
        // player playing.
        player->ClearAnimationQueue();
        player->Stop();
    }
}

// Attack's callback ran within the ten steps and must not run again when Idle takes its place. As
// the player had come to rest, Idle counts as a new start and raises its start event, unlike in a
// handover from a running animation. It is made current on frame 5 and stepped on at once, hence
// f6.
TEST_F(MovraSpriteTest, AnAnimationQueuedAfterAOneShotEndedStartsWithoutCompletingTheOneShotAgain) {
    player->PlayAnimation("Attack", PlayType::PlayOnce, 0, -1, false, 1, Callback("Attack"));
    Step(10);
    log.clear();
    player->QueueAnimation("Idle", PlayType::Loop);
    StepLogged(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Idle", "f6", "f7"}));
}

// The callback re-enters the player: PlayAnimation is called while ClearAnimationQueue is still at
// work. The clearing has to be confined to the entries present when it began, or Idle would be
// wiped out in the same call that played it.
TEST_F(MovraSpriteTest, ACallbackThatPlaysOnWhileBeingClearedKeepsWhatItPlayed) {
    player->PlayAnimation("Attack", PlayType::PlayOnce, 0, -1, true, 1,
                          [this] { player->PlayAnimation("Idle", PlayType::Loop); });
    Step(1);
    player->ClearAnimationQueue();
    EXPECT_TRUE(player->QueuedAnimationsAvailable());
    Step(1);
    EXPECT_TRUE(player->IsAnimationPlaying("Idle"));
}

// ---- flags files ----

class MovraFlagsTest : public ::testing::Test {
protected:
    // The resource root is shared by the whole process, so it is put back for the tests that run
    // after this one.
    ~MovraFlagsTest() override { engine::Resources::SetRoot(builtInRoot); }

    // The animation and sheet paths name nothing in the folders these tests use, so the player
    // gets its timing from the flags file alone.
    MovraSprite* Player(std::string_view flagsPath) {
        auto* player = engine::GameObject::Create("Player")->AddComponent<MovraSprite>();
        player->Initialize("Animations/None/None", "Animations/None/Sheets/None_sheet", flagsPath);
        return player;
    }

    engine::Engine engine{engine::EngineConfig{}};
    // Read while the fixture is being built, before a test body sets a root of its own.
    const std::filesystem::path builtInRoot = engine::Resources::Root();
};

// The file is rewritten between the two players, and the second still sees length 5 and no Extra.
// The parse is therefore kept by path and not checked against the file again, so a changed flags
// file has no effect on later players.
TEST_F(MovraFlagsTest, PlayersWithTheSameFlagsPathShareTheFirstParse) {
    char pattern[] = "/tmp/movra-flags-XXXXXX";
    // mkdtemp writes the folder's name over the X's in place, which is why the pattern is a
    // writable array and is used as the path afterwards.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    engine::Resources::SetRoot(root);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next player reads it. Each call replaces the whole file.
    auto write = [&](const char* text) { std::ofstream(root / "Shared_flags.txt") << text; };

    write("Idle,1,5\n");
    MovraSprite* first = Player("Shared_flags");
    write("Idle,1,9\nExtra,10,2\n");
    MovraSprite* second = Player("Shared_flags");
    for (MovraSprite* player : {first, second}) {
        ASSERT_TRUE(player->HasAnimationFlag("Idle"));
        EXPECT_EQ(player->GetAnimation("Idle")->AnimationLength, 5);
        EXPECT_FALSE(player->HasAnimationFlag("Extra"));
    }
    std::filesystem::remove_all(root);
}

// Attack has a field too many, Walk one too few and Spin a word for its start frame, and each
// costs only its own line. The name " Jump" keeps its leading space, so a lookup of "Jump" finds
// nothing.
TEST_F(MovraFlagsTest, BadLinesAreLoggedAndSkippedAndNamesAreKeptAsWritten) {
    engine::Resources::SetRoot(TEST_FIXTURE_DIR "/ViewFixture");
    testsupport::LogCapture capture;
    MovraSprite* player = Player("Flags/Malformed_flags");

    struct Case {
        const char* name;
        std::optional<MovraSprite::AnimationFrames> frames;
    } cases[] = {
        {"Idle", MovraSprite::AnimationFrames{1, 30}},  {"Death", MovraSprite::AnimationFrames{50, 15}},
        {" Jump", MovraSprite::AnimationFrames{60, 2}}, {"Jump", std::nullopt},
        {"Attack", std::nullopt},                       {"Walk", std::nullopt},
        {"Spin", std::nullopt},
    };
    for (const Case& c : cases) {
        const MovraSprite::AnimationFrames* frames = player->GetAnimation(c.name);
        // Presence is settled first, as a missing name gives a null pointer that the comparisons
        // below must not follow.
        ASSERT_EQ(frames != nullptr, c.frames.has_value()) << "'" << c.name << "'";
        if (frames) {
            EXPECT_EQ(frames->StartFrame, c.frames->StartFrame) << c.name;
            EXPECT_EQ(frames->AnimationLength, c.frames->AnimationLength) << c.name;
        }
    }
    const std::vector<std::string> bad = {
        "Bytes not found: Animations/None/None",  // the player has the flags' timing alone
        "Unexpected flag format for the flags on line 2 of Flags/Malformed_flags.  The line was: Attack,31,6,extra.",
        "Unexpected flag format for the flags on line 3 of Flags/Malformed_flags.  The line was: Walk,40.",
        "Unexpected flag format for the flags on line 6 of Flags/Malformed_flags.  The line was: Spin,x,3.",
    };
    std::vector<std::string> errors;
    for (const engine::LogMessage& m : capture.OfLevel(engine::LogLevel::Error)) errors.push_back(m.text);
    // The whole list is compared, so the order counts and one further error would fail the test.
    EXPECT_EQ(errors, bad);
}

// ---- colours ----

TEST_F(MovraSpriteTest, AFillFadeInterpolatesEachFrameAndEndsOnItsEndColourWithTheCallback) {
    // A fade of 0.1 s lasts three frames, so after one it is a third of the way: additive red goes
    // from 1 to 2/3. A tint is kept as its distance from white: 0.4 moves to 0.6 and is stored as
    // 0.6 - 1 = -0.4, and a finished white tint is all zeros. A delay of 0.5 s is 15 frames, so
    // after one frame the earlier colour still stands.
    struct Case {
        const char* what;
        bool additive;
        engine::Color start, end;
        float delay;
        engine::Color afterOneFrame, atEnd;  // in the offset convention
    } cases[] = {
        {"additive", true, {1, 0, 0, 1}, {0, 0, 0, 1}, 0, {2.0f / 3, 0, 0, 1}, {0, 0, 0, 1}},
        {"tint", false, {0.4f, 1, 1, 1}, {1, 1, 1, 1}, 0, {-0.4f, 0, 0, 0}, {0, 0, 0, 0}},
        {"delayed", true, {1, 1, 1, 1}, {0, 0, 0, 1}, 0.5f, {-1, -1, -1, -1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        player->FadeFillColor({-1, -1, -1, -1}, {-1, -1, -1, -1}, 0, 0, true);  // a mark the case must replace
        log.clear();
        player->FadeFillColor(c.start, c.end, 0.1f, c.delay, c.additive, Callback(c.what));
        Step(1);
        ExpectColour(player->AnimationFillColour(), c.afterOneFrame, std::string(c.what) + " after one frame");
        // With the step above this makes 31 frames, past the longest case of 15 frames of delay
        // and 3 of fading.
        Step(30);
        ExpectColour(player->AnimationFillColour(), c.atEnd, std::string(c.what) + " at the end");
        EXPECT_EQ(log, (std::vector<std::string>{"cb:" + std::string(c.what)})) << c.what;
    }
}

// The first fade would last 30 frames and is replaced after 3. The 40 steps run past the time it
// would have ended, so a fade left running would have logged "first" or changed the final colour.
TEST_F(MovraSpriteTest, ANewFillFadeStopsTheOneBeforeWithoutItsCallback) {
    player->FadeFillColor({1, 0, 0, 1}, {0, 0, 0, 1}, 1, 0, true, Callback("first"));
    Step(3);
    player->FadeFillColor({0, 1, 0, 1}, {0, 0, 0, 1}, 0.1f, 0, true, Callback("second"));
    Step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"cb:second"}));
    ExpectColour(player->AnimationFillColour(), {0, 0, 0, 1}, "second end");
}

TEST_F(MovraSpriteTest, StoppingAllColourChangesHaltsTheFillFade) {
    player->FadeFillColor({1, 0, 0, 1}, {0, 0, 0, 1}, 1, 0, true, Callback("fade"));
    Step(3);
    player->StopAllColorChanges();
    // Read after the stop, so the comparison 40 frames later shows that nothing moved it again.
    // That is beyond the fade's own 30 frames, and its callback stays uncalled.
    const engine::Color held = player->AnimationFillColour();
    Step(40);
    ExpectColour(player->AnimationFillColour(), held, "held");
    EXPECT_TRUE(log.empty());
}

TEST_F(MovraSpriteTest, ThePlaceholderPictureShowsTheFillOverItsOwnBaseColour) {
    auto* picture = player->gameObject().AddComponent<engine::SpriteRenderer>("Enemies", "Grunt");
    picture->color = {0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* what;
        engine::Color fill;
        bool additive;
        engine::Color shown;
    } cases[] = {
        {"additive red adds", {1, 0, 0, 1}, true, {1.5f, 0.5f, 0.5f, 1}},
        {"tint multiplies", {0.5f, 1, 1, 0.5f}, false, {0.25f, 0.5f, 0.5f, 0.5f}},
        {"the same tint again does not compound", {0.5f, 1, 1, 0.5f}, false, {0.25f, 0.5f, 0.5f, 0.5f}},
        {"no additive colour", {0, 0, 0, 1}, true, {0.5f, 0.5f, 0.5f, 1}},
        {"white tint", {1, 1, 1, 1}, false, {0.5f, 0.5f, 0.5f, 1}},
        {"black tint", {0, 0, 0, 1}, false, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // With equal ends and no duration or delay, the fade simply sets the colour.
        player->FadeFillColor(c.fill, c.fill, 0, 0, c.additive);
        Step(1);  // redrawn although the frame did not change, once a fill fade has started
        ExpectColour(picture->color, c.shown, c.what);
    }
}

}  // namespace
