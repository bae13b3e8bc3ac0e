// The kept raster of a frame's leading records: which records a frame shares with the ones
// before (StillPrefix), and that a canvas showing the kept raster paints exactly the pixels of
// drawing every record.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ImageSprites.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/StillPrefix.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

constexpr int kWidth = 120, kHeight = 200;

engine::DrawRecord SpriteAt(const std::string& key, float x, float y, float size) {
    engine::DrawRecord r;
    r.kind = engine::DrawKind::Sprite;
    r.sprite = key;
    r.rect = {x, y, size, size};
    return r;
}

/// A frame of `still` sprites in a grid (the board) and one that moves to `moving`.
engine::DrawList Board(int still, float moving) {
    // A board has still + 2 records: the clear at index 0, the cells from index 1 and the moving
    // ball last. Board(40, x) therefore has 42, of which 41 stay when the ball moves.
    engine::DrawList frame{kWidth, kHeight, {}};
    engine::DrawRecord& clear = frame.records.emplace_back();
    // Set before the next push_back, which may move the records and leave this reference dangling.
    clear.color = {0.1f, 0.2f, 0.3f, 1};
    // Six cells to a row. Cells are 23 wide but 19.5 apart, so neighbours overlap and their
    // drawing order shows in the pixels.
    for (int i = 0; i < still; ++i) frame.records.push_back(SpriteAt("Kept/cell", float(i % 6) * 19.5f, float(i / 6) * 21.3f, 23));
    frame.records.push_back(SpriteAt("Kept/ball", moving, moving * 1.5f, 31));
    return frame;
}

TEST(StillPrefixTest, KeepsTheLeadingRecordsOnceTheyRepeatAndShowsThemWhileTheyStay) {
    engine::StillPrefix still;
    using Plan = engine::StillPrefix::Plan;
    using Pair = std::pair<size_t, size_t>;  // reuse, keep
    // Each call depends on the frames given before it, so the checks below form one sequence and
    // cannot be reordered. `reuse` counts the leading records shown from the kept raster; `keep`
    // counts those to draw and keep as a new one.
    auto next = [&](const engine::DrawList& frame) {
        const Plan plan = still.Next(frame);
        return std::pair{plan.reuse, plan.keep};
    };
    EXPECT_EQ(next(Board(40, 0)), Pair(0, 0)) << "a first frame has nothing to repeat";
    EXPECT_EQ(next(Board(40, 5)), Pair(0, 41)) << "the clear and the 40 cells repeat";
    EXPECT_EQ(next(Board(40, 9)), Pair(41, 0));
    EXPECT_EQ(next(Board(40, 9)), Pair(41, 0)) << "a kept raster is not made again for one more record";
    EXPECT_EQ(next(Board(60, 9)), Pair(41, 0)) << "the kept records still lead the frame";
    // Records 0 to 60 match the frame before and the ball does not, so 61 can be kept against the
    // 41 held so far. One more record was not worth a new raster; 20 more are.
    EXPECT_EQ(next(Board(60, 3)), Pair(0, 61)) << "20 more repeat: kept anew";

    engine::DrawList changed = Board(60, 3);
    changed.records[3].rect.x += 1;  // an early record moves: the kept raster no longer holds
    // The frame now shares just records 0 to 2 with the one before, too few to start a new raster.
    EXPECT_EQ(next(changed), Pair(0, 0));
    EXPECT_EQ(next(changed), Pair(0, 62)) << "the whole frame repeats";

    engine::DrawList other = changed;
    other.width += 1;  // another screen size: nothing kept holds
    EXPECT_EQ(next(other), Pair(0, 0));
}

TEST(StillPrefixTest, FewLeadingRecordsAndRunTimeImagesAreNeverKept) {
    engine::StillPrefix still;
    // Eleven leading records of 42 repeat: too few to be worth a copy of the screen.
    engine::DrawList few = Board(40, 0);
    // Records 11 to 41 get a new y here and another one in the second frame, so the shared run
    // ends exactly after record 10.
    for (size_t i = 11; i < few.records.size(); ++i) few.records[i].rect.y = float(i);
    engine::DrawList few2 = few;
    for (size_t i = 11; i < few2.records.size(); ++i) few2.records[i].rect.y += 0.5f;
    still.Next(few);
    EXPECT_EQ(still.Next(few2).keep, 0u);

    // A run-time image can change its pixels under the same key: nothing from it on is kept.
    engine::DrawList images = Board(40, 0);
    // The two frames given to Next are identical, yet the run stops before index 30, so records 0
    // to 29 are kept.
    images.records[30].sprite = std::string(engine::ImageSprites::kCollection) + "/portrait";
    engine::StillPrefix again;
    again.Next(images);
    EXPECT_EQ(again.Next(images).keep, 30u);
    engine::DrawList masked = Board(40, 0);
    // A mask's texture is checked like the sprite's own: this record draws an ordinary cell, but
    // its mask is a run-time image, so the run stops at 20.
    masked.records[20].mask = engine::DrawMask{std::string(engine::ImageSprites::kCollection) + "/mask", {0, 0}, 1};
    engine::StillPrefix third;
    third.Next(masked);
    EXPECT_EQ(third.Next(masked).keep, 20u);
}

