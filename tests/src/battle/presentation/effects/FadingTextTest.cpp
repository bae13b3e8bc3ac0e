// The pooled fading numbers on the virtual clock: where each kind starts, how long it lives
// (a life of no length included), the critical number's warm start and its popping size, the
// falling damage number, the tweened form and its pending recycle, and a missing preset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "src/battle/presentation/effects/FadingText.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/RecycleQueue.h"
#include "tests/support/LogCapture.h"

namespace {

// The engine below is built with this same step, so a number of seconds turns into a number of
// Step calls without drift between the test's clock and the engine's.
constexpr double kFrame = 1.0 / 60;

class FadingTextTest : public ::testing::Test {
protected:
    // The order matters: the templates are registered before the pool is initialised with one of
    // their names, and the holder needs its presets component because the texts read their looks
    // from there.
    FadingTextTest() {
        FadingText::RegisterTemplates();
        engine.Step();  // a frame has passed: the first step of a show moves by a frame's time
        // The texts take their looks from the presets of the object they are pooled under.
        engine::GameObject* holder = engine::GameObject::Create("Fading Texts");
        presets = holder->AddComponent<FadingTextPresets>();
        pool.Init(FadingText::kTemplate, &holder->transform(), 2);
    }
    // This body runs before the members are destroyed, so the instances are reset while the engine
    // and the pool still exist.
    ~FadingTextTest() override { InstanceManager::Reset(); }

    // Rounds to the nearest whole frame, since a quotient a hair under a whole number would
    // otherwise lose a frame: 0.95 s gives 57 steps, 0.05 s gives 3. Zero seconds takes no step,
    // which lets a test look at a text straight after its show.
    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    // Init runs on every text taken, a reused one included, so each show starts from a freshly
    // initialised text.
    FadingText& Text() {
        FadingText* text = pool.GetRecycled();
        EXPECT_NE(text, nullptr);
        text->Init();
        return *text;
    }
    /// The preset of `entry` with the given motion; the rest as the game set it.
    FadingTextPreset& Preset(size_t entry) { return *presets->TextPresets.at(entry).Get(); }
    // Takes the motion out so that a test can look at one thing alone. It writes into the shared
    // preset, so the change lasts for the rest of the test and must come before the show; colours
    // and scale are left alone, and the tests compare against them.
    static void Still(FadingTextPreset& preset, engine::Vec3 offset, float duration) {
        preset.posOffset = offset;
        preset.gravity = 0;
        preset.xPos = 0;
        preset.yVel = 0;
        preset.duration = duration;
    }

    // Declared first, so it is built before the pool and destroyed after it.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
    FadingTextPresets* presets = nullptr;
    RecycleQueue<FadingText> pool;
};

using Show = void (FadingText::*)(const std::string&, engine::Vec3);
// The entry is the index into TextPresets that the kind's show reads. The tests also branch on it
// to single out the critical (1), blocked (2) and skill (3) numbers.
struct KindCase {
    const char* name;
    size_t entry;
    Show show;
};
const KindCase kKinds[] = {{"damage", 0, &FadingText::ShowTextDamage},
                           {"critical", 1, &FadingText::ShowTextCrit},
                           {"blocked", 2, &FadingText::ShowTextBlocked},
                           {"skill damage", 3, &FadingText::ShowTextSkillDamage}};

TEST_F(FadingTextTest, EachKindStartsAtItsOffsetButTheBlockedNumberIgnoresIt) {
    // The depth is not zero, so a show that dropped z would be noticed.
    const engine::Vec3 start{1, 2, -15};
    const engine::Vec3 offset{0.25f, 0.5f, 0};
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Still(Preset(kind.entry), offset, 1);
        FadingText& text = Text();
        (text.*kind.show)("42", start);
        ASSERT_EQ(text.recycleState, RecycleState::Spawned);
        EXPECT_EQ(text.spriteText->text, "42");
        EXPECT_TRUE(text.spriteText->Enabled());
        const engine::Vec3 at = text.transform().Position();
        // With these values the blocked number is expected at (1, 2) and the others at (1.25,
        // 2.5). No frame passes between the show and this check, so it is the starting place that
        // is measured.
        const engine::Vec3 expected = kind.entry == 2 ? start : start + offset;
        // The skill number scatters within a small disc around its point, in the plane.
        const float slack = kind.entry == 3 ? 0.15f : 1e-5f;
        EXPECT_LE(std::hypot(at.x - expected.x, at.y - expected.y), slack);
        EXPECT_FLOAT_EQ(at.z, expected.z);
        text.RecycleMe();
    }
}

