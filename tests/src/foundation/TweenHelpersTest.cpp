/*
 * Runs the tween, fade and deferred-work helpers in an engine that the tests step by hand at 60
 * frames to the second, so no test waits in real time. A test starts a helper, runs a number of
 * frames, then reads positions, colours, the time scale or a record of callbacks. What a helper
 * does inside the call itself is checked before the next frame runs. The fixture gives each test a
 * fresh engine and target object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/Ease.h"
#include "src/app/SaveModel.h"
#include "src/foundation/FadeScript.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/UILocationInfo.h"
#include "src/foundation/ZVToolGeometry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ColourChecks.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// Half transparent, so that blends with it also show what happens to alpha.
constexpr Color kGreen{0, 1, 0, 0.5f};

using testsupport::ExpectColour;

// The tolerance absorbs the float error that builds up over many frames and through parent
// transforms.
void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class Helpers : public testing::Test {
protected:
    // Clears what InstanceManager holds so it does not reach the next test. This body runs before
    // the engine member is destroyed.
    ~Helpers() override { InstanceManager::Reset(); }
    // Adding 0.5 rounds to the nearest frame; otherwise a product just under a whole number, such
    // as 65.9999, would lose one.
    void RunSeconds(double seconds) { engine.RunFrames(int64_t(seconds * 60 + 0.5)); }

    // Has to stay above obj: members are initialised in order of declaration, and Create runs
    // while obj is initialised.
    engine::Engine engine;
    GameObject* obj = GameObject::Create("Target");
};

// ---- tweens ------------------------------------------------------------------------------

TEST_F(Helpers, StartValueFormsSetTheirStartThenTweenToTheEnd) {
    // One helper per row: start launches the tween and read fetches the property it changes. An
    // angle is put in x, so rotation shares the vector comparison.
    struct Case {
        const char* name;
        void (*start)(GameObject*);
        Vec3 (*read)(const GameObject&);
        Vec3 begin, end;
    };
    const Case cases[] = {
        {"Move", [](GameObject* o) { ZVTool::Move(o, {1, 2, 0}, {5, -2, 0}, 1); },
         [](const GameObject& o) { return o.transform().Position(); }, {1, 2, 0}, {5, -2, 0}},
        {"MoveLocal", [](GameObject* o) { ZVTool::MoveLocal(o, {0, 1, 0}, {0, 3, 0}, 1); },
         [](const GameObject& o) { return o.transform().LocalPosition(); }, {0, 1, 0}, {0, 3, 0}},
        {"Scale", [](GameObject* o) { ZVTool::Scale(o, {0, 0, 1}, {2, 2, 1}, 1); },
         [](const GameObject& o) { return o.transform().LocalScale(); }, {0, 0, 1}, {2, 2, 1}},
        {"RotateLocal", [](GameObject* o) { ZVTool::RotateLocal(o, 90, 180, 1); },
         [](const GameObject& o) { return Vec3{o.transform().LocalRotation(), 0, 0}; }, {90, 0, 0}, {180, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* target = GameObject::Create(c.name);
        c.start(target);
        // No frame has run yet, so the start value must have been set by the call itself.
        ExpectVec(c.read(*target), c.begin);
        RunSeconds(0.5);
        // The helpers are called without an ease, and the exact midpoint shows that they run
        // linearly: Move from (1, 2) to (5, -2) is at (3, 0).
        ExpectVec(c.read(*target), (c.begin + c.end) * 0.5f);
        RunSeconds(0.5);
        ExpectVec(c.read(*target), c.end);
    }
}

TEST_F(Helpers, TweensFollowTheirEaseAndRunBothCallbacks) {
    std::vector<std::string> calls;
    ZVTool::MoveTo(obj, Vec3{10, 0, 0}, 1, engine::Ease::OutQuad, [&] { calls.push_back("start"); },
                   [&] { calls.push_back("complete"); });
    RunSeconds(0.5);
    // OutQuad is ahead of linear here: 1 - 0.5 * 0.5 = 0.75, so x is 7.5 rather than 5.
    EXPECT_NEAR(obj->transform().Position().x, 10 * engine::Evaluate(engine::Ease::OutQuad, 0.5f), 1e-3);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    // Runs 0.1 s past the end, which would show an overshoot or a second complete call.
    RunSeconds(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FLOAT_EQ(obj->transform().Position().x, 10);
}

TEST_F(Helpers, WorldRotationTweensAllowForTheParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetRotation(30);
    obj->transform().SetParent(&parent->transform());
    ZVTool::Rotate(obj, 45, 90, 1);
    EXPECT_NEAR(obj->transform().Rotation(), 45, 1e-4);
    RunSeconds(1);
    EXPECT_NEAR(obj->transform().Rotation(), 90, 1e-4);
    // The tween's angles are world angles: 90 less the parent's 30 leaves 60 locally.
    EXPECT_NEAR(obj->transform().LocalRotation(), 60, 1e-4);
}

TEST_F(Helpers, TweenValueHandsEveryValueToItsReader) {
    std::vector<float> values;
    bool completed = false;
    ZVTool::TweenValue(100, 0, 1, [&](float v) { values.push_back(v); }, engine::Ease::Linear, {},
                       [&] { completed = true; });
    RunSeconds(1);
    ASSERT_FALSE(values.empty());
    // One frame changes the value by 100 / 60, about 1.7, so a tolerance of 2 allows for the
    // middle reading being a frame off.
    EXPECT_NEAR(values[values.size() / 2], 50, 2);
    EXPECT_FLOAT_EQ(values.back(), 0);
    EXPECT_TRUE(completed);
}

TEST_F(Helpers, MissingTargetLogsAndStillRunsTheCallbacksInOrder) {
    testsupport::LogCapture capture;
    std::vector<std::string> calls;
    // Both callbacks run even without a target, so a caller that continues from its complete
    // callback is not left waiting.
    ZVTool::MoveTo(nullptr, Vec3{1, 1, 0}, 1, engine::Ease::Linear, [&] { calls.push_back("start"); },
                   [&] { calls.push_back("complete"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"})) << "at once, not after the duration";
    EXPECT_TRUE(capture.Contains("tweenDescr is null"));
}

TEST_F(Helpers, MoveUITakesAnElementToItsPlaceAndToggles) {
    // A parent box of half size (4, 2) at (10, 0): in at its right edge, out at its top edge.
    GameObject* frame = GameObject::Create("Frame");
    frame->transform().SetPosition({10, 0, 0});
    frame->AddComponent<engine::BoxCollider2D>()->SetSize({8, 4});
    GameObject* panel = GameObject::Create("Panel", &frame->transform());
    auto* info = panel->AddComponent<UILocationInfo>();
    // Places are measured from the parent box's centre in half sizes: {1, 0} gives x = 10 + 1 * 4
    // = 14, and {0, 1} gives y = 0 + 1 * 2 = 2.
    info->Pos_IN = {1, 0};
    info->Pos_OUT = {0, 1};
    info->animDuration = 1;
    info->easeInAnimation = info->easeOutAnimation = engine::Ease::Linear;
    // Set before the first frame, because Start uses it to choose the place the panel begins at.
    info->isIn = false;
    engine.RunFrames(1);  // its Start places it out: (10, 2)
    ExpectVec(panel->transform().Position(), {10, 2, 0});

    std::vector<std::string> calls;
    ZVTool::MoveUI(panel, true, false, [&] { calls.push_back("start"); }, [&] { calls.push_back("complete"); });
    ExpectVec(panel->transform().Position(), {14, 0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"})) << "without animation: at once, in order";
    EXPECT_TRUE(info->isIn);

    // The panel is in, so the toggle sends it out, this time animated.
    ZVTool::MoveUIToggle(panel, true, {}, [&] { calls.push_back("out"); });
    EXPECT_FALSE(info->isIn) << "the side is recorded when the move starts";
    RunSeconds(0.5);
    // Half way from (14, 0) to (10, 2).
    ExpectVec(panel->transform().Position(), {12, 1, 0});
    RunSeconds(0.6);
    ExpectVec(panel->transform().Position(), {10, 2, 0});
    EXPECT_EQ(calls.back(), "out");

    // Capture begins here, so the count below covers just the two calls that cannot move anything.
    testsupport::LogCapture capture;
    GameObject* bare = GameObject::Create("Bare");
    ZVTool::MoveUIToggle(bare, true);
    ZVTool::MoveUI(nullptr, true, true);
    EXPECT_TRUE(capture.Contains("Bare is missing UILocationInfo"));
    EXPECT_EQ(capture.OfLevel(engine::LogLevel::Error).size(), 1u) << "a null element is not logged";
}

TEST_F(Helpers, TintsReachActiveParticlesAndTrailsUnderTheObject) {
    GameObject* projectile = GameObject::Create("Projectile");
    auto* own = projectile->AddComponent<engine::ParticleSystem>();
    GameObject* child = GameObject::Create("Child", &projectile->transform());
    auto* trail = child->AddComponent<engine::LineRenderer>();
    // The two alphas differ from each other and from the tints' alpha of 1, so the checks below
    // can tell whose alpha was kept.
    trail->color = {1, 1, 1, 0.6f};
    trail->endColor = Color{1, 1, 1, 0.1f};
    GameObject* hidden = GameObject::Create("Hidden", &projectile->transform());
    auto* inactive = hidden->AddComponent<engine::ParticleSystem>();
    inactive->colorStart = kGreen;
    // Switched off before the tint is applied, since the helper passes over inactive children.
    hidden->SetActive(false);

    ZVTool::SetParticleSystemColoursInChildren(projectile, kRed, Color::White(), kBlue, kGreen);
    ExpectColour(own->colorStart, {1, 0.5f, 0.5f, 1}, "birth: halfway from red to white");
    ExpectColour(own->colorEnd, {0.5f, 0.5f, 1, 1}, "end: halfway from the minimum to white");
    ExpectColour(inactive->colorStart, kGreen, "an inactive system keeps its colour");

    ZVTool::SetTrailRendererColoursInChildren(projectile, kRed, kBlue);
    ExpectColour(trail->color, {1, 0, 0, 0.6f}, "the trail keeps its start alpha");
    ASSERT_TRUE(trail->endColor);
    ExpectColour(*trail->endColor, {0, 0, 1, 0.1f}, "and its end alpha");
    // Nothing to assert: a null object has to be accepted without a crash.
    ZVTool::SetParticleSystemColoursInChildren(nullptr, kRed, kRed, kRed, kRed);
    ZVTool::SetTrailRendererColoursInChildren(nullptr, kRed, kRed);
}

// Half way through, x is 5 and the scale is 2, between 1 and 3. Completing jumps both to their
// ends and runs both callbacks; cancelling leaves them where they are and runs none.
TEST_F(Helpers, StopAnimationKillsTheObjectsTweensAndFade) {
    for (bool callOnComplete : {false, true}) {
        SCOPED_TRACE(callOnComplete ? "completing" : "cancelling");
        GameObject* target = GameObject::Create("Animated");
        GameObject* bystander = GameObject::Create("Bystander");
        int completions = 0;
        ZVTool::MoveTo(target, Vec3{10, 0, 0}, 1, engine::Ease::Linear, {}, [&] { ++completions; });
        ZVTool::ScaleTo(target, Vec3{3, 3, 3}, 1, engine::Ease::Linear, {}, [&] { ++completions; });
        ZVTool::MoveTo(bystander, Vec3{10, 0, 0}, 1);
        ZVTool::FadeTo(target, kRed, 1);
        RunSeconds(0.5);
        const float stoppedAt = target->transform().Position().x;
        EXPECT_NEAR(stoppedAt, 5, 0.2);

        ZVTool::StopAnimation(target, callOnComplete);
        // Long enough for the tweens to have finished, so one that survived the stop would change
        // the values below.
        RunSeconds(1);
        EXPECT_EQ(completions, callOnComplete ? 2 : 0);
        EXPECT_FLOAT_EQ(target->transform().Position().x, callOnComplete ? 10 : stoppedAt);
        EXPECT_FLOAT_EQ(target->transform().LocalScale().x, callOnComplete ? 3 : 2);
        EXPECT_EQ(target->GetComponent<FadeScript>(), nullptr);
        EXPECT_FLOAT_EQ(bystander->transform().Position().x, 10) << "other objects keep their tweens";
    }
}

// ---- fades -------------------------------------------------------------------------------

TEST_F(Helpers, FadeColoursSpriteAndTextAndRemovesItself) {
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    auto* text = obj->AddComponent<engine::TextRenderer>("Hello");
    int completed = 0;
    ZVTool::Fade(obj, kRed, kBlue, 1, 0, false, {}, [&] { ++completed; });
    ExpectColour(sprite->color, kRed, "start colour at once");
    RunSeconds(0.5);
    ExpectColour(sprite->color, Color::Lerp(kRed, kBlue, 0.5f), "sprite half way");
    ExpectColour(text->color, Color::Lerp(kRed, kBlue, 0.5f), "text half way");
    RunSeconds(0.5);
    ExpectColour(sprite->color, kBlue, "sprite at the end");
    ExpectColour(text->color, kBlue, "text at the end");
    EXPECT_EQ(completed, 1);
    // The component may outlast the frame that completes the fade, so one more frame runs before
    // it is looked for.
    engine.Step();
    EXPECT_EQ(obj->GetComponent<FadeScript>(), nullptr);
}

TEST_F(Helpers, FadeToStartsFromTheSpritesColour) {
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    auto* text = obj->AddComponent<engine::TextRenderer>("Hello");
    sprite->color = kGreen;
    ZVTool::FadeTo(obj, Color::Clear(), 1);
    // The text had a colour of its own; the sprite's takes its place as soon as the fade starts,
    // so both fade together.
    ExpectColour(text->color, kGreen, "the text takes the sprite's colour");
    RunSeconds(0.5);
    ExpectColour(text->color, Color::Lerp(kGreen, Color::Clear(), 0.5f), "half way");
    RunSeconds(0.5);
    ExpectColour(sprite->color, Color::Clear(), "end");

    // With nothing to colour, a fade starts from white, colours nothing and still ends.
    GameObject* bare = GameObject::Create("Bare");
    bool done = false;
    ZVTool::FadeTo(bare, kRed, 0.5f, 0, false, {}, [&] { done = true; });
    RunSeconds(0.6);
    EXPECT_TRUE(done);
}

TEST_F(Helpers, LoopedFadePausesAtEachEndAndCompletesOnce) {
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    sprite->color = kRed;
    int started = 0, completed = 0;
    // The delay is repeated before each leg: 0.5 to 1.5 s goes to white, 1.5 to 2 s rests, and 2
    // to 3 s goes back to black. The complete callback belongs to the end of the first leg, not to
    // the end of the loop.
    ZVTool::Fade(obj, Color::Black(), Color::White(), 1, 0.5f, true, [&] { ++started; }, [&] { ++completed; });
    RunSeconds(0.4);
    // With a delay, the start colour is not applied by the call, unlike a fade with no delay.
    ExpectColour(sprite->color, kRed, "nothing changes during the delay");
    EXPECT_EQ(started, 0);
    RunSeconds(0.6);  // t = 1.0: half way through the first leg
    ExpectColour(sprite->color, Color::Lerp(Color::Black(), Color::White(), 0.5f), "first leg");
    EXPECT_EQ(started, 1);
    RunSeconds(0.5);  // t = 1.5: end of the first leg
    ExpectColour(sprite->color, Color::White(), "first leg ends");
    EXPECT_EQ(completed, 1);
    RunSeconds(0.4);  // t = 1.9: the pause before the way back
    ExpectColour(sprite->color, Color::White(), "pause");
    RunSeconds(0.6);  // t = 2.5
    ExpectColour(sprite->color, Color::Lerp(Color::White(), Color::Black(), 0.5f), "way back");
    RunSeconds(2);  // t = 4.5: past the third leg's pause, half way again
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(obj->GetComponent<FadeScript>(), nullptr) << "a looped fade lives on";

    // A looped fade does not end by itself, so whoever starts one has to stop it.
    ZVTool::StopFade(obj);
    engine.Step();
    EXPECT_EQ(obj->GetComponent<FadeScript>(), nullptr);
}

TEST_F(Helpers, TemplateFadeStartsByItself) {
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    // Added directly with its settings in the constructor, the script needs no call to
    // ZVTool::Fade.
    obj->AddComponent<FadeScript>(1.0f, 0.0f, kBlue, false);
    RunSeconds(1);
    ExpectColour(sprite->color, kBlue, "faded without being asked");
}

// This fade drives addColor, a separate colour from the sprite's tint, so it can run without
// disturbing an ordinary fade's colour.
TEST_F(Helpers, AdditiveFadeRunsAfterItsDelayAndANewOneReplacesIt) {
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    std::vector<std::string> calls;
    ZVTool::FadeAdditiveColor(sprite, Color::White(), Color::Black(), 1, 0.5f, false, [&] { calls.push_back("start"); },
                              [&] { calls.push_back("first done"); });
    RunSeconds(0.4);
    ExpectColour(sprite->addColor, Color::Clear(), "nothing during the delay");
    RunSeconds(0.6);  // half way
    ExpectColour(sprite->addColor, Color::Lerp(Color::White(), Color::Black(), 0.5f), "half way");
    ExpectColour(sprite->color, Color::White(), "the tint is left alone");

    ZVTool::FadeAdditiveColor(sprite, kRed, kBlue, 0.5f, 0, false, {}, [&] { calls.push_back("second done"); });
    ExpectColour(sprite->addColor, kRed, "the new fade starts from its own colour at once");
    // Reaches 2 s in total, past the 1.5 s at which the first fade would have completed, so a
    // survivor would show up in calls.
    RunSeconds(1);
    ExpectColour(sprite->addColor, kBlue, "the new fade's end");
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "second done"})) << "the replaced fade never completes";
}

TEST_F(Helpers, LoopedAdditiveFadeSwingsUntilStoppedAndAGoneSpriteCompletesIt) {
    auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
    int completed = 0;
    ZVTool::FadeAdditiveColor(sprite, Color::Black(), Color::White(), 1, 0, true, {}, [&] { ++completed; });
    RunSeconds(1.5);
    ExpectColour(sprite->addColor, Color::Lerp(Color::White(), Color::Black(), 0.5f), "on the way back");
    // One leg has ended without a completion: the additive loop differs here from the looped
    // FadeScript, which completes once after its first leg.
    EXPECT_EQ(completed, 0);
    ZVTool::StopFade(obj);
    const Color stopped = sprite->addColor;
    RunSeconds(0.5);
    ExpectColour(sprite->addColor, stopped, "StopFade stops the additive fade too");
    EXPECT_EQ(completed, 0);

    ZVTool::FadeAdditiveColor(sprite, Color::Black(), Color::White(), 1, 0, true, {}, [&] { ++completed; });
    // Only the sprite component goes; its object stays. The fade then has nothing left to colour
    // and ends through its complete callback.
    engine::Destroy(sprite);
    RunSeconds(0.1);
    EXPECT_EQ(completed, 1) << "a fade whose sprite went completes, once";
    // Unlike MoveTo with a null target, this runs no callback, so a caller must not rely on
    // complete when the sprite may be null.
    ZVTool::FadeAdditiveColor(nullptr, Color::Black(), Color::White(), 1, 0, false, {}, [&] { ++completed; });
    RunSeconds(1.1);
    EXPECT_EQ(completed, 1) << "a null sprite does nothing";
}

// ---- deferred work -----------------------------------------------------------------------

TEST_F(Helpers, ScheduleCallbackRunsAfterItsGameTimeDelay) {
    int plain = 0, watched = 0, cancelled = 0;
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* doomed = GameObject::Create("Doomed");
    ZVTool::ScheduleCallback(2, [&] { ++plain; });
    ZVTool::ScheduleCallback(2, [&] { ++watched; }, keeper);
    ZVTool::ScheduleCallback(2, [&] { ++cancelled; }, doomed);
    RunSeconds(1);
    engine::Destroy(doomed);
    // Frame 119 of the 120 that make two seconds; the next step is the one that fires.
    engine.RunFrames(59);
    EXPECT_EQ(plain, 0) << "one frame early";
    engine.Step();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(cancelled, 0) << "its object went first";

    // Game time, not real time: at half speed two seconds take four.
    engine.time().SetTimeScale(0.5f);
    ZVTool::ScheduleCallback(2, [&] { ++plain; });
    // At half speed, 3.9 real seconds are 1.95 game seconds, just short of the delay; the next 0.2
    // bring it to 2.05.
    RunSeconds(3.9);
    EXPECT_EQ(plain, 1);
    RunSeconds(0.2);
    EXPECT_EQ(plain, 2);

    // The handle stops it.
    engine.time().SetTimeScale(1);
    engine.routines().Stop(ZVTool::ScheduleCallback(1, [&] { ++plain; }));
    RunSeconds(2);
    EXPECT_EQ(plain, 2);
}

TEST_F(Helpers, ScheduleSaveKeepsOnlyTheNewestRequest) {
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    engine::UtcTime base = engine::UtcTime(std::chrono::hours(24 * 365 * 56));
    // The clock gains one millisecond per frame, so a save time tells in which frame the save was
    // made.
    engine.time().SetUtcSource([&] { return base + std::chrono::milliseconds(engine.time().FrameCount()); });
    SaveModel::EnableSaving();
    const engine::UtcTime never = SaveModel::GetLastSaveTime();

    ZVTool::ScheduleSave(1);
    engine.RunFrames(30);
    ZVTool::ScheduleSave(1);  // half a second later
    // Now at frame 89, well past frame 60 where the first request was due.
    engine.RunFrames(59);
    EXPECT_EQ(SaveModel::GetLastSaveTime(), never) << "the first request was replaced";
    engine.Step();
    // 30 frames before the second request plus 60 of delay give frame 90.
    EXPECT_EQ(SaveModel::GetLastSaveTime(), base + std::chrono::milliseconds(90)) << "one second after the second";
    engine.RunFrames(120);
    EXPECT_EQ(SaveModel::GetLastSaveTime(), base + std::chrono::milliseconds(90)) << "saved once";
    // The path is shared by the whole program; clearing it keeps later tests out of this test's
    // folder.
    engine::DataFolder::SetPath({});
}

// The arguments are the scale, its length and a delay, both in real seconds. The second call comes
// half a second into the first, so the first would have ended at 1 s and the second ends at 1.5 s.
TEST_F(Helpers, ModifyTimeScaleReplacesARunningSlowDown) {
    ZVTool::ModifyTimeScale(0.2f, 1, 0);
    engine.Step();
    EXPECT_FLOAT_EQ(engine.time().TimeScale(), 0.2f);
    RunSeconds(0.5);
    ZVTool::ModifyTimeScale(0.5f, 1, 0);
    EXPECT_FLOAT_EQ(engine.time().TimeScale(), 0.5f) << "the first slow-down ends at once";
    // At about 1.4 s, after the first one's planned end and before the second one's.
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(engine.time().TimeScale(), 0.5f) << "the first one's end does not cut the second short";
    RunSeconds(0.2);
    // The scale returns to 1, not to the 0.2 that was in force when the second call was made.
    EXPECT_FLOAT_EQ(engine.time().TimeScale(), 1) << "back to the base after one real second";

    // A delay waits in real time before slowing down.
    ZVTool::ModifyTimeScale(0.25f, 1, 0.5f);
    EXPECT_FLOAT_EQ(engine.time().TimeScale(), 1);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(engine.time().TimeScale(), 0.25f);
}

}  // namespace
