// The battle camera effects: trauma and its per-frame decay, timed shakes and their curves,
// the order of the two within a frame, the border tint, and the entry point that finds the
// scene's main camera.
//
// Every placement of a shaken camera draws two numbers from the cosmetic generator; a copy
// of that generator replays them, so the tests know each offset exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"

namespace {

// Set on every camera made here and checked after each placement, so a shake that touched the
// depth would be noticed.
constexpr float kDepth = -10;
constexpr float kTolerance = 1e-5f;
constexpr double kFrame = 0.125;  // exact in binary, so timed shakes end on a known frame
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

// Plain pointers to one camera and its effects; the scene owns the objects. After engine::Destroy
// and a step they must not be used. A null `object` means that no camera has been made yet.
struct EffectsCamera {
    engine::GameObject* object;
    engine::Camera* camera;
    CameraShakeScript* shake;
    CameraBlurBorderScript* blur;
};

// Holds one camera under test, an engine stepped by hand and `draws`, the replayed generator. The
// replay works only while both generators advance in step: for each shaken placement the engine
// makes, a test must call NextOffset once and in the same order, even when a later placement in
// that frame covers it. One call too many or too few makes every later expected offset wrong,
// until UseCamera copies the generator again.
class CameraEffectsTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the engine exists when the camera is made.
    CameraEffectsTest() { UseCamera(MakeCamera("Main Camera", engine::Camera::kMainCameraTag)); }
    // Runs before the members are destroyed, so the instances are reset while the engine is still
    // alive.
    ~CameraEffectsTest() override { InstanceManager::Reset(); }

    // Static, because it leaves `cam` alone: tests also use it for a second camera that must stay
    // untouched. The tag decides whether the entry point will find the camera.
    static EffectsCamera MakeCamera(const std::string& name, const std::string& tag) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetTag(tag);
        object->transform().SetLocalPosition({0, 0, kDepth});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = 9.6f;
        AddCameraEffects(*object);
        return {object, camera, object->GetComponent<CameraShakeScript>(), object->GetComponent<CameraBlurBorderScript>()};
    }
    /// Makes `made` the camera under test and starts replaying the generator from now.
    void UseCamera(EffectsCamera made) {
        // The argument was built before this call, so the new camera already exists when the old
        // one is given up. On the constructor's call `cam` is still empty and nothing is
        // destroyed.
        if (cam.object) engine::Destroy(cam.object);
        cam = made;
        draws = engine.cosmeticRandom();
    }
    /// The offset of the next shaken placement at `strength`.
    engine::Vec2 NextOffset(float strength) {
        // The first draw is x and the second y. Drawn in separate statements so that their order
        // is plain; swapping them would swap the expected axes.
        const float r1 = draws.Range(-1.0f, 1.0f);
        const float r2 = draws.Range(-1.0f, 1.0f);
        return {strength * r1, strength * r2};
    }
    /// The shake moves the camera's picture by `offset`; the camera itself stays at rest, so
    /// a touch maps to the same world point however the picture shakes.
    void ExpectCameraAt(engine::Vec2 offset, const std::string& where) const {
        const engine::Vec2 p = cam.camera->pictureOffset;
        EXPECT_NEAR(p.x, offset.x, kTolerance) << where;
        EXPECT_NEAR(p.y, offset.y, kTolerance) << where;
        const engine::Vec3 rest = cam.object->transform().LocalPosition();
        EXPECT_EQ(engine::Vec2(rest.x, rest.y), engine::Vec2(0, 0)) << where;
        EXPECT_FLOAT_EQ(rest.z, kDepth) << where;
        // Screen to world and back must return the same pixel whatever the shake. The drawn
        // picture moves against the offset: at 50 pixels per unit, an offset of 0.1 draws the
        // touched point at x = 95 instead of 100.
        const engine::Vec3 touched = cam.camera->ScreenToWorldPoint({100, 200, 0});
        const engine::Vec3 drawn = cam.camera->PicturePoint(touched);
        const engine::Vec3 back = cam.camera->WorldToScreenPoint(touched);
        EXPECT_NEAR(back.x, 100, kTolerance) << where;
        EXPECT_NEAR(back.y, 200, kTolerance) << where;
        const float ppu = cam.camera->PixelsPerUnit();
        // These are pixels, so the tolerance in world units is scaled by the same factor.
        EXPECT_NEAR(drawn.x, 100 - offset.x * ppu, kTolerance * ppu) << where;
        EXPECT_NEAR(drawn.y, 200 - offset.y * ppu, kTolerance * ppu) << where;
    }
    void ExpectBorder(engine::Color expected, const std::string& where) const {
        const engine::Color c = cam.blur->borderBlur->color;
        EXPECT_NEAR(c.r, expected.r, kTolerance) << where;
        EXPECT_NEAR(c.g, expected.g, kTolerance) << where;
        EXPECT_NEAR(c.b, expected.b, kTolerance) << where;
        EXPECT_NEAR(c.a, expected.a, kTolerance) << where;
    }

    // Declared before the engine, so it is already capturing when the engine starts and is
    // destroyed after it.
    testsupport::LogCapture log;  // the border's placeholder picture warns when first drawn
    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
    EffectsCamera cam{};
    engine::Random draws;
};

