// Colour tags in texts: "<color=#...>" ... "</color>" colours the characters between them, in
// the layout, in the drawn pieces of each line, and on screen.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextRuns.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/render/ShotHelper.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
// The bytes of #DD7B32 as fractions: DD is 221, 7B is 123 and 32 is 50.
constexpr Color kOrange{221 / 255.0f, 123 / 255.0f, 50 / 255.0f, 1};

TEST(TextColourLayout, TagsMarkWhereTheColourChangesAndLeaveTheLettersAsTheyWere) {
    struct Case {
        const char* text;
        const char* plainLine;  // the first line
        std::vector<TextColourSpan> colours;
    };
    // A span holds from its first character to the next span, and an empty colour means back to
    // the text's own. Characters are counted without the tags: in the second row "a" is 0, so red
    // starts at 1 with "b" and ends at 3 with "d". In the last row the sprite is 0, "a" is 1 and
    // the line break is not counted, so "b" is 2. That row's expected line is split into two
    // literals because "a" is a hex digit and would otherwise be read into the escape before it.
    const Case cases[] = {
        {"plain", "plain", {}},
        {"a<color=#FF0000>bc</color>d", "abcd", {{1, kRed}, {3, std::nullopt}}},
        {"<color=#f00>ab</color>", "ab", {{0, kRed}, {2, std::nullopt}}},
        {"<color=#DD7B32>x", "x", {{0, kOrange}}},  // never closed: to the end
        {"<color=#FF000080>a</color>", "a", {{0, Color{1, 0, 0, 128 / 255.0f}}, {1, std::nullopt}}},
        // Nested: the inner one, then the outer one again.
        {"<color=#FF0000>a<color=#DD7B32>b</color>c</color>d", "abcd",
         {{0, kRed}, {1, kOrange}, {2, kRed}, {3, std::nullopt}}},
        // An argument that is no colour keeps the colour around it; its closing tag too.
        {"<color=#FF0000>a<color=blue>b</color>c</color>", "abc", {{0, kRed}, {3, std::nullopt}}},
        // The short form opens a colour as the long one does; "</color>" closes either.
        {"on <#DD7B32>Monday</color>.", "on Monday.", {{3, kOrange}, {9, std::nullopt}}},
        {"<#FF0000>a<color=#DD7B32>b</color>c</color>", "abc", {{0, kRed}, {1, kOrange}, {2, kRed}, {3, std::nullopt}}},
        {"a <#zz> b", "a <#zz> b", {}},  // no colour: left as it is written
        {"a</color>b", "ab", {}},  // a stray closing tag changes nothing
        {"<color=#FF0000></color>ab", "ab", {}},  // an empty stretch leaves no mark
        // Sprites count as one character each, '\n' as none.
        {"<sprite=0>a\n<color=#FF0000>b", "\xF3\xB0\x80\x80" "a", {{2, kRed}}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayOutText(c.text, FontFamily::DejaVuSans, 20, 0, 0);
        ASSERT_FALSE(layout.lines.empty()) << c.text;
        EXPECT_EQ(layout.lines[0].text, c.plainLine) << c.text;
        // The spans come from the raw text, apart from the layout, so both have to skip tags and
        // count characters in the same way.
        const std::vector<TextColourSpan> colours = TextColours(c.text);
        ASSERT_EQ(colours.size(), c.colours.size()) << c.text;
        for (size_t i = 0; i < c.colours.size(); ++i) {
            EXPECT_EQ(colours[i].firstCharacter, c.colours[i].firstCharacter) << c.text << " #" << i;
            // Asserted, since the lines below read both colours once the expected one is set.
            ASSERT_EQ(colours[i].color.has_value(), c.colours[i].color.has_value()) << c.text << " #" << i;
            if (c.colours[i].color) {
                EXPECT_NEAR(colours[i].color->r, c.colours[i].color->r, 1e-6) << c.text;
                EXPECT_NEAR(colours[i].color->g, c.colours[i].color->g, 1e-6) << c.text;
                EXPECT_NEAR(colours[i].color->b, c.colours[i].color->b, 1e-6) << c.text;
                EXPECT_NEAR(colours[i].color->a, c.colours[i].color->a, 1e-6) << c.text;
            }
        }
    }
}

TEST(TextColourLayout, ALineIsCutWhereItsColourChangesAndItsPiecesFollowOneAnother) {
    const std::string text = "Go <color=#FF0000>now</color> please";
    const TextLayout layout = LayOutText(text, FontFamily::DejaVuSans, 30, 0, 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    // The runs need the font and size the line was laid out with; otherwise their widths would not
    // add up to the line's.
    const std::vector<TextRun> runs = LineRuns(layout.lines[0], FontFamily::DejaVuSans, 30, TextColours(text));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Go ");
    EXPECT_EQ(runs[1].text, "now");
    EXPECT_EQ(runs[2].text, " please");
    EXPECT_FALSE(runs[0].color);
    ASSERT_TRUE(runs[1].color);
    EXPECT_EQ(*runs[1].color, kRed);
    EXPECT_FALSE(runs[2].color);
    // A run's x is measured from the start of its line, and each run begins where the one before
    // it ends, so no gap or overlap shows at a colour change.
    EXPECT_EQ(runs[0].x, 0);
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);
    EXPECT_FLOAT_EQ(runs[2].x, runs[1].x + runs[1].width);
    EXPECT_FLOAT_EQ(runs[2].x + runs[2].width, layout.lines[0].width) << "the pieces fill the line";
    // "Go " takes characters 0 to 2, so "now" starts at 3. " please" keeps its leading space,
    // which makes it 7 characters.
    EXPECT_EQ(runs[1].firstCharacter, 3);
    EXPECT_EQ(runs[2].characterCount, 7);
}

// The closing tag falls at character 9, counting the space between the words. A space dropped at a
// wrap must therefore still count towards where the next line starts; without it "end" would start
// at 8 and its first letter would come out red.
TEST(TextColourLayout, AColourRunsOnAcrossAWrap) {
    // Wrapped at each space: the second line starts inside the colour, which ends before "end".
    const std::string text = "<color=#FF0000>red words</color> end";
    const TextLayout layout = LayOutText(text, FontFamily::DejaVuSans, 30, 60, 0);
    ASSERT_GE(layout.lines.size(), 2u);
    std::vector<std::pair<std::string, bool>> pieces;
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : LineRuns(line, FontFamily::DejaVuSans, 30, TextColours(text)))
            pieces.emplace_back(run.text, run.color.has_value());
    std::string red, plain;
    // Joining the pieces by colour makes the result independent of how many lines the text wraps
    // into. The spaces at the wraps belong to no line, hence "redwords".
    for (const auto& [text, coloured] : pieces) (coloured ? red : plain) += text;
    EXPECT_EQ(red, "redwords");
    EXPECT_EQ(plain, "end");
}

