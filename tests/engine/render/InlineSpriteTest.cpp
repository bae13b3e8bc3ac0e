// Inline sprites in texts: "<sprite=N>" tags laid out as square characters and drawn from the
// installed table.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/InlineSprites.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextRuns.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/ShotHelper.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Opaque and pure, so the screenshot test can compare a pixel with it exactly.
constexpr SDL_Color kGreen{0, 255, 0, 255};

// A wrap width of 0 leaves the text on one line, so this is its full unwrapped width.
float Width(const std::string& text, int pixels) { return LayOutText(text, FontFamily::DejaVuSans, pixels, 0, 0).width; }

std::vector<TextRun> Runs(const TextLine& line, int pixels, FontFamily family = FontFamily::DejaVuSans) {
    return LineRuns(line, family, pixels);
}

// Runs of glyphs carry a negative sprite index. Zero is a real index, so the test is for zero or
// more.
std::vector<int> Sprites(const TextLine& line, int pixels) {
    std::vector<int> out;
    for (const TextRun& run : Runs(line, pixels))
        if (run.sprite >= 0) out.push_back(run.sprite);
    return out;
}

// The records of one kind in `frame`, valid until the next frame.
std::vector<const DrawRecord*> Of(const DrawList& frame, DrawKind kind) {
    // Keeps the order in which the frame recorded them, and points into the frame instead of
    // copying.
    std::vector<const DrawRecord*> out;
    for (const DrawRecord& r : frame.records)
        if (r.kind == kind) out.push_back(&r);
    return out;
}

// A sprite's run adds no text, so for a line of "<sprite=0>50" this gives "50".
std::string Glyphs(const TextLine& line, int pixels) {
    std::string out;
    for (const TextRun& run : Runs(line, pixels)) out += run.text;
    return out;
}

// The tag must split the line into three runs laid end to end: each run starts where the widths
// before it end, and the line's width is the sum of all three.
TEST(InlineSpriteLayoutTest, ATagAdvancesBySquareOfTheFontSizeBetweenItsNeighbours) {
    for (int pixels : {20, 40, 64}) {
        const TextLayout layout = LayOutText("a<sprite=1>b", FontFamily::DejaVuSans, pixels, 0, 0);
        ASSERT_EQ(layout.lines.size(), 1u) << pixels;
        const TextLine& line = layout.lines[0];
        const std::vector<TextRun> runs = Runs(line, pixels);
        ASSERT_EQ(runs.size(), 3u) << pixels;
        EXPECT_EQ(runs[0].text, "a");
        EXPECT_EQ(runs[1].sprite, 1);
        EXPECT_EQ(runs[2].text, "b");
        // The advance is measured once and then reused for the position of "b", the line's width
        // and another index, so these agree with each other without fixing an exact pixel value.
        const float advance = runs[1].width;
        EXPECT_GE(advance, float(pixels)) << "at least the square";
        EXPECT_LT(advance, 1.25f * float(pixels)) << "a square and a glyph's bearings, no more";
        EXPECT_FLOAT_EQ(runs[1].x, Width("a", pixels));
        EXPECT_FLOAT_EQ(runs[2].x, Width("a", pixels) + advance);
        EXPECT_FLOAT_EQ(line.width, Width("a", pixels) + advance + Width("b", pixels));
        const InlineSpriteBox box = InlineSpriteBoxOf(FontFamily::DejaVuSans, pixels);
        EXPECT_FLOAT_EQ(box.size, float(pixels));
        EXPECT_EQ(line.characterCount, 3) << "a sprite is one character";
        // Counting from 0, "a" is character 0, the sprite 1 and "b" 2. The tag's own letters do
        // not count.
        EXPECT_EQ(runs[2].firstCharacter, 2);
        // The sprite's square lies within the line, its bottom a little under the baseline.
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.top + box.size, layout.lineHeight);
        EXPECT_FLOAT_EQ(Width("<sprite=7>", pixels), advance) << "every index takes the same room";
    }
}

