// The layer a window keeps of the records that stay from frame to frame: which records it
// keeps, and that a canvas drawing through it shows the very pixels of one drawing every record.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/render/SdlCanvas.h"
#include "engine/render/StillLayer.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::DrawKind;
using engine::DrawList;
using engine::DrawRecord;
using engine::PixelBox;
using engine::StillLayer;
using Use = StillLayer::Use;

constexpr int kSide = 256;

/// A sprite record named `name` whose pixels are `box` (y down), as the canvas would bound it.
struct Item {
    std::string name;
    PixelBox box;
};

// Pixel boxes count y downwards and record rects count it upwards, so the box's lower edge y1
// becomes the rect's y: the box {0, 0, 64, 64} gives the rect {0, 192, 64, 64} in a frame 256
// high. The rect also makes two records of the same sprite differ when they stand in different
// places.
DrawRecord RecordOf(const Item& item) {
    DrawRecord r;
    r.kind = DrawKind::Sprite;
    r.sprite = "Test/" + item.name;
    r.rect = {float(item.box.x0), float(kSide - item.box.y1), float(item.box.x1 - item.box.x0),
              float(item.box.y1 - item.box.y0)};
    return r;
}

// The two lists run in parallel: bounds[i] is the pixel box of list.records[i], and Plan is given
// both.
struct Frame {
    DrawList list;
    std::vector<PixelBox> bounds;
};

Frame FrameOf(const std::vector<Item>& items) {
    Frame f;
    f.list.width = f.list.height = kSide;
    for (const Item& item : items) {
        f.list.records.push_back(RecordOf(item));
        f.bounds.push_back(item.box);
    }
    return f;
}

// The indices are those of the frame planned last, so `records` has to be that frame's count.
std::vector<bool> KeptOf(const StillLayer& layer, size_t records) {
    std::vector<bool> kept;
    for (size_t i = 0; i < records; ++i) kept.push_back(layer.Kept(i));
    return kept;
}

const PixelBox kWhole{0, 0, kSide, kSide};