// ---- trauma ----

TEST_F(CameraEffectsTest, TraumaAddsUpWithinItsCapAndShakesWithTheSquareOfTheLevel) {
    struct Impact {
        float impact, max;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Impact>> frames;  // impacts of one frame; one frame passes between
        // The level after the last impact. Each impact is added and the sum is held between 0 and
        // that impact's own cap, while a frame in between takes off 0.015. So 0.5 decays to 0.485
        // and -0.2 brings it to 0.285; with 0.35 capped at 0.35, the sum of 0.835 drops to 0.35.
        float level;
    } cases[] = {
        {"two halves in one frame reach the cap", {{{0.5f, 1}, {0.5f, 1}}}, 1},
        {"impacts beyond the cap stop at it", {{{0.8f, 1}, {0.8f, 1}}}, 1},
        {"a higher cap lets the level grow", {{{0.8f, 1}, {0.8f, 2}}}, 1.6f},
        {"a smaller cap lowers the level", {{{0.5f, 1}}, {{0.35f, 0.35f}}}, 0.35f},
        {"a negative impact lowers the level", {{{0.5f, 1}}, {{-0.2f, 1}}}, 0.285f},
        {"a negative impact stops at zero", {{{0.2f, 1}}, {{-0.5f, 1}}}, 0},
        {"a negative cap allows no trauma", {{{0.5f, -1}}}, 0},
    };
    for (const Case& c : cases) {
        UseCamera(MakeCamera(c.name, engine::Camera::kMainCameraTag));
        for (size_t f = 0; f < c.frames.size(); ++f) {
            if (f > 0) {
                // Read before the step, because a frame first shakes with the level it finds and
                // then lets it decay. 0.4 is the maximum offset these cameras start with.
                const float before = cam.shake->impactLevel;
                engine.Step();
                ExpectCameraAt(NextOffset(0.4f * before * before), c.name);
            }
            for (const Impact& i : c.frames[f]) cam.shake->ApplyCameraShakeTrauma(i.impact, i.max);
        }
        EXPECT_NEAR(cam.shake->impactLevel, c.level, kTolerance) << c.name;
        // True even in the cases that end at level 0: the call raises the flag, and a later frame
        // lowers it.
        EXPECT_TRUE(cam.shake->isCameraShake) << c.name;
        engine.Step();
        ExpectCameraAt(NextOffset(0.4f * c.level * c.level), c.name);
    }
}

TEST_F(CameraEffectsTest, FullTraumaDecaysPerFrameAndLeavesTheCameraAtRest) {
    cam.shake->ApplyCameraShakeTrauma(1);
    // 0.015 a frame: 67 frames of shaking whatever the frame's length.
    for (int k = 0; k < 67; ++k) {
        engine.Step();
        // Frame 66, the last of the loop, still shakes at level 0.01. The next decay would give
        // -0.005 and stops at 0, so the step after the loop finds nothing left and puts the camera
        // to rest.
        const float level = 1 - 0.015f * float(k);
        ExpectCameraAt(NextOffset(0.4f * level * level), "frame " + std::to_string(k));
    }
    engine.Step();
    ExpectCameraAt({0, 0}, "after the trauma");
    EXPECT_FALSE(cam.shake->isCameraShake);
    EXPECT_FLOAT_EQ(cam.shake->impactLevel, 0);
    engine.Step();
    ExpectCameraAt({0, 0}, "a frame later");
}

