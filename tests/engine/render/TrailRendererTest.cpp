/*
 * Checks how a trail collects the positions of a moving object and how it is drawn from them. The
 * fixture builds one object with a trail, Fly() moves it and steps the engine, and the tests then
 * read the kept positions or the line record of a frame. Positions pile up from step to step
 * within a test, so later expectations build on earlier moves. The last test reads pixels from a
 * saved picture instead of draw records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Frames are 1/60 s of game time. The camera draws 96 pixels a unit, the origin at (270, 480).
class Trails : public rendertest::HeadlessScene {
protected:
    Trails() {
        mover = GameObject::Create("Comet");
        trail = mover->AddComponent<TrailRenderer>();
        trail->width = 0.25f;  // 24 px at the head
        trail->color = {1, 0.5f, 0, 1};
        trail->minVertexDistance = 0.1f;
    }
    /// Moves the object by `step` before each of `frames` frames.
    void Fly(Vec2 step, int frames) {
        // The move comes before the step, so the first position kept is one step away from the
        // start, not the start itself.
        for (int i = 0; i < frames; ++i) {
            mover->transform().SetPosition(mover->transform().Position() + Vec3(step));
            engine.Step();
        }
    }
    // Takes a finished frame rather than drawing one, so a test can also look at
    // renderer.LastFrame() without starting another.
    const DrawRecord* LineOf(const DrawList& frame) const {
        for (const DrawRecord& r : frame.records)
            if (r.kind == DrawKind::Line) return &r;
        return nullptr;
    }

    GameObject* mover = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trails, KeepsThePositionsPassedForItsTimeNewestFirst) {
    // At 1/60 s a frame, the position of frame 5 is 0.05 s old after frame 8 and stays, while that
    // of frame 4 is 0.067 s old and goes.
    trail->time = 0.055f;  // a little over three frames
    Fly({0.5f, 0}, 8);
    EXPECT_EQ(trail->Positions(), (std::vector<Vec2>{{4, 0}, {3.5f, 0}, {3, 0}, {2.5f, 0}}))
        << "the positions of frames 5 to 8; older ones aged out";
    trail->time = 1;
    Fly({0.5f, 0}, 2);
    // The four positions left plus two new ones make six. Those already dropped do not come back.
    EXPECT_EQ(trail->Positions().size(), 6u) << "a longer time keeps what is passed from now on";
}

TEST_F(Trails, KeepsAPositionOnlyOnceTheObjectMovedItsMinimumDistance) {
    trail->time = 10;
    struct Case {
        const char* name;
        Vec2 step;
        int frames;
        size_t kept;
    };
    // The cases run on one trail and the counts add up. With steps of 0.04, two steps reach 0.08
    // and the third 0.12, past the minimum of 0.1, so nine frames add three positions to the
    // first.
    const Case cases[] = {
        {"the first frame keeps where it starts", {0, 0}, 1, 1},
        {"standing still keeps nothing more", {0, 0}, 5, 1},
        {"steps of 0.04 keep one position every third frame", {0, 0.04f}, 9, 4},
        {"steps longer than the distance keep one each frame", {0, 0.3f}, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fly(c.step, c.frames);
        EXPECT_EQ(trail->Positions().size(), c.kept);
    }
}

TEST_F(Trails, DrawsALineFromTheObjectToItsOldestPositionFadingAndThinningToTheTail) {
    trail->time = 10;
    Fly({0.5f, 0}, 3);  // kept (0.5, 0), (1, 0), (1.5, 0)
    mover->transform().SetPosition({1.55f, 0, 0});  // under the minimum distance: the head alone
    const DrawRecord* line = LineOf(Frame());
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->points.size(), 4u);
    const float xs[] = {418.8f, 414, 366, 318};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->points[i].x, xs[i], 1e-3) << i;
        EXPECT_NEAR(line->points[i].y, 480, 1e-3) << i;
    }
    // Along the drawn length of 100.8 px: 0, 4.8, 52.8 and 100.8.
    ASSERT_EQ(line->pointWidths.size(), 4u);
    ASSERT_EQ(line->pointColors.size(), 4u);
    // Width and alpha fall in a straight line with distance from the head: at 4.8 of 100.8 pixels,
    // 1 - 4.8 / 100.8 = 0.95238 remains, and 24 times that is 22.857.
    const float widths[] = {24, 22.857f, 11.429f, 0};
    const float alphas[] = {1, 0.95238f, 0.47619f, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->pointWidths[i], widths[i], 1e-3) << i;
        EXPECT_NEAR(line->pointColors[i].a, alphas[i], 1e-4) << i;
        EXPECT_FLOAT_EQ(line->pointColors[i].g, 0.5f) << "the line's colour tints the fade";
    }
}

TEST_F(Trails, StoppedItRunsOutBehindWhereItStoppedAndAClearForgetsAll) {
    trail->time = 0.1f;
    Fly({0.5f, 0}, 4);
    // The object moves on to 2.5 after this, but the line must still begin at 2, the last position
    // kept.
    trail->emitting = false;
    Fly({0.5f, 0}, 1);
    const DrawRecord* line = LineOf(Frame());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->points.front().x, 270 + 2 * 96, 1e-3) << "the head stays at the last kept position";
    Fly({0.5f, 0}, 6);
    EXPECT_TRUE(trail->Positions().empty()) << "every position aged out";
    EXPECT_EQ(LineOf(Frame()), nullptr);

    trail->emitting = true;
    Fly({0.5f, 0}, 3);
    ASSERT_EQ(trail->Positions().size(), 3u);
    trail->Clear();
    EXPECT_TRUE(trail->Positions().empty());
    // Renders without an engine step, so the trail has no chance to keep a new position before the
    // check.
    renderer.Render();
    EXPECT_EQ(LineOf(renderer.LastFrame()), nullptr) << "cleared: nothing left to draw";
    mover->transform().SetPosition({-3, 0, 0});
    engine.Step();
    EXPECT_EQ(trail->Positions(), (std::vector<Vec2>{{-3, 0}})) << "it starts afresh, with no streak from before";
}

class TrailShot : public Trails {
protected:
    rendertest::SpriteFolder folder;
};

TEST_F(TrailShot, TheCanvasDrawsItOpaqueAtTheHeadAndGoneAtTheTail) {
    trail->time = 10;
    trail->width = 0.5f;  // 48 px at the head
    trail->color = {1, 0, 0, 1};
    mover->transform().SetPosition({-2, 0, 0});
    Fly({1, 0}, 4);  // from (-1, 0) to (2, 0): pixels 174 to 462, the head at 462
    Frame();
    const auto path = folder.Root() / "trail.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path).Ok());
    rendertest::Pixels p(path);
    ASSERT_TRUE(p.Loaded());
    // The line runs 288 pixels from 462 back to 174. About 0.98 of the red remains at 455, half at
    // 318 and 0.02 at 180.
    const SDL_Color head = p.At(455, 480), middle = p.At(318, 480), tail = p.At(180, 480);
    EXPECT_GT(head.r, 230) << "near the head the red is nearly whole";
    EXPECT_LT(head.b, 30);
    EXPECT_GT(middle.r, 60);
    EXPECT_LT(middle.r, 200) << "half way it is half faded";
    EXPECT_LT(tail.r, 40) << "at the tail the background shows";
    // The width at 455 is about 46.8 pixels, so it reaches 23 to either side of the middle. At 180
    // it is down to about one pixel.
    EXPECT_GT(p.At(455, 500).r, 230) << "20 px off the middle is inside the head's width";
    EXPECT_EQ(p.At(180, 500), (SDL_Color{0, 0, 255, 255})) << "but outside the thinned tail";
}

}  // namespace
