/*
 * Checks how cameras and the safe area adapt to screens of different shapes, and how a position is
 * carried from one camera's view to another's. Each test sets a screen size first, because the
 * fitting functions read it from the global Screen, and then compares the results with values
 * worked out by hand. The fixture supplies a tagged main camera and puts the screen back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVToolScreen.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::Screen;

class CameraFittingTest : public testing::Test {
protected:
    CameraFittingTest() {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        // The tag is what marks this camera as the main one; GetSafeArea without an argument
        // depends on finding it.
        eye->SetTag(Camera::kMainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        mainCamera = eye->AddComponent<Camera>();
    }
    // Screen is global and would carry the last size and safe area into the next test. The engine
    // member is still alive in this body, so its configuration can be read.
    ~CameraFittingTest() override {
        Screen::SetSize(engine.config().width, engine.config().height);
        Screen::ResetSafeArea();
    }

    Camera* AddCamera(const char* name, engine::Vec3 position) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        return object->AddComponent<Camera>();
    }

    engine::Engine engine;
    Camera* mainCamera = nullptr;
};

TEST_F(CameraFittingTest, OrthographicSizeKeepsTheDesignHeightOrOnTallScreensItsWidth) {
    // The half height is 9.6 unless the width would drop below 10.8 units. At 1080 x 2400 the
    // aspect is 0.45, so 9.6 would show only 8.64 units across, and the size grows to 10.8 / 0.9 =
    // 12. At 1000 x 3000 it is 10.8 / (2/3) = 16.2.
    const struct {
        int width, height;
        float size;
        float visibleWidth;
    } cases[] = {
        {1080, 1920, 9.6f, 10.8f},   // the design screen: both fit exactly
        {1440, 2560, 9.6f, 10.8f},   // the same aspect, more pixels
        {2000, 2000, 9.6f, 19.2f},   // wider: the height fits, more width shows
        {1080, 2400, 12, 10.8f},     // taller: the width fits, 10.8 / (2 x 0.45)
        {1000, 3000, 16.2f, 10.8f},  // much taller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Screen::SetSize(c.width, c.height);
        ZVTool::ResizeCamera(mainCamera);
        EXPECT_FLOAT_EQ(mainCamera->orthographicSize, c.size);
        EXPECT_NEAR(mainCamera->ViewRect().width, c.visibleWidth, 1e-4);
    }
}

TEST_F(CameraFittingTest, ResizeAllCamerasFitsEveryEnabledCamera) {
    Camera* hud = AddCamera("HUDCamera", {100, 0, -10});
    Camera* disabled = AddCamera("Spare", {0, 0, -10});
    disabled->SetEnabled(false);
    Screen::SetSize(1080, 2400);

    ZVTool::ResizeAllCameras();
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 12);
    EXPECT_FLOAT_EQ(hud->orthographicSize, 12);
    // Compared with a freshly made camera, so the check holds whatever the default size is.
    EXPECT_FLOAT_EQ(disabled->orthographicSize, Camera{}.orthographicSize) << "a disabled camera is left alone";
}

TEST_F(CameraFittingTest, SafeAreaIsClippedToTheCentredBand) {
    // The band is centred on the screen, then intersected with the platform's area. At 2000 x 2000
    // the width is capped at 1500, leaving 250 on each side. At 1000 x 3000 the height is capped
    // at 2167, and half of the remaining 833 gives a bottom of 416 in whole pixels. At 1080 x 2400
    // the band is 2340 tall, from 30 to 2370, so the notch's area from 100 to 2300 passes
    // unchanged.
    const struct {
        const char* name;
        int width, height;
        Rect platformSafeArea;
        Rect expected;
    } cases[] = {
        {"square: at most 0.75 x the height wide", 2000, 2000, {0, 0, 2000, 2000}, {250, 0, 1500, 2000}},
        {"very tall: at most 2.1666667 x the width tall", 1000, 3000, {0, 0, 1000, 3000}, {0, 416, 1000, 2167}},
        {"the design screen is all band", 1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1080, 1920}},
        {"a notch inside the band stays", 1080, 2400, {0, 100, 1080, 2200}, {0, 100, 1080, 2200}},
        {"the platform keeps the sides, the band limits the height", 1000, 3000, {20, 0, 960, 2900},
         {20, 416, 960, 2167}},
        {"landscape: the band narrows the width", 2400, 1080, {60, 0, 2280, 1080}, {795, 0, 810, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.platformSafeArea);
        EXPECT_EQ(ZVTool::GetSafeArea(mainCamera), c.expected);
        EXPECT_EQ(ZVTool::GetSafeArea(), c.expected) << "no camera means the main camera";
    }
}

TEST_F(CameraFittingTest, ConvertCameraPositionMapsThroughTheScreenAtTheSameDepth) {
    Screen::SetSize(1080, 1920);
    mainCamera->orthographicSize = 9.6f;
    Camera* hud = AddCamera("HUDCamera", {100, 50, -20});
    hud->orthographicSize = 4.8f;  // twice the pixels per unit

    // An offset from the first camera's centre is scaled by 4.8 / 9.6 = 0.5 and added to the
    // second camera's centre. For {2, -4, 3} this gives 100 + 1 and 50 - 2. The depth is that of
    // the source point, not of either camera, although the cameras stand at different depths.
    const struct {
        engine::Vec3 source, expected;
    } cases[] = {
        {{0, 0, 0}, {100, 50, 0}},       // the centre of one view is the centre of the other
        {{2, -4, 3}, {101, 48, 3}},      // offsets halve, the depth stays
        {{-5.4f, 9.6f, -1}, {97.3f, 54.8f, -1}},  // the top-left corner
    };
    for (const auto& c : cases) {
        const engine::Vec3 converted = ZVTool::ConvertCameraPosition(c.source, *mainCamera, *hud);
        EXPECT_NEAR(converted.x, c.expected.x, 1e-3);
        EXPECT_NEAR(converted.y, c.expected.y, 1e-3);
        EXPECT_FLOAT_EQ(converted.z, c.expected.z);
    }
}

}  // namespace