class TextColours : public rendertest::HeadlessScene {
protected:
    TextRenderer* AddText(const std::string& text) {
        auto* renderer = GameObject::Create("Text")->AddComponent<TextRenderer>(text);
        renderer->fontSize = 0.5f;  // 48 px
        renderer->alignment = TextAlign::Center;
        return renderer;
    }
    /// The text records of `frame`, valid until the next frame: the text's own, then one per colour.
    static std::vector<const DrawRecord*> TextsOf(const DrawList& frame) {
        // Holds pointers into the frame's own records, not copies, so a test has to call this
        // again after drawing another frame.
        std::vector<const DrawRecord*> out;
        for (const DrawRecord& r : frame.records)
            if (r.kind == DrawKind::Text) out.push_back(&r);
        return out;
    }
    static std::vector<std::string> Pieces(const DrawRecord& record) {
        std::vector<std::string> out;
        for (const DrawTextLine& line : record.lines) out.push_back(line.text);
        return out;
    }
};

TEST_F(TextColours, TheTaggedPieceIsDrawnInItsColourWithTheTextsOpacityAndTheRestInTheTextsColour) {
    TextRenderer* text = AddText("Reset <color=#DD7B32>Stage 1-2</color> now");
    text->color = {1, 1, 1, 0.5f};
    std::vector<const DrawRecord*> records = TextsOf(Frame());
    ASSERT_EQ(records.size(), 2u);
    const DrawRecord& own = *records[0];
    const DrawRecord& tagged = *records[1];
    // The pieces on both sides of the tag share the text's own record, since they have the same
    // colour; the tagged one gets a record of its own.
    EXPECT_EQ(Pieces(own), std::vector<std::string>({"Reset ", " now"}));
    EXPECT_EQ(own.color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(Pieces(tagged), std::vector<std::string>({"Stage 1-2"}));
    EXPECT_NEAR(tagged.color.r, kOrange.r, 1e-6);
    EXPECT_NEAR(tagged.color.g, kOrange.g, 1e-6);
    EXPECT_NEAR(tagged.color.b, kOrange.b, 1e-6);
    // The tag names no opacity and so counts as 1, and the text's 0.5 scales it: 1 * 0.5 = 0.5.
    // Fading a text therefore fades its coloured parts too.
    EXPECT_FLOAT_EQ(tagged.color.a, 0.5f);
    EXPECT_EQ(tagged.text, own.text);
    EXPECT_EQ(tagged.fontPixels, own.fontPixels);
    ASSERT_EQ(own.lines.size(), 2u);
    ASSERT_EQ(tagged.lines.size(), 1u);
    // The pieces are spread over two records but still have to read as one line: "Reset ", then
    // "Stage 1-2", then " now", all at the same height.
    EXPECT_LT(own.lines[0].topLeft.x, tagged.lines[0].topLeft.x);
    EXPECT_LT(tagged.lines[0].topLeft.x, own.lines[1].topLeft.x);
    EXPECT_EQ(own.lines[0].topLeft.y, tagged.lines[0].topLeft.y);

    // "Reset " takes 6 of the 8 characters, which leaves "St" for the coloured piece and nothing
    // for " now". The references taken above belong to the earlier frame and are not used from
    // here on.
    text->visibleCharacters = 8;  // a reveal two letters into the colour
    records = TextsOf(Frame());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Pieces(*records[0]), std::vector<std::string>({"Reset "}));
    EXPECT_EQ(Pieces(*records[1]), std::vector<std::string>({"St"}));

    // The limit of 8 characters still applies, but without a tag there is no second colour and so
    // no second record.
    text->text = "No colour here";  // one record, as ever
    EXPECT_EQ(TextsOf(Frame()).size(), 1u);
}

