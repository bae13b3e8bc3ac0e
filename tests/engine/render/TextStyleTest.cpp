// Text layout, reveal, gradients, auto-sizing and font assets of the text renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextRuns.h"
#include "engine/render/TextStyle.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using rendertest::Pixels;

namespace {

// Reduces laid-out lines to their strings, so a test can compare the whole list at once and a
// failure prints both lists.
std::vector<std::string> Texts(const std::vector<DrawTextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

// Joins the lines with nothing between them. The result equals the source text just where no space
// or line feed was used up at a break, as with the CJK text below.
std::string Joined(const TextLayout& layout) {
    std::string all;
    for (const auto& line : layout.lines) all += line.text;
    return all;
}

// Headless scene for tests that need a drawn frame. A test adds a text with AddText(), changes its
// public settings directly, then reads what was drawn through TextRecord().
class TextStyle : public rendertest::HeadlessScene {
protected:
    TextRenderer* AddText(const std::string& text, Vec3 at = {}) {
        GameObject* go = GameObject::Create("Text");
        go->transform().SetPosition(at);
        return go->AddComponent<TextRenderer>(text);
    }
    // Calls Frame() anew each time, so settings changed just before the call show in the record.
    // It returns the first text record found, so a test with several text objects has to remove
    // the earlier ones, and null when the frame holds no text.
    const DrawRecord* TextRecord() {
        for (const DrawRecord& r : Frame().records)
            if (r.kind == DrawKind::Text) return &r;
        return nullptr;
    }
};

TEST(TextLayoutTest, RichTextTagsAreLaidOutAsThePlainTextTheyMark) {
    struct Case {
        const char* marked;
        const char* plain;
    };
    // A space or indent tag stands for one space character and a sprite tag adds no text. An
    // unknown tag, a tag that is not closed and a bare < or > stay in the text as written.
    const Case cases[] = {
        {"2<space=0.2em>-<space=0.2em>5: ", "2 - 5: "},
        {"<color=#FFFFFF>60</color> HP", "60 HP"},
        {"<sprite=13> <b>x</b><i>y</i><size=120%>z</size>", " xyz"},
        {"a < b and c > d", "a < b and c > d"},
        {"\u2022<indent=3%>a note</indent><line-height=20%></line-height>", "\u2022 a note"},
        {"<unknown>tag", "<unknown>tag"},
        {"open <color=#fff", "open <color=#fff"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainText(c.marked), c.plain) << c.marked;
        // The glyphs laid out are the plain text (an inline sprite is a run of its own).
        const TextLayout layout = LayOutText(c.marked, FontFamily::DejaVuSans, 20, 0, 0);
        std::string glyphs;
        // Reading the front line alone is enough, because a wrap width of 0 and text without line
        // feeds give one line. The empty string relies on the layout still holding a line for it.
        for (const TextRun& run : LineRuns(layout.lines.front(), FontFamily::DejaVuSans, 20)) glyphs += run.text;
        EXPECT_EQ(glyphs, c.plain) << c.marked;
    }
}

TEST(TextLayoutTest, WrapsAtSpacesAndCountsTheBreakSpaceAsACharacter) {
    const int pixels = 32;
    // A wrap width of 0 means no wrapping, so this is the word's natural width. Deriving the box
    // from it keeps the test free of fixed pixel numbers that depend on the font.
    float wordWidth = LayOutText("alpha", FontFamily::DejaVuSans, pixels, 0, 0).width;
    // Room for one word per line, not two.
    TextLayout layout = LayOutText("alpha beta\ngamma", FontFamily::DejaVuSans, pixels, wordWidth * 1.5f, 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, "alpha");
    EXPECT_EQ(layout.lines[1].text, "beta");
    EXPECT_EQ(layout.lines[2].text, "gamma");
    EXPECT_EQ(layout.lines[0].characterCount, 6) << "the space it broke at";
    // Characters are numbered through the whole text from 0: "alpha" and its break space take 0 to
    // 5, "beta" 6 to 9 and "gamma" 10 to 14, which makes 15.
    EXPECT_EQ(layout.lines[1].firstCharacter, 6);
    EXPECT_EQ(layout.lines[2].firstCharacter, 10) << "the line feed is no character";
    EXPECT_EQ(layout.characterCount, 15);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, wordWidth * 1.5f) << line.text;
    EXPECT_FLOAT_EQ(layout.height, layout.lineHeight * 3);
}

TEST(TextLayoutTest, TextWithoutSpacesBreaksBetweenCharactersAndLosesNone) {
    const std::string text = "漢字漢字漢字漢字";
    float glyph = LayOutText("漢", FontFamily::NotoSansCJK, 40, 0, 0).width;
    // Room for three and a half glyphs holds three whole ones, so the eight characters fall into
    // lines of 3, 3 and 2.
    TextLayout layout = LayOutText(text, FontFamily::NotoSansCJK, 40, glyph * 3.5f, 0);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].text, "漢字漢");
    // Plain joining must give back the source here, since a break between two CJK characters uses
    // up no character.
    EXPECT_EQ(Joined(layout), text);
    EXPECT_EQ(layout.characterCount, 8);
    // A box narrower than one character still shows every character, one per line.
    EXPECT_EQ(LayOutText("漢字", FontFamily::NotoSansCJK, 40, 1, 0).lines.size(), 2u);
}

