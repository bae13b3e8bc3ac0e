/*
 * Checks the list of draw records that the renderer builds for a frame, without looking at a
 * single drawn pixel. A test makes objects, runs Frame() to step the engine and render, then reads
 * the records in draw order; record 0 is normally the camera's Clear, so the first renderer's
 * output sits at index 1. Expected numbers follow from the fixture camera: 96 px per unit with the
 * world origin at screen (270, 480), so world (x, y) lands at (270 + 96x, 480 + 96y). LineStyle is
 * apart from this and evaluates gradients and curves with no scene at all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Adds sprite building and record filtering to the headless scene. Sprites made here are drawn as
// placeholders unless the test first writes a PNG of the same name into the folder.
class RendererRecords : public rendertest::HeadlessScene {
protected:
    // Names the object and its sprite alike, so the record reads "Test/" plus the name. The size
    // stays at its default of one unit, which gives a 96 px square under the main camera.
    SpriteRenderer* AddSprite(const std::string& name, Vec3 position, int layer = 0, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* sprite = go->AddComponent<SpriteRenderer>("Test", name);
        sprite->sortingLayer = layer;
        sprite->sortingOrder = order;
        return sprite;
    }
    // The pointers aim into frame.records, so they hold only as long as that list is unchanged;
    // use them before running another Frame().
    static std::vector<const DrawRecord*> OfKind(const DrawList& frame, DrawKind kind) {
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : frame.records)
            if (r.kind == kind) out.push_back(&r);
        return out;
    }
    // Takes placeholders as well as real sprites, so a test of draw order needs no PNG files. The
    // names are copied and so outlast the frame.
    static std::vector<std::string> SpriteOrder(const DrawList& frame) {
        std::vector<std::string> names;
        for (const DrawRecord& r : frame.records)
            if (r.kind == DrawKind::Sprite || r.kind == DrawKind::Placeholder) names.push_back(r.sprite);
        return names;
    }

    // As a member of the derived class it is built after the engine and renderer and destroyed
    // before them, so the temporary root is in place for the whole test body.
    rendertest::SpriteFolder folder;
};

TEST_F(RendererRecords, SpritesLandAtTheirScreenRectsWithTintFlipAndRotation) {
    folder.Add("Test", "Box", 4, {255, 255, 255, 255});
    SpriteRenderer* box = AddSprite("Box", {1, 2, 0});
    box->size = {2, 1};
    box->color = {1, 0.5f, 0, 0.75f};
    GameObject* turned = GameObject::Create("Turned");
    turned->transform().SetPosition({-1, 0, 0});
    turned->transform().SetRotation(30);
    turned->transform().SetLocalScale({-2, 1, 1});  // mirrored and twice as wide
    turned->AddComponent<SpriteRenderer>("Test", "Box");

    const DrawList& frame = Frame();
    EXPECT_EQ(frame.width, 540);
    EXPECT_EQ(frame.height, 960);
    // One Clear and two sprites. The sprites share layer, order and z, so creation order puts the
    // box at 1 and the turned one at 2.
    ASSERT_EQ(frame.records.size(), 3u);
    EXPECT_EQ(frame.records[0].kind, DrawKind::Clear);
    EXPECT_EQ(frame.records[0].color, (Color{0, 0, 1, 1}));

    const DrawRecord& a = frame.records[1];
    EXPECT_EQ(a.kind, DrawKind::Sprite);
    EXPECT_EQ(a.sprite, "Test/Box");
    // Centre (1, 2) -> (366, 672); 2 x 1 units at 96 px per unit.
    EXPECT_EQ(a.rect, (Rect{270, 624, 192, 96}));
    EXPECT_EQ(a.color, (Color{1, 0.5f, 0, 0.75f}));
    EXPECT_FALSE(a.flipX);

    const DrawRecord& b = frame.records[2];
    // Centre (-1, 0) is screen (174, 480), and the width is 2 units or 192 px, so the left edge is
    // 174 - 96 = 78. The rect stays unrotated and its width positive; the turn and the mirroring
    // travel in their own fields.
    EXPECT_EQ(b.rect, (Rect{78, 432, 192, 96}));
    EXPECT_FLOAT_EQ(b.rotation, 30);
    EXPECT_TRUE(b.flipX) << "a negative scale mirrors";
    EXPECT_FALSE(b.flipY);
}

// Each sprite's z is chosen to contradict a stronger key. HighOrder is the farthest in layer 1 (z
// 9) yet comes last there, as order beats distance; LowLayer is the nearest and has order 7, yet
// its layer 0 goes before all of layer 1. Back precedes Front because the camera sits at z -10,
// which makes z 5 farther than z -1.
TEST_F(RendererRecords, OrderIsLayerThenOrderThenFartherFirstThenCreation) {
    testsupport::LogCapture quiet;  // these sprites are placeholders
    AddSprite("Front", {0, 0, -1}, 1, 0);
    AddSprite("Back", {0, 0, 5}, 1, 0);
    AddSprite("HighOrder", {0, 0, 9}, 1, 3);
    AddSprite("LowLayer", {0, 0, -9}, 0, 7);
    AddSprite("NegativeLayer", {0, 0, 0}, -2, 0);
    AddSprite("TieFirst", {0, 0, 0}, 2, 0);
    // Equal in layer, order and z to the sprite before it, so creation order is the one thing left
    // to decide. An unstable sort could swap the two.
    AddSprite("TieSecond", {0, 0, 0}, 2, 0);

    EXPECT_EQ(SpriteOrder(Frame()), (std::vector<std::string>{"Test/NegativeLayer", "Test/LowLayer", "Test/Back",
                                                              "Test/Front", "Test/HighOrder", "Test/TieFirst",
                                                              "Test/TieSecond"}));
}

TEST_F(RendererRecords, CamerasDrawByDepthAndOnlyTheLayersInTheirMask) {
    testsupport::LogCapture quiet;
    constexpr int kUiLayer = 5;
    // The HUD camera is made first, yet draws last: depth decides.
    GameObject* hudEye = GameObject::Create("HUD Camera");
    auto* hud = hudEye->AddComponent<Camera>();
    hud->depth = 1;
    hud->orthographicSize = 10;
    // Keeps the second camera from adding a Clear of its own, which would wipe the world already
    // drawn and make four records instead of three.
    hud->clearFlags = CameraClear::Nothing;
    hud->cullingMask = 1u << kUiLayer;
    // The two masks split the layers between the cameras. Without this line the main camera would
    // draw the button too, at its own scale.
    camera->cullingMask = Camera::kEverything & ~(1u << kUiLayer);

    AddSprite("World", {1, 0, 0});
    // This is the object's layer, which the culling masks test; it is separate from sortingLayer,
    // which only orders the drawing.
    AddSprite("Button", {1, 0, 0})->gameObject().SetLayer(kUiLayer);

    const DrawList& frame = Frame();
    ASSERT_EQ(frame.records.size(), 3u);
    EXPECT_EQ(frame.records[0].kind, DrawKind::Clear);
    EXPECT_EQ(frame.records[1].sprite, "Test/World");
    // 96 px per unit: the centre is 270 + 96 = 366, less half of 96 gives 318.
    EXPECT_EQ(frame.records[1].rect, (Rect{318, 432, 96, 96}));
    EXPECT_EQ(frame.records[2].sprite, "Test/Button");
    // Orthographic size 10 shows 20 units over 960 px, so 48 px per unit: the centre is 270 + 48 =
    // 318, less 24 gives 294, and 480 - 24 = 456.
    EXPECT_EQ(frame.records[2].rect, (Rect{294, 456, 48, 48})) << "at the HUD camera's scale";
}

TEST_F(RendererRecords, InactiveDisabledAndDestroyedRenderersAreNotDrawn) {
    testsupport::LogCapture quiet;
    AddSprite("Shown", {0, 0, 0});
    AddSprite("Inactive", {0, 0, 0})->gameObject().SetActive(false);
    AddSprite("Disabled", {0, 0, 0})->SetEnabled(false);
    SpriteRenderer* doomed = AddSprite("Doomed", {0, 0, 0});
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // The child is itself active; it is left out because its parent is not.
    AddSprite("Child", {0, 0, 0})->transform().SetParent(&parent->transform());
    AddSprite("Unnamed", {0, 0, 0})->SetSprite("Test", "");

    // Doomed must appear here first, so that its absence from the next frame is due to Destroy and
    // nothing else.
    EXPECT_EQ(SpriteOrder(Frame()), (std::vector<std::string>{"Test/Shown", "Test/Doomed"}));
    Destroy(&doomed->gameObject());
    EXPECT_EQ(SpriteOrder(Frame()), (std::vector<std::string>{"Test/Shown"}));
    camera->SetEnabled(false);
    // Even the Clear record is gone, since it too comes from a camera.
    EXPECT_TRUE(Frame().records.empty()) << "no camera, nothing drawn";
}

TEST_F(RendererRecords, AMissingSpriteIsALabelledPlaceholderWarnedOnceWhenDrawn) {
    testsupport::LogCapture capture;
    // The warning is once per process: a name no other test draws.
    SpriteRenderer* ghost = AddSprite("WarnedOnceGhost", {0, 0, 0});
    ghost->color = {1, 1, 1, 0.5f};
    AddSprite("WarnedOnceGhost", {1, 0, 0});  // a second user of the same name
    // This frame's list is dropped on purpose: drawing twice shows that the warning is not
    // repeated for each frame.
    Frame();
    const DrawList& frame = Frame();

    auto placeholders = OfKind(frame, DrawKind::Placeholder);
    ASSERT_EQ(placeholders.size(), 2u);
    EXPECT_EQ(placeholders[0]->sprite, "Test/WarnedOnceGhost");
    EXPECT_EQ(placeholders[0]->rect, (Rect{222, 432, 96, 96}));
    Color fill = SpriteLibrary::PlaceholderColor("Test/WarnedOnceGhost");
    // The placeholder colour is multiplied by the sprite's colour. White at alpha 0.5 leaves the
    // red, green and blue alone and changes the alpha; the second sprite has the default colour
    // and keeps the fill as it is.
    EXPECT_EQ(placeholders[0]->color, fill.WithAlpha(0.5f)) << "tinted like the sprite would be";
    EXPECT_EQ(placeholders[1]->color, fill);
    EXPECT_NE(SpriteLibrary::PlaceholderColor("Test/Other"), fill) << "names are told apart by colour";

    auto warnings = capture.OfLevel(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "two renderers, two frames, one warning";
    EXPECT_NE(warnings[0].text.find("Test/WarnedOnceGhost"), std::string::npos);

    // Asking whether a sprite exists draws nothing: a caller with a fallback logs no placeholder.
    EXPECT_FALSE(SpriteLibrary::Exists("Test/AskedOnlyGhost", "a probe"));
    EXPECT_FALSE(capture.Contains("AskedOnlyGhost"));

    // A name that would leave the sprite folder is never looked up on disk.
    AddSprite("../../etc/passwd", {0, 0, 0});
    Frame();
    // The refused name still gets its box, so the count goes from 2 to 3.
    EXPECT_EQ(OfKind(renderer.LastFrame(), DrawKind::Placeholder).size(), 3u);
    EXPECT_TRUE(capture.Contains("Refused sprite"));
}

// A failed lookup must not be remembered past a change of root, or the second frame would still
// show the placeholder.
TEST_F(RendererRecords, ASpriteIsLookedUpAgainUnderANewResourceRoot) {
    testsupport::LogCapture quiet;
    AddSprite("Later", {0, 0, 0});
    EXPECT_EQ(Frame().records.at(1).kind, DrawKind::Placeholder);
    // It saved the fixture folder's root when built. Being local to the test, it is destroyed
    // first and puts that root back before the fixture folder restores the one before it.
    rendertest::SpriteFolder other;  // becomes the root while it lives
    other.Add("Test", "Later", 4, {255, 255, 255, 255});
    EXPECT_EQ(Frame().records.at(1).kind, DrawKind::Sprite);
}

TEST_F(RendererRecords, SlicedBordersAndClipRectsAreInScreenPixels) {
    folder.Add("Test", "Panel", 30, {255, 255, 255, 255}, 10);
    SpriteRenderer* panel = AddSprite("Panel", {0, 0, 0});
    panel->drawMode = SpriteDrawMode::Sliced;
    // The order is left, bottom, right, top, in texture pixels, as the checks below show.
    panel->border = {10, 20, 10, 5};
    panel->size = {3, 2};
    panel->clipRect = Rect{-1, -1, 2, 1};
    panel->additive = true;
    // Stretches x alone, so the horizontal borders double while the vertical ones do not: left 10
    // / 100 * 96 * 2 = 19.2, bottom 20 / 100 * 96 = 19.2.
    panel->gameObject().transform().SetLocalScale({2, 1, 1});

    const DrawRecord& r = Frame().records.at(1);
    EXPECT_TRUE(r.sliced);
    EXPECT_EQ(r.sliceSource, (SpriteBorder{10, 20, 10, 5}));
    // 100 texture pixels per unit, 96 screen pixels per unit, scale 2 across.
    EXPECT_NEAR(r.sliceScreen.left, 19.2f, 1e-4);
    EXPECT_NEAR(r.sliceScreen.bottom, 19.2f, 1e-4);
    EXPECT_NEAR(r.sliceScreen.right, 19.2f, 1e-4);
    EXPECT_NEAR(r.sliceScreen.top, 4.8f, 1e-4);
    // The clip rect is in world units and ignores the object's scale: x 270 - 96 = 174, y 480 - 96
    // = 384, and 2 x 1 units give 192 x 96. Scaled by 2 it would be 384 wide.
    EXPECT_EQ(r.clip, (Rect{174, 384, 192, 96}));
    EXPECT_TRUE(r.additive);
}

TEST_F(RendererRecords, TextAndLinesAreRecordedAtTheCameraScale) {
    GameObject* label = GameObject::Create("Label");
    label->transform().SetPosition({-1, 1, 0});
    auto* text = label->AddComponent<TextRenderer>("Hello 世界");
    text->fontSize = 0.25f;
    text->maxWidth = 2;
    text->alignment = TextAlign::Right;
    text->font = FontFamily::NotoSansCJK;
    text->color = {0, 1, 0, 1};
    // Moves the text behind the line in the list although it was created first, which is why the
    // line is record 1 and the text record 2.
    text->sortingOrder = 1;
    GameObject::Create("Empty")->AddComponent<TextRenderer>();  // empty text draws nothing

    auto* line = GameObject::Create("Trail")->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {1, 0}, {1, -1}};
    line->width = 0.25f;
    line->color = {1, 0, 0, 1};
    GameObject::Create("Dot")->AddComponent<LineRenderer>()->points = {{0, 0}};  // too short

    const DrawList& frame = Frame();
    ASSERT_EQ(frame.records.size(), 3u);
    const DrawRecord& l = frame.records[1];
    EXPECT_EQ(l.kind, DrawKind::Line);
    EXPECT_EQ(l.points, (std::vector<Vec2>{{270, 480}, {366, 480}, {366, 384}}));
    EXPECT_FLOAT_EQ(l.width, 24);
    const DrawRecord& t = frame.records[2];
    EXPECT_EQ(t.kind, DrawKind::Text);
    EXPECT_EQ(t.text, "Hello 世界");
    // World (-1, 1) is (270 - 96, 480 + 96). The font size of 0.25 units and the wrap width of 2
    // units scale the same way, to 24 and 192 px.
    EXPECT_EQ(t.position, (Vec2{174, 576}));
    EXPECT_FLOAT_EQ(t.fontPixels, 24);
    EXPECT_FLOAT_EQ(t.wrapPixels, 192);
    EXPECT_EQ(t.align, TextAlign::Right);
    EXPECT_EQ(t.font, FontFamily::NotoSansCJK);
    EXPECT_EQ(t.color, (Color{0, 1, 0, 1}));
}

TEST_F(RendererRecords, ALocalLineMovesTurnsAndScalesWithItsObjectButKeepsItsWidth) {
    GameObject* bolt = GameObject::Create("Bolt");
    bolt->transform().SetPosition({1, 1, 0});
    bolt->transform().SetRotation(90);
    bolt->transform().SetLocalScale({1, 2, 1});
    auto* line = bolt->AddComponent<LineRenderer>();
    // Makes the points local to the object, so they pass through its scale, then its rotation,
    // then its position.
    line->useWorldSpace = false;
    line->points = {{0, 0}, {0, 1}};
    line->width = 0.25f;
    line->color = {1, 0, 0, 1};
    line->endColor = Color{0, 0, 1, 0};

    const DrawRecord& l = Frame().records.at(1);
    // (0, 1) scaled to (0, 2), turned a quarter to (-2, 0), moved by (1, 1): world (-1, 1).
    ASSERT_EQ(l.points.size(), 2u);
    // Compared with a tolerance because the quarter turn goes through floating-point trigonometry.
    EXPECT_NEAR(l.points[0].x, 366, 1e-3);
    EXPECT_NEAR(l.points[0].y, 576, 1e-3);
    EXPECT_NEAR(l.points[1].x, 174, 1e-3);
    EXPECT_NEAR(l.points[1].y, 576, 1e-3);
    // 0.25 * 96; the object's scale of 2 does not widen the line.
    EXPECT_FLOAT_EQ(l.width, 24);
    EXPECT_EQ(l.endColor, (Color{0, 0, 1, 0}));
}

TEST_F(RendererRecords, ATexturedLineRecordsItsTileAtEachPointByTheWorldLengthTravelled) {
    GameObject* path = GameObject::Create("Path");
    // Has no effect on the first frame, as the points are in world space by default. It matters
    // once useWorldSpace is switched off below.
    path->transform().SetLocalScale({3, 3, 1});
    auto* line = path->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {1, 0}, {3, 0}};
    line->texture = "Test/Beads";
    line->textureScale = 2;
    line->textureOffset = 0.25f;
    const DrawRecord& l = Frame().records.at(1);
    EXPECT_EQ(l.sprite, "Test/Beads");
    ASSERT_EQ(l.vertices.size(), 3u) << "one a point, carrying its u";
    // u is the offset plus the length travelled times the tiles per unit: lengths 0, 1 and 3 give
    // 0.25, 0.25 + 2 and 0.25 + 6.
    EXPECT_FLOAT_EQ(l.vertices[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(l.vertices[1].uv.x, 2.25f) << "two tiles a world unit";
    EXPECT_FLOAT_EQ(l.vertices[2].uv.x, 6.25f);

    // In the object's space the tiles follow the drawn, scaled length.
    line->useWorldSpace = false;
    // Taken afresh, as the earlier reference belongs to the previous frame's list. The scale of 3
    // makes the whole length 9, so the last u is 0.25 + 9 * 2 = 18.25.
    const DrawRecord& local = Frame().records.at(1);
    ASSERT_EQ(local.vertices.size(), 3u);
    EXPECT_FLOAT_EQ(local.vertices[2].uv.x, 18.25f);

    line->texture.clear();
    EXPECT_TRUE(Frame().records.at(1).vertices.empty()) << "a plain line has no tiles";
}

TEST(LineStyle, GradientAndCurveRunLinearlyBetweenUnsortedKeysAndHoldBeyondThem) {
    ColorGradient gradient;
    gradient.colorKeys = {{{0, 0, 1, 1}, 1}, {{1, 0, 0, 1}, 0}};
    // Gradient keys are value first, then position. The values outside 0..1 are clamped before
    // blending: at 0.25 the alpha lies between 0 and 1 and gives 0.5, where blending the raw -0.3
    // and 2 would give 0.85.
    gradient.alphaKeys = {{-0.3f, 0}, {2, 0.5f}, {0, 1}};
    struct Case {
        float t;
        Color expected;
    };
    const Case cases[] = {
        {-1, {1, 0, 0, 0}},      // before the first keys: held
        {0.25f, {0.75f, 0, 0.25f, 0.5f}},  // alpha keys taken within 0..1: 0 -> 1
        {0.5f, {0.5f, 0, 0.5f, 1}},
        {0.75f, {0.25f, 0, 0.75f, 0.5f}},
        {2, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Color got = gradient.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5) << c.t;
    }
    EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), Color::White()) << "no keys: opaque white";

    // Curve keys are the other way round, position first and then width. At 0.25 the result is
    // half way between 0.02 and 0.1, so 0.06.
    WidthCurve curve{{{1, 0.02f}, {0, 0.02f}, {0.5f, 0.1f}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.06f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.1f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 0.02f);
    // With no keys the factor is 1, so an empty curve leaves the line's width unchanged.
    EXPECT_FLOAT_EQ(WidthCurve{}.Evaluate(0.5f), 1);
}

// Fractions go by length, not by index: the second point is 1 unit along a line of 4, so it sits
// at 0.25 and not at a third.
TEST_F(RendererRecords, ALineWithAGradientAndAWidthCurveRecordsEachPointsColourAndWidth) {
    auto* line = GameObject::Create("Bolt")->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {1, 0}, {2, 0}, {4, 0}};  // fractions 0, 1/4, 1/2, 1
    line->width = 0.5f;
    line->color = {1, 1, 1, 0.5f};
    // The alpha keys are left empty and count as opaque, so the 0.5 alpha in the results comes
    // from the line's own colour.
    line->colorGradient = ColorGradient{{{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 1}}, {}};
    line->widthCurve = WidthCurve{{{0, 0}, {0.5f, 1}, {1, 0.5f}}};

    const DrawRecord& l = Frame().records.at(1);
    ASSERT_EQ(l.pointColors.size(), 4u);
    ASSERT_EQ(l.pointWidths.size(), 4u);
    EXPECT_EQ(l.pointColors[0], (Color{1, 0, 0, 0.5f})) << "the gradient times the line's colour";
    EXPECT_EQ(l.pointColors[2], (Color{0.5f, 0.5f, 0, 0.5f}));
    EXPECT_EQ(l.pointColors[3], (Color{0, 1, 0, 0.5f}));
    EXPECT_FLOAT_EQ(l.pointWidths[0], 0);
    // The curve at 0.25 lies half way between 0 and 1, so 0.5 * 96 * 0.5 = 24.
    EXPECT_FLOAT_EQ(l.pointWidths[1], 24) << "half a unit at 96 px per unit, times 0.5";
    EXPECT_FLOAT_EQ(l.pointWidths[2], 48);
    EXPECT_FLOAT_EQ(l.pointWidths[3], 24);

    line->colorGradient.reset();
    line->widthCurve.reset();
    const DrawRecord& plain = Frame().records.at(1);
    EXPECT_TRUE(plain.pointColors.empty()) << "without them the line keeps one colour and width";
    EXPECT_TRUE(plain.pointWidths.empty());
}

}  // namespace