TEST(InlineSpriteLayoutTest, ASpriteWrapsWithItsWordAndCountsInTheMeasure) {
    const int pixels = 32;
    // The limit is the widest word plus 5 per cent, so each word fits alone but no two fit
    // together. That forces three lines whatever the font's exact widths.
    const float word = std::max({Width("cost", pixels), Width("<sprite=0>50", pixels), Width("each", pixels)});
    const TextLayout layout = LayOutText("cost <sprite=0>50 each", FontFamily::DejaVuSans, pixels, word * 1.05f, 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(Glyphs(layout.lines[0], pixels), "cost");
    EXPECT_EQ(Sprites(layout.lines[1], pixels), std::vector<int>{0});
    EXPECT_EQ(Glyphs(layout.lines[1], pixels), "50") << "the icon stays with its number";
    // "cost" takes characters 0 to 3 and the space 4, so the icon is 5. It is followed by "50" at
    // 6 and 7 and a space at 8, which puts "each" at 9. Spaces at a break still count although
    // they are not drawn.
    EXPECT_EQ(layout.lines[1].firstCharacter, 5);
    EXPECT_EQ(layout.lines[2].firstCharacter, 9);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, word * 1.05f);

    // Sprites alone break between characters like any word too wide for its line.
    const float advance = Width("<sprite=0>", pixels);
    // Room for two and a half icons: two fit on the first line and the third moves to the next.
    const TextLayout icons = LayOutText("<sprite=0><sprite=1><sprite=2>", FontFamily::DejaVuSans, pixels, advance * 2.5f, 0);
    ASSERT_EQ(icons.lines.size(), 2u);
    EXPECT_EQ(Sprites(icons.lines[0], pixels), (std::vector<int>{0, 1}));
    EXPECT_EQ(Sprites(icons.lines[1], pixels), std::vector<int>{2});
}

// A missing, non-numeric, negative or oversized index, or a closing tag, leaves neither a sprite
// nor its own letters in the line. Only the digit beside it remains.
TEST(InlineSpriteLayoutTest, MalformedTagsAreDroppedAsBefore) {
    struct Case {
        const char* marked;
        const char* glyphs;
    } cases[] = {{"<sprite>1", "1"}, {"<sprite=x>2", "2"}, {"<sprite=-1>3", "3"}, {"<sprite=99999999>4", "4"}, {"5</sprite>", "5"}};
    for (const Case& c : cases) {
        const TextLayout layout = LayOutText(c.marked, FontFamily::DejaVuSans, 20, 0, 0);
        const TextLine& line = layout.lines.front();
        EXPECT_EQ(Glyphs(line, 20), c.glyphs) << c.marked;
        EXPECT_TRUE(Sprites(line, 20).empty()) << c.marked;
    }
}

// Guards plain text against the splitting done for sprites: each line must stay one run from x =
// 0, as wide as the font library measures the whole string. Adding up separately measured pieces
// could lose the kerning between them.
TEST(InlineSpriteLayoutTest, TextWithoutTagsIsLaidOutAsTheFontMeasuresIt) {
    struct Case {
        const char* text;
        FontFamily family;
        float wrap;
    } cases[] = {
        {"Upgrade for 300", FontFamily::DejaVuSans, 0},
        {"a fairly long line of words that wraps in its box", FontFamily::DejaVuSans, 200},
        {"AV To Wa", FontFamily::DejaVuSans, 0},  // kerned pairs measure as one stretch
        {"漢字漢字漢字", FontFamily::NotoSansCJK, 90},
    };
    const int pixels = 30;
    for (const Case& c : cases) {
        // The same family and pixel size as the layout below, or the two widths could not be
        // compared. The font is shared, so it is not closed here.
        TTF_Font* font = SharedFont(c.family, pixels);
        ASSERT_NE(font, nullptr);
        const TextLayout layout = LayOutText(c.text, c.family, pixels, c.wrap, 0);
        for (const TextLine& line : layout.lines) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, line.text.c_str(), &w, &h), 0);
            EXPECT_FLOAT_EQ(line.width, float(w)) << c.text << ": " << line.text;
            const std::vector<TextRun> runs = Runs(line, pixels, c.family);
            ASSERT_EQ(runs.size(), 1u) << line.text;
            EXPECT_EQ(runs[0].text, line.text);
            EXPECT_EQ(runs[0].x, 0);
            EXPECT_FLOAT_EQ(runs[0].width, line.width);
        }
    }
}