TEST_F(CameraEffectsTest, AScaledShakeUsesTheScenesMaximumOffset) {
    cam.shake->maxOffset = 1.5f;
    cam.shake->ApplyCameraShakeTrauma(0.5f);
    engine.Step();
    // The level is squared before scaling: 0.5 gives 0.25 of the maximum offset, a strength of
    // 0.375.
    ExpectCameraAt(NextOffset(1.5f * 0.25f), "first frame");
}

// ---- timed shakes ----

TEST_F(CameraEffectsTest, TimedShakesFollowTheirStrengthCurveAndEndAtRest) {
    // With frames of 0.125 s, a duration of 0.5 gives 4 placements and one of 1 gives 8. FadeOut
    // caps first and then falls, from 0.2 by 0.025 a frame. GrowThenShrink follows amount * (1 -
    // cos(2 * pi * t)) / 2, where t is the part of the duration gone by: at t = 1/8 that is 0.4 *
    // 0.1464 = 0.0586, and at t = 1/2 the full 0.4.
    struct Case {
        const char* name;
        CameraShakeType type;
        bool namedFadeOutCall;  // ApplyCameraShakeFadeOut, which shakes at constant strength
        float amount, duration, max;
        std::vector<float> strengths;  // one per frame, from the call on
    } cases[] = {
        {"None keeps its strength", CameraShakeType::None, false, 0.3f, 0.5f, 1, {0.3f, 0.3f, 0.3f, 0.3f}},
        {"None is capped", CameraShakeType::None, false, 0.3f, 0.25f, 0.1f, {0.1f, 0.1f}},
        {"FadeOut starts at its cap and falls linearly", CameraShakeType::FadeOut, false, 0.5f, 1, 0.2f,
         {0.2f, 0.175f, 0.15f, 0.125f, 0.1f, 0.075f, 0.05f, 0.025f}},
        {"GrowThenShrink starts still and is strongest halfway", CameraShakeType::GrowThenShrink, false, 0.4f, 1, 1,
         {0, 0.0585786f, 0.2f, 0.3414214f, 0.4f, 0.3414214f, 0.2f, 0.0585786f}},
        {"the fade-out call keeps a constant strength", CameraShakeType::None, true, 0.3f, 0.5f, 1,
         {0.3f, 0.3f, 0.3f, 0.3f}},
        {"a negative amount never moves the camera", CameraShakeType::None, false, -0.3f, 0.25f, 1, {0, 0}},
        {"no duration, no shake", CameraShakeType::None, false, 0.3f, 0, 1, {}},
    };
    for (const Case& c : cases) {
        UseCamera(MakeCamera(c.name, engine::Camera::kMainCameraTag));
        if (c.namedFadeOutCall)
            cam.shake->ApplyCameraShakeFadeOut(c.amount, c.duration, c.max);
        else
            cam.shake->ApplyCameraShakeDuration(c.amount, c.duration, c.max, c.type);
        for (size_t f = 0; f < c.strengths.size(); ++f) {
            // The call itself makes the first placement, so the first strength is checked without
            // a step.
            if (f > 0) engine.Step();
            ExpectCameraAt(NextOffset(c.strengths[f]), std::string(c.name) + ", frame " + std::to_string(f));
        }
        // A shake without duration must leave the camera at rest right after the call, so that
        // case is checked before any frame passes.
        if (!c.strengths.empty()) engine.Step();
        ExpectCameraAt({0, 0}, std::string(c.name) + ", at the end");
        engine.Step();
        ExpectCameraAt({0, 0}, std::string(c.name) + ", after the end");
    }
}

