/*
 * Checks that the camera's pixel size and aspect follow each screen size set, from 540 / 960 =
 * 0.5625 to a single pixel, and then puts back the shared static screen size for later tests.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

using CameraArea = rendertest::HeadlessScene;

TEST_F(CameraArea, CameraCoversTheWholeScreenAndFollowsItsSize) {
    const struct {
        int width, height;
        float aspect;
    } cases[] = {{540, 960, 0.5625f}, {1080, 2400, 0.45f}, {2000, 2000, 1}, {1, 1, 1}};
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(camera->PixelWidth(), c.width);
        EXPECT_EQ(camera->PixelHeight(), c.height);
        EXPECT_FLOAT_EQ(camera->Aspect(), c.aspect) << c.width << " x " << c.height;
    }
    Screen::SetSize(540, 960);
}

}  // namespace
