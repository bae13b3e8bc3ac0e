// The stage documents' index: with the index the build makes, the stages load as a check of
// the whole document would load them, without an error; a missing, damaged or outdated index
// is logged and the document is checked whole instead, to the same stages.

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/MemberIndex.h"
#include "src/battle/board/StageDocumentIndex.h"
#include "tests/src/battle/board/stages/StageTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

engine::Bytes IndexOf(const std::string& document) {
    return engine::MemberIndex::Write(document, StageDocumentIndex::Scan(document).Value());
}

// A copy of the Fixture's documents in a folder of its own, where a test lays the indexes
// (the cases of a table lay them through a reference, hence public).
class StageIndexTest : public stagetests::StageTest {
public:
    StageIndexTest() : StageTest("") {
        fs::copy(fs::path(TEST_FIXTURE_DIR) / "Fixture", root_.Path(), fs::copy_options::recursive);
        engine::Resources::SetRoot(root_.Path());
        stages_ = ReadFile(root_ / "Documents/Stages.json");
        extra_ = ReadFile(root_ / "Documents/AdditionalStages/Extra.json");
    }

    void LayIndex(const std::string& path, const engine::Bytes& index) {
        WriteFile(root_.Path() / (path + ".bytes"), {reinterpret_cast<const char*>(index.data()), index.size()});
    }
    void LayBothIndexes() {
        LayIndex("DocumentIndex/Stages", IndexOf(stages_));
        LayIndex("DocumentIndex/AdditionalStages/Extra", IndexOf(extra_));
    }
    // The errors of the stage documents (the fixture's enemies are the enemy tests' to check).
    std::vector<std::string> Errors() const {
        std::vector<std::string> texts;
        for (const engine::LogMessage& m : log_.OfLevel(engine::LogLevel::Error))
            if (m.text.find("tage") != std::string::npos || m.text.find("index") != std::string::npos)
                texts.push_back(m.text);
        return texts;
    }
    // The stages as the model lists them, each read whole.
    void ExpectTheFixtureStages() {
        EXPECT_EQ(Designs().GetAllStages(), (std::vector<std::string>{"Meadow", "Hill", "Cave"}));
        for (const std::string& id : Designs().GetAllStages()) EXPECT_TRUE(Designs().GetStageDesignInfo(id)) << id;
        auto hill = Designs().GetStageDesignInfo("Hill");
        ASSERT_TRUE(hill);
        EXPECT_EQ(hill->Waves()[0].Cells()[0].EnemyID(), "Sponge") << "the additional document's design wins";
    }

    testsupport::TempFolder root_;
    std::string stages_, extra_;
};

TEST_F(StageIndexTest, WithTheIndexesTheStagesLoadWithoutAnError) {
    LayBothIndexes();
    ExpectTheFixtureStages();
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StageIndexTest, AMissingDamagedOrOutdatedIndexIsLoggedAndTheDocumentIsCheckedInstead) {
    struct Case {
        const char* name;
        std::function<void(StageIndexTest&)> lay;
        const char* logged;
    } cases[] = {
        {"missing", [](StageIndexTest& t) { t.LayIndex("DocumentIndex/AdditionalStages/Extra", IndexOf(t.extra_)); },
         "Stage document Stages has no index at DocumentIndex/Stages"},
        {"damaged",
         [](StageIndexTest& t) {
             t.LayBothIndexes();
             engine::Bytes index = IndexOf(t.stages_);
             index[index.size() / 2] ^= 0x01;
             t.LayIndex("DocumentIndex/Stages", index);
         },
         "The index DocumentIndex/Stages of stage document Stages cannot be used: the index is damaged"},
        {"of an earlier text",
         [](StageIndexTest& t) {
             t.LayBothIndexes();
             t.LayIndex("DocumentIndex/Stages", IndexOf(t.stages_ + "\n"));
         },
         "cannot be used: the index was made from another text of the document"},
        {"not an index",
         [](StageIndexTest& t) {
             t.LayBothIndexes();
             t.LayIndex("DocumentIndex/Stages", engine::ToBytes("{\"Meadow\": 1}"));
         },
         "The index DocumentIndex/Stages of stage document Stages cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "DocumentIndex");
        c.lay(*this);
        log_.messages.clear();
        InstanceManager::Reset();
        ExpectTheFixtureStages();
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "nothing logged" : errors[1]);
        EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the whole document is checked instead"), std::string::npos) << errors[0];
    }
}

// An index is a promise about the text it was made from: a design it points at that does not
// read (an index written by hand over a broken document) is refused when asked for.
TEST_F(StageIndexTest, ADesignAnIndexPointsAtThatDoesNotReadIsRefusedWithItsReason) {
    const std::string broken = R"({"Meadow": {"Waves": {"W": {}}, "Oops": [1,]}})";
    WriteFile(root_ / "Documents/Stages.json", broken);
    const size_t at = broken.find("{\"Waves");
    LayIndex("DocumentIndex/Stages",
             engine::MemberIndex::Write(broken, {{"Meadow", std::string_view(broken).substr(at, broken.size() - 1 - at),
                                                  StageDocumentIndex::Playable}}));
    ASSERT_EQ(Designs().GetAllStages(), (std::vector<std::string>{"Meadow", "Hill", "Cave"}));
    EXPECT_FALSE(Designs().GetStageDesignInfo("Meadow"));
    EXPECT_TRUE(log_.Contains("Stage design Meadow cannot be read: Malformed JSON"));
}

TEST(StageDocumentIndexPath, FollowsTheDocumentsPathUnderItsOwnFolder) {
    EXPECT_EQ(StageDocumentIndex::IndexPath("Documents/Stages"), "DocumentIndex/Stages");
    EXPECT_EQ(StageDocumentIndex::IndexPath("Documents/AdditionalStages/Event"), "DocumentIndex/AdditionalStages/Event");
}

}  // namespace
