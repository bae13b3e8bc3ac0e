/*
 * Checks the texts shown to players: filled patterns, compact numbers, percentages, colour and
 * list markup, bundle versions and time spans. Most tests are tables whose rows pair an input or a
 * finished result with the exact text expected, so rounding, cutting and padding are fixed
 * character by character. Pattern errors are observed through a log capture, which must exist
 * before the call it watches. The time tests share a fixture that points the global resource root
 * at a small set of texts, loads them and puts the old root back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "tests/support/LogCapture.h"

using namespace std::chrono_literals;
using testsupport::LogCapture;

namespace {

ZV_ENUM(Weather, int, Sunny = 0, Rainy = 1)

const std::string kOpen = "<color=#EA750F>";
const std::string kClose = "</color>";
// Joins the two units of a time text, so that a line can't break between them.
const std::string kNoBreakSpace = "\u00A0";

// ---------------------------------------------------------------------------------------
// Format

TEST(FormatTest, FillsPlaceholdersWithTheArgumentsTexts) {
    // Must come before the table: the rows call Format while the array is being built, and a later
    // capture would miss their messages.
    LogCapture log;
    struct Case {
        std::string result;
        std::string expected;
    };
    // Arguments may be repeated, reordered or left unused. In "{0:+#;-#;0}" the three sections
    // serve positive, negative and zero values, so -5.4 gives "-5". The pattern "0" rounds 2.5 up
    // to 3, unlike the int reads of the dictionary readers, which give 2. A positive width such as
    // 5 pads on the left, a negative one on the right. Without a pattern a number takes the
    // shortest digits that read back to the same value, which is why 0.1f stays "0.1" but 0.1 +
    // 0.2 shows its long tail.
    const Case cases[] = {
        {ZVTool::Format("{0} and {1}", "gold", 12), "gold and 12"},
        {ZVTool::Format("{1}{0}{1}", 'a', std::string("b")), "bab"},
        {ZVTool::Format("{2:00}:{0}", 1, 2, 5), "05:1"},
        {ZVTool::Format("{0:0.#}x", 1.5), "1.5x"},
        {ZVTool::Format("{0:0.#}x", 2.0), "2x"},
        {ZVTool::Format("{0:+#;-#;0}", 5), "+5"},
        {ZVTool::Format("{0:+#;-#;0}", -5.4), "-5"},
        {ZVTool::Format("{0:+#;-#;0}", 0), "0"},
        {ZVTool::Format(" {0:0}", 2.5), " 3"},
        {ZVTool::Format("{0:N0} pts", 1234567), "1,234,567 pts"},
        {ZVTool::Format("{0:P1}", 0.125), "12.5%"},
        {ZVTool::Format("[{0,5}][{1,-4}]", "ab", 7), "[   ab][7   ]"},
        {ZVTool::Format("{{0}} is {0}", 3), "{0} is 3"},
        {ZVTool::Format("{0:00}", "text"), "text"},  // a pattern on a text is ignored
        {ZVTool::Format("{0} {1}", true, false), "True False"},
        {ZVTool::Format("{0} {1}", 0.1f, 0.1 + 0.2), "0.1 0.30000000000000004"},
        {ZVTool::Format("{0} {1}", 1e21, -2.5e-7), "1E+21 -2.5E-07"},
        {ZVTool::Format("{0}", Weather::Rainy), "Rainy"},
        {ZVTool::Format("no placeholders", 1), "no placeholders"},
        {ZVTool::Format("{0}", static_cast<const char*>(nullptr)), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
    EXPECT_TRUE(log.messages.empty());
}

TEST(FormatTest, ABrokenPatternOrMissingArgumentLogsAndGivesThePatternUnchanged) {
    // Each pattern gets the single argument 7. The list covers missing arguments, unpaired braces,
    // an index that is no number or is empty, the number format E0, which is not supported, and a
    // width that is no number.
    const std::string patterns[] = {"{0} and {1}", "{", "}", "{0", "a } b", "{a}", "{}", "{0:E0}", "{1:00}", "{0,x}"};
    for (const std::string& pattern : patterns) {
        // A new capture for each pattern, so that the count of one error applies to that pattern
        // alone.
        LogCapture log;
        EXPECT_EQ(ZVTool::Format(pattern, 7), pattern);
        ASSERT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 1u) << pattern;
        // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
        // rest of the message free.
        EXPECT_EQ(log.messages[0].text.rfind("string:" + pattern + " has missing params {0}.  ", 0), 0u)
            << log.messages[0].text;
    }
}

// ---------------------------------------------------------------------------------------
// Compact numbers

TEST(FormatLargeNumberTest, ShowsThreeDigitsWithTheUnitAndCutsDecimals) {
    struct Case {
        double value;
        bool noZeroDecimals;
        bool includeCommas;
        const char* expected;
    };
    // Units begin at 10000, so 9999 stays plain. With a unit the extra digits are cut: 999999 is
    // "999K", never "1000K", and 1.15e6 is "1.14M" because 1.15 as a double lies slightly below
    // 1.15. Without a unit they are rounded: 99.99 gives "100" and 150.5 gives "151".
    // noZeroDecimals drops the decimals only when they are all zero, so 1e6 becomes "1M" while
    // 1.5e6 keeps "1.50M". With includeCommas, 5.5 is shown whole, as "6".
    const Case cases[] = {
        {9999, true, false, "9999"},      {10000, true, false, "10K"},   {10000, false, false, "10.0K"},
        {0.5, true, false, "0.5"},        {12.34, true, false, "12.3"},  {12345, true, false, "12.3K"},
        {123456, true, false, "123K"},    {999999, true, false, "999K"}, {1e6, true, false, "1M"},
        {1e6, false, false, "1.00M"},     {1.5e6, true, false, "1.50M"}, {1.5e6, false, false, "1.50M"},
        {1.05e6, true, false, "1.05M"},   {2.5e9, true, false, "2.50B"}, {1e12, true, false, "1T"},
        {1e15, true, false, "1aa"},       {1e18, true, false, "1ab"},    {-45678, true, false, "-45.6K"},
        {1.15e6, true, false, "1.14M"},   {-0.004, true, false, "-0"},   {5.5, true, true, "6"},
        {5.5, true, false, "5.5"},        {99.99, true, false, "100"},   {150.5, true, false, "151"},
        {0, true, false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZVTool::FormatLargeNumber(c.value, c.noZeroDecimals, c.includeCommas), c.expected) << c.value;
}

TEST(FormatLargeNumberTest, EveryExactPowerOfAThousandIsOneOfItsOwnUnit) {
    // K, M, B, T, then two-letter names in order: aa ... az, ba ... zz.
    std::vector<std::string> units = {"", "K", "M", "B", "T"};
    // The position in this list is the power of a thousand: 0 for no unit, 4 for T, 5 for aa, 7
    // for ac. That lets the loop below look a unit up by k.
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) units.push_back(std::string{a, b});
    // k starts at 2 because 1000 itself is still written without a unit. It ends at 102, since
    // 10^306 is the last power of a thousand that a double can hold.
    for (int k = 2; k <= 102; ++k) {
        double power = std::pow(10.0, 3 * k);
        EXPECT_EQ(ZVTool::FormatLargeNumber(power), "1" + units[size_t(k)]) << "1e" << 3 * k;
        EXPECT_EQ(ZVTool::FormatLargeNumber(-power), "-1" + units[size_t(k)]) << "-1e" << 3 * k;
        // The largest double below the power must stay in the unit before it: just under 1e6 is
        // "999K". Rounding before choosing the unit would break this.
        EXPECT_EQ(ZVTool::FormatLargeNumber(std::nextafter(power, 0.0)), "999" + units[size_t(k - 1)]) << "1e" << 3 * k;
    }
    EXPECT_EQ(ZVTool::FormatLargeNumber(1e21), "1ac");
    // The largest double is about 1.797e308, that is 179.7 times 10^306; cut to three digits it is
    // 179 of unit 102, dt.
    EXPECT_EQ(ZVTool::FormatLargeNumber(std::numeric_limits<double>::max()), "179dt");
}

TEST(FormatLargeNumberTest, ValuesThatAreNotNumbersKeepTheirName) {
    EXPECT_EQ(ZVTool::FormatLargeNumber(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(ZVTool::FormatLargeNumber(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(ZVTool::FormatLargeNumber(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(ShortStringTest, HeroAndEnemyValuesRoundTheirOwnWay) {
    struct Case {
        std::string result;
        const char* expected;
    };
    // Enemy HP from 10 on is rounded up, so 10.2 gives "11", while 9.5 keeps its decimal. For hero
    // values the second argument decides about the decimal: 14.7 keeps it with 100 and is cut to
    // 14 with 10. 14.99999 becomes "15", not "14.9". The general form rounds halves away from
    // zero: 9.25 gives "9.3" and -0.25 gives "-0.3".
    const Case cases[] = {
        {ZVTool::GetShortStringEnemyHP(9.5), "9.5"},
        {ZVTool::GetShortStringEnemyHP(9.0), "9"},
        {ZVTool::GetShortStringEnemyHP(10.2), "11"},
        {ZVTool::GetShortStringEnemyDamage(12345.1), "12.3K"},
        {ZVTool::GetShortStringHeroPowerLevel(1234567.5), "1.23M"},
        {ZVTool::GetShortStringHeroHP(14.99999, 100), "15"},
        {ZVTool::GetShortStringHeroHP(14.7, 100), "14.7"},
        {ZVTool::GetShortStringHeroDamage(14.7, 10), "14"},
        {ZVTool::GetShortStringHeroHP(2.5, 10), "2.5"},
        {ZVTool::GetShortString(9.25, 10), "9.3"},
        {ZVTool::GetShortString(12.5, 10), "12.5"},
        {ZVTool::GetShortString(5, 10), "5"},
        {ZVTool::GetShortString(-0.25, 10), "-0.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(PercentageTest, WholePercentagesUnlessAFractionShowsBelowTheThreshold) {
    EXPECT_EQ(ZVTool::GetStringFromPercentage(0.25, false, 0), "25%");
    EXPECT_EQ(ZVTool::GetStringFromPercentage(-0.25, false, 0), "-25%");
    // The threshold is in percent, not as a fraction: 12.5 is below 20 and keeps its decimal, but
    // it is not below 10 in the next check and rounds to 13.
    EXPECT_EQ(ZVTool::GetStringFromPercentage(0.125, false, 20), "12.5%");
    EXPECT_EQ(ZVTool::GetStringFromPercentage(0.125, false, 10), "13%");
    EXPECT_EQ(ZVTool::GetStringFromPercentage(0.15, false, 20), "15%");
    // 12.345 is 1234.5 percent, rounded to 1235 and written with a thousands comma.
    EXPECT_EQ(ZVTool::GetStringFromPercentage(12.345, false, 0), "1,235%");
    EXPECT_EQ(ZVTool::GetStringFromPercentage(0.5, true, 0), kOpen + "50%" + kClose);
}

TEST(HighlightTest, ValuesAreWrappedInTheOrangeTagsWhenAsked) {
    EXPECT_EQ(ZVTool::GetStringFromValue("12 gold", true), kOpen + "12 gold" + kClose);
    // The text is taken as it is, not as a pattern, so braces in it survive.
    EXPECT_EQ(ZVTool::GetStringFromValue("{0}", false), "{0}");
    EXPECT_EQ(ZVTool::GetStringFromValue(9.5, true, 10), kOpen + "9.5" + kClose);
    EXPECT_EQ(ZVTool::GetStringFromValue(12345, false, 10), "12.3K");
    // Here {0} stands for the opening tag and {1} for the closing one; they are not values to fill
    // in.
    EXPECT_EQ(ZVTool::FormatColorTags("Deals {0}50{1} damage"), "Deals " + kOpen + "50" + kClose + " damage");
    EXPECT_EQ(ZVTool::WrapColorTags("x"), kOpen + "x" + kClose);
}

// ---------------------------------------------------------------------------------------
// Markup

TEST(MarkupTest, ColourTagsAreStrippedAndOtherMarkupStays) {
    EXPECT_EQ(ZVTool::StripOutColourTags("a <color=#FF0000>b</color> c"), "a b c");
    EXPECT_EQ(ZVTool::StripOutColourTags("<color=red>x</color><color=blue>y</color>"), "xy");
    EXPECT_EQ(ZVTool::StripOutColourTags("<b>bold</b> and <size=3>big</size>"), "<b>bold</b> and <size=3>big</size>");
    // A tag that never closes takes the rest of the text with it.
    EXPECT_EQ(ZVTool::StripOutColourTags("kept <color=red never closed"), "kept ");
    EXPECT_EQ(ZVTool::GetNextColourTagIndex("ab</color><color=x>", 0), 2);
    // The search starts inside the tag at 2, so it passes that one by and finds the next: 2 plus
    // the 8 characters of "</color>" is 10.
    EXPECT_EQ(ZVTool::GetNextColourTagIndex("ab</color><color=x>", 3), 10);
    EXPECT_EQ(ZVTool::GetNextColourTagIndex("no tags", 0), -1);
}

TEST(MarkupTest, BulletListsIndentMarkedLinesAndBoldTheirMarkers) {
    const std::string text = "Patch notes\n{0}New heroes: {1}Ana{2}\n\n{0}Fixes";
    const std::string spacer = "<line-height=20%>\n</line-height>";
    const std::string bullet = "\u2022<indent=3%>";
    // With 0 as the last argument, {0} marks a bullet line and {1} and {2} open and close bold
    // text. 3 is the indent and 20 the line height of the spacer put before each bullet. The
    // indent is closed before the line's own break, the empty line stays, and the result ends with
    // a line break that the source text lacks.
    EXPECT_EQ(ZVTool::FormatBulletList(text, 3, 20, 0), "Patch notes\n" + spacer + bullet + "New heroes: <b>Ana</b></indent>\n\n" +
                                                             spacer + bullet + "Fixes</indent>\n");
    // The number names the opening marker and the next one closes, here {3} and {4}; {0} is left
    // for another step.
    EXPECT_EQ(ZVTool::FormatBoldTags("{3}a{4} {3}b{4} {0}", 3), "<b>a</b> <b>b</b> {0}");
}

// ---------------------------------------------------------------------------------------
// Bundle version

TEST(BundleVersionTest, DottedPartsBecomePairsOfDigits) {
    // Each part fills two digits and two zeros follow at the end: 2, 00, 01, 00 gives 2000100.
    EXPECT_EQ(ZVTool::GetBundleVersion("2.0.1"), 2000100);
    EXPECT_EQ(ZVTool::GetBundleVersion("1"), 100);
    EXPECT_EQ(ZVTool::GetBundleVersion("1.2"), 10200);
    // 21, 47, 48, 36, 00 gives 2147483600, just inside the largest 32-bit integer, 2147483647.
    EXPECT_EQ(ZVTool::GetBundleVersion("21.47.48.36"), 2147483600);
    EXPECT_EQ(ZVTool::GetBundleVersion("0.0.0.0.0.7"), 700);
    for (const char* bad : {"", "2..1", "2.x.1", "1.2.", "-1.0", "99.99.99.99", "1.0.0.0.0.0"})
        EXPECT_EQ(ZVTool::GetBundleVersion(bad), 0) << bad;
}

// ---------------------------------------------------------------------------------------
// Time texts, with the unit words and "ago" texts of a small localization fixture

class TimeTextTest : public testing::Test {
protected:
    TimeTextTest() {
        // The root is set before the texts are loaded, and the language before Init.
        engine::Resources::SetRoot(std::string(TEST_FIXTURE_DIR) + "/FormattingFixture");
        LocalizationModel::LoadSystemLocalizations();
        LocalizationModel::currentLanguage() = Language::English;
        LocalizationModel::Init();
    }
    // The root is global state, so tests that run later would otherwise look for their resources
    // in the fixture folder.
    ~TimeTextTest() override { engine::Resources::SetRoot(previousRoot_); }

    static std::string Span(std::string a, std::string b) { return a + kNoBreakSpace + b; }

    // A fixed noon that the tests pass in as the present, so results don't depend on the real
    // clock.
    engine::UtcTime now = engine::UtcTime(std::chrono::sys_days(std::chrono::year(2024) / 6 / 15)) + 12h;

private:
    // Member initializers run before the constructor's body, so this holds the root from before
    // the fixture replaced it.
    std::filesystem::path previousRoot_ = engine::Resources::Root();
};

TEST_F(TimeTextTest, CountdownsShowTheirTwoLargestUnits) {
    struct Case {
        engine::UtcTime::duration span;
        std::string full;
        std::string superShort;
    };
    // The smaller unit is padded to two digits and what lies below it is cut: 3 h 7 min 40 s loses
    // its 40 s. The super short form also leaves out a smaller unit of zero, so 60 s is "1m" there
    // and "1m 00s" in full.
    const Case cases[] = {
        {59s, "59s", "59s"},
        {60s, Span("1m", "00s"), "1m"},
        {90s, Span("1m", "30s"), Span("1m", "30s")},
        {1h, Span("1h", "00m"), "1h"},
        {3h + 7min + 40s, Span("3h", "07m"), Span("3h", "07m")},
        {24h, Span("1d", "00h"), "1d"},
        {2 * 24h + 5h + 59min, Span("2d", "05h"), Span("2d", "05h")},
        {0s, "0s", "0s"},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(ZVTool::ShowTimeSpan(c.span), c.full);
        EXPECT_EQ(ZVTool::ShowTimeSpan_SuperShort(c.span), c.superShort);
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(TimeTextTest, TimePassedTextsFollowTheSizeOfTheGap) {
    struct Case {
        engine::UtcTime::duration ago;
        bool show99PlusDays;
        std::string expected;
    };
    // Less than 3 minutes is "just now", minutes run up to 60, hours start at 61 minutes and days
    // at 24 hours. Parts of a unit are cut, so 119 minutes is still 1 h. With show99PlusDays a
    // longer gap stops at "99+".
    const Case cases[] = {
        {2min + 59s, false, "just now"},
        {3min, false, "3 min ago"},
        {60min, false, "60 min ago"},
        {61min, false, "1 h ago"},
        {119min, false, "1 h ago"},
        {23h + 59min, false, "23 h ago"},
        {24h, false, "1 d ago"},
        {30 * 24h, false, "30 d ago"},
        {99 * 24h, true, "99 d ago"},
        {150 * 24h, true, "99+ d ago"},
        {-5min, false, "5 min ago"},  // a moment ahead counts its distance the same way
    };
    for (const auto& c : cases) EXPECT_EQ(ZVTool::GetTimePassedString(now - c.ago, c.show99PlusDays, now), c.expected);
}

TEST_F(TimeTextTest, OldMomentsShowTheirDateOnTheTwelveHourClockOfTheirOffset) {
    // More than 100 days before now; without the 99+ form such a gap is written as a date.
    const engine::UtcTime moment = engine::UtcTime(std::chrono::sys_days(std::chrono::year(2024) / 3 / 5)) + 14h + 7min + 9s;
    EXPECT_EQ(ZVTool::GetTimePassedString(moment, false, now), "03/05/2024 02:07:09 PM");
    // The offset is added before the date is taken: 14:07 plus 10 h passes midnight, so the day
    // moves to the 6th and hour 0 is written as 12 AM.
    EXPECT_EQ(ZVTool::GetTimePassedString(moment, false, now, 10h), "03/06/2024 12:07:09 AM");
    EXPECT_EQ(ZVTool::GetTimePassedString(moment, false, now, -2h), "03/05/2024 12:07:09 PM");
}

}  // namespace
