// The ui script's lines: what each becomes, and every malformed line refused with its file
// and line before anything runs.

#include "src/devtools/UiScript.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

using Kind = UiStep::Kind;

// One line of a script and the step it must become. Fields the step's kind does not use are listed
// as 0 or empty, and they are compared too, so a value left in the wrong field fails the row.
struct GoodLine {
    const char* line;
    Kind kind;
    const char* argument;
    double seconds;
    int frames;
};

// For wait, the last word is the limit only if it reads as a number and a name is left before it:
// "wait Stage 2 0.5" gives the name "Stage 2" and 0.5 seconds, while "wait 12" keeps 12 as the
// name and takes kDefaultWait. An autoplay without a limit carries 0 seconds.
TEST(UiScriptParse, EachStepReadsItsArgumentAndLimit) {
    const GoodLine cases[] = {
        {"tap BattleButton", Kind::Tap, "BattleButton", 0, 0},
        {"  tap   Start battle  ", Kind::Tap, "Start battle", 0, 0},  // a shown text with a space
        {"wait TeamSelectPanel", Kind::Wait, "TeamSelectPanel", UiScript::kDefaultWait, 0},
        {"wait CoreGameHUD 30", Kind::Wait, "CoreGameHUD", 30, 0},
        {"wait Stage 2 0.5", Kind::Wait, "Stage 2", 0.5, 0},
        {"wait\tHUD\t2", Kind::Wait, "HUD", 2, 0},
        {"wait 12", Kind::Wait, "12", UiScript::kDefaultWait, 0},  // a lone word is the name
        {"expect Victory!", Kind::Expect, "Victory!", 0, 0},
        {"autoplay", Kind::Autoplay, "", 0, 0},
        {"autoplay until SwordSlash", Kind::Autoplay, "SwordSlash", 0, 0},  // within the battle's time
        {"autoplay until  Taunt Looping 40", Kind::Autoplay, "Taunt Looping", 40, 0},
        {"tap-hand", Kind::TapHand, "", 0, 0},
        {"frames 120", Kind::Frames, "", 0, 120},
        {"screenshot /tmp/a b.png", Kind::Screenshot, "/tmp/a b.png", 0, 0},
        {"tap Battle\r", Kind::Tap, "Battle", 0, 0},  // a file written with CR LF
        {"scroll BuyDailyDeals0", Kind::Scroll, "BuyDailyDeals0", 0, 0},
        {"type NameInput  Ada Lovelace ", Kind::Type, "NameInput", 0, 0},
    };
    for (const GoodLine& c : cases) {
        // The line goes in without a closing newline, so a script's last line counts even when it
        // is not terminated.
        auto parsed = UiScript::Parse(c.line, "s.txt");
        // The message's std::get runs only when the check fails, so it does not throw for a line
        // that parsed. The assertion has to come before the next line, where a refused line would
        // throw std::bad_variant_access.
        ASSERT_TRUE(std::holds_alternative<std::vector<UiStep>>(parsed)) << c.line << ": " << std::get<std::string>(parsed);
        const std::vector<UiStep>& steps = std::get<std::vector<UiStep>>(parsed);
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].kind, c.kind) << c.line;
        EXPECT_EQ(steps[0].argument, c.argument) << c.line;
        EXPECT_DOUBLE_EQ(steps[0].seconds, c.seconds) << c.line;
        EXPECT_EQ(steps[0].frames, c.frames) << c.line;
    }
}

TEST(UiScriptParse, CommentsAndBlankLinesAreSkippedAndStepsKeepTheirLineAsWritten) {
    auto parsed = UiScript::Parse("# the first stage\n\n   \ntap BattleButton\n  # indented comment\nwait HUD 5\n", "s");
    const auto& steps = std::get<std::vector<UiStep>>(parsed);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].line, 4);
    EXPECT_EQ(steps[0].text, "tap BattleButton");
    EXPECT_EQ(steps[1].line, 6);
    EXPECT_EQ(steps[1].text, "wait HUD 5");
}

TEST(UiScriptParse, TypeTakesOneWordForTheFieldAndTheRestAsTheText) {
    auto parsed = UiScript::Parse("type EmailInput  someone@mail.test x \n", "s");
    const auto& steps = std::get<std::vector<UiStep>>(parsed);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].argument, "EmailInput");
    EXPECT_EQ(steps[0].typed, "someone@mail.test x");
}

