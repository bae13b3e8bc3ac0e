// The offscreen canvas that screenshots and the render benchmark draw into: it draws the
// frame it is given over the whole target, so a frame never shows through the next.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/SdlCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

/// The ARGB pixel at (x, y) counted from the top-left corner, as the surface stores it.
Uint32 PixelAt(SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
}

class OffscreenCanvasTest : public rendertest::HeadlessScene {};

TEST_F(OffscreenCanvasTest, DrawsTheFrameOverTheWholeTarget) {
    const engine::DrawList& frame = Frame();  // the camera's blue background over the screen
    engine::OffscreenCanvas target(frame.width, frame.height);
    ASSERT_TRUE(target.Ready()) << target.Error();
    SDL_Surface* pixels = target.Surface();
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(pixels->w, frame.width);
    ASSERT_EQ(pixels->h, frame.height);

    target.Paint(frame);
    EXPECT_EQ(PixelAt(pixels, 10, 10), 0xFF0000FFu) << "opaque blue";
    EXPECT_EQ(PixelAt(pixels, frame.width - 1, frame.height - 1), 0xFF0000FFu);

    target.Paint(engine::DrawList{frame.width, frame.height, {}});
    EXPECT_EQ(PixelAt(pixels, 10, 10), 0xFF000000u) << "an empty frame paints the target black";
}

// A line is recorded from two points on; a record of fewer, made by hand, must draw nothing
// rather than size its vertices from a count below zero.
TEST_F(OffscreenCanvasTest, ALineRecordOfFewerThanTwoPointsDrawsNothing) {
    const engine::DrawList& frame = Frame();
    engine::OffscreenCanvas target(frame.width, frame.height);
    ASSERT_TRUE(target.Ready()) << target.Error();
    for (std::vector<engine::Vec2> points : {std::vector<engine::Vec2>{}, std::vector<engine::Vec2>{{10, 10}}}) {
        engine::DrawList lines = frame;
        engine::DrawRecord line;
        line.kind = engine::DrawKind::Line;
        line.color = engine::Color::White();
        line.width = 8;
        line.points = points;
        lines.records.push_back(line);
        ASSERT_NO_THROW(target.Paint(lines)) << points.size() << " points";
        EXPECT_EQ(PixelAt(target.Surface(), 10, frame.height - 10), 0xFF0000FFu) << "the background alone";
    }
}

}  // namespace