TEST_F(CameraEffectsTest, ATimedShakeOverridesTraumaWhileItRunsAndItsEndRestsTheCamera) {
    cam.shake->ApplyCameraShakeTrauma(1);
    // 0.375 s is three frames: one placement by the call, one in each of the next two steps, and
    // the end in the third.
    cam.shake->ApplyCameraShakeDuration(0.05f, 0.375f);
    ExpectCameraAt(NextOffset(0.05f), "the call");
    for (int k = 0; k < 2; ++k) {
        engine.Step();
        const float level = 1 - 0.015f * float(k);
        NextOffset(0.4f * level * level);  // trauma moves first, early in the frame
        ExpectCameraAt(NextOffset(0.05f), "timed frame " + std::to_string(k));
    }
    engine.Step();
    // The third trauma level, 1 - 2 * 0.015. The trauma has already moved the picture in this
    // frame, and the end of the timed shake then sets it back to rest.
    NextOffset(0.4f * 0.97f * 0.97f);
    ExpectCameraAt({0, 0}, "the timed shake's end");
    engine.Step();
    // The trauma went on decaying beneath the timed shake: this is its fourth frame, at 1 - 3 *
    // 0.015.
    ExpectCameraAt(NextOffset(0.4f * 0.955f * 0.955f), "trauma again");
}

TEST_F(CameraEffectsTest, SeveralTimedShakesRunAtOnceAndEachEndRestsTheCamera) {
    cam.shake->ApplyCameraShakeDuration(0.1f, 0.375f);
    ExpectCameraAt(NextOffset(0.1f), "the first call");
    // One frame long, so it ends in the next step while the first shake still has two to go.
    cam.shake->ApplyCameraShakeDuration(0.2f, 0.125f);
    ExpectCameraAt(NextOffset(0.2f), "the second call");
    engine.Step();
    NextOffset(0.1f);  // the first moves the camera, then the second ends
    ExpectCameraAt({0, 0}, "the second's end");
    engine.Step();
    ExpectCameraAt(NextOffset(0.1f), "the first goes on");
    engine.Step();
    ExpectCameraAt({0, 0}, "the first's end");
}

// ---- border tint ----

TEST_F(CameraEffectsTest, AFullRedTintStartsOpaqueAndFadesWithTheSquareOfItsLevel) {
    ExpectBorder(engine::Color::Clear(), "before any tint");
    cam.blur->ApplyBorderBlur(1, kRed);
    for (int k = 0; k < 67; ++k) {
        engine.Step();
        const float level = 1 - 0.015f * float(k);
        // The frame paints before it decays, so the first one shows the full level with alpha 1.
        ExpectBorder(kRed.WithAlpha(level * level), "frame " + std::to_string(k));
    }
    engine.Step();
    ExpectBorder(engine::Color::Clear(), "after the tint");
    EXPECT_FALSE(cam.blur->isCameraBlur);
    EXPECT_FLOAT_EQ(cam.blur->blurLevel, 0);
}

TEST_F(CameraEffectsTest, TintRequestsAddUpWithinZeroToOneAndTheLastColourWins) {
    struct Request {
        float amount;
        engine::Color color;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        engine::Color painted;
    } cases[] = {
        {"two requests stop at full", {{0.5f, kRed}, {0.7f, kRed}}, kRed.WithAlpha(1)},
        {"a negative amount lowers the level", {{0.6f, kRed}, {-0.2f, kRed}}, kRed.WithAlpha(0.16f)},
        {"a negative amount stops at zero", {{0.3f, kRed}, {-1, kRed}}, kRed.WithAlpha(0)},
        {"the later colour replaces the earlier", {{0.5f, kRed}, {0.3f, kBlue}}, kBlue.WithAlpha(0.64f)},
    };
    for (const Case& c : cases) {
        UseCamera(MakeCamera(c.name, engine::Camera::kMainCameraTag));
        // All requests fall in one frame, so nothing decays between them: 0.5 + 0.3 = 0.8 is
        // painted with alpha 0.64. A level brought down to 0 still paints the requested colour,
        // with alpha 0.
        for (const Request& r : c.requests) cam.blur->ApplyBorderBlur(r.amount, r.color);
        engine.Step();
        ExpectBorder(c.painted, c.name);
    }
}