// Checks brokenWord, the layout's sign that a break fell inside a word. A break at a space or next
// to a CJK character is allowed and must leave it false, since auto-sizing is expected to keep
// words whole by the same measure.
TEST(TextLayoutTest, TellsWhenAWordWasSplitWhereItsScriptAllowsNoBreak) {
    const int pixels = 32;
    auto width = [](const char* text, FontFamily family) { return LayOutText(text, family, pixels, 0, 0).width; };
    const float latinWord = width("Assistance", FontFamily::DejaVuSans);
    const float glyph = width("漢", FontFamily::NotoSansCJK);
    struct Case {
        const char* name;
        const char* text;
        FontFamily family;
        float wrap;
        // Box widths are fractions of measured widths. In the "漢ab" case the width lies halfway
        // between "ab" and "漢a", so "漢a" is too wide but "ab" fits on a line of its own, and the
        // break falls after the CJK character. In the last case the Latin word is wider than three
        // glyphs and must split even on its own line.
        bool broken;
    } cases[] = {
        {"a word wider than the line", "Assistance", FontFamily::DejaVuSans, latinWord * 0.6f, true},
        {"a word that fits", "Assistance", FontFamily::DejaVuSans, latinWord, false},
        {"words wrapped at their spaces", "Assistance rapide", FontFamily::DejaVuSans, latinWord * 1.1f, false},
        {"no wrap width", "Assistance", FontFamily::DejaVuSans, 0, false},
        {"narrower than one letter", "ab", FontFamily::DejaVuSans, 1, true},
        {"CJK text between its characters", "漢字漢字漢字", FontFamily::NotoSansCJK, glyph * 2.5f, false},
        {"Latin letters after a CJK character", "漢ab", FontFamily::NotoSansCJK,
         (width("ab", FontFamily::NotoSansCJK) + width("漢a", FontFamily::NotoSansCJK)) / 2, false},
        {"a Latin word after CJK text", "漢字Assistance", FontFamily::NotoSansCJK, glyph * 3, true},
    };
    for (const Case& c : cases) {
        TextLayout layout = LayOutText(c.text, c.family, pixels, c.wrap, 0);
        EXPECT_EQ(layout.brokenWord, c.broken) << c.name;
        std::string joined;
        // A line that counts more characters than its text shows has used up a break space, so the
        // space is put back. For "Assistance rapide" the first line counts 11 characters but shows
        // 10.
        for (const auto& line : layout.lines) joined += line.text + (line.characterCount > CountCharacters(line.text) ? " " : "");
        EXPECT_EQ(joined, c.text) << c.name << ": every character kept";
    }
}

TEST(TextLayoutTest, LineSpacingIsInHundredthsOfAnEm) {
    // At 50 pixels a spacing of -20 is -20 / 100 * 50 = -10 pixels, so the line height must drop
    // by exactly 10.
    float plain = LayOutText("a\nb", FontFamily::DejaVuSans, 50, 0, 0).lineHeight;
    float tight = LayOutText("a\nb", FontFamily::DejaVuSans, 50, 0, -20).lineHeight;
    EXPECT_FLOAT_EQ(plain - tight, 10);
}

