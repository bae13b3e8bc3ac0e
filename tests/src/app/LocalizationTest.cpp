/*
 * Checks how a text is found for an id and a language, from the documents on disk to the string a
 * lookup gives. Loading has two steps in a fixed order: the system table, which also settles the
 * starting language, then the current language's JSON document and the update table, where later
 * sources replace earlier ones. English fills in for ids that are missing altogether, and the rest
 * covers plural forms, the saved language, fonts and the game's own documents. The language, the
 * model and the quitting flag are shared by the whole process, so the fixture resets them after
 * each test.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/data/MemberTable.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/BaseItem.h"
#include "src/model/ItemType.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

namespace {

// The three kinds of localization document, written fresh for every test: a system table
// with English, Russian and German, the English and German JSON documents, and an update
// table without a German column.
const char* const kSystemTable =
    "StringID,English,Russian,German\n"
    "HELLO,Hello,Привет,Hallo\n"
    "EMPTY_TEXT,,,\n"
    "LINES,\"one\r\ntwo\rthree\",x,y\n"
    "SHADOWED,system,system ru,system de\n"
    "SHADOWED_TWICE,system,system ru,system de\n"
    "HERO_COUNT,{0} heroes,{0} героев,{0} Helden\n"
    "HERO_COUNT+1,{0} hero,ровно один герой,{0} Held\n"
    "HERO_COUNT+*1,,{0} герой,\n"
    "HERO_COUNT+*2,,{0} героя,\n"
    "HERO_COUNT+*3,,{0} героя,\n"
    "HERO_COUNT+*4,,,\n"
    ",orphan text without an id,,\n";
// The last three values are not strings, to show how they are turned into text. Those three ids
// stand in no other document, so they are also the ones that other languages have to borrow from
// English.
const char* const kEnglishDocument =
    R"({"SHADOWED": "json", "SHADOWED_TWICE": "json", "NUMBER": 5, "FLAG": true, "NOTHING": null})";
// Holds one id. The English document's SHADOWED_TWICE is absent here too, but the system table has
// a German text for it, so it needs no English one.
const char* const kGermanDocument = R"({"SHADOWED": "json de"})";
// The absent German column is deliberate: it shows what a table does to the ids it lists in a
// language it does not know.
const char* const kUpdateTable =
    "StringID,English,Russian\n"
    "SHADOWED_TWICE,update,update ru\n"
    "NEW_IN_UPDATE,new,new ru\n";

// Builds a resource root and a data folder of its own for each test and remembers the root and the
// locale variables it replaces. Nothing is loaded yet, so a test can still rewrite a document or
// change the locale before it calls LoadAll.
class LocalizationTest : public testing::Test {
protected:
    LocalizationTest() {
        std::filesystem::create_directories(folder_ / "Documents");
        std::filesystem::create_directories(folder_ / "data");
        engine::Resources::SetRoot(folder_.Path());
        engine::DataFolder::SetPath(folder_ / "data");
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            // An unset variable and one set to an empty string are kept apart, as the destructor
            // must unset the first and set the second.
            savedEnvironment_.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // Without a fixed locale the starting language would depend on the machine that runs the
        // tests.
        SetDeviceLocale("en_GB.UTF-8");
        Write("LocalizationSystem.csv", kSystemTable);
        Write("LocalizationInfo_English.json", kEnglishDocument);
        Write("LocalizationInfo_German.json", kGermanDocument);
        Write("LocalizationUpdate.csv", kUpdateTable);
    }
    ~LocalizationTest() override {
        // Undoes what a test leaves in shared state. Choosing another language sets the quitting
        // flag, for one, and the next test would start with it still set.
        InstanceManager::Reset();
        GameController::isGameQuitting() = false;
        LocalizationModel::currentLanguage() = Language::English;
        for (const auto& [variable, value] : savedEnvironment_) {
            if (value) ::setenv(variable.c_str(), value->c_str(), 1);
            else ::unsetenv(variable.c_str());
        }
        engine::Resources::SetRoot(previousRoot_);
        engine::DataFolder::SetPath({});
    }

    void Write(const std::string& document, const std::string& text) {
        // Binary mode keeps the bytes as they are given, so the CR and CR LF breaks in the tables
        // reach the parser unchanged. An existing document of that name is replaced.
        std::ofstream(folder_ / "Documents" / document, std::ios::binary) << text;
    }
    static void SetDeviceLocale(const char* locale) {
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", locale, 1);
    }
    /// Start-up's two reads: the system table, then the current language's documents.
    static void LoadAll() {
        // This call has to come first: it sets the current language from the device, and Init then
        // reads the documents of that language.
        LocalizationModel::LoadSystemLocalizations();
        LocalizationModel::Init();
    }

    engine::Engine engine_;

private:
    testsupport::TempFolder folder_;
    std::filesystem::path previousRoot_ = engine::Resources::Root();
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
};

// Short forms for the many lookups below: this one asks in the current language, the other in the
// language it is given.
std::string L(std::string_view id) { return LocalizationModel::GetLocalizedString(id); }
std::string L(std::string_view id, Language language) { return LocalizationModel::GetLocalizedString(id, language); }

// ---------------------------------------------------------------------------------------
// Texts and their documents

TEST_F(LocalizationTest, AnIdWithoutATextShowsAsItselfAndAnEmptyTextStaysEmpty) {
    LoadAll();
    // Starts after loading, so the final check speaks of the lookups alone: an id without a text
    // is not logged.
    LogCapture log;
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::English);
    EXPECT_EQ(L("HELLO"), "Hello");
    EXPECT_EQ(L("HELLO", Language::Russian), "Привет");
    EXPECT_EQ(L("NO_SUCH_ID"), "NO_SUCH_ID");
    // The id is in the table with an empty cell, which counts as a text. Only an id that is
    // nowhere shows as itself.
    EXPECT_EQ(L("EMPTY_TEXT"), "");
    // The table has a row with an empty id and a text. That text does not come back here, so such
    // a row gives the empty id no text.
    EXPECT_EQ(L(""), "");
    EXPECT_EQ(L("orphan text without an id"), "orphan text without an id");
    EXPECT_EQ(LocalizationModel::GetFormattedString("HERO_COUNT", 3), "3 heroes");
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(LocalizationTest, LaterDocumentsReplaceEarlierTexts) {
    LoadAll();
    // The system table says "system" and the JSON document replaces it. SHADOWED_TWICE goes one
    // step further, from "system" to "json" to "update".
    EXPECT_EQ(L("SHADOWED"), "json");
    EXPECT_EQ(L("SHADOWED_TWICE"), "update");
    EXPECT_EQ(L("SHADOWED", Language::Russian), "system ru");  // only the current language's JSON is read
    EXPECT_EQ(L("SHADOWED_TWICE", Language::Russian), "update ru");
    // Values of a JSON document that are not strings are taken as their text form.
    EXPECT_EQ(L("NUMBER"), "5");
    // A JSON true comes out with a capital letter, and a null comes out empty instead of as the
    // id.
    EXPECT_EQ(L("FLAG"), "True");
    EXPECT_EQ(L("NOTHING"), "");
}

TEST_F(LocalizationTest, AnIdThatALanguagesDocumentLacksShowsInEnglish) {
    // Has to come before LoadAll, because the locale is read while the system table loads.
    SetDeviceLocale("de_DE.UTF-8");
    LoadAll();
    ASSERT_EQ(LocalizationModel::currentLanguage(), Language::German);
    EXPECT_EQ(L("SHADOWED"), "json de");  // the language's own text stands
    EXPECT_EQ(L("NUMBER"), "5");          // the English document fills the gap
    EXPECT_EQ(L("HELLO"), "Hallo");       // a system text of the language is never replaced
    EXPECT_EQ(L("NO_SUCH_ID"), "NO_SUCH_ID");
}

TEST_F(LocalizationTest, TheIdsALanguageShowsInEnglishAreLoggedOnceAtLoadAndNotPerLookup) {
    SetDeviceLocale("de_DE.UTF-8");
    LogCapture log;
    LoadAll();
    const auto warnings = log.OfLevel(engine::LogLevel::Warning);
    // One warning covers the whole load, however many ids are missing.
    ASSERT_EQ(warnings.size(), 1u);
    // The system table's ids and the German document's own are not among them.
    EXPECT_EQ(warnings[0].text,
              "LocalizationInfo_German.json lacks 3 texts, shown in English: NUMBER, FLAG, NOTHING");
    // Repeated lookups stand for a label that asks for its text frame after frame. The count below
    // must not grow with them.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(L("NUMBER"), "5");
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Warning).size(), 1u);

    // A language without a document names its first ten ids and counts the rest.
    Write("LocalizationInfo_English.json",
          R"({"A1": "a", "A2": "a", "A3": "a", "A4": "a", "A5": "a", "A6": "a", "A7": "a", "A8": "a", "A9": "a",
              "A10": "a", "A11": "a", "A12": "a"})");
    SetDeviceLocale("nb_NO");
    // Drops the messages of the German load, so what is found below comes from the Norwegian one.
    log.messages.clear();
    LoadAll();
    EXPECT_TRUE(log.Contains("Could not parse LocalizationInfo_Norwegian.json"));
    // None of the twelve ids is in the system table, so all of them are borrowed: ten are named
    // and the other two counted. They are named in the order of the document, with A10 after A9.
    EXPECT_TRUE(log.Contains("LocalizationInfo_Norwegian.json lacks 12 texts, shown in English: A1, A2, A3, A4, A5, "
                             "A6, A7, A8, A9, A10 and 2 more"));
    EXPECT_EQ(L("A12"), "a");
}

TEST_F(LocalizationTest, EnglishItselfLogsNoFallback) {
    LogCapture log;
    LoadAll();
    // English has nothing to fall back to, so its own load must not warn of gaps.
    EXPECT_TRUE(log.OfLevel(engine::LogLevel::Warning).empty());
}

TEST_F(LocalizationTest, AnUpdateTableWithoutALanguagesColumnEmptiesItsIdsInThatLanguage) {
    LoadAll();
    // The system table does have "system de" for this id. The update table lists the id without a
    // German column, and its empty cell replaces that text, with no fallback to English.
    EXPECT_EQ(L("SHADOWED_TWICE", Language::German), "");
    EXPECT_EQ(L("NEW_IN_UPDATE", Language::German), "");
    EXPECT_EQ(L("HELLO", Language::German), "Hallo");  // not in the update table
    EXPECT_EQ(L("NEW_IN_UPDATE"), "new");
}

TEST_F(LocalizationTest, LineBreaksInTableCellsBecomeLineFeeds) {
    LoadAll();
    // The cell holds one CR LF and one lone CR. The table parser keeps breaks inside quotes as
    // they are, so it is the loading of the texts that makes each of them a single line feed.
    EXPECT_EQ(L("LINES"), "one\ntwo\nthree");
}

TEST_F(LocalizationTest, OnlyLanguagesWithAReadableDocumentAreOffered) {
    EXPECT_EQ(LocalizationModel::AvailableLanguages(), (std::vector<Language>{Language::English, Language::German}));
    // Three documents that do not count: one cut off in the middle, one that is valid JSON but a
    // list instead of an object, and an empty one. The Spanish one is whole.
    Write("LocalizationInfo_Dutch.json", "{\"HELLO\": ");
    Write("LocalizationInfo_Danish.json", "[\"HELLO\", \"Hej\"]");
    Write("LocalizationInfo_Italian.json", "");
    Write("LocalizationInfo_Spanish.json", "{\"HELLO\": \"Hola\"}");
    // Spanish appears although the list was already asked for once, so the answer follows the
    // documents on disk at the time of the call.
    EXPECT_EQ(LocalizationModel::AvailableLanguages(),
              (std::vector<Language>{Language::English, Language::German, Language::Spanish}))
        << "in the order of Language, without the broken, foreign or empty documents";
}

TEST_F(LocalizationTest, LanguageDocumentsThatAreMissingOrBrokenChangeNothing) {
    LoadAll();
    Write("LocalizationInfo_Dutch.json", "{\"HELLO\": ");
    Write("LocalizationInfo_Danish.json", "[\"HELLO\", \"Hej\"]");
    struct Case {
        Language language;
        const char* logged;  // nullptr: nothing logged
    };
    // Korean has no document at all and Dutch has one that is cut off; both log an error. Danish
    // is well-formed JSON of the wrong kind and logs none. For Dutch the expected text ends where
    // the parser's own reason begins, so that reason is not pinned down.
    const Case cases[] = {
        {Language::Korean, "Could not parse LocalizationInfo_Korean.json"},
        {Language::Dutch, "Could not parse LocalizationInfo_Dutch.json: "},
        {Language::Danish, nullptr},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // Set directly, since SetLanguage would also save the choice and restart the game.
        LocalizationModel::currentLanguage() = c.language;
        LocalizationModel::Init();
        // The model counts as initialised even when the language's document could not be used, so
        // lookups do not report a missing Init.
        EXPECT_TRUE(LocalizationModel::IsInit());
        // The system table has no column for these languages: its ids stay present and empty.
        EXPECT_EQ(L("HELLO"), "");
        // The English document has a text for this id, but the system table lists the id too. An
        // id that is present with an empty text is not filled from English.
        EXPECT_EQ(L("SHADOWED"), "");
        const auto errors = log.OfLevel(engine::LogLevel::Error);
        if (c.logged) {
            ASSERT_EQ(errors.size(), 1u);
            // Finding the text at position 0 means the message starts with it.
            EXPECT_EQ(errors[0].text.rfind(c.logged, 0), 0u) << errors[0].text;
        } else {
            EXPECT_TRUE(errors.empty());
        }
        // The English texts the language now shows are named in one warning.
        const auto warnings = log.OfLevel(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].text.find("lacks 3 texts, shown in English: NUMBER, FLAG, NOTHING"), std::string::npos);
        // Errors and warnings make up everything that was logged, so no message of another level
        // slipped in.
        EXPECT_EQ(log.messages.size(), errors.size() + warnings.size());
    }
}

// The table the build writes of a language's document: every member of it, in order.
engine::Bytes TableOf(std::string_view document) {
    // Neither this result nor that of the write is checked before its value is taken, so the
    // document handed in must be a JSON object that parses.
    auto read = engine::Value::MembersOfJson(document);
    std::vector<engine::IndexedMember> members;
    for (engine::Value::JsonMember& m : read.Value()) members.push_back({std::move(m.key), m.text, 0});
    return engine::MemberTable::Write(document, members).Value();
}

void WriteTable(const std::string& language, const engine::Bytes& table) {
    std::filesystem::create_directories(engine::Resources::Root() / "DocumentIndex");
    // The folder stands beside Documents and the name is that of the document, which is how the
    // loader finds the table belonging to it. An earlier table of the same language is
    // overwritten.
    std::ofstream(engine::Resources::Root() / ("DocumentIndex/LocalizationInfo_" + language + ".table"), std::ios::binary)
        .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
}

TEST_F(LocalizationTest, TheBuildsTableOfADocumentGivesItsTextsAndOneThatDoesNotFitIsLoggedAndSkipped) {
    // QUOTE holds escaped quotes, to show that a text read through the table is unescaped just as
    // one from the whole document is. COUNT is a number and is not in the English document.
    const std::string german = R"({"SHADOWED": "json de", "QUOTE": "\"ja\"", "COUNT": 7})";
    Write("LocalizationInfo_German.json", german);
    // One table that fits, one made from a different German text, and one filled with the same
    // byte forty times, which is not a table at all. The texts found must be the same in all three
    // cases; only the logged error differs.
    struct Case {
        const char* name;
        engine::Bytes table;
        const char* logged;  // nullptr: nothing logged
    } cases[] = {
        {"fitting", TableOf(german), nullptr},
        {"of an earlier text", TableOf(R"({"SHADOWED": "old"})"),
         "The index DocumentIndex/LocalizationInfo_German of LocalizationInfo_German.json cannot be used: the table "
         "was made from another text of the document; the whole document is checked instead"},
        {"damaged", engine::Bytes(40, 7),
         "The index DocumentIndex/LocalizationInfo_German of LocalizationInfo_German.json cannot be used: the table "
         "is damaged; the whole document is checked instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTable("German", c.table);
        SetDeviceLocale("de_DE.UTF-8");
        LogCapture log;
        // The same engine loads again for each case, so every load has to take up the new table
        // and not hold on to what the last one read.
        LoadAll();
        EXPECT_EQ(L("SHADOWED"), "json de");
        EXPECT_EQ(L("QUOTE"), "\"ja\"") << "escapes are read as the document has them";
        EXPECT_EQ(L("COUNT"), "7");
        EXPECT_EQ(L("NUMBER"), "5") << "the ids it lacks still show in English";
        EXPECT_EQ(L("HELLO"), "Hallo") << "a system text of the language is never replaced by English";
        EXPECT_EQ(L("NOT_IN_ANY"), "NOT_IN_ANY");
        const auto errors = log.OfLevel(engine::LogLevel::Error);
        if (c.logged) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].text, c.logged);
        } else {
            // The text behind << is evaluated only when the check fails, so the empty list is not
            // indexed when there are no errors.
            EXPECT_TRUE(errors.empty()) << errors[0].text;
        }
        const auto warnings = log.OfLevel(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].text, "LocalizationInfo_German.json lacks 3 texts, shown in English: NUMBER, FLAG, NOTHING")
            << "the fallbacks are named from the table as from the whole document";
    }
}

// With the build's tables the texts are read on first ask; what a lookup gives is what the
// whole documents gave: the update table over the document over the system table over English.
TEST_F(LocalizationTest, TextsReadThroughTheBuildsTablesStandAsTheWholeDocumentsGaveThem) {
    // The ids cover each place a text can come from: the system table, the language's document,
    // the update table, English as the fallback, an empty text and no text at all.
    const char* ids[] = {"HELLO", "SHADOWED", "SHADOWED_TWICE", "NUMBER", "FLAG", "NOTHING", "NEW_IN_UPDATE",
                         "EMPTY_TEXT", "NO_SUCH_ID", "HERO_COUNT"};
    for (const char* locale : {"en_GB.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // The second locale would otherwise find the tables written for the first, and its answers
        // meant to come from whole documents would come through tables.
        std::filesystem::remove_all(engine::Resources::Root() / "DocumentIndex");
        SetDeviceLocale(locale);
        LoadAll();
        std::vector<std::string> whole;
        // The answers without tables are recorded as the measure, so the comparison does not
        // depend on a second list of expected texts.
        for (const char* id : ids) whole.push_back(L(id));
        const std::string wholeJson = LocalizationModel::GetLocalizationJSON(LocalizationModel::currentLanguage());
        const std::string plural = LocalizationModel::GetPluralizedString("HERO_COUNT", 1);

        // Both tables are written for both locales, because a German load also goes to the English
        // document for the ids it lacks.
        WriteTable("English", TableOf(kEnglishDocument));
        WriteTable("German", TableOf(kGermanDocument));
        LogCapture log;
        LoadAll();
        EXPECT_TRUE(log.OfLevel(engine::LogLevel::Error).empty());
        for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(L(ids[i]), whole[i]) << ids[i];
        // Reading all texts at once must agree as well: texts not yet asked for may not be absent
        // from the JSON.
        EXPECT_EQ(LocalizationModel::GetLocalizationJSON(LocalizationModel::currentLanguage()), wholeJson);
        EXPECT_EQ(LocalizationModel::GetPluralizedString("HERO_COUNT", 1), plural);
    }
}

TEST_F(LocalizationTest, ATableWithoutTheIdColumnLogsEachRowAndAddsNothing) {
    // The first column is called Key, so the id column that each row is asked for does not exist.
    Write("LocalizationUpdate.csv", "Key,English\nUNREAD_A,a\nUNREAD_B,b\n");
    LocalizationModel::LoadSystemLocalizations();
    // Begins after the system table is loaded, so the errors counted are those of Init, which
    // reads the update table.
    LogCapture log;
    LocalizationModel::Init();
    auto errors = log.OfLevel(engine::LogLevel::Error);
    // A failed cell read logs the column name with the row index and then the reason, which makes
    // four messages for two rows: 0 and 2 name the cells, 1 and 3 say why.
    ASSERT_EQ(errors.size(), 4u);  // two lines for each of the two rows
    EXPECT_EQ(errors[0].text, "StringID0");
    EXPECT_EQ(errors[2].text, "StringID1");
    // The id comes back as itself, so the row was left out and not stored under some other key.
    EXPECT_EQ(L("UNREAD_A"), "UNREAD_A");
}

TEST_F(LocalizationTest, LookupsBeforeInitAreReportedUnlessHidden) {
    LocalizationModel::LoadSystemLocalizations();
    ASSERT_NE(LocalizationModel::instance(), nullptr);  // a new component starts uninitialized
    EXPECT_FALSE(LocalizationModel::IsInit());
    {
        LogCapture log;
        // The system texts are already there before Init, so the lookup succeeds. The message only
        // warns that the other documents have not been read.
        EXPECT_EQ(L("HELLO"), "Hello");
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].text, "Localization Model not initialized: HELLO");
        // The second argument here is the flag that hides the message, not a language. The count
        // below stays at one.
        EXPECT_EQ(LocalizationModel::GetLocalizedString("HELLO", true), "Hello");
        EXPECT_EQ(log.messages.size(), 1u);
    }
    LocalizationModel::Init();
    LogCapture log;
    EXPECT_EQ(L("HELLO"), "Hello");
    EXPECT_TRUE(log.messages.empty());
}

// ---------------------------------------------------------------------------------------
// Plural forms

TEST_F(LocalizationTest, RussianCountsTakeTheFormOfTheirLastDigitsExceptTheTeens) {
    LoadAll();
    // The texts still hold their {0}, since pluralizing only picks the form and leaves the number
    // to be filled in later.
    const std::string many = "{0} героев", one = "{0} герой", few = "{0} героя";
    struct Case {
        double count;
        std::string expected;
    };
    // An entry for the exact count comes first: 1 finds "+1". Otherwise the last digit chooses, so
    // 21 ends in 1 and finds "+*1", while 11 to 13 and 111 to 113 are taken out and use the base
    // text. A form whose entry is empty also falls back to the base text, as 24 does. The sign
    // does not matter: -21 counts like 21.
    const Case cases[] = {
        {1, "ровно один герой"},  // the exact entry wins
        {21, one}, {101, one}, {-21, one}, {2, few}, {22, few}, {3, few}, {33, few},
        {5, many}, {25, many}, {0, many}, {11, many}, {12, many}, {13, many}, {111, many}, {112, many},
        {24, many},  // the "+*4" entry is empty
        {1.5, few},  // the nearest whole count, halves to even: 2
        {2.5, few}, {0.5, many}, {21.4, one},
        {1e12, many},               // beyond the integer range: modulo 1000, 0
        {1000000000021.0, one},     // modulo 1000: 21
        {std::numeric_limits<double>::quiet_NaN(), many},
    };
    LogCapture log;
    for (const auto& c : cases) {
        // Whole counts below 1e9 go through the int overload and the others through the double
        // one, so the table tests both. NaN is not equal to its own floor and therefore takes the
        // double one.
        std::string text = std::floor(c.count) == c.count && std::fabs(c.count) < 1e9
                               ? LocalizationModel::GetPluralizedString("HERO_COUNT", int(c.count), Language::Russian)
                               : LocalizationModel::GetPluralizedString("HERO_COUNT", c.count, Language::Russian);
        EXPECT_EQ(text, c.expected) << c.count;
    }
    EXPECT_TRUE(log.messages.empty());
    // The two steps together: the form for 21 is chosen first, and then the same number fills its
    // {0}.
    EXPECT_EQ(ZVTool::Format(LocalizationModel::GetPluralizedString("HERO_COUNT", 21, Language::Russian), 21), "21 герой");
}

TEST_F(LocalizationTest, LanguagesWithoutCountEndingsUseExactEntriesOnly) {
    LoadAll();
    EXPECT_EQ(LocalizationModel::GetPluralizedString("HERO_COUNT", 1), "{0} hero");
    // Ends in 1 like the Russian 21, but gives the base text: the "+*1" row has no English text.
    // The exact "+1" entry applies to 1 alone.
    EXPECT_EQ(LocalizationModel::GetPluralizedString("HERO_COUNT", 21), "{0} heroes");
    // A count given as a double finds the exact entry too, so 1.0 is written as "1" when the key
    // is built or compared.
    EXPECT_EQ(LocalizationModel::GetPluralizedString("HERO_COUNT", 1.0, Language::German), "{0} Held");
    EXPECT_EQ(LocalizationModel::GetPluralizedString("HERO_COUNT", 2, Language::German), "{0} Helden");
}

TEST_F(LocalizationTest, PluralizingAnUnknownKeyLogsAndGivesTheKey) {
    LoadAll();
    LogCapture log;
    EXPECT_EQ(LocalizationModel::GetPluralizedString("NO_SUCH_KEY", 2, Language::Russian), "NO_SUCH_KEY");
    EXPECT_EQ(LocalizationModel::GetPluralizedString("NO_SUCH_KEY", 2), "NO_SUCH_KEY");
    // Each call logs once. A plain lookup of an unknown id is silent, but here it is reported.
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].text, "Tried to pluralize key NO_SUCH_KEY but no value was found for it in Russian");
    // No language was passed, so the message ends after "in " and does not name the current
    // language.
    EXPECT_EQ(log.messages[1].text, "Tried to pluralize key NO_SUCH_KEY but no value was found for it in ");
}

// ---------------------------------------------------------------------------------------
// Language choice and the settings save

TEST_F(LocalizationTest, TheDeviceLocaleChoosesTheStartingLanguage) {
    struct Case {
        const char* locale;
        Language language;
    };
    // The part before the separator gives the language, and both "_" and "-" are accepted. Chinese
    // needs more: the region decides for CN, SG, TW and HK, while in "zh-Hant-CN" the script wins
    // over the region. A bare "zh" says too little and becomes English, as do languages the game
    // does not have.
    const Case cases[] = {
        {"de_DE.UTF-8", Language::German},     {"fr", Language::French},          {"ru-RU", Language::Russian},
        {"pt_BR.UTF-8", Language::Portuguese}, {"nb_NO", Language::Norwegian},    {"no", Language::Norwegian},
        {"ja_JP", Language::Japanese},         {"ko_KR.UTF-8", Language::Korean}, {"tr_TR", Language::Turkish},
        {"zh_CN.UTF-8", Language::ChineseSimp}, {"zh_SG", Language::ChineseSimp}, {"zh-Hans", Language::ChineseSimp},
        {"zh_TW", Language::ChineseTrad},      {"zh_HK.UTF-8", Language::ChineseTrad}, {"zh-Hant-CN", Language::ChineseTrad},
        {"zh", Language::English},             {"pl_PL", Language::English},      {"C", Language::English},
        {"", Language::English},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLanguageForLocale(c.locale), c.language) << c.locale;

    SetDeviceLocale("sv_SE.UTF-8");
    // Loading the system table is enough to set the current language; Init is not needed for it.
    LocalizationModel::LoadSystemLocalizations();
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::Swedish);
    ::setenv("LC_MESSAGES", "it_IT", 1);
    // LANG still says Swedish, so LC_MESSAGES goes before it. LC_ALL, set next, goes before both.
    EXPECT_EQ(LocalizationModel::GetDefaultLanguage(), Language::Italian);
    ::setenv("LC_ALL", "es_ES", 1);
    EXPECT_EQ(LocalizationModel::GetDefaultLanguage(), Language::Spanish);
}

TEST_F(LocalizationTest, TheSettingsSectionKeepsTheLanguageNumber) {
    LocalizationModel::LoadSystemLocalizations();
    LocalizationModel* model = LocalizationModel::instance();
    ASSERT_NE(model, nullptr);
    LocalizationModel::currentLanguage() = Language::Russian;
    SaveDict<ISavableSettings> saved;
    model->Save(saved);
    // The language is stored as its number, 11 for Russian and 8 for German below. Renumbering the
    // members of Language would make existing settings files load another language.
    EXPECT_EQ(saved, (SaveDict<ISavableSettings>(engine::Dictionary{{"language", 11}})));

    model->Load(SaveDict<ISavableSettings>(engine::Dictionary{{"language", 8}}));
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::German);
    // Init was not called in this test: loading the section sets the language and then reads its
    // documents, as the German text below shows.
    EXPECT_TRUE(LocalizationModel::IsInit());
    EXPECT_EQ(L("SHADOWED"), "json de");

    // Three sections that name no usable language: one without the key, one with a number outside
    // the enum and one with a word. Each must fall back to the language of the device, which is
    // made Russian to tell it from English.
    SetDeviceLocale("ru_RU.UTF-8");
    for (const engine::Dictionary& section :
         {engine::Dictionary{}, engine::Dictionary{{"language", 99}}, engine::Dictionary{{"language", "Klingon"}}}) {
        // Put back for each section, so that the Russian found afterwards comes from this load and
        // not from the one before.
        LocalizationModel::currentLanguage() = Language::English;
        LogCapture log;
        model->Load(SaveDict<ISavableSettings>(section));
        EXPECT_EQ(LocalizationModel::currentLanguage(), Language::Russian) << engine::ToJson(engine::Value(section));
    }
}

TEST_F(LocalizationTest, ChoosingAnotherLanguageSavesItAndRestartsTheGame) {
    LoadAll();
    ASSERT_NE(LocalizationModel::instance(), nullptr);
    // Done by hand, as this test does not run the game's start up to the point where saving is on.
    SaveModel::EnableSaving();
    LogCapture log;

    LocalizationModel::SetLanguage(Language::English);  // the current one
    EXPECT_FALSE(GameController::isGameQuitting());
    // Choosing the language that is already set must cost nothing: no restart and no settings
    // written.
    EXPECT_EQ(SaveModel::GetSaveString(SaveCategory::ISavableSettings), "");

    LocalizationModel::SetLanguage(Language::German);
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::German);
    // The flag is how the restart shows here, since no frame is stepped afterwards. The fixture
    // clears it again.
    EXPECT_TRUE(GameController::isGameQuitting());
    auto saved = engine::Value::FromJson(SaveModel::GetSaveString(SaveCategory::ISavableSettings));
    ASSERT_TRUE(saved.Ok()) << saved.Error();
    // The whole settings text is compared, so the model's section is the only one in it and holds
    // the new language, not the old one.
    EXPECT_EQ(saved.Value(), engine::Value(engine::Dictionary{{"LocalizationModel", engine::Dictionary{{"language", 8}}}}));
}

TEST_F(LocalizationTest, CyclingMovesToTheNextLanguageAndWrapsAround) {
    LoadAll();
    // Portuguese is the last member, so the next step has to wrap round to the first.
    LocalizationModel::currentLanguage() = Language::Portuguese;
    LogCapture log;
    LocalizationModel::CycleLanguage();
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::English);
    EXPECT_TRUE(log.Contains("New Language:English"));
    LocalizationModel::CycleLanguage();
    // This language has no document in the fixture and is chosen all the same: cycling follows the
    // order of Language, not the list of languages on offer.
    EXPECT_EQ(LocalizationModel::currentLanguage(), Language::ChineseTrad);
}

TEST_F(LocalizationTest, ALanguagesTextsCanBeReadAsJson) {
    LoadAll();
    // German is asked for while English is the current language, so the texts come from the
    // table's German column without a language change.
    auto parsed = engine::Value::FromJson(LocalizationModel::GetLocalizationJSON(Language::German));
    ASSERT_TRUE(parsed.Ok());
    const auto* object = parsed.Value().TryGet<engine::Dictionary>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("HELLO", *object, ""), "Hallo");
    // The default differs from the expected empty text, which proves that the id is in the JSON
    // and was not simply left out.
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("NEW_IN_UPDATE", *object, "absent"), "");
}

// ---------------------------------------------------------------------------------------
// Fonts, as data

TEST(LocalizationFontTest, EachLanguageHasItsFontAndLineSpacing) {
    struct Case {
        Language language;
        FontMaterialType material;
        ZVFont font;
        // Empty for a language that brings no line spacing of its own, which is not the same as a
        // spacing of zero.
        std::optional<float> lineSpacing;
    };
    // The material matters to languages shown in Montserrat or Baloo. Chinese, Korean and Russian
    // keep their own font even when the Baloo material is asked for.
    const Case cases[] = {
        {Language::English, FontMaterialType::None, ZVFont::Montserrat, -5.0f},
        {Language::English, FontMaterialType::Baloo, ZVFont::Baloo, -5.0f},
        {Language::French, FontMaterialType::None, ZVFont::Montserrat, -13.0f},
        {Language::Portuguese, FontMaterialType::Baloo, ZVFont::Baloo, -13.0f},
        {Language::ChineseTrad, FontMaterialType::Baloo, ZVFont::Yuanti, std::nullopt},
        {Language::ChineseSimp, FontMaterialType::None, ZVFont::Yuanti, std::nullopt},
        {Language::Japanese, FontMaterialType::None, ZVFont::ShipporiMincho, -10.0f},
        {Language::Korean, FontMaterialType::Baloo, ZVFont::KoreanAdobeGothic, -22.0f},
        {Language::Russian, FontMaterialType::Baloo, ZVFont::RoWArialBlack, -5.0f},
        {Language::Turkish, FontMaterialType::None, ZVFont::RoWArialBlack, -5.0f},
    };
    for (const auto& c : cases) {
        LanguageFont font = GetLanguageFont(c.language, c.material);
        EXPECT_EQ(font.font, c.font) << ZVTool::GetEnumString(c.language);
        EXPECT_EQ(font.lineSpacing, c.lineSpacing) << ZVTool::GetEnumString(c.language);
    }
    // The suffix is the effect's name alone: the font in front and the size behind are cut off.
    // The longer "_UnderlayDark" must not be taken for "_Underlay", which it begins with.
    EXPECT_EQ(LocalizationModel::GetFontPresetSuffix("Baloo_UnderlayDark_Big"), "_UnderlayDark");
    EXPECT_EQ(LocalizationModel::GetFontPresetSuffix("Montserrat_Underlay"), "_Underlay");
    EXPECT_EQ(LocalizationModel::GetFontPresetSuffix("Baloo_HPDisplay"), "_HPDisplay");
    // A preset with no effect gives an empty suffix, not an error.
    EXPECT_EQ(LocalizationModel::GetFontPresetSuffix("Baloo"), "");
    EXPECT_EQ(LocalizationModel::GetFontMaterialPresetDictHash("Baloo", "_Underlay"), "Baloo_Underlay");
}

// ---------------------------------------------------------------------------------------
// The game's own documents

// The placeholders ({0}, {1}, ...) and markup tags (<b>, <color=...>, ...) of a text, sorted:
// a translation may move them, never drop, add or change one.
std::vector<std::string> FormatTokens(std::string_view text) {
    std::vector<std::string> tokens;
    for (size_t start = 0; start < text.size(); ++start) {
        const char open = text[start];
        if (open != '{' && open != '<') continue;
        // A brace looks for the next closing brace and an angle bracket for the next closing angle
        // bracket; what stands between them is judged below.
        const size_t close = text.find(open == '{' ? '}' : '>', start + 1);
        if (close == std::string_view::npos) break;
        const std::string_view inside = text.substr(start + 1, close - start - 1);
        // Only digits make a placeholder, so "{0}" and "{12}" count, while "{}" and "{name}" do
        // not.
        const bool placeholder = open == '{' && !inside.empty() &&
                                 std::all_of(inside.begin(), inside.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A second "<" inside means the first was a plain sign. In "a < b <i>" the first match is
        // "< b <i>" and is refused; the scan then moves on by one character and finds "<i>".
        const bool tag = open == '<' && !inside.empty() && inside.find('<') == std::string_view::npos;
        if (!placeholder && !tag) continue;
        tokens.emplace_back(text.substr(start, close - start + 1));
        // Goes on behind the closing sign, since the loop adds one more.
        start = close;
    }
    // Sorting takes the position out of the comparison but keeps repeats: "<b>{0}</b>" and
    // "{0}<b></b>" give the same list, and a text using {0} twice differs from one using it once.
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

TEST(LocalizationDocuments, EveryEnglishTextHasAFrenchTextWithTheSamePlaceholdersAndTags) {
    // No fixture sets the resource root here, so these are the documents of the game itself.
    auto english = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_English"));
    auto french = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_French"));
    ASSERT_TRUE(english && english.Value().IsDictionary());
    ASSERT_TRUE(french && french.Value().IsDictionary());
    // An empty English document would let the loop below pass without comparing anything.
    ASSERT_GT(english.Value().AsDictionary().Size(), 0u);
    std::vector<std::string> missing, mismatched;
    for (const auto& [id, text] : english.Value().AsDictionary()) {
        if (!text.IsString()) continue;
        const engine::Value* translation = french.Value().AsDictionary().Find(id);
        // An empty translation counts as missing only where the English text has words. If both
        // are empty, the id is fine.
        if (!translation || !translation->IsString() || (translation->AsString().empty() && !text.AsString().empty())) {
            missing.push_back(id);
            // A missing text is listed once and not compared as well, so no id appears in both
            // lists.
            continue;
        }
        if (FormatTokens(text.AsString()) != FormatTokens(translation->AsString())) mismatched.push_back(id);
    }
    // The faults are gathered first and reported together, so one run names all ids that need
    // work.
    EXPECT_TRUE(missing.empty()) << "no French text: " << Joined(missing);
    EXPECT_TRUE(mismatched.empty()) << "placeholders or tags differ from English: " << Joined(mismatched);
}


// A reward, a price or a store tile names its item kind by a fixed id and describes it by
// another: an id with no words shows on screen as itself ("ITEM_TYPE_ShardDust").
TEST(LocalizationDocuments, EveryItemKindsFixedNameAndDescriptionHaveEnglishWords) {
    auto english = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_English"));
    ASSERT_TRUE(english && english.Value().IsDictionary());
    const engine::Dictionary& words = english.Value().AsDictionary();
    std::vector<std::string> missing;
    // Counts the ids that were really looked up, to guard the test against skipping everything.
    int checked = 0;
    // Goes through the enum's own table, so an item kind added later is checked without a change
    // here.
    for (const EnumTable::Member& member : EnumTableOf<ItemType>().Members()) {
        const auto type = static_cast<ItemType>(member.value);
        // Runes are described by their bonuses, and shards named by their heroes.
        if (type == ItemType::Rune || type == ItemType::Shard) continue;
        // With no product id, a kind named by a prefix gives the bare prefix, and one named by
        // its id gives nothing: what is left is a fixed id.
        const std::string name = BaseItem::GetLocalizedDisplayName(type, "");
        std::vector<std::string> ids{BaseItem::GetItemDescription(type, "")};
        // A name ending in "_" is a prefix still waiting for a product id and is not an id that
        // could have words.
        if (!name.empty() && name.back() != '_') ids.push_back(name);
        for (const std::string& id : ids) {
            // A kind may have no fixed description, and an empty id is then no fault.
            if (id.empty()) continue;
            ++checked;
            const engine::Value* text = words.Find(id);
            // The member's name goes in front of the id, so the failure says which item kind would
            // show a raw id.
            if (!text || !text->IsString() || text->AsString().empty()) missing.push_back(member.name + ": " + id);
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(missing.empty()) << "no English words: " << Joined(missing);
}

}  // namespace
