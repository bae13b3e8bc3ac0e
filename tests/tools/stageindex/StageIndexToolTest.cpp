// The document index step of the build, run as the build runs it: a document that checks gets
// an index of its kind that reads back against it, one that does not gets none (nor keeps an
// old one) and the run still succeeds, and an index that cannot be written fails the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/MemberIndex.h"
#include "engine/data/MemberTable.h"
#include "src/battle/board/StageDocumentIndex.h"
#include "src/model/SkillDocumentIndex.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, so a test can name a nested path inside an empty temporary
// folder. Binary mode keeps the bytes on disk equal to `text`, which the tests later hand to the
// index reader as the document.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the tool through the shell and returns the raw status of `std::system`, which the tests
// only compare with 0. The folders are quoted, so their paths must hold no single quote;
// `documents` is left unquoted so that the shell splits it at spaces into separate arguments.
int RunTool(const fs::path& source, const fs::path& output, const std::string& documents) {
    const std::string command = std::string(STAGEINDEX_PROGRAM) + " '" + source.string() + "' '" + output.string() +
                                "' " + documents + " 2>/dev/null";
    return std::system(command.c_str());
}

TEST(StageIndexTool, IndexesTheDocumentsThatCheckAndSkipsTheOthers) {
    testsupport::TempFolder source, output;
    // One entry for each outcome: A has a wave, B has an empty `Waves`, and C is a number.
    const std::string stages = R"({"A": {"Waves": {"W": {}}}, "B": {"Waves": {}}, "C": 3})";
    WriteFile(source / "Documents/Stages.json", stages);
    // The JSON stops in the middle of a value, so this document cannot be parsed.
    WriteFile(source / "Documents/AdditionalStages/Bad.json", R"({"A": {"Waves": )");
    // Planted so that the last check proves removal: without it, a tool that merely skipped the
    // bad document would pass too.
    WriteFile(output / "DocumentIndex/AdditionalStages/Bad.bytes", "an index of an earlier text");

    ASSERT_EQ(RunTool(source.Path(), output.Path(), "Documents/Stages Documents/AdditionalStages/Bad"), 0);

    const std::string index = ReadFile(output / "DocumentIndex/Stages.bytes");
    auto read = engine::MemberIndex::Read(engine::AsBytes(index), stages);
    ASSERT_TRUE(read) << read.Error();
    ASSERT_EQ(read.Value().size(), 2u) << "an entry that is no object is left out";
    EXPECT_EQ(read.Value()[0].key, "A");
    EXPECT_EQ(read.Value()[0].tag, StageDocumentIndex::Playable);
    EXPECT_EQ(read.Value()[1].key, "B");
    EXPECT_EQ(read.Value()[1].tag, StageDocumentIndex::NoWaves);
    EXPECT_FALSE(fs::exists(output / "DocumentIndex/AdditionalStages/Bad.bytes"));
}

TEST(StageIndexTool, IndexesSkillDocumentsByTheKindNamedBeforeThem) {
    testsupport::TempFolder source, output;
    const std::string stages = R"({"A": {"Waves": {"W": {}}}})";
    // S appears twice with N between them, so the result shows both which text wins and which
    // place is kept: S stays at 0 with the later text, and N is at 1.
    const std::string skills = R"({"S": {"SkillID": "PassiveSkillS"}, "N": 3, "S": {"SkillID": "Later"}})";
    WriteFile(source / "Documents/Stages.json", stages);
    WriteFile(source / "Documents/Skills.json", skills);

    // The switch stands after the stage document, so only `Skills` is indexed as skills.
    ASSERT_EQ(RunTool(source.Path(), output.Path(), "Documents/Stages --skills Documents/Skills"), 0);

    auto stageIndex = engine::MemberIndex::Read(engine::AsBytes(ReadFile(output / "DocumentIndex/Stages.bytes")), stages);
    ASSERT_TRUE(stageIndex) << stageIndex.Error();
    EXPECT_EQ(stageIndex.Value().size(), 1u);

    const std::string skillBytes = ReadFile(output / "DocumentIndex/Skills.bytes");
    auto skillIndex = engine::MemberIndex::Read(engine::AsBytes(skillBytes), skills);
    ASSERT_TRUE(skillIndex) << skillIndex.Error();
    ASSERT_EQ(skillIndex.Value().size(), 2u) << "a repeated id keeps one place";
    EXPECT_EQ(skillIndex.Value()[0].key, "S");
    EXPECT_EQ(skillIndex.Value()[0].text, R"({"SkillID": "Later"})") << "and its last entry";
    EXPECT_EQ(skillIndex.Value()[0].tag, SkillDocumentIndex::Skill);
    // N holds 3. Unlike the stage index, which drops such an entry, the skill index keeps it under
    // a tag of its own.
    EXPECT_EQ(skillIndex.Value()[1].tag, SkillDocumentIndex::NotAnObject);
}

TEST(StageIndexTool, TextTablesFindEachTextAndADocumentWithARepeatedIdGetsNone) {
    testsupport::TempFolder source, output;
    const std::string english = R"({"HELLO": "Hello", "COUNT": 3})";
    const std::string french = R"({"HELLO": "Bonjour", "HELLO": "Salut"})";
    WriteFile(source / "Documents/LocalizationInfo_English.json", english);
    WriteFile(source / "Documents/LocalizationInfo_French.json", french);
    WriteFile(output / "DocumentIndex/LocalizationInfo_French.table", "a table of an earlier text");

    ASSERT_EQ(RunTool(source.Path(), output.Path(),
                      "--text-table Documents/LocalizationInfo_English Documents/LocalizationInfo_French"),
              0);

    const std::string tableBytes = ReadFile(output / "DocumentIndex/LocalizationInfo_English.table");
    auto table = engine::MemberTable::Open(engine::Bytes(tableBytes.begin(), tableBytes.end()), english);
    ASSERT_TRUE(table) << table.Error();
    // `Find` gives the value as it is written in the document, so a string keeps its quotes and
    // the number 3 comes back as text.
    EXPECT_EQ(table.Value().Find("HELLO"), R"("Hello")");
    EXPECT_EQ(table.Value().Find("COUNT"), "3");
    EXPECT_FALSE(fs::exists(output / "DocumentIndex/LocalizationInfo_English.bytes")) << "a table and no index";
    EXPECT_FALSE(fs::exists(output / "DocumentIndex/LocalizationInfo_French.table"))
        << "the game reads a document with a repeated id whole, its last text standing";
}

TEST(StageIndexTool, AnIndexThatCannotBeWrittenFailsTheBuild) {
    testsupport::TempFolder source, output;
    WriteFile(source / "Documents/Stages.json", R"({"A": {"Waves": {"W": {}}}})");
    // A plain file with the folder's name blocks the output whatever rights the user running the
    // test has, which read-only permissions would not do for root.
    WriteFile(output / "DocumentIndex", "a file where the folder goes");
    EXPECT_NE(RunTool(source.Path(), output.Path(), "Documents/Stages"), 0);
}

}  // namespace