TEST(TextLayoutTest, AWidthMeasuredBeforeIsTheSameFontAndSizesOwn) {
    // The same digits at three sizes and in two fonts, each measured twice, the second time
    // after the others: a width remembered for the text alone would come back for all of them.
    struct Case {
        FontFamily family;
        int pixels;
    } cases[] = {{FontFamily::DejaVuSans, 12}, {FontFamily::DejaVuSans, 24}, {FontFamily::DejaVuSans, 48},
                 {FontFamily::NotoSansCJK, 24}};
    std::vector<float> first;
    // The first pass measures all four font and size pairs before the second pass asks again, so a
    // remembered width that mixed up its keys would show as a difference.
    for (const Case& c : cases) first.push_back(LayOutText("1024 hits", c.family, c.pixels, 0, 0).width);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(LayOutText("1024 hits", cases[i].family, cases[i].pixels, 0, 0).width, first[i]) << i;
    // Doubling the pixel size should about double the width. A factor of 1.5 leaves room for glyph
    // widths that do not scale exactly, yet still fails if two sizes share one width.
    EXPECT_GT(first[1], first[0] * 1.5f);
    EXPECT_GT(first[2], first[1] * 1.5f);
    EXPECT_NE(first[3], first[1]);  // another font's digits and letters
}

TEST(TextLayoutTest, CharacterPrefixesNeverSplitACodePoint) {
    struct Case {
        int characters;
        size_t bytes;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 4}, {3, 5}, {9, 5}};
    for (const Case& c : cases) EXPECT_EQ(CharacterPrefixBytes("a漢b", c.characters), c.bytes) << c.characters;
    // The line feed is left out of the count, in step with the layout's own numbering.
    EXPECT_EQ(CountCharacters("a漢\nb"), 3);
}

TEST_F(TextStyle, VisibleCharactersRevealLinesInReadingOrder) {
    TextRenderer* text = AddText("ab cd\nef");
    text->fontSize = 0.25f;
    text->alignment = TextAlign::Left;
    struct Case {
        int visible;
        std::vector<std::string> lines;
    } cases[] = {
        {-1, {"ab cd", "ef"}}, {1, {"a"}}, {5, {"ab cd"}}, {6, {"ab cd", "e"}}, {7, {"ab cd", "ef"}}, {50, {"ab cd", "ef"}},
    };
    for (const Case& c : cases) {
        text->visibleCharacters = c.visible;
        const DrawRecord* r = TextRecord();
        ASSERT_NE(r, nullptr) << c.visible;
        EXPECT_EQ(Texts(r->lines), c.lines) << c.visible;
        EXPECT_EQ(r->text, "ab cd\nef") << "the record keeps the whole text";
    }
    // Zero differs from -1: it hides the text, and the frame then holds no text record at all
    // rather than one without lines.
    text->visibleCharacters = 0;
    EXPECT_EQ(TextRecord(), nullptr) << "nothing shown, nothing drawn";
}

TEST_F(TextStyle, AnEmptyLineDrawsNothingButTheLinesAfterItDraw) {
    // Lays out as four lines: empty, "first", empty, "second". Line feeds use up no part of the
    // reveal, so a count of 7 shows the five letters of "first" and then "se".
    TextRenderer* text = AddText("\nfirst\n\nsecond");
    text->fontSize = 0.25f;
    struct Case {
        int visible;
        std::vector<std::string> lines;
    } cases[] = {{-1, {"first", "second"}}, {3, {"fir"}}, {5, {"first"}}, {7, {"first", "se"}}};
    for (const Case& c : cases) {
        text->visibleCharacters = c.visible;
        const DrawRecord* r = TextRecord();
        ASSERT_NE(r, nullptr) << c.visible;
        EXPECT_EQ(Texts(r->lines), c.lines) << c.visible;
        if (c.visible < 0) {
            ASSERT_EQ(r->lines.size(), 2u);
            // The two drawn lines are two line heights apart because the empty line between them
            // still takes its row. Heights grow upwards here, so the upper line has the larger y.
            EXPECT_FLOAT_EQ(r->lines[0].topLeft.y - r->lines[1].topLeft.y, 2 * r->lineHeightPixels)
                << "the empty lines keep their place";
        }
    }
}