// Each life is bracketed by two looks, one shortly before its end and one shortly after. For 0.4 s
// the text must still be out after 21 frames and gone after 27.
TEST_F(FadingTextTest, ATextLivesOutItsPresetsDurationAndALifeOfNoLengthEndsAfterOneFrame) {
    struct Case {
        float duration;
        double stillShownAt;  // seconds after the show
        // Zero means a look before any frame has passed: even a life of no length, or a negative
        // one, is still shown then, and has two frames to go.
        double goneBy;
    };
    for (const Case c : {Case{1, 0.95, 1.05}, Case{0.4f, 0.35, 0.45}, Case{0, 0, 2 * kFrame}, Case{-1, 0, 2 * kFrame}}) {
        for (const KindCase& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + " for " + std::to_string(c.duration) + " s");
            Still(Preset(kind.entry), {}, c.duration);
            FadingText& text = Text();
            (text.*kind.show)("7", {0, 0, 0});
            RunSeconds(c.stillShownAt);
            EXPECT_EQ(text.recycleState, RecycleState::Spawned);
            EXPECT_TRUE(text.gameObject().ActiveSelf());
            // One top and one bottom corner cover both colours of the gradient.
            for (const engine::Color corner : {text.spriteText->colorGradient.topLeft, text.spriteText->colorGradient.bottomRight})
                EXPECT_TRUE(std::isfinite(corner.a)) << "no division by the duration";
            EXPECT_TRUE(std::isfinite(text.FontSize()));
            // Only the rest of the time is run, as the frames up to the first look have already
            // passed.
            RunSeconds(c.goneBy - c.stillShownAt);
            EXPECT_EQ(text.recycleState, RecycleState::Recycled);
            EXPECT_FALSE(text.gameObject().ActiveSelf());
        }
    }
}

TEST_F(FadingTextTest, DamageAndBlockedNumbersFadeOutWhileTheSkillNumberFadesToItsOwnColours) {
    for (const KindCase& kind : kKinds) {
        if (kind.entry == 1) continue;  // the critical number ends opaque
        SCOPED_TRACE(kind.name);
        FadingTextPreset& preset = Preset(kind.entry);
        Still(preset, {}, 1);
        FadingText& text = Text();
        (text.*kind.show)("12", {0, 0, 0});
        // A copy, so the values of the first moment stay as they were while the text fades on.
        const engine::VertexGradient first = text.spriteText->colorGradient;
        EXPECT_EQ(first.topLeft, preset.col1) << "opaque at the start";
        EXPECT_EQ(first.bottomLeft, preset.col2);
        EXPECT_EQ(first.topLeft, first.topRight) << "left and right corners alike";
        RunSeconds(0.5);
        const engine::VertexGradient half = text.spriteText->colorGradient;
        // The tolerance leaves room for a frame or so: in a life of 1 s, one frame changes the
        // opacity by about 0.017.
        EXPECT_NEAR(half.topLeft.a, 0.5f, 0.03f);
        EXPECT_NEAR(half.bottomRight.a, 0.5f, 0.03f);
        EXPECT_FLOAT_EQ(half.topLeft.r, preset.col1.r) << "only the opacity changes";
        EXPECT_FLOAT_EQ(half.bottomLeft.g, preset.col2.g);
        EXPECT_NEAR(text.FontSize(), preset.scale * FadingText::defaultFontSize, 1e-4f) << "set once";
        text.RecycleMe();
    }
}