TEST_F(TextColours, TheScreenShowsTheTaggedLettersInTheirColour) {
    rendertest::SpriteFolder folder;
    // On black, a red or white pixel in the sampled area can come from the letters alone.
    camera->backgroundColor = Color::Black();
    TextRenderer* text = AddText("<color=#FF0000>IIII</color>");
    text->fontSize = 2;  // 192 px: thick strokes
    text->color = Color::White();
    // This Frame() also draws the picture that is read back next. The text's own record is there
    // even though the tag covers all its letters, hence 2.
    ASSERT_EQ(TextsOf(Frame()).size(), 2u);
    auto pixels = rendertest::ReadBackLastFrame(renderer, folder, "colour");
    ASSERT_TRUE(pixels);
    int red = 0, white = 0;
    for (int y = 380; y < 580; y += 2)
        for (int x = 100; x < 440; x += 2) {
            const SDL_Color c = pixels->At(x, y);
            // The wide thresholds skip the darker, smoothed edges of the strokes and count just
            // the solid part. Every second pixel in each direction is enough for strokes this
            // thick.
            if (c.r > 200 && c.g < 60 && c.b < 60) ++red;
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(red, 50) << "the strokes are red";
    EXPECT_EQ(white, 0) << "not the text's white";
}

}  // namespace