TEST(UiScriptParse, AMalformedLineIsRefusedNamingFileAndLine) {
    // A number out of range is refused, not taken into the name: "wait HUD 0" does not wait for
    // something called "HUD 0". The message repeats the number as it was written, 1e9 for
    // instance. NaN has a row of its own because every ordered comparison with it is false, and
    // 2147483648 is one past the highest frame count.
    const std::pair<const char*, const char*> cases[] = {
        {"tap", "checks.txt:2: tap needs a name"},
        {"tap   ", "checks.txt:2: tap needs a name"},
        {"scroll", "checks.txt:2: scroll needs a name"},
        {"wait", "checks.txt:2: wait needs a name"},
        {"expect", "checks.txt:2: expect needs a text"},
        {"screenshot", "checks.txt:2: screenshot needs a file"},
        {"autoplay now", "checks.txt:2: autoplay takes nothing after it but \"until NAME [SECONDS]\""},
        {"autoplay untilX", "checks.txt:2: autoplay takes nothing after it but \"until NAME [SECONDS]\""},
        {"autoplay until  ", "checks.txt:2: autoplay until needs a name"},
        {"autoplay until Slash 0", "checks.txt:2: autoplay needs a limit of more than 0 and at most 86400 seconds, got 0"},
        {"tap-hand BattleButton", "checks.txt:2: tap-hand takes nothing after it"},
        {"frames", "checks.txt:2: frames needs a whole number from 1 to 2147483647, got \"\""},
        {"frames 0", "checks.txt:2: frames needs a whole number from 1 to 2147483647, got \"0\""},
        {"frames -3", "checks.txt:2: frames needs a whole number from 1 to 2147483647, got \"-3\""},
        {"frames 2.5", "checks.txt:2: frames needs a whole number from 1 to 2147483647, got \"2.5\""},
        {"frames 2147483648", "checks.txt:2: frames needs a whole number from 1 to 2147483647, got \"2147483648\""},
        {"wait HUD 0", "checks.txt:2: wait needs a limit of more than 0 and at most 86400 seconds, got 0"},
        {"wait HUD -1", "checks.txt:2: wait needs a limit of more than 0 and at most 86400 seconds, got -1"},
        {"wait HUD 1e9", "checks.txt:2: wait needs a limit of more than 0 and at most 86400 seconds, got 1e9"},
        {"wait HUD nan", "checks.txt:2: wait needs a limit of more than 0 and at most 86400 seconds, got nan"},
        {"Tap BattleButton", "checks.txt:2: unknown step \"Tap\" (tap, tap-hand, scroll, wait, expect, type, autoplay, frames, screenshot)"},
        {"click BattleButton", "checks.txt:2: unknown step \"click\" (tap, tap-hand, scroll, wait, expect, type, autoplay, frames, screenshot)"},
        {"type", "checks.txt:2: type needs a field's name and a text"},
        {"type NameInput", "checks.txt:2: type needs a text after the field's name"},
        {"tap Battle\x1b[2J", "checks.txt:2: the line holds a control character"},
    };
    for (const auto& [line, problem] : cases) {
        // The bad line stands second, between two good ones. Its number must therefore be counted,
        // and the good steps around it must not come back as a shortened script.
        auto parsed = UiScript::Parse(std::string("tap Ok\n") + line + "\ntap Later\n", "checks.txt");
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        EXPECT_EQ(std::get<std::string>(parsed), problem) << line;
    }
}

// These problems concern the whole file, so their messages carry its name but no line number.
TEST(UiScriptParse, AScriptWithoutAStepOrAFileThatCannotBeReadIsRefused) {
    EXPECT_EQ(std::get<std::string>(UiScript::Parse("# only a comment\n\n", "empty.txt")), "empty.txt: holds no step");
    EXPECT_EQ(std::get<std::string>(UiScript::Parse("", "empty.txt")), "empty.txt: holds no step");

    testsupport::TempFolder folder;
    EXPECT_EQ(std::get<std::string>(UiScript::Load(folder.Path() / "missing.txt")),
              (folder.Path() / "missing.txt").string() + ": not a readable file");
    // A folder exists but cannot be read as a script, and gets the same answer as a missing file.
    EXPECT_EQ(std::get<std::string>(UiScript::Load(folder.Path())), folder.Path().string() + ": not a readable file");
    const auto big = folder.Path() / "big.txt";
    // One byte over the limit, 1048577 in all. The content is a single long comment, so without
    // the size check the answer would be "holds no step" instead. The temporary stream closes at
    // the end of the statement, so the file is complete before Load opens it.
    std::ofstream(big) << std::string(UiScript::kMaxFileSize + 1, '#');
    EXPECT_EQ(std::get<std::string>(UiScript::Load(big)), big.string() + ": larger than 1048576 bytes");

    const auto good = folder.Path() / "good.txt";
    std::ofstream(good) << "tap BattleButton\nframes 3\n";
    EXPECT_EQ(std::get<std::vector<UiStep>>(UiScript::Load(good)).size(), 2u);
}

}  // namespace