TEST_F(FadingTextTest, ACriticalNumberStartsWarmEndsInItsPresetsColoursAndPopsToItsSize) {
    FadingTextPreset& preset = Preset(1);
    Still(preset, {}, 1);
    FadingText& text = Text();
    text.ShowTextCrit("99", {0, 0, 0});
    EXPECT_EQ(text.spriteText->colorGradient.topLeft, FadingText::kCritStartTop);
    EXPECT_EQ(text.spriteText->colorGradient.bottomRight, FadingText::kCritStartBottom);
    const float settled = preset.scale * FadingText::defaultFontSize;
    EXPECT_LT(text.FontSize(), 0.05f * settled) << "it pops from nothing";
    float largest = 0;
    float last = 0;
    engine::VertexGradient lastColours{};
    // Values are read before each step, so the last ones kept belong to the final frame in which
    // the text was still out, not to a recycled text. The loop relies on the text recycling itself
    // to end.
    while (text.recycleState == RecycleState::Spawned) {
        largest = std::max(largest, text.FontSize());
        last = text.FontSize();
        lastColours = text.spriteText->colorGradient;
        engine.Step();
    }
    EXPECT_GT(largest, 1.1f * settled) << "it overshoots";
    EXPECT_NEAR(last, settled, 0.01f * settled) << "and settles";
    for (const auto& [shown, wanted] : {std::pair{lastColours.topLeft, preset.col1}, std::pair{lastColours.bottomLeft, preset.col2}}) {
        EXPECT_NEAR(shown.r, wanted.r, 0.02f);
        EXPECT_NEAR(shown.g, wanted.g, 0.02f);
        EXPECT_NEAR(shown.b, wanted.b, 0.02f);
    }
}

// With a speed of 4 and a gravity of -10 the path peaks at 0.4 s, near 4 * 0.4 - 5 * 0.16 = 0.8,
// and is near -0.45 at 0.9 s. Both looks fall within the life of 1 s, so the text is still out
// when its position is read.
TEST_F(FadingTextTest, ADamageNumberRisesThenFallsAndDriftsWithinItsSpread) {
    FadingTextPreset& preset = Preset(0);
    Still(preset, {}, 1);
    preset.yVel = 4;
    preset.gravity = -10;
    preset.xPos = 1;
    float drifts[4];
    for (float& drift : drifts) {
        FadingText& text = Text();
        text.ShowTextDamage("5", {0, 0, 0});
        RunSeconds(0.4);
        const float high = text.transform().Position().y;
        EXPECT_GT(high, 0.6f) << "it rose";
        RunSeconds(0.5);
        EXPECT_LT(text.transform().Position().y, high - 0.3f) << "then fell";
        drift = text.transform().Position().x;
        EXPECT_LE(std::abs(drift), 1.0f) << "at most its spread per second";
        text.RecycleMe();
    }
    // Fails only when all four drifts are equal, so a chance match between two of them does no
    // harm.
    EXPECT_FALSE(std::all_of(std::begin(drifts), std::end(drifts), [&](float d) { return d == drifts[0]; }))
        << "each number takes its own drift";
}

