#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

using CameraMaths = rendertest::HeadlessScene;

TEST_F(CameraMaths, WorldPointsMapToScreenPixelsByOrthographicSize) {
    struct Case {
        Vec3 eye;
        float size;
        Vec3 world;
        Vec3 screen;
    };
    // 540 x 960 screen: size 5 gives 96 px per unit, size 10 gives 48; the origin is the
    // lower-left corner and z becomes the distance in front of the camera.
    const Case cases[] = {
        {{0, 0, -10}, 5, {0, 0, 0}, {270, 480, 10}},
        {{0, 0, -10}, 5, {1, 2, 0}, {366, 672, 10}},
        {{0, 0, -10}, 5, {-2.8125f, -5, 1}, {0, 0, 11}},
        {{2, -1, 0}, 5, {2, -1, 0}, {270, 480, 0}},
        {{2, -1, 0}, 10, {0, 0, 3}, {174, 528, 3}},
    };
    for (const Case& c : cases) {
        camera->transform().SetPosition(c.eye);
        camera->orthographicSize = c.size;
        Vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << "world " << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << "world " << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        Vec3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
    }
}

TEST_F(CameraMaths, VisibleWidthFollowsTheScreenAspect) {
    camera->transform().SetPosition({1, 0, -10});
    EXPECT_EQ(camera->ViewRect(), (Rect{1 - 2.8125f, -5, 5.625f, 10}));
    // A window letterboxed to a different size keeps the height in view, not the width.
    Screen::SetSize(1080, 960);
    EXPECT_EQ(camera->ViewRect(), (Rect{1 - 5.625f, -5, 11.25f, 10}));
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 96);
    Vec3 corner = camera->ScreenToWorldPoint({1080, 960, 0});
    EXPECT_FLOAT_EQ(corner.x, 1 + 5.625f);
    Screen::SetSize(540, 960);
}

TEST_F(CameraMaths, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    GameObject* other = GameObject::Create("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera) << "tagged wins though it is not alone";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), untagged);
    camera->SetEnabled(true);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), untagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Letterbox, FitsTheGameAspectCentredInAnyWindow) {
    struct Case {
        int w, h;
        PixelRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the game's own size: no bars
        {1080, 1920, {0, 0, 1080, 1920}},   // same aspect, larger
        {1000, 1000, {219, 0, 562, 1000}},  // square: bars left and right
        {1920, 1080, {656, 0, 607, 1080}},  // landscape
        {540, 1200, {0, 120, 540, 960}},    // taller than the game: bars above and below
        {0, 0, {0, 0, 0, 0}},               // minimised
    };
    for (const Case& c : cases) EXPECT_EQ(LetterboxViewport(c.w, c.h, 540, 960), c.expected) << c.w << "x" << c.h;
}

TEST(ScreenSafeArea, IsTheWholeScreenUnlessEmulated) {
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
    Screen::SetSize(600, 1000);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 600, 1000})) << "follows a resize";
    Screen::SetSafeArea({0, 40, 600, 900});  // a notch on top and a home bar below
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 40, 600, 900})) << "an emulated area survives a resize";
    Screen::ResetSafeArea();
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
    EXPECT_GT(Screen::Dpi(), 0);
}

}  // namespace