TEST_F(TextStyle, RevealedPrefixKeepsTheFullLinesPlace) {
    TextRenderer* text = AddText("centred words");
    text->alignment = TextAlign::Center;
    const DrawRecord* whole = TextRecord();
    ASSERT_NE(whole, nullptr);
    ASSERT_EQ(whole->lines.size(), 1u);
    // The place is copied out before the next TextRecord() call, so the comparison does not depend
    // on the first record outliving a second frame.
    Vec2 place = whole->lines[0].topLeft;
    text->visibleCharacters = 3;
    const DrawRecord* part = TextRecord();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->lines[0].text, "cen");
    // Alignment has to use the width of the full line. Centring "cen" by its own width would move
    // it to the right and make the text slide as it is revealed.
    EXPECT_EQ(part->lines[0].topLeft, place) << "a reveal must not re-centre the text";
}

TEST_F(TextStyle, LinesStackDownFromTheBlocksTopAroundTheAnchor) {
    TextRenderer* text = AddText("one\ntwo\nthree", {0, 0, 0});
    const DrawRecord* r = TextRecord();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->lines.size(), 3u);
    // From the first line to the third is two line heights, and the first has the larger y. With
    // three lines the block's top lies one and a half line heights above the anchor.
    EXPECT_FLOAT_EQ(r->lines[0].topLeft.y - r->lines[2].topLeft.y, 2 * r->lineHeightPixels);
    // The block is centred vertically on the anchor (screen centre 480).
    EXPECT_FLOAT_EQ(r->lines[0].topLeft.y, 480 + 1.5f * r->lineHeightPixels);
    // LineCount() answers for the string passed to it, which need not be the renderer's own text.
    EXPECT_EQ(text->LineCount("a\nb"), 2);
    EXPECT_EQ(text->LineCount(text->text), 3);
}

TEST_F(TextStyle, GradientCornersAreMultipliedByTheColour) {
    TextRenderer* text = AddText("Hi");
    text->color = {1, 1, 1, 0.5f};
    EXPECT_FALSE(TextRecord()->gradient) << "off until enabled";
    text->enableVertexGradient = true;
    text->colorGradient = VertexGradient::Vertical({1, 0, 0, 1}, {0, 0, 1, 1});
    const DrawRecord* r = TextRecord();
    ASSERT_TRUE(r->gradient);
    // The corners come with the top pair first and the bottom pair second. Each is multiplied by
    // the text colour, so an alpha of 1 becomes 1 * 0.5 = 0.5 while white leaves red and blue
    // unchanged.
    std::array<Color, 4> expected{Color{1, 0, 0, 0.5f}, Color{1, 0, 0, 0.5f}, Color{0, 0, 1, 0.5f}, Color{0, 0, 1, 0.5f}};
    EXPECT_EQ(*r->gradient, expected);
    EXPECT_EQ(VertexGradient::Horizontal({1, 0, 0, 1}, {0, 1, 0, 1}),
              (VertexGradient{{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}}));
}

TEST_F(TextStyle, VerticalGradientIsRedAtTheTopAndBlueAtTheBottomOfTheGlyphs) {
    // The scan below finds the block by its red and blue, so the background must hold neither.
    camera->backgroundColor = Color::Black();
    TextRenderer* text = AddText("\u2588");  // a full block: solid from top to bottom
    text->alignment = TextAlign::Center;
    text->fontSize = 3;  // 288 px
    text->enableVertexGradient = true;
    text->colorGradient = VertexGradient::Vertical({1, 0, 0, 1}, {0, 0, 1, 1});
    // Draws the scene before the screenshot is saved, so the picture shows the settings made
    // above.
    Frame();
    rendertest::SpriteFolder folder;
    auto path = folder.Root() / "gradient.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path).Ok());
    Pixels p(path);
    ASSERT_TRUE(p.Loaded());
    // Scan the centre column for the block's top and bottom rows.
    int top = -1, bottom = -1;
    // Rows are read from the bottom up: the first coloured row sets bottom, and top moves along to
    // the last one, so top ends as the larger number.
    for (int y = 0; y < 960; ++y) {
        SDL_Color c = p.At(270, y);
        if (c.r + c.b > 60) {
            if (bottom < 0) bottom = y;
            top = y;
        }
    }
    // This also stops the test when no coloured row was found, as top and bottom are then both -1
    // and would give sample points outside the picture.
    ASSERT_GT(top - bottom, 100) << "the block was not drawn";
    // Samples five rows inside the block, away from edge rows that may be blended with the
    // background.
    SDL_Color high = p.At(270, top - 5), low = p.At(270, bottom + 5);
    EXPECT_GT(high.r, high.b) << "top should be red";
    EXPECT_GT(low.b, low.r) << "bottom should be blue";
}