// Records are told apart by their hash, so a field missing from it would let a kept raster go on
// showing old pixels. Each row changes one thing on a fresh copy of the base record; a new field
// that affects drawing needs a row here too.
TEST(StillPrefixTest, EveryFieldOfARecordTellsItApart) {
    const engine::DrawRecord base = SpriteAt("Kept/cell", 1, 2, 3);
    std::vector<std::pair<const char*, void (*)(engine::DrawRecord&)>> changes = {
        {"kind", [](engine::DrawRecord& r) { r.kind = engine::DrawKind::Placeholder; }},
        {"colour", [](engine::DrawRecord& r) { r.color.a = 0.5f; }},
        {"clip", [](engine::DrawRecord& r) { r.clip = engine::Rect{0, 0, 4, 4}; }},
        {"sprite", [](engine::DrawRecord& r) { r.sprite = "Kept/ball"; }},
        {"rotation", [](engine::DrawRecord& r) { r.rotation = 90; }},
        {"flip", [](engine::DrawRecord& r) { r.flipY = true; }},
        {"additive", [](engine::DrawRecord& r) { r.additive = true; }},
        {"text", [](engine::DrawRecord& r) { r.text = "7"; }},
        {"line", [](engine::DrawRecord& r) { r.lines.push_back({"7", {1, 1}}); }},
        {"points", [](engine::DrawRecord& r) { r.points.push_back({1, 1}); }},
        {"mask", [](engine::DrawRecord& r) { r.mask = engine::DrawMask{"Kept/cell", {0, 0}, 2}; }},
        {"added colour", [](engine::DrawRecord& r) { r.addColor = {0.2f, 0, 0, 0}; }},
        {"vertices", [](engine::DrawRecord& r) { r.vertices.push_back({{1, 1}, {1, 1, 1, 1}, {0, 0}}); }},
        {"bit frame", [](engine::DrawRecord& r) { r.bitFrame = engine::DrawBitFrame{1, 3}; }},
    };
    const uint64_t hash = engine::StillPrefix::Hash(base);
    // A second record built from the same values has its own string storage, so the hash has to
    // come from contents and not from addresses.
    EXPECT_EQ(engine::StillPrefix::Hash(SpriteAt("Kept/cell", 1, 2, 3)), hash) << "the same record, the same hash";
    for (const auto& [field, change] : changes) {
        engine::DrawRecord changed = base;
        change(changed);
        EXPECT_NE(engine::StillPrefix::Hash(changed), hash) << field;
    }
}

class KeptRasterTest : public testing::Test {
protected:
    void SetUp() override {
        folder_.Add("Kept", "cell", 16, {40, 160, 90, 140}, 3, {250, 250, 250, 255});  // translucent, scaled up
        folder_.Add("Kept", "ball", 8, {230, 60, 20, 255});                            // opaque
    }
    rendertest::SpriteFolder folder_;
};

// The sizes are compared first, which keeps the row reads inside both surfaces. Each pixel is
// taken as 4 bytes, and padding at the end of a row is left out.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    return true;
}

TEST_F(KeptRasterTest, ShowingTheKeptRasterPaintsWhatDrawingEveryRecordPaints) {
    engine::OffscreenCanvas keeping(kWidth, kHeight);
    ASSERT_TRUE(keeping.Ready()) << keeping.Error();
    // One frame turns the last record and the other tints an early one, so the first leaves the
    // leading records as they were and the second breaks them at index 7.
    engine::DrawList turned = Board(50, 12);
    turned.records.back().rotation = 30;
    engine::DrawList tinted = Board(50, 40);
    tinted.records[7].color = {1, 0.5f, 0.5f, 0.6f};
    // The order matters, since one canvas paints them in turn. The ball moves over a steady board,
    // the board grows from 40 to 50 cells, the tinted frame breaks the run and then repeats, and
    // Board(10, 2) ends with 12 records, fewer than the runs that repeated before it.
    const std::vector<engine::DrawList> frames = {Board(40, 0),  Board(40, 10), Board(40, 20), Board(50, 30),
                                                  Board(50, 35), turned,        tinted,        tinted,
                                                  tinted,        Board(50, 2),  Board(50, 2),  Board(10, 2)};
    for (size_t i = 0; i < frames.size(); ++i) {
        keeping.Paint(frames[i]);
        engine::OffscreenCanvas fresh(kWidth, kHeight);  // draws every record: it has kept nothing
        ASSERT_TRUE(fresh.Ready()) << fresh.Error();
        fresh.Paint(frames[i]);
        EXPECT_TRUE(SamePixels(keeping.Surface(), fresh.Surface())) << "frame " << i;
    }
}

}  // namespace
