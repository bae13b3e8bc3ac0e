/*
 * Steps an engine frame by frame and reads back what three kinds of animated widget did: the
 * ticking clock icon, the colour pulses and the sliced circle filler. The clock needs a whole
 * GameRun, because its hand moves on ZVTime's UI second tick; the circle's fixture derives from
 * the clock's and so shares that run. The pulses get by with a bare engine, and their expected
 * colours are worked out from that engine's own game time. Fields a widget reads on waking are set
 * beforehand, either on an inactive object or in the callback given to AddSetAndWake.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVTime.h"
#include "src/ui/AnimatedClockIcon.h"
#include "src/ui/CircleFiller.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseFadeScript.h"
#include "src/ui/TimerDisplay.h"
#include "tests/src/ui/SceneSetting.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ColourChecks.h"

namespace {

using engine::Color;
using engine::GameObject;

using testsupport::ExpectColour;

// ---- the clock icon, on the game's UI second tick ----

class ClockIcon : public testing::Test {
protected:
    // The data folder is set before the run is built, so the run starts up with the temporary path
    // already in place.
    ClockIcon() {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        run->engine.RunFrames(2);  // the game has loaded
    }
    // The run is ended by hand while the path still points at the temporary folder. Left to member
    // destruction it would end after this body, with the path already cleared.
    ~ClockIcon() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    /// The hand's rotation 0.85 s after `ticks` more UI second ticks, once its turn has settled.
    float HandAfterTicks(int ticks) {
        // The callback writes to this local by reference, so the subscription is reset before the
        // function goes on. With `ticks` 0 the loop is skipped and just the settling frames run.
        int seen = 0;
        engine::Subscription counting = ZVTime::instance()->GlobalUISecondTick.Subscribe([&] { ++seen; });
        while (seen < ticks) run->engine.Step();
        counting.Reset();
        // 51 frames at 60 a second make the 0.85 s: the turn has finished, and the next tick, a
        // full second after the last, has not yet come.
        run->engine.RunFrames(51);
        return hand->transform().LocalRotation();
    }

    // Declared before `run`, so it is also destroyed after it.
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    GameObject* hand = nullptr;
};

TEST_F(ClockIcon, TheHandJumpsAQuarterTurnEverySecondAndStartsOverWhenReEnabled) {
    AnimatedClockIcon* clock = uitest::AddSetAndWake<AnimatedClockIcon>("Clock", [this](AnimatedClockIcon& c) {
        hand = GameObject::Create("Hand", &c.transform());
        // Any angle but 0 would do: it shows that enabling the clock really resets the hand.
        hand->transform().SetLocalRotation(45);
        c.tickingHandAnchor = engine::Handle<GameObject>(hand);
    });
    EXPECT_FLOAT_EQ(hand->transform().LocalRotation(), 0) << "reset when enabled";
    EXPECT_NEAR(HandAfterTicks(1), -90, 1e-3);
    EXPECT_NEAR(HandAfterTicks(1), -180, 1e-3);
    EXPECT_NEAR(HandAfterTicks(2), 0, 1e-3) << "-270, then twelve o'clock again";
    // The fifth tick leaves the hand at -90, away from its start. Disabling then resets the index
    // but not the rotation, and the hand goes back to 0 when the clock is enabled again.
    HandAfterTicks(1);

    clock->gameObject().SetActive(false);
    EXPECT_EQ(clock->handPositionIndex, 0);
    EXPECT_NEAR(HandAfterTicks(0), -90, 1e-3);
    // 180 frames are three seconds, so several ticks go by that a clock still listening would
    // answer.
    run->engine.RunFrames(180);
    EXPECT_NEAR(hand->transform().LocalRotation(), -90, 1e-3) << "no tick turns a disabled clock";
    clock->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(hand->transform().LocalRotation(), 0);
    EXPECT_NEAR(HandAfterTicks(1), -90, 1e-3) << "the first tick after re-enabling goes to -90";
}

TEST_F(ClockIcon, ACountdownsClockTurnsItsOwnHandOverAHandlessFaceAndShowsAsTheDisplaySays) {
    GameObject* timer = GameObject::Create("Timer");
    // Kept inactive until the clock is built and its handle assigned, so the display wakes with
    // both in place.
    timer->SetActive(false);
    auto* countdown = timer->AddComponent<TimerDisplay>();
    GameObject& clock = panelparts::TimerClock(*timer, 0.5f, -1, 0);
    countdown->animatedClockIcon = clock.handle();
    timer->SetActive(true);
    auto* face = clock.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->SpriteName(), "iconTimerFace") << "the face has no hands of its own";
    auto* icon = clock.GetComponent<AnimatedClockIcon>();
    ASSERT_NE(icon, nullptr);
    hand = icon->tickingHandAnchor.Get();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_EQ(hand->GetComponent<engine::SpriteRenderer>()->SpriteName(), "iconTimerHand");
    EXPECT_NEAR(HandAfterTicks(1), -90, 1e-3) << "the hand turns, not the face";
    EXPECT_FLOAT_EQ(clock.transform().LocalRotation(), 0);

    // Init is what applies showClock: the flag is off at first, and after it is set a second Init
    // brings the clock back.
    countdown->Init([] { return TimeSpan::zero(); });
    EXPECT_FALSE(clock.ActiveSelf()) << "a display without showClock hides its clock";
    countdown->showClock = true;
    countdown->Init([] { return TimeSpan::zero(); });
    EXPECT_TRUE(clock.ActiveSelf());
}

// ---- the colour pulses ----

struct PulseFixture : testing::Test {
    ~PulseFixture() override { InstanceManager::Reset(); }
    // Quarter-second frames move the sine a good way in few steps: three frames are 0.75 s.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = 0.25}};
};

using PulseFade = PulseFixture;

TEST_F(PulseFade, TheSpriteFollowsTheSineAndReturnsToItsColourWhenSwitchedOff) {
    const Color original{0.2f, 0.4f, 0.6f, 1};
    const Color first{1, 0, 0, 1}, second{0, 0, 1, 0.5f};
    PulseFadeScript* pulse = uitest::AddSetAndWake<PulseFadeScript>("Glow", [&](PulseFadeScript& p) {
        // pulseSprite is left unset on purpose: the script has to find this renderer on its own
        // object and take its colour as the original.
        p.gameObject().AddComponent<engine::SpriteRenderer>()->color = original;
        p.fadeColor1 = first;
        p.fadeColor2 = second;
        p.fadeSpeed = 2;
        p.pulseOffsetStartTime = 0.5f;
    });
    engine::SpriteRenderer* sprite = pulse->pulseSprite.Get();
    ASSERT_NE(sprite, nullptr) << "the sprite of its own object";
    EXPECT_EQ(pulse->originalColor, original);

    engine.RunFrames(3);
    const double t = engine::Time::Current().GameTime();
    // The sine's -1 to 1 is mapped to a blend of 0 to 1, and the offset is added before the speed
    // multiplies. At t = 0.75 that is sin(2.5), about 0.60, so k is about 0.80.
    const float k = float((std::sin((t + 0.5) * 2) + 1) / 2);
    ExpectColour(sprite->color, Color::Lerp(first, second, k), "pulsing from fadeColor1");

    pulse->replaceFadeColor1WithOriginalColor = true;
    engine.RunFrames(1);
    const double t2 = engine::Time::Current().GameTime();
    ExpectColour(sprite->color, Color::Lerp(original, second, float((std::sin((t2 + 0.5) * 2) + 1) / 2)),
                "pulsing from the original colour");

    // Switching off restores the colour by the next frame, so one frame runs before the check.
    pulse->SetPulseEnabled(false);
    engine.RunFrames(1);
    EXPECT_EQ(sprite->color, original);

    pulse->SetColor({0, 1, 0, 0.9f});
    EXPECT_EQ(pulse->fadeColor1, (Color{0, 1, 0, 1})) << "each fade colour keeps its alpha";
    EXPECT_EQ(pulse->fadeColor2, (Color{0, 1, 0, 0.5f}));
}

TEST_F(PulseFade, TheAdditiveKindTintsTheAdditiveColourReadBeforeItsFirstFrame) {
    engine::SpriteRenderer* sprite = GameObject::Create("Flash")->AddComponent<engine::SpriteRenderer>();
    auto* pulse = sprite->gameObject().AddComponent<PulseFadeAdditiveScript>();
    pulse->pulseSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    sprite->addColor = {0.1f, 0.1f, 0.1f, 1};  // set after creation, before the first frame
    // Off for the first frame, so that the pulse does not tint the sprite while its original
    // colour is being read.
    pulse->pulseEnabled = false;
    engine.RunFrames(1);
    EXPECT_EQ(pulse->originalColor, (Color{0.1f, 0.1f, 0.1f, 1}));

    pulse->pulseEnabled = true;
    pulse->fadeColor2 = {1, 1, 1, 1};
    engine.RunFrames(2);
    const double t = engine::Time::Current().GameTime();
    // Speed and offset keep their defaults here, which amount to a plain sin(t).
    ExpectColour(sprite->addColor, Color::Lerp(Color::Black(), {1, 1, 1, 1}, float((std::sin(t) + 1) / 2)),
                "from the default black");
    EXPECT_EQ(sprite->color, Color::White()) << "the main colour is left alone";
}

}  // namespace

// ---- the circle filler ----

namespace {

constexpr const char* kSliceLine = "Tests/CircleFillerSlice";

// Two half-discs under one filler, built on top of the base fixture's loaded run.
class Circle : public ClockIcon {
protected:
    Circle() {
        // Each slice line starts with both points at the centre; the filler moves points[1] out to
        // the rim, which is the point the slice test reads.
        engine::Templates::Register(kSliceLine, [](engine::Transform* parent) {
            GameObject* line = GameObject::Create("Slice", parent);
            line->SetActive(false);
            line->AddComponent<engine::LineRenderer>()->points = {{0, 0}, {0, 0}};
            return line;
        });
        GameObject* disc = GameObject::Create("Disc");
        // Inactive until the halves and the line template are assigned, so the filler never wakes
        // half wired.
        disc->SetActive(false);
        first = GameObject::Create("Half1", &disc->transform())->AddComponent<engine::SpriteRenderer>("UI", "bar");
        second = GameObject::Create("Half2", &disc->transform())->AddComponent<engine::SpriteRenderer>("UI", "bar");
        filler = disc->AddComponent<CircleFiller>();
        filler->semiCircle1 = engine::Handle<engine::SpriteRenderer>(first);
        filler->semiCircle2 = engine::Handle<engine::SpriteRenderer>(second);
        filler->lineTemplate = kSliceLine;
        disc->SetActive(true);
    }

    engine::SpriteRenderer* first = nullptr;
    engine::SpriteRenderer* second = nullptr;
    CircleFiller* filler = nullptr;
};

TEST_F(Circle, TheFillSnapsToItsSlicesAndTheSecondHalfTurnsOnlyPastHalf) {
    struct Case {
        bool countdown;
        float progress;
        float shown;
        float firstTurn;
        bool secondShown;
    };
    // Four slices make steps of 0.25. Counting up rounds down (0.8 to 0.75), while a countdown
    // shows what is left and rounds it up (1 - 0.3 = 0.7 to 0.75). The first half stops at -180,
    // and the second takes over to -360 times the share shown, so -270 at 0.75.
    const Case cases[] = {
        {false, 0.6f, 0.5f, -180, false},  // snapped down to the half: the first half-disc alone
        {false, 0.8f, 0.75f, -180, true},
        {false, 0.2f, 0, 0, false},
        {true, 0.3f, 0.75f, -180, true},   // 0.7 left, snapped up
        {true, 1.0f, 0, 0, false},
        {false, 1.5f, 1, -180, true},      // clamped
    };
    for (const Case& c : cases) {
        // One filler serves all the cases, so each also shows that nothing is left from the one
        // before: 0.2 follows 0.8 and must hide the second half again.
        filler->Init(4, c.countdown);
        filler->SetProgress(c.progress);
        EXPECT_FLOAT_EQ(filler->CurrentPercentage(), c.shown) << c.countdown << " " << c.progress;
        EXPECT_FLOAT_EQ(first->transform().LocalRotation(), c.firstTurn) << c.countdown << " " << c.progress;
        EXPECT_EQ(second->gameObject().ActiveSelf(), c.secondShown) << c.countdown << " " << c.progress;
        if (c.secondShown) {
            EXPECT_FLOAT_EQ(second->transform().LocalRotation(), -360 * c.shown);
        }
    }
}

TEST_F(Circle, SlicesStartAtTwelveAndGoAnticlockwiseAndProgressNeverLeavesTheDisc) {
    filler->Init(4, false);
    ASSERT_EQ(filler->LineRenderers().size(), 4u);
    // Rim points at radius 0.15, a quarter turn apart: top, left, bottom, right.
    const engine::Vec2 ends[] = {{0, 0.15f}, {-0.15f, 0}, {0, -0.15f}, {0.15f, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(filler->LineRenderers()[i]->points[1].x, ends[i].x, 1e-5f) << i;
        EXPECT_NEAR(filler->LineRenderers()[i]->points[1].y, ends[i].y, 1e-5f) << i;
    }
    // With four slices 0.9 would snap to 0.75. Without them 0.9 + 0.5 is clamped from 1.4 to 1, in
    // the stored progress as well, and 1 - 3 is clamped to 0.
    filler->SetSlices(0);  // no snapping without slices
    filler->SetProgress(0.9f);
    filler->AddProgress(0.5f);
    EXPECT_FLOAT_EQ(filler->CurrentPercentage(), 1) << "beyond 1 stays at 1";
    EXPECT_FLOAT_EQ(filler->currentProgress(), 1);
    filler->AddProgress(-3);
    EXPECT_FLOAT_EQ(filler->CurrentPercentage(), 0);
}

}  // namespace