TEST_F(TextStyle, AutoSizingPicksTheLargestSizeThatFitsTheBox) {
    TextRenderer* text = AddText("short");
    text->autoSize = true;
    text->fontSizeMin = 0.2f;
    text->fontSizeMax = 0.4f;
    text->maxWidth = 5;
    // The box is 5 by 1 world units. Sizes are in world units too, drawn at 96 pixels a unit.
    text->maxHeight = 1;
    EXPECT_FLOAT_EQ(text->DrawnFontSize(), 0.4f) << "fits at the maximum";

    text->text = "a much longer label that has to wrap over several lines in its box";
    float size = text->DrawnFontSize();
    EXPECT_LT(size, 0.4f);
    EXPECT_GE(size, 0.2f);
    EXPECT_LE(text->RenderedHeight(), 1.0f);
    EXPECT_LE(text->RenderedWidth(), 5.0f);
    // A little larger no longer fits: the size is the largest, not merely one that fits.
    text->autoSize = false;
    // With auto-sizing off the renderer takes fontSize as given, so the height at a slightly
    // larger size can be measured directly. The wrap width stays in force, and the text then
    // becomes taller than the box.
    text->fontSize = size + 0.02f;
    EXPECT_GT(text->RenderedHeight(), 1.0f);

    text->autoSize = true;
    // Two words of 400 letters cannot fit at any size in the range, so the result must stop at
    // fontSizeMin although the text overflows.
    text->text = std::string(400, 'x') + " " + std::string(400, 'y');
    EXPECT_FLOAT_EQ(text->DrawnFontSize(), 0.2f) << "nothing fits: the minimum";
    const DrawRecord* r = TextRecord();
    ASSERT_NE(r, nullptr);
    // 0.2 * 96 = 19.2, so the record holds a fractional pixel size and not a rounded 19.
    EXPECT_FLOAT_EQ(r->fontPixels, 0.2f * 96);
}