TEST(StillLayer, TakesTheRecordsThatStayedAndHoldsWhileTheyStay) {
    const Frame a = FrameOf({{"Back", kWhole}, {"Cell", {0, 0, 64, 64}}, {"Cell", {128, 128, 192, 192}}});
    StillLayer layer;
    EXPECT_EQ(layer.Plan(a.list, a.bounds, nullptr), Use::None) << "nothing to compare the first frame with";
    EXPECT_EQ(layer.KeptCount(), 0u);
    // A layer needs a frame to compare with: the first time the records repeat it is built, and
    // the next time it is used as it is.
    EXPECT_EQ(layer.Plan(a.list, a.bounds, &a.list), Use::Rebuilt);
    EXPECT_EQ(KeptOf(layer, 3), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(layer.Plan(a.list, a.bounds, &a.list), Use::Kept);
    EXPECT_EQ(layer.KeptCount(), 3u);
}

struct Change {
    const char* what;
    std::vector<Item> before, after;
    Use use;                  // of the frame after, the layer built from the frame before
    std::vector<bool> kept;   // per record of the frame after
};

class StillLayerChanges : public testing::TestWithParam<Change> {};

// The first two plans bring the layer to a known state, built from the frame before with its
// records repeated. They are asserted because the third plan, the one under test, means nothing
// without that state.
TEST_P(StillLayerChanges, KeepOnlyWhatNothingChangedIsDrawnUnder) {
    const Change& change = GetParam();
    const Frame before = FrameOf(change.before), after = FrameOf(change.after);
    StillLayer layer;
    ASSERT_EQ(layer.Plan(before.list, before.bounds, nullptr), Use::None);
    ASSERT_EQ(layer.Plan(before.list, before.bounds, &before.list), Use::Rebuilt);
    EXPECT_EQ(layer.Plan(after.list, after.bounds, &before.list), change.use) << change.what;
    EXPECT_EQ(KeptOf(layer, after.list.records.size()), change.kept) << change.what;
}

// The overlaps drive the cases below: kOver (20..60) crosses both kFigure (10..40) and kMoved
// (14..44), while kApart (100..140) touches none of them.
const PixelBox kFigure{10, 10, 40, 40}, kMoved{14, 10, 44, 40};
const PixelBox kOver{20, 20, 60, 60}, kApart{100, 100, 140, 140};

// Two rules decide the rows. A record can stay in the layer if it is unchanged and no changed or
// new record before it crosses its box, since it would then have to be drawn over that one. The
// layer is built again when something in it has to leave; a newcomer that crosses no kept record
// leaves it as it is. In the Spark row, Cell moves from index 1 to index 2 and still counts as the
// same record. When the backdrop changes, it lies under everything, so nothing is left to keep.
INSTANTIATE_TEST_SUITE_P(
    Frames, StillLayerChanges,
    testing::Values(
        Change{"a record on top moves: the layer keeps the rest",
               {{"Back", kWhole}, {"Cell", kApart}, {"Ball", kFigure}},
               {{"Back", kWhole}, {"Cell", kApart}, {"Ball", kMoved}},
               Use::Rebuilt,
               {true, true, false}},
        Change{"a record under another moves: the one over it is drawn again",
               {{"Back", kWhole}, {"Figure", kFigure}, {"Cell", kOver}},
               {{"Back", kWhole}, {"Figure", kMoved}, {"Cell", kOver}},
               Use::Rebuilt,
               {true, false, false}},
        Change{"a record moves apart from a later one: the later one stays kept",
               {{"Back", kWhole}, {"Figure", kFigure}, {"Cell", kApart}},
               {{"Back", kWhole}, {"Figure", kMoved}, {"Cell", kApart}},
               Use::Rebuilt,
               {true, false, true}},
        Change{"a record appears apart from the rest: the layer holds",
               {{"Back", kWhole}, {"Cell", kApart}},
               {{"Back", kWhole}, {"Spark", kFigure}, {"Cell", kApart}},
               Use::Kept,
               {true, false, true}},
        Change{"a record appears under a kept one: that one is drawn over it",
               {{"Back", kWhole}, {"Cell", kOver}},
               {{"Back", kWhole}, {"Spark", kFigure}, {"Cell", kOver}},
               Use::Rebuilt,
               {true, false, false}},
        Change{"a record goes: the layer is built again without it",
               {{"Back", kWhole}, {"Spark", kFigure}, {"Cell", kApart}},
               {{"Back", kWhole}, {"Cell", kApart}},
               Use::Rebuilt,
               {true, true}},
        Change{"the backdrop changes: everything over it is drawn",
               {{"Back", kWhole}, {"Cell", kApart}},
               {{"Night", kWhole}, {"Cell", kApart}},
               Use::None,
               {false, false}},
        Change{"a record that draws nothing changes: the layer holds",
               {{"Back", kWhole}, {"Hidden", {}}, {"Cell", kApart}},
               {{"Back", kWhole}, {"Shown", {}}, {"Cell", kApart}},
               Use::Kept,
               {true, false, true}}));

// A record that kept changing is not taken back at its first repeat, because taking it in means
// drawing the layer again. It has to stand still for a while first, and this test puts a bound on
// that wait.
TEST(StillLayer, ARecordThatStopsChangingJoinsTheLayerWithinASecond) {
    StillLayer layer;
    Frame previous = FrameOf({{"Back", kWhole}, {"Figure", kFigure}, {"Cell", kApart}});
    ASSERT_EQ(layer.Plan(previous.list, previous.bounds, nullptr), Use::None);
    // The figure moves for a while, then stands.
    for (int x = 0; x < 5; ++x) {
        // The box is 30 pixels wide and starts at x 0 to 4, so it never reaches Cell at 100 and
        // the figure is the one record in motion.
        const Frame moved = FrameOf({{"Back", kWhole}, {"Figure", {x, 10, x + 30, 40}}, {"Cell", kApart}});
        layer.Plan(moved.list, moved.bounds, &previous.list);
        // Replaced after the plan, which still needs the older frame to compare with.
        previous = moved;
    }
    ASSERT_FALSE(layer.Kept(1));
    int frames = 0;
    // The count includes the plan that takes the figure in. The limit of 60 ends the loop if that
    // never happens, and the check after it then reports the failure.
    for (; frames < 60 && !layer.Kept(1); ++frames) {
        const Use use = layer.Plan(previous.list, previous.bounds, &previous.list);
        if (layer.Kept(1)) EXPECT_EQ(use, Use::Rebuilt) << "taking a record in draws the layer again";
        else EXPECT_EQ(use, Use::Kept);
    }
    EXPECT_TRUE(layer.Kept(1)) << "the standing figure never joined the layer";
    EXPECT_LE(frames, 31);
    EXPECT_EQ(layer.KeptCount(), 3u);
}

// The records are the same in both frames, so the size alone has to throw the old layer away. Cell
// has an empty box in the small frame, because 100..140 reaches past what the test treats as
// visible there.
TEST(StillLayer, AFrameOfAnotherSizeBuildsTheLayerAgain) {
    const Frame a = FrameOf({{"Back", kWhole}, {"Cell", kApart}});
    Frame small = a;
    small.list.width = small.list.height = kSide / 2;
    small.bounds = {{0, 0, kSide / 2, kSide / 2}, {}};
    StillLayer layer;
    layer.Plan(a.list, a.bounds, nullptr);
    ASSERT_EQ(layer.Plan(a.list, a.bounds, &a.list), Use::Rebuilt);
    EXPECT_EQ(layer.Plan(small.list, small.bounds, &a.list), Use::Rebuilt) << "the old layer is of the old size";
}

// The canvas: through the layer, every frame comes out as a canvas drawing it whole draws it.
class StillLayerCanvas : public testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 200;

    StillLayerCanvas() {
        // The backdrop is opaque, but Cell and Ball have alpha below 255. A record drawn twice,
        // left out or blended in the wrong order therefore changes the pixels and cannot hide
        // under another.
        folder.Add("Test", "Back", 16, {40, 90, 40, 255}, 3, {20, 60, 20, 255});
        folder.Add("Test", "Cell", 16, {200, 200, 220, 120}, 2, {90, 90, 120, 200});
        folder.Add("Test", "Ball", 8, {250, 120, 30, 200});
    }

    static DrawRecord Sprite(const char* name, engine::Rect rect) {
        DrawRecord r;
        r.kind = DrawKind::Sprite;
        r.sprite = std::string("Test/") + name;
        r.rect = rect;
        return r;
    }

    /// Frame `n` of a small battle: the backdrop and the cells stay, a figure walks to the
    /// right and stops, a ball flies and turns over everything, a spark comes and goes.
    static DrawList FrameAt(int n) {
        DrawList frame{kWidth, kHeight, {}};
        DrawRecord clear;
        clear.color = {0.1f, 0.1f, 0.2f, 1};
        frame.records.push_back(clear);
        frame.records.push_back(Sprite("Back", {0, 0, float(kWidth), float(kHeight)}));
        // The figure advances 3.5 a frame and stops at 6 * 3.5 = 21, so from frame 6 on its record
        // repeats and can join the layer.
        const float walked = float(std::min(n, 6)) * 3.5f;
        DrawRecord figure;
        figure.kind = DrawKind::Mesh;
        figure.sprite = "Test/Ball";
        figure.vertices = {{{20 + walked, 30}, {1, 1, 1, 0.8f}, {0, 0}},
                           {{60 + walked, 30}, {1, 0.5f, 0.5f, 0.8f}, {1, 0}},
                           {{40 + walked, 80}, {0.5f, 1, 0.5f, 0.8f}, {0.5f, 1}}};
        figure.indices = {0, 1, 2};
        frame.records.push_back(figure);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                // The fractional steps put cells between whole pixels, at x 8, 45.5, 83 and 120.5,
                // so the comparison also covers edges that need rounding or blending.
                DrawRecord cell = Sprite("Cell", {8 + float(column) * 37.5f, 20 + float(row) * 41.25f, 36.5f, 40});
                if ((row + column) % 3 == 0) cell.color = {1, 1, 1, 0.6f};
                frame.records.push_back(cell);
            }
        // Present in frames 1, 5, 9 and so on. It stands before the ball in the list, so the later
        // records shift by one index when it comes and goes, and they have to be matched by more
        // than their position.
        if (n % 4 == 1) {
            DrawRecord spark = Sprite("Ball", {100, 150, 12, 12});
            spark.additive = true;
            frame.records.push_back(spark);
        }
        // The ball moves and turns in each frame, so its record never repeats. The trail below
        // starts at the same point and changes with it.
        DrawRecord ball = Sprite("Ball", {30 + float(n) * 7.25f, 120 - float(n) * 3.5f, 18, 18});
        ball.rotation = float(n) * 17;
        frame.records.push_back(ball);
        DrawRecord trail;
        trail.kind = DrawKind::Line;
        trail.color = {1, 1, 0.5f, 0.7f};
        trail.width = 3;
        trail.points = {{30 + float(n) * 7.25f, 120 - float(n) * 3.5f}, {10, 190}};
        frame.records.push_back(trail);
        DrawRecord framed = Sprite("Cell", {120, 170, 40, 40});
        // The clip is smaller than the sprite, 30 x 25 against 40 x 40, so the clip has to be
        // honoured whether or not the record goes through the layer.
        framed.clip = engine::Rect{120, 170, 30, 25};
        frame.records.push_back(framed);
        return frame;
    }

    rendertest::SpriteFolder folder;
};