// A text renderer over the table a game installs, with two icons in a test collection.
class InlineSprites : public rendertest::HeadlessScene {
protected:
    // Index 0 is the plain green icon. Index 1 is the coin with the greyscale flag set, so a test
    // can tell whether the flag reaches the drawn record.
    InlineSprites() {
        folder.Add("Test", "Green", 16, kGreen);
        folder.Add("Test", "Coin", 16, {255, 200, 0, 255});
        table.Set(0, "Test", "Green");
        table.Set(1, "Test", "Coin", true);
    }
    TextRenderer* AddText(const std::string& text) {
        auto* renderer = GameObject::Create("Text")->AddComponent<TextRenderer>(text);
        // At 96 pixels to the unit, half a unit is 48 pixels.
        renderer->fontSize = 0.5f;  // 48 px
        return renderer;
    }
    rendertest::SpriteFolder folder;
    InlineSpriteTable table;
};

// Rebuilds the layout independently and compares the drawn records with it: the icon's size, look
// and colour first, then its place between the line's left edge and the digits.
TEST_F(InlineSprites, APriceDrawsItsIconInItsRoomUntintedAndTheDigitsAfterIt) {
    TextRenderer* text = AddText("<sprite=1>300");
    text->alignment = TextAlign::Center;
    // Red at half opacity separates the two effects: the icon must ignore the red but take the
    // 0.5.
    text->color = {1, 0, 0, 0.5f};
    const DrawList& frame = Frame();
    const std::vector<const DrawRecord*> sprites = Of(frame, DrawKind::Sprite);
    const std::vector<const DrawRecord*> texts = Of(frame, DrawKind::Text);
    ASSERT_EQ(sprites.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    const DrawRecord& icon = *sprites[0];
    const DrawRecord& digits = *texts[0];
    EXPECT_EQ(icon.sprite, "Test/Coin");
    EXPECT_TRUE(icon.greyscale) << "the table's look travels with the icon";
    EXPECT_EQ(icon.color, (Color{1, 1, 1, 0.5f})) << "white, with the text's opacity";
    EXPECT_FLOAT_EQ(icon.rect.width, digits.fontPixels);
    EXPECT_FLOAT_EQ(icon.rect.height, digits.fontPixels);
    ASSERT_EQ(digits.lines.size(), 1u);
    EXPECT_EQ(digits.lines[0].text, "300");
    // Laid out at 48 pixels to match the font size set by AddText. The width includes the icon, so
    // half of it to the left of the position is where the centred line begins.
    const TextLayout layout = LayOutText(text->text, FontFamily::DejaVuSans, 48, 0, 0);
    const float left = digits.position.x - layout.width / 2;
    // Run 0 is the icon and run 1 the digits, so the digits start one icon's advance after the
    // left edge.
    EXPECT_FLOAT_EQ(digits.lines[0].topLeft.x, left + Runs(layout.lines[0], 48)[1].x) << "the line is centred with its icon";
    EXPECT_GE(icon.rect.x, left);
    EXPECT_LE(icon.rect.x + icon.rect.width, digits.lines[0].topLeft.x);
    // Screen y grows upwards here, so the icon's top is its y plus its height, and the line's
    // bottom is its top less the line height.
    EXPECT_LE(icon.rect.y + icon.rect.height, digits.lines[0].topLeft.y) << "no higher than the line's top";
    EXPECT_GT(icon.rect.y, digits.lines[0].topLeft.y - layout.lineHeight) << "no lower than its bottom";
}

// The icon counts as the second character: 1 shows "a" alone, 2 adds the icon, 3 adds "b", and -1
// shows everything. The glyphs on either side are drawn as separate pieces, so the full text gives
// "a" and "b", not "ab".
TEST_F(InlineSprites, ARevealShowsTheIconWhenItReachesIt) {
    TextRenderer* text = AddText("a<sprite=0>b");
    struct Case {
        int visible;
        size_t sprites;
        std::vector<std::string> lines;
    } cases[] = {{1, 0, {"a"}}, {2, 1, {"a"}}, {3, 1, {"a", "b"}}, {-1, 1, {"a", "b"}}};
    for (const Case& c : cases) {
        text->visibleCharacters = c.visible;
        const DrawList& frame = Frame();
        EXPECT_EQ(Of(frame, DrawKind::Sprite).size(), c.sprites) << c.visible;
        const std::vector<const DrawRecord*> texts = Of(frame, DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        std::vector<std::string> lines;
        for (const DrawTextLine& line : texts[0]->lines) lines.push_back(line.text);
        EXPECT_EQ(lines, c.lines) << c.visible;
    }
}

TEST_F(InlineSprites, AnUnknownIndexDrawsNothingKeepsItsRoomAndIsReportedOnce) {
    testsupport::LogCapture log;
    TextRenderer* unknown = AddText("<sprite=40>x");
    unknown->alignment = TextAlign::Left;
    // A second unknown index shows that the single report is kept for each index: 40 having been
    // reported must not silence 41.
    AddText("<sprite=41>");
    // Several frames, because a report made on each draw would still look right after just one.
    for (int i = 0; i < 3; ++i) {
        const DrawList& frame = Frame();
        EXPECT_TRUE(Of(frame, DrawKind::Sprite).empty());
        EXPECT_TRUE(Of(frame, DrawKind::Placeholder).empty()) << "nothing, not a labelled box";
    }
    auto reports = [&](const std::string& tag) {
        return std::count_if(log.messages.begin(), log.messages.end(),
                             [&](const LogMessage& m) { return m.text.find(tag) != std::string::npos; });
    };
    EXPECT_EQ(reports("<sprite=40>"), 1);
    EXPECT_EQ(reports("<sprite=41>"), 1);
    const std::vector<const DrawRecord*> texts = Of(Frame(), DrawKind::Text);
    ASSERT_FALSE(texts.empty());
    const DrawRecord& x = *texts[0];
    ASSERT_EQ(x.lines.size(), 1u);
    // The missing icon's room is at least the font size of 48 pixels, so 40 is a loose lower bound
    // that fails if the room collapses.
    EXPECT_GT(x.lines[0].topLeft.x, x.position.x + 40) << "the glyphs after it keep their place";

    // Index 41 stays unset, so exactly one sprite is expected. An index already reported as
    // unknown must not be remembered as missing for good.
    table.Set(40, "Test", "Green");
    EXPECT_EQ(Of(Frame(), DrawKind::Sprite).size(), 1u) << "an index set later draws";
}

// Goes one step beyond the draw records and checks the pixels themselves, with a pure red text
// whose tint would turn the green icon black.
TEST_F(InlineSprites, TheScreenshotShowsTheIconInItsOwnColours) {
    camera->backgroundColor = Color::Black();
    TextRenderer* text = AddText("<sprite=0>");
    text->alignment = TextAlign::Center;
    // Large enough, at 2 x 96 pixels, for the centre to lie far from the icon's edges, where
    // blending could change the colour.
    text->fontSize = 2;  // 192 px
    text->color = {1, 0, 0, 1};
    // These pointers reach into the last frame, so no other frame may be drawn before the icon's
    // centre is read from them below.
    const std::vector<const DrawRecord*> sprites = Of(Frame(), DrawKind::Sprite);
    auto pixels = rendertest::ReadBackLastFrame(renderer, folder, "inline");
    ASSERT_EQ(sprites.size(), 1u);
    const Vec2 centre = sprites[0]->rect.Center();
    EXPECT_EQ(pixels->At(int(centre.x), int(centre.y)), kGreen) << "a red text does not tint its icon";
}

}  // namespace