// The auto-sizer keeps every word whole on its line: a word too wide for the box shrinks the
// text, and only at the minimum size does it still break between its letters.
TEST_F(TextStyle, AutoSizingShrinksUntilEveryWordIsWholeOnItsLine) {
    constexpr float kMin = 0.2f, kMax = 0.4f, kPrecision = 0.005f;
    // The world width of the widest word of `text` on one line at `size`.
    auto widestWord = [](const std::string& text, float size) {
        float widest = 0;
        // Walks the words by their spaces. For the last word find() gives npos, which min() turns
        // into the text's length; start then becomes length + 1 and ends the loop.
        for (size_t start = 0; start <= text.size();) {
            size_t end = std::min(text.find(' ', start), text.size());
            widest = std::max(widest, LayOutText(text.substr(start, end - start), FontFamily::DejaVuSans, 64, 0, 0).width);
            start = end + 1;
        }
        // Measured at 64 pixels and scaled to world units: a word 320 pixels wide at 64 is 320 *
        // 0.3 / 64 = 1.5 units at size 0.3.
        return widest * size / 64;
    };
    // Whether `text` at `size` in a box `width` wide splits one of its words.
    auto splits = [](const std::string& text, float size, float width) {
        // Scales the box instead of the font: at size 0.3 a box 1.5 units wide becomes 1.5 * 64 /
        // 0.3 = 320 pixels for the 64-pixel layout.
        return LayOutText(text, FontFamily::DejaVuSans, 64, width * 64 / size, 0).brokenWord;
    };
    struct Case {
        const char* name;
        std::string text;
        float fillSize;   // the box is as wide as the widest word at this size
        float boxHeight;  // room for several lines at the maximum unless said otherwise
        float expected;   // the size, within the search's precision; 0: below fillSize, height-bound
        bool splitAtMinimum;
    };
    // fillSize sets the box width, and with it the answer. At 0.3 the word fills the box at 0.3,
    // at 0.6 the maximum of 0.4 is reached first, and at 0.1 even the minimum of 0.2 is too wide,
    // so the word splits.
    const Case cases[] = {
        {"a word wider than the box shrinks to fit", "Assistance", 0.3f, 1.5f, 0.3f, false},
        {"a gold count stays on one line", "11.3K", 0.25f, 1.5f, 0.25f, false},
        {"a text that fits keeps its largest size", "Assistance", 0.6f, 1.5f, kMax, false},
        {"a word too long at the minimum stays there", "Assistance", 0.1f, 1.5f, kMin, true},
        {"several lines break only at spaces", "Vitesse des balles: Lente", 0.3f, 2.5f, 0.3f, false},
        {"the box's height still bounds whole words", "Mises à jour des réseaux sociaux", 0.35f, 0.9f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextRenderer* text = AddText(c.text);
        text->autoSize = true;
        text->fontSizeMin = kMin;
        text->fontSizeMax = kMax;
        text->maxWidth = widestWord(c.text, c.fillSize);
        text->maxHeight = c.boxHeight;
        const float size = text->DrawnFontSize();
        if (c.expected > 0) {
            // The search may stop a little below the exact answer but must not pass it. For an
            // expected 0.3 the accepted range is 0.29 to 0.3001.
            EXPECT_LE(size, c.expected + 1e-4f);
            EXPECT_GE(size, c.expected - 2 * kPrecision);
        } else {
            // Height is the limit here, so the size must lie clearly below the one at which the
            // widest word fills the box, yet above the minimum, or the case would prove nothing.
            EXPECT_LT(size, c.fillSize - kPrecision);
            EXPECT_GT(size, kMin);
        }
        EXPECT_EQ(splits(c.text, size, text->maxWidth), c.splitAtMinimum);
        if (!c.splitAtMinimum) {
            EXPECT_LE(text->RenderedHeight(), c.boxHeight);
        }
        // What the player sees: the drawn lines rejoin to the text at its spaces alone.
        const DrawRecord* r = TextRecord();
        ASSERT_NE(r, nullptr);
        std::string joined;
        // Puts one space between lines. A break at a space gives back the source, while a break
        // inside a word adds a space that was not there and makes the strings differ.
        for (const DrawTextLine& line : r->lines) joined += (joined.empty() ? "" : " ") + line.text;
        if (c.splitAtMinimum) {
            EXPECT_NE(joined, c.text) << "broken between its letters, as the renderer always did";
            EXPECT_FLOAT_EQ(r->fontPixels, kMin * 96);
        } else {
            EXPECT_EQ(joined, c.text);
        }
        // The largest such size: a little larger no longer fits.
        if (size < kMax && size > kMin) {
            const float larger = size + 2 * kPrecision;
            // World units per pixel of the 64-pixel layout. Dividing by it takes the box width
            // into layout pixels, and multiplying brings the layout's height back to world units.
            const float unit = larger / 64;
            TextLayout bigger = LayOutText(c.text, FontFamily::DejaVuSans, 64, text->maxWidth / unit, 0);
            EXPECT_TRUE(bigger.brokenWord || bigger.height * unit > c.boxHeight);
        }
        // TextRecord() returns the first text it finds, so this object has to be gone before the
        // next case adds its own.
        Destroy(&text->gameObject());
        Frame();
    }
}

TEST_F(TextStyle, AutoSizedWordsStayWholeWhereTheWholePixelSizeRoundsUp) {
    // At 96 pixels a unit, a size just under 0.3 rounds up to 29 pixels, a little wider than
    // the 28.8 the box was measured for.
    TextRenderer* text = AddText("Assistance");
    text->autoSize = true;
    text->fontSizeMin = 0.2f;
    text->fontSizeMax = 0.4f;
    // Makes the box exactly as wide as the word at size 0.3, which is 28.8 pixels at 96 pixels a
    // unit.
    text->maxWidth = LayOutText("Assistance", FontFamily::DejaVuSans, 64, 0, 0).width * 0.3f / 64;
    text->maxHeight = 2;
    const int rounded = int(std::lround(text->DrawnFontSize() * 96));
    ASSERT_EQ(rounded, 29);
    // Confirms that the case really arises: drawn at 29 pixels the word would split. Without this
    // the checks below could pass for a font in which rounding does no harm.
    ASSERT_TRUE(LayOutText("Assistance", FontFamily::DejaVuSans, rounded, text->maxWidth * 96, 0).brokenWord)
        << "at the rounded size the word is wider than its box";
    const DrawRecord* r = TextRecord();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Texts(r->lines), std::vector<std::string>{"Assistance"});
    EXPECT_LE(r->fontPixels, 29);

    // A text that is not auto-sized draws at its own size and breaks as it always did.
    text->autoSize = false;
    // A fifth larger than the size that fills the box, so the word is too wide. Without
    // auto-sizing the size is kept, 0.36 * 96 = 34.56 pixels, and the word breaks.
    text->fontSize = 0.3f * 1.2f;
    r = TextRecord();
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->fontPixels, 0.36f * 96);
    EXPECT_GT(r->lines.size(), 1u);
}