TEST_F(CameraEffectsTest, TheBorderCoversTheWholeView) {
    for (float size : {9.6f, 4.0f}) {
        cam.camera->orthographicSize = size;
        // No frame is stepped before the bounds are read, so the border has to fit as soon as it
        // is asked for. The second size on the same camera shows that it follows a changed view.
        cam.blur->ApplyBorderBlur(0.5f, kRed);
        const std::optional<engine::Rect> bounds = cam.blur->borderBlur->WorldBounds();
        ASSERT_TRUE(bounds.has_value());
        const engine::Rect view = cam.camera->ViewRect();
        EXPECT_NEAR(bounds->x, view.x, kTolerance) << size;
        EXPECT_NEAR(bounds->y, view.y, kTolerance) << size;
        EXPECT_NEAR(bounds->width, view.width, kTolerance) << size;
        EXPECT_NEAR(bounds->height, view.height, kTolerance) << size;
    }
}

// ---- the entry point ----

TEST_F(CameraEffectsTest, TheEntryPointForwardsToTheMainCameraAndFollowsANewScenesCamera) {
    MainCameraScript* entry = MainCameraScript::instance();
    ASSERT_NE(entry, nullptr);
    // Carries the same effects but not the main camera's tag, so the checks on it catch calls that
    // reach a camera by its components alone.
    EffectsCamera other = MakeCamera("Other Camera", "Untagged");

    entry->ApplyCameraShakeTrauma(0.5f, 0.3f);
    EXPECT_FLOAT_EQ(cam.shake->impactLevel, 0.3f);
    entry->ApplyBorderBlur(0.4f, kBlue);
    EXPECT_FLOAT_EQ(cam.blur->blurLevel, 0.4f);
    EXPECT_EQ(cam.blur->currBlurColor, kBlue);
    entry->ApplyCameraShakeDuration(0.2f, 0.25f, 0.1f, CameraShakeType::FadeOut);
    ExpectCameraAt(NextOffset(0.1f), "a timed shake through the entry point");
    entry->ApplyCameraShakeFadeOut(0.05f, 0.25f);
    ExpectCameraAt(NextOffset(0.05f), "a constant shake through the entry point");
    EXPECT_FALSE(other.shake->isCameraShake);
    EXPECT_FALSE(other.blur->isCameraBlur);

    // A scene change: the old camera goes at the frame's end and a new one takes its place.
    engine::Destroy(cam.object);
    engine.Step();
    // Assigned directly rather than through UseCamera, which would destroy the old object a second
    // time. The replayed generator is not renewed here, so from now on the test checks levels and
    // no offsets.
    cam = MakeCamera("Next Main Camera", engine::Camera::kMainCameraTag);
    // `entry` is still the pointer from before the change, so it must find the new camera by
    // itself and not hold on to the first one.
    entry->ApplyCameraShakeTrauma(0.2f);
    EXPECT_FLOAT_EQ(cam.shake->impactLevel, 0.2f);
    entry->ApplyBorderBlur(0.6f, kRed);
    EXPECT_FLOAT_EQ(cam.blur->blurLevel, 0.6f);
}

TEST_F(CameraEffectsTest, TheEntryPointDoesNothingWithoutAMainCamera) {
    MainCameraScript* entry = MainCameraScript::instance();
    ASSERT_NE(entry, nullptr);
    engine::Destroy(cam.object);
    // The destruction takes effect at the end of a frame; without this step the main camera would
    // still be there for the calls below.
    engine.Step();
    EffectsCamera other = MakeCamera("Other Camera", "Untagged");

    entry->ApplyCameraShakeTrauma(1);
    entry->ApplyCameraShakeDuration(0.5f, 1);
    entry->ApplyCameraShakeFadeOut(0.5f, 1);
    entry->ApplyBorderBlur(1, kRed);
    // Gives a shake or tint that wrongly reached the other camera a frame in which to show.
    engine.Step();
    EXPECT_FALSE(other.shake->isCameraShake);
    EXPECT_FALSE(other.blur->isCameraBlur);
    EXPECT_EQ(other.camera->pictureOffset, engine::Vec2(0, 0));
}

}  // namespace