TEST_F(StillLayerCanvas, ShowsTheSamePixelsAsDrawingEveryRecord) {
    // The third argument lets the first canvas keep a layer; the second draws each frame whole and
    // serves as the reference.
    engine::OffscreenCanvas layered(kWidth, kHeight, true), whole(kWidth, kHeight);
    ASSERT_TRUE(layered.Ready()) << layered.Error();
    ASSERT_TRUE(whole.Ready()) << whole.Error();
    DrawList previous;
    // Counted because equal pixels prove little on their own: a canvas that never used its layer
    // would match as well.
    size_t keptFrames = 0;
    for (int n = 0; n < 48; ++n) {
        const DrawList frame = FrameAt(n);
        layered.Paint(frame, previous);
        whole.Paint(frame);
        if (layered.KeptRecords() > 0) ++keptFrames;
        SDL_Surface* a = layered.Surface();
        SDL_Surface* b = whole.Surface();
        // Compared row by row over the 4 bytes of each visible pixel, since a surface's pitch may
        // be longer than its row and the padding holds no picture.
        for (int y = 0; y < kHeight; ++y)
            ASSERT_EQ(std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                  static_cast<const char*>(b->pixels) + y * b->pitch, size_t(kWidth) * 4),
                      0)
                << "frame " << n << ", row " << y;
        previous = frame;
    }
    EXPECT_GE(keptFrames, 40u) << "the layer was hardly used";
    // After the figure stopped, the layer keeps all but the ball, its trail and the framed cell
    // that the trail's bounds reach over (of 22 records; the ball has left the frame).
    EXPECT_EQ(layered.KeptRecords(), 19u);
}

TEST_F(StillLayerCanvas, WithoutALayerFormatEveryRecordIsDrawn) {
    engine::OffscreenCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.Ready()) << canvas.Error();
    const DrawList frame = FrameAt(7);
    // The same frame passed as its own predecessor is the best case for a layer, and it is painted
    // twice so that one could be built and then used. The count still stays 0.
    canvas.Paint(frame, frame);
    canvas.Paint(frame, frame);
    EXPECT_EQ(canvas.KeptRecords(), 0u);
}

}  // namespace