TEST_F(FadingTextTest, TheTweenedFormMovesScalesAndColoursThenRecycles) {
    FadingText& text = Text();
    const engine::Color from{1, 0, 0, 1}, to{0, 0, 1, 0};
    // Text size 2, life 1 s, a move to (2, 4), a scale from 1 to 3, red to transparent blue, at
    // depth -2. All eases are linear, so halfway gives simple middles: x 1, y 2, scale 2, red 0.5.
    text.ShowText("Combo", 2, 1, {0, 0, 0}, {2, 4, 0}, engine::Ease::Linear, 1, 3, engine::Ease::Linear, from, to, -2);
    EXPECT_NEAR(text.FontSize(), 2 * FadingText::defaultFontSize, 1e-4f);
    EXPECT_EQ(text.spriteText->color, from);
    RunSeconds(0.5);
    const engine::Vec3 half = text.transform().Position();
    EXPECT_NEAR(half.x, 1, 0.05f);
    EXPECT_NEAR(half.y, 2, 0.1f);
    EXPECT_NEAR(half.z, -1.95f, 0.01f) << "from its depth to 0.1 deeper";
    EXPECT_NEAR(text.transform().LocalScale().x, 2, 0.05f);
    EXPECT_NEAR(text.spriteText->color.r, 0.5f, 0.05f);
    // Brings the total to 59 frames, one short of the full second; the next run goes on to 62.
    RunSeconds(0.48);
    EXPECT_EQ(text.recycleState, RecycleState::Spawned);
    RunSeconds(0.05);
    EXPECT_EQ(text.recycleState, RecycleState::Recycled) << "just after its time";
}

TEST_F(FadingTextTest, ANewShowCancelsWhatTheLastOneLeftPending) {
    // The tweened form's recycle of a first show must not end a second one early, nor its
    // tweens go on moving the text.
    FadingText& text = Text();
    text.ShowText("1", 1, 0.5f, {0, 0, 0}, {5, 0, 0}, engine::Ease::Linear, 1, 1, engine::Ease::Linear,
                  engine::Color::White(), engine::Color::White(), 0);
    // Half of the first life is used up, so its recycle would fall 0.25 s into the second show.
    // The 0.5 s run after that show passes this moment, and a surviving first move would have
    // pulled x towards 5.
    RunSeconds(0.25);
    text.ShowText("2", 1, 2, {0, 1, 0}, {0, 3, 0}, engine::Ease::Linear, 1, 1, engine::Ease::Linear,
                  engine::Color::White(), engine::Color::White(), 0);
    RunSeconds(0.5);
    EXPECT_EQ(text.recycleState, RecycleState::Spawned) << "the first recycle was cancelled";
    EXPECT_NEAR(text.transform().Position().x, 0, 1e-4f) << "the first move was cancelled";

    // A kind's show replaces a running tweened one, and a recycle stops a running kind.
    Still(Preset(0), {}, 1);
    // The tweened show before it still has 1.5 s to go here, and the 2 s run outlasts both that
    // and this number's own life.
    text.ShowTextDamage("3", {0, 0, 0});
    RunSeconds(2);
    EXPECT_EQ(text.recycleState, RecycleState::Recycled);
    FadingText& again = Text();
    ASSERT_EQ(&again, &text) << "the pool hands the same text back";
    // Placed by hand with no show started, so any change of x could only come from something left
    // running.
    again.transform().SetPosition({7, 7, 0});
    RunSeconds(0.2);
    EXPECT_EQ(again.transform().Position().x, 7) << "nothing of the earlier shows moves it";
    EXPECT_EQ(again.recycleState, RecycleState::Spawned);
}

TEST_F(FadingTextTest, AMissingPresetIsLoggedAndItsTextRecycledAtOnce) {
    testsupport::LogCapture log;
    // Keeps entries 0 and 1, so the blocked number at entry 2 has no preset while the critical one
    // at entry 1 still does.
    presets->TextPresets.resize(2);
    FadingText& text = Text();
    text.ShowTextBlocked("0", {0, 0, 0});
    // No step lies between the show and this check: the recycle happens within the call itself.
    EXPECT_EQ(text.recycleState, RecycleState::Recycled);
    EXPECT_TRUE(log.Contains("No blocked preset"));
    FadingText& crit = Text();
    crit.ShowTextCrit("8", {0, 0, 0});
    EXPECT_EQ(crit.recycleState, RecycleState::Spawned) << "the presets that exist still serve";
}

}  // namespace
