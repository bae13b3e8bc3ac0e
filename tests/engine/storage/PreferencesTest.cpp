/*
 * Checks the preferences store: setters and deletes change it in memory, Flush writes it to a JSON
 * file, and a new Preferences on the same path reads that file back. Tests therefore build a
 * second object whenever they want to see the disk and not the first object's memory. The last
 * test turns to Preferences::Default(), which depends on the process-wide DataFolder and on the
 * life of an Engine.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "tests/engine/storage/EnvironmentGuard.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test::EnvironmentGuard;
using testsupport::LogCapture;
using testsupport::TempFolder;

// GoogleTest builds a new fixture for each test, so every one starts with its own folder and no
// preferences file in it.
class PreferencesTest : public ::testing::Test {
protected:
    // Has to be declared before `file`, whose initializer uses it: members are initialized in the
    // order of declaration.
    TempFolder folder;
    const std::filesystem::path file = folder / "preferences.json";
};

TEST_F(PreferencesTest, ValuesSurviveAReloadFromDisk) {
    {
        Preferences prefs(file);
        prefs.SetInt("MusicVolume", -12);
        prefs.SetInt("Max", std::numeric_limits<int>::max());
        prefs.SetString("Language", "pt-BR");
        // The quotes must be escaped in JSON and the ë takes more than one byte in UTF-8, so this
        // value breaks if writing and reading disagree on either.
        prefs.SetString("Name", "Zoë \"the\" tamer");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
        EXPECT_FALSE(Files::Exists(file));  // nothing is written before Flush
        ASSERT_TRUE(prefs.Flush());
    }
    Preferences reloaded(file);
    EXPECT_EQ(reloaded.GetInt("MusicVolume", 0), -12);
    EXPECT_EQ(reloaded.GetInt("Max", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(reloaded.GetString("Language", "en"), "pt-BR");
    EXPECT_EQ(reloaded.GetString("Name"), "Zoë \"the\" tamer");
    EXPECT_FALSE(reloaded.HasKey("Gone"));
}

TEST_F(PreferencesTest, AFileReadableByOthersIsNarrowedToItsOwner) {
    ASSERT_TRUE(Files::WriteAtomic(file, std::string_view(R"({"MusicVolume": 4})")));
    // WriteAtomic creates files as 0600, so the wider mode has to be set by hand.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    LogCapture log;
    EXPECT_EQ(Preferences(file).GetInt("MusicVolume"), 4);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    // The log names the mode the file had before, in octal.
    EXPECT_TRUE(log.Contains("0644"));
}

TEST_F(PreferencesTest, KindsAndDefaults) {
    Preferences prefs(file);
    prefs.SetInt("Count", 3);
    prefs.SetString("Title", "7");
    EXPECT_EQ(prefs.GetInt("Missing", 42), 42);
    EXPECT_EQ(prefs.GetString("Missing", "none"), "none");
    // "7" would parse as a number, yet the caller's default is returned: the kind that was stored
    // decides, and nothing is converted.
    EXPECT_EQ(prefs.GetInt("Title", -1), -1);  // a string is not read as an int
    EXPECT_EQ(prefs.GetString("Count", "d"), "d");
    EXPECT_TRUE(prefs.HasKey("Count"));
    EXPECT_TRUE(prefs.HasKey("Title"));
    // A key holds one value of one kind. The new string pushes out the int 3, so GetInt falls back
    // to its default afterwards.
    prefs.SetString("Count", "now text");  // a key can change kind
    EXPECT_EQ(prefs.GetInt("Count", -1), -1);
    EXPECT_EQ(prefs.GetString("Count"), "now text");
}

TEST_F(PreferencesTest, DeleteAllReachesTheDiskOnFlush) {
    Preferences prefs(file);
    prefs.SetInt("A", 1);
    prefs.SetString("B", "b");
    ASSERT_TRUE(prefs.Flush());
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("A"));
    // An emptied store is still a change to write; if this Flush skipped it, the reload below
    // would find A and B again.
    ASSERT_TRUE(prefs.Flush());
    Preferences reloaded(file);
    EXPECT_FALSE(reloaded.HasKey("A"));
    EXPECT_FALSE(reloaded.HasKey("B"));
}

TEST_F(PreferencesTest, SettingTheValuesTheFileHoldsWritesNothing) {
    RunState run;  // counts the disk writes
    {
        Preferences prefs(file);
        prefs.SetInt("Volume", 3);
        prefs.SetString("Tab", "Heroes");
        ASSERT_TRUE(prefs.Flush());
    }
    const DiskWrites before = Files::Written();
    // Starts from what the file holds, so the setters below compare with loaded values and not
    // with ones set earlier on the same object.
    Preferences reloaded(file);
    reloaded.SetInt("Volume", 3);
    reloaded.SetString("Tab", "Heroes");
    ASSERT_TRUE(reloaded.Flush());
    // Each atomic write makes one rename, so an unchanged count means that Flush did not replace
    // the file.
    EXPECT_EQ(Files::Written().renames, before.renames) << "the same values are no change";
    reloaded.SetString("Volume", "3");
    ASSERT_TRUE(reloaded.Flush());
    EXPECT_EQ(Files::Written().renames, before.renames + 1) << "a string in place of the int is one";
    EXPECT_EQ(Preferences(file).GetString("Volume"), "3");
}

TEST_F(PreferencesTest, CorruptFileIsLoggedAndReadAsEmpty) {
    using namespace std::string_literals;
    // The last one: the parser stops at a NUL byte, and what comes before it reads on its own.
    const std::string corrupt[] = {"{\"Volume\": 3,", "[1, 2]", "\x01\x02garbage", "{\"Volume\": 3}\0{}"s};
    // The texts are a cut-off object, valid JSON that is not an object, bytes that are no JSON,
    // and a good object followed by a zero byte. The `s` suffix keeps that zero byte in the
    // string; a plain literal would end there and leave a valid file.
    for (const std::string& text : corrupt) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteAtomic(file, text));
        // Created before the Preferences so that it catches the error logged while the file is
        // loaded, and anew for each text so that the count of one holds.
        LogCapture log;
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("Volume"));
        EXPECT_EQ(prefs.GetInt("Volume", 5), 5);
        std::vector<LogMessage> errors = log.OfLevel(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;

        // The next Flush replaces the corrupt file with a good one.
        prefs.SetInt("Volume", 8);
        ASSERT_TRUE(prefs.Flush());
        EXPECT_EQ(Preferences(file).GetInt("Volume", 0), 8);
    }
}

TEST_F(PreferencesTest, ValuesOfOtherKindsInTheFileAreSkipped) {
    ASSERT_TRUE(Files::WriteAtomic(
        file, std::string_view(R"({"Int": 4, "Text": "t", "Big": 4294967296, "Real": 1.5, "List": [1], "Neg": -7})")));
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("Int", 0), 4);
    EXPECT_EQ(prefs.GetInt("Neg", 0), -7);
    EXPECT_EQ(prefs.GetString("Text"), "t");
    EXPECT_FALSE(prefs.HasKey("Big"));  // does not fit an int
    EXPECT_FALSE(prefs.HasKey("Real"));
    EXPECT_FALSE(prefs.HasKey("List"));
    // One warning each for Big, Real and List. Big is 2 to the power of 32, which a 32-bit int
    // would wrap to 0, so it is skipped and not stored as a wrong number.
    EXPECT_EQ(log.OfLevel(LogLevel::Warning).size(), 3u);
}

TEST_F(PreferencesTest, FailedFlushKeepsTheChangesPending) {
    const auto blocked = folder / "blocked";
    std::filesystem::create_directories(blocked / "preferences.json" / "x");  // rename onto it fails
    Preferences prefs(blocked / "preferences.json");
    prefs.SetInt("Level", 9);
    Result<void> flushed = prefs.Flush();
    ASSERT_FALSE(flushed);
    EXPECT_NE(flushed.Error().find("preferences.json"), std::string::npos) << flushed.Error();

    std::filesystem::remove_all(blocked / "preferences.json");
    // Nothing was set since the failed Flush, so this one has something to write only if the
    // failure left the change marked as pending.
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Preferences(blocked / "preferences.json").GetInt("Level", 0), 9);
}

// The running engine's preferences: those of the data folder in use, each folder's changes
// written to its own file, and nothing of one engine left in memory for the next.
TEST_F(PreferencesTest, DefaultFollowsTheDataFolderAndEndsWithItsEngine) {
    TempFolder other;
    // Resets the data folder path when the test ends. `next` is declared later and so is destroyed
    // first, which means that engine still ends with the folder path set.
    EnvironmentGuard env;
    // Set before the engine starts, so that its default preferences belong to this folder from the
    // beginning.
    DataFolder::SetPath(folder.Path());
    {
        Engine engine;
        EXPECT_EQ(Preferences::Default().FilePath(), file);
        Preferences::Default().SetInt("Slot", 1);  // not flushed by hand

        DataFolder::SetPath(other.Path());
        EXPECT_EQ(Preferences::Default().FilePath(), other / "preferences.json");
        EXPECT_FALSE(Preferences::Default().HasKey("Slot"));
        EXPECT_EQ(Preferences(file).GetInt("Slot", 0), 1);  // the move flushed it to the old folder
        Preferences::Default().SetInt("Tab", 2);

        // Switching back must write Tab to the other folder's file and read Slot again from this
        // one, so neither folder sees the other's key.
        DataFolder::SetPath(folder.Path());
        EXPECT_EQ(Preferences::Default().GetInt("Slot", 0), 1);
        EXPECT_FALSE(Preferences::Default().HasKey("Tab"));
        // Left unflushed on purpose: the engine's destruction at the end of this scope has to
        // write it.
        Preferences::Default().SetInt("Slot", 3);
    }
    EXPECT_EQ(Preferences(file).GetInt("Slot", 0), 3) << "the engine's end flushes to the folder in use";
    EXPECT_EQ(Preferences(other / "preferences.json").GetInt("Tab", 0), 2);
    EXPECT_FALSE(Preferences(other / "preferences.json").HasKey("Slot")) << "one folder's changes reached another";

    // Another program (or a player's hand) changes the file between two runs: the next engine
    // reads it, not what the last one held.
    Preferences outside(file);
    outside.SetInt("Slot", 4);
    ASSERT_TRUE(outside.Flush());
    Engine next;
    EXPECT_EQ(Preferences::Default().GetInt("Slot", 0), 4);
}

}  // namespace
}  // namespace engine