TEST_F(TextStyle, AnAutoSizedLineStaysOneLineWhereTheWholePixelSizeWidensIt) {
    // A box exactly as wide as the text at 0.3 and too low for two lines: the search lands on
    // a size that rounds up to more pixels than measured, which would wrap the last word.
    const std::string line = "Vitesse des balles: Lente";
    TextRenderer* text = AddText(line);
    text->autoSize = true;
    text->fontSizeMin = 0.2f;
    text->fontSizeMax = 0.4f;
    text->maxWidth = LayOutText(line, FontFamily::DejaVuSans, 64, 0, 0).width * 0.3f / 64;
    text->maxHeight = 0.5f;
    const int rounded = int(std::lround(text->DrawnFontSize() * 96));
    // The two assertions set up the conflict: one line at the searched size, two at the rounded
    // one. Here the extra break falls at a space, so brokenWord would not reveal it and the number
    // of lines has to be compared.
    ASSERT_EQ(LayOutText(line, FontFamily::DejaVuSans, 64, text->maxWidth * 64 / text->DrawnFontSize(), 0).lines.size(), 1u)
        << "measured, the text fits on one line";
    ASSERT_GT(LayOutText(line, FontFamily::DejaVuSans, rounded, text->maxWidth * 96, 0).lines.size(), 1u)
        << "at the rounded size it takes a second line";
    const DrawRecord* r = TextRecord();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Texts(r->lines), std::vector<std::string>{line});
    // The whole line fits only below the rounded size, so the drawn size must be strictly smaller.
    EXPECT_LT(r->fontPixels, float(rounded));
}

TEST(FontLibraryTest, FindsRegisteredFontsAndMaterialsOnly) {
    // The library is shared static state. Clearing it at the start and the end keeps entries from
    // passing between tests.
    FontLibrary::Clear();
    FontLibrary::RegisterFont("Font/Yuanti", {"Yuanti", FontFamily::NotoSansCJK});
    FontLibrary::RegisterMaterial("Font/Yuanti_Underlay", "Yuanti_Underlay");
    EXPECT_EQ(FontLibrary::FindFont("Font/Yuanti"), (FontAsset{"Yuanti", FontFamily::NotoSansCJK}));
    EXPECT_EQ(FontLibrary::FindMaterial("Font/Yuanti_Underlay"), "Yuanti_Underlay");
    EXPECT_FALSE(FontLibrary::FindFont("Font/Baloo"));
    // The path is registered as a font, yet the material lookup must miss: the two kinds are
    // looked up separately.
    EXPECT_FALSE(FontLibrary::FindMaterial("Font/Yuanti"));
    FontLibrary::Clear();
    EXPECT_FALSE(FontLibrary::FindFont("Font/Yuanti"));
}

TEST(FontLibraryTest, SetFontTakesTheFamilyNameAndDefaultMaterial) {
    TextRenderer text;
    // Sets a material of another font first, to show that SetFont() replaces it with the new
    // font's name and does not keep it.
    text.fontMaterial = "DejaVuSans_Underlay";
    text.SetFont({"Yuanti", FontFamily::NotoSansCJK});
    EXPECT_EQ(text.font, FontFamily::NotoSansCJK);
    EXPECT_EQ(text.Font(), (FontAsset{"Yuanti", FontFamily::NotoSansCJK}));
    EXPECT_EQ(text.fontMaterial, "Yuanti");
}

}  // namespace
