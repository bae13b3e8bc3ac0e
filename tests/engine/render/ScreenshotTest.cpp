/*
 * Draws small scenes, saves them as image files and checks the pixels read back, so the path from
 * scene to file is tested as a whole. Most tests place a few renderers, call Shoot() and sample
 * points with At(), which counts y upwards from the bottom. World (x, y) is pixel (270 + 96x, 480
 * + 96y), and the visible area is 5.625 by 10 units. Samples are kept a few pixels away from
 * edges, and tolerances are used where blending, rounding or compression can shift a value. The
 * last two tests call the save and encode functions directly, including before a frame exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using rendertest::Pixels;

namespace {

// Equals the fixture camera's background colour, so in these tests blue means that nothing was
// drawn there.
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// Adds a white test sprite, a way to draw and read back a frame, and a pixel counter to the
// headless scene.
class Screenshot : public rendertest::HeadlessScene {
protected:
    // The sprite is pure white, so a tint comes out unchanged as the pixel colour.
    Screenshot() { folder.Add("Test", "White", 4, kWhite); }

    SpriteRenderer* AddWhite(Vec3 position, Color tint, Vec2 size = {1, 1}) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform().SetPosition(position);
        auto* sprite = go->AddComponent<SpriteRenderer>("Test", "White");
        sprite->color = tint;
        sprite->size = size;
        return sprite;
    }
    /// Draws a frame, saves it and reads it back.
    std::unique_ptr<Pixels> Shoot() {
        // Must come before the save, which fails when no frame has been drawn.
        Frame();
        auto path = folder.Root() / "shot.png";
        auto saved = renderer.SaveScreenshot(path);
        // EXPECT is used because the fatal ASSERT macros work only in functions returning void.
        // After a failure the test goes on and the Pixels object is still returned, possibly not
        // loaded.
        EXPECT_TRUE(saved.Ok()) << saved.Error();
        auto pixels = std::make_unique<Pixels>(path);
        EXPECT_TRUE(pixels->Loaded());
        return pixels;
    }
    /// Pixels in a box (lower-left x0, y0; exclusive x1, y1) that differ from `background`.
    static int CountOther(const Pixels& p, int x0, int y0, int x1, int y1, SDL_Color background) {
        // The upper bounds are exclusive, so a box from y 480 to 481 is exactly one row. The
        // comparison is exact: a blended edge pixel counts as different.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !(p.At(x, y) == background);
        return n;
    }

    rendertest::SpriteFolder folder;
};

TEST_F(Screenshot, HasTheScreenSizeAndTheSpriteColourAtItsCentre) {
    AddWhite({1, 2, 0}, {1, 0, 0, 1});
    auto p = Shoot();
    ASSERT_TRUE(p->Loaded());
    EXPECT_EQ(p->Width(), 540);
    EXPECT_EQ(p->Height(), 960);
    EXPECT_EQ(p->At(366, 672), kRed) << "the sprite's centre: world (1, 2)";
    // The square reaches 48 px from its centre, so 44 lies inside and 52 outside, each with 4 px
    // to spare.
    EXPECT_EQ(p->At(366 + 44, 672 - 44), kRed) << "inside its 96 px square";
    EXPECT_EQ(p->At(366 + 52, 672), kBlue) << "just outside it";
    EXPECT_EQ(p->At(5, 5), kBlue) << "the camera's background";
}

TEST_F(Screenshot, AdditiveSpritesAddAndClipRectsCut) {
    AddWhite({-1, -2, 0}, {1, 0, 0, 1});
    SpriteRenderer* glow = AddWhite({-1, -2, 0}, {0, 1, 0, 1});
    glow->additive = true;
    // Draws the glow after the red square, so that there is red beneath it to add to. Ordinary
    // blending would leave plain green here.
    glow->sortingOrder = 1;
    SpriteRenderer* half = AddWhite({1, -2, 0}, Color::White());
    // The sprite covers x 0.5 to 1.5 and the clip ends at x 1, which is pixel 366. Of the two
    // samples, 342 is kept and 390 is cut, though both lie within the sprite's own 318..414.
    half->clipRect = Rect{0, -3, 1, 2};  // keeps the sprite's left half

    auto p = Shoot();
    EXPECT_EQ(p->At(174, 288), (SDL_Color{255, 255, 0, 255})) << "red plus green";
    EXPECT_EQ(p->At(342, 288), kWhite) << "left of the clip edge (world x 1)";
    EXPECT_EQ(p->At(390, 288), kBlue) << "right of the clip edge";
}

TEST_F(Screenshot, RotationTurnsCounterClockwise) {
    AddWhite({0, 0, 0}, Color::White(), {2, 0.5f})->transform().SetRotation(30);
    auto p = Shoot();
    // 0.8 units along the sprite's long axis at 30 degrees: (0.69, 0.4) -> (336, 518).
    EXPECT_EQ(p->At(336, 518), kWhite);
    // The same distance below the centre line, 480 - 38 = 442. A turn in the wrong sense would put
    // white here and blue at the point above.
    EXPECT_EQ(p->At(336, 442), kBlue) << "the clockwise mirror point stays empty";
}

TEST_F(Screenshot, SlicedCornersKeepTheirSizeWhileTheCentreStretches) {
    // The red frame is 10 of the texture's 30 pixels on each side, so it shows where the sliced
    // borders end up on screen.
    folder.Add("Test", "Framed", 30, kWhite, 10, kRed);
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<SpriteRenderer>("Test", "Framed");
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->border = {10, 10, 10, 10};
    panel->size = {3, 3};  // 288 px from x 126 to 414; borders 9.6 px

    auto p = Shoot();
    EXPECT_EQ(p->At(131, 480), kRed) << "inside the left border";
    // 146 is 20 px in from the left edge at 126: past a 9.6 px border, but well within the 96 px
    // that a third of 288 would take.
    EXPECT_EQ(p->At(146, 480), kWhite) << "a plain stretch would still be red here (96 px border)";
    EXPECT_EQ(p->At(270, 480), kWhite);
    EXPECT_EQ(p->At(409, 400), kRed) << "inside the right border";
    EXPECT_EQ(p->At(270, 341), kRed) << "inside the bottom border (y 336..624)";
    EXPECT_EQ(p->At(270, 356), kWhite);
    // Counts the pixels that are not background along one row across the whole panel. All 288 must
    // be covered, so a one-pixel gap between two slices fails the check.
    EXPECT_EQ(CountOther(*p, 126, 480, 414, 481, kBlue), 414 - 126) << "no seam across the parts";
    EXPECT_EQ(CountOther(*p, 270, 336, 271, 624, kBlue), 624 - 336) << "no seam down the parts";
}

TEST_F(Screenshot, TextIsDrawnInBothFontsAndAlignedToItsAnchor) {
    // Black makes the text pixels easy to count, including soft glyph edges, which also differ
    // from the background.
    camera->backgroundColor = Color::Black();
    constexpr SDL_Color kBlack{0, 0, 0, 255};
    // Builds one text object per call, with the anchor at the object's position. The three rows
    // are 3 units or 288 px apart, so they cannot run into each other's bands.
    auto add = [](const char* text, Vec3 at, TextAlign align, FontFamily font) {
        GameObject* go = GameObject::Create(text);
        go->transform().SetPosition(at);
        auto* t = go->AddComponent<TextRenderer>(text);
        t->alignment = align;
        t->font = font;
        t->fontSize = 0.5f;  // 48 px
    };
    add("Left", {0, 3, 0}, TextAlign::Left, FontFamily::DejaVuSans);
    add("Right", {0, 0, 0}, TextAlign::Right, FontFamily::DejaVuSans);
    add("漢字", {0, -3, 0}, TextAlign::Center, FontFamily::NotoSansCJK);

    auto p = Shoot();
    // Each row band holds one text (centred vertically on its anchor at x 270).
    EXPECT_GT(CountOther(*p, 270, 768, 540, 800, kBlack), 100) << "left-aligned text starts at its anchor";
    // The band stops 4 px short of the anchor at 270, which leaves room for a glyph that slightly
    // overhangs it. The right-aligned check below starts at 274 for the same slack.
    EXPECT_EQ(CountOther(*p, 0, 740, 266, 830, kBlack), 0) << "and nothing is left of it";
    EXPECT_GT(CountOther(*p, 0, 464, 270, 496, kBlack), 100) << "right-aligned text ends at its anchor";
    EXPECT_EQ(CountOther(*p, 274, 440, 540, 520, kBlack), 0);
    // Anchor y is 480 - 288 = 192. The count covers 30 px on both sides of x 270 together.
    EXPECT_GT(CountOther(*p, 240, 176, 300, 208, kBlack), 100) << "the CJK text straddles its anchor";
}

TEST_F(Screenshot, AMissingSpriteShowsItsPlaceholderBoxOutlineAndLabel) {
    testsupport::LogCapture quiet;
    GameObject* go = GameObject::Create("Ghost");
    go->AddComponent<SpriteRenderer>("Test", "Ghost")->size = {2, 2};  // x 174..366, y 384..576

    auto p = Shoot();
    Color c = SpriteLibrary::PlaceholderColor("Test/Ghost");
    // Rounds to the nearest byte, so 0.5 becomes 128. The corner samples are compared exactly, and
    // truncating could be off by one.
    auto byte = [](float v) { return Uint8(std::lround(v * 255)); };
    SDL_Color fill{byte(c.r), byte(c.g), byte(c.b), 255};
    // Three pixels in from the lower-left corner (174, 384), which is already past the outline;
    // the next sample does the same at the opposite corner.
    EXPECT_EQ(p->At(177, 387), fill);
    EXPECT_EQ(p->At(363, 573), fill);
    EXPECT_FALSE(p->At(174, 400) == fill) << "the outline";
    // Counts pixels that differ from the fill in a band around the box's middle, so it asks for a
    // label without depending on its exact glyphs.
    EXPECT_GT(CountOther(*p, 190, 470, 350, 490, fill), 20) << "the label across the middle";
    EXPECT_EQ(p->At(170, 480), kBlue);
}

TEST_F(Screenshot, LinesAreDrawnWithTheirWidth) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-2, 0}, {2, 0}, {2, 2}};
    line->width = 0.1f;  // 9.6 px
    line->color = {1, 0, 0, 1};
    auto p = Shoot();
    EXPECT_EQ(p->At(270, 480), kRed);
    // The second segment runs up from (462, 480) to (462, 672).
    EXPECT_EQ(p->At(462, 560), kRed) << "the second segment, going up";
    // Half the width is 4.8 px, so 10 px above the axis is clear of the line.
    EXPECT_EQ(p->At(270, 490), kBlue);
    // The line starts at 270 - 192 = 78.
    EXPECT_EQ(p->At(50, 480), kBlue) << "before the first point";
}

TEST_F(Screenshot, AnAdditiveColourLightsTheSpriteInsideItsShapeOnly) {
    // A grey square with a transparent frame: the light must stop where the sprite does.
    folder.Add("Test", "Framed", 8, {64, 64, 64, 255}, 2, {0, 0, 0, 0});
    // One added colour and the centre it should give on a grey of 64. Red light adds 0.5 * 255, so
    // 64 + 127.5 is about 192. The white case has alpha 0 and still saturates, so the alpha does
    // not weaken the light.
    struct Case {
        const char* name;
        Color add;
        SDL_Color centre;
    };
    const Case cases[] = {
        {"red light", {0.5f, 0, 0, 1}, {192, 64, 64, 255}},
        {"opaque black adds nothing", {0, 0, 0, 1}, {64, 64, 64, 255}},
        {"white saturates", {1, 1, 1, 0}, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("Lit");
        auto* sprite = go->AddComponent<SpriteRenderer>("Test", "Framed");
        sprite->size = {2, 2};  // 192 px: the frame is the outer 48 px
        sprite->addColor = c.add;
        auto p = Shoot();
        const SDL_Color centre = p->At(270, 480);
        EXPECT_NEAR(centre.r, c.centre.r, 2);
        EXPECT_NEAR(centre.g, c.centre.g, 2);
        EXPECT_NEAR(centre.b, c.centre.b, 2);
        // 180 is 6 px inside the sprite's left edge at 174, within its 48 px transparent frame.
        // Light added over the whole rectangle would change the blue here.
        EXPECT_EQ(p->At(270 - 90, 480), kBlue) << "the transparent frame stays unlit";
        // Leaves a single sprite in the scene for the next case.
        Destroy(go);
    }
}

TEST_F(Screenshot, AGreyscaleSpriteDrawsItsLuminanceUnderItsTint) {
    folder.Add("Test", "Orange", 8, {255, 128, 0, 255}, 0, {0, 0, 0, 0});
    GameObject* go = GameObject::Create("Portrait");
    auto* sprite = go->AddComponent<SpriteRenderer>("Test", "Orange");
    sprite->size = {2, 2};
    sprite->greyscale = true;
    // 0.299 * 255 + 0.587 * 128 = 151.4
    SDL_Color grey = Shoot()->At(270, 480);
    EXPECT_NEAR(grey.r, 151, 2);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // The tint is applied after the conversion: green becomes 151 * 0.5, about 76. Tinting first
    // would give about 114 in all three channels.
    sprite->color = {1, 0.5f, 0.5f, 1};
    grey = Shoot()->At(270, 480);
    EXPECT_NEAR(grey.r, 151, 2) << "the tint multiplies the grey";
    EXPECT_NEAR(grey.g, 76, 2);
    sprite->greyscale = false;
    sprite->color = Color::White();
    const SDL_Color colour = Shoot()->At(270, 480);
    EXPECT_NEAR(colour.r, 255, 2) << "switched off, the sprite has its colours again";
    EXPECT_NEAR(colour.g, 128, 2);
}

TEST_F(Screenshot, APlaceholderTakesItsAdditiveColourToo) {
    GameObject* go = GameObject::Create("Missing");
    go->AddComponent<SpriteRenderer>("Test", "NoSuchSprite")->size = {2, 2};
    // A point on the plain fill: 26 px in from the left and 36 px up from the bottom, clear of the
    // outline and the label.
    const SDL_Color plain = Shoot()->At(200, 420);
    go->GetComponent<SpriteRenderer>()->addColor = Color::White();
    // Guards the next check, which would prove nothing if the placeholder were white to begin
    // with.
    EXPECT_FALSE(plain == kWhite);
    EXPECT_EQ(Shoot()->At(200, 420), kWhite);
}

TEST_F(Screenshot, ALineWithAnEndColourRunsItsColourByTheLengthTravelled) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-2, 0}, {0, 0}, {0, 2}};  // two segments of equal length
    line->width = 0.1f;
    line->color = {1, 0, 0, 1};
    line->endColor = Color{0, 1, 0, 1};
    auto p = Shoot();
    // The start sample is 2 px after the first point at x 80 and the end sample 4 px before the
    // last at y 668. The corner is 192 of 384 px along, where red and green are equal.
    const SDL_Color start = p->At(270 - 190, 480), corner = p->At(270, 482), end = p->At(270, 480 + 188);
    EXPECT_GT(start.r, 240);
    EXPECT_NEAR(corner.r, 128, 8) << "half way along the line, not half way along the last segment";
    EXPECT_NEAR(corner.g, 128, 8);
    EXPECT_GT(end.g, 240);
}

TEST_F(Screenshot, ALineWithAWidthCurveAndAGradientSwellsAndFadesAlongItsLength) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-2, 0}, {0, 0}, {2, 0}};
    line->width = 0.5f;  // 48 px where the curve is 1
    line->color = Color::White();
    // The three keys make the line a tenth of its width at both ends and full width half way.
    line->widthCurve = WidthCurve{{{0, 0.1f}, {0.5f, 1}, {1, 0.1f}}};
    // The single red key holds along the whole length, while the alpha rises from 0 to 1 at the
    // middle and falls back to 0.
    line->colorGradient = ColorGradient{{{{1, 0, 0, 1}, 0}}, {{0, 0}, {1, 0.5f}, {0, 1}}};
    auto p = Shoot();
    const SDL_Color middle = p->At(270, 480 + 20);
    EXPECT_GT(middle.r, 245) << "at the middle the line is 48 px wide and opaque";
    EXPECT_LT(middle.b, 10);
    // 12 px from the start the curve gives about 0.16, so the line is roughly 7.5 px wide and does
    // not reach 20 px above its axis.
    EXPECT_EQ(p->At(270 - 180, 480 + 20), kBlue) << "near the ends it is thin";
    const SDL_Color faded = p->At(270 - 96, 480);
    // The fraction is 96 / 384 = 0.25, where the alpha is 0.5: half red over the blue background
    // gives about 128 of each.
    EXPECT_NEAR(faded.r, 128, 10) << "a quarter along, half transparent over the blue";
    EXPECT_NEAR(faded.b, 128, 10);
}

TEST_F(Screenshot, ATexturedLineRepeatsItsTileAlongItsLengthAndItsOffsetScrollsIt) {
    // A tile red at both ends of its u and white in its middle half.
    folder.Add("Test", "Beads", 20, kWhite, 5, kRed);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->points = {{-2, 0}, {2, 0}};  // x 78..462 px, one tile per two world units
    line->width = 1;
    line->color = Color::White();
    line->texture = "Test/Beads";
    // Half a tile per unit makes a tile 192 px long, so the first covers x 78 to 270 and the
    // second 270 to 462. Pixel 90 is at u 12 / 192 = 0.06, in the red quarter.
    line->textureScale = 0.5f;
    auto p = Shoot();
    EXPECT_EQ(p->At(174, 480), kWhite) << "the middle of the first tile";
    EXPECT_EQ(p->At(90, 480), kRed) << "its start";
    EXPECT_EQ(p->At(270, 480), kRed) << "where the second tile starts";
    EXPECT_EQ(p->At(366, 480), kWhite) << "the middle of the second tile";

    // Pixel 174 moves from u 0.5 to 1.0, a tile boundary and so red, while 270 moves from 1.0 to
    // 1.5, the white middle.
    line->textureOffset = 0.5f;  // half a tile on: the middles move to where the ends were
    p = Shoot();
    EXPECT_EQ(p->At(174, 480), kRed);
    EXPECT_EQ(p->At(90, 480), kWhite);
    EXPECT_EQ(p->At(270, 480), kWhite);
}

TEST_F(Screenshot, ATexturedLineAtAnySlantDrawsItsWholeLength) {
    // At a slant the tiles' pieces are triangles, and one u outside its tile (a rounding at a
    // tile's boundary) once made the renderer refuse the whole line.
    folder.Add("Test", "Beads", 20, kWhite, 5, kRed);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->width = 0.1f;
    line->color = Color::White();
    line->texture = "Test/Beads";
    // Covers a level, a vertical and several slanted lines, running up and down and at different
    // tile densities. The last one ends at x 3 and -3, beyond the screen's half width of 2.8125,
    // so about 6 percent of it is cut off; the tolerance below has room for that.
    const struct {
        Vec2 from, to;
        float textureScale;
    } cases[] = {{{-2, 0}, {2, 0}, 0.5f}, {{0, -4}, {0, 4}, 4}, {{-2, -4}, {2, 4}, 0.5f},
                 {{-2, -4}, {2, 4}, 2},   {{2, -3}, {-1, 4}, 4},  {{3, 4}, {-3, -4}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", " << c.to.y
                                        << ") at " << c.textureScale << " tiles a unit");
        line->points = {c.from, c.to};
        line->textureScale = c.textureScale;
        auto p = Shoot();
        // The beads' red ends and white middles cover the line's whole band.
        const float pixels = camera->PixelsPerUnit();
        // The line's area in square units times the pixels in one: the first case gives 4 * 0.1 *
        // 96 * 96, about 3686. A line that is refused or loses a large piece falls well below
        // this.
        const float band = Vec2::Distance(c.from, c.to) * line->width * pixels * pixels;
        // Pixel (2, 2) supplies the background colour, as no case reaches that corner. The 15
        // percent allows for partly covered pixels along slanted edges, each of which counts in
        // full.
        EXPECT_NEAR(float(CountOther(*p, 0, 0, p->Width(), p->Height(), p->At(2, 2))), band, band * 0.15f);
    }
}

TEST_F(Screenshot, FailsWithAMessageWhenNothingWasDrawnOrThePathIsBad) {
    auto early = renderer.SaveScreenshot(folder.Root() / "early.png");
    EXPECT_FALSE(early.Ok());
    EXPECT_NE(early.Error().find("early.png"), std::string::npos) << early.Error();

    // With a frame drawn, the failure that follows can come only from the path.
    Frame();
    auto bad = renderer.SaveScreenshot(folder.Root() / "no-such-folder" / "shot.png");
    ASSERT_FALSE(bad.Ok());
    EXPECT_NE(bad.Error().find("no-such-folder/shot.png"), std::string::npos) << bad.Error();
    // A save into a folder that does not exist must fail without creating the folder.
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "no-such-folder"));
}

TEST_F(Screenshot, AJpegHoldsTheFrameAtTheScreenSizeAndNeedsADrawnFrame) {
    // Asked before the first Frame(), so there is nothing to encode yet.
    EXPECT_FALSE(renderer.ScreenshotJpeg(90).Ok());
    AddWhite({1, 2, 0}, {1, 0, 0, 1});
    Frame();
    auto encoded = renderer.ScreenshotJpeg(90);
    ASSERT_TRUE(encoded.Ok()) << encoded.Error();
    // Refers to the bytes held by the result, so encoded must outlive its use.
    const std::vector<uint8_t>& bytes = encoded.Value();
    // A JPEG's start and end markers, and far fewer bytes than the pixels.
    ASSERT_GT(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes.back(), 0xD9);
    // Below 518400, which is less than one byte per pixel.
    EXPECT_LT(bytes.size(), size_t(540 * 960));
    const auto path = folder.Root() / "shot.jpg";
    {
        // The inner block closes the stream at its end, so the whole file is on disk before it is
        // read back.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Pixels p(path);
    ASSERT_TRUE(p.Loaded());
    EXPECT_EQ(p.Width(), 540);
    EXPECT_EQ(p.Height(), 960);
    // The sprite's red survives the compression at its centre; the corner keeps the background.
    const SDL_Color centre = p.At(366, 672);
    // Bounds instead of exact values, since JPEG is lossy and may shift each channel a little.
    EXPECT_GT(centre.r, 220);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    EXPECT_LT(p.At(5, 5).r, 40);
    EXPECT_GT(p.At(5, 5).b, 220);
}

}  // namespace
