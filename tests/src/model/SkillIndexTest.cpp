// The skills document's index: the records read through the index the build makes are those a
// check of the whole document reads, with the same errors; a missing, damaged or outdated
// index is logged and the document is checked whole instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/MemberIndex.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/HeroSkillStaticData.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/SkillDocumentIndex.h"
#include "tests/support/LogCapture.h"

namespace {

using testsupport::LogCapture;

constexpr std::string_view kIndexPath = "DocumentIndex/Skills";

std::vector<uint8_t> IndexOf(std::string_view document) {
    return engine::MemberIndex::Write(document, SkillDocumentIndex::Scan(document).Value());
}

// All a reader of the records sees of them, levels included, with what reading them logged.
std::vector<std::string> Seen(const HeroSkillStaticData& data, const LogCapture& log) {
    std::vector<std::string> seen;
    for (const auto* map : {&data.AllServerHeroSkillBaseInfo(), &data.AllHeroSkillBaseInfo()}) {
        for (const auto& [id, info] : *map) {
            const auto& stage = info->UnlockStage();
            seen.push_back(id + ": " + info->ServerSkillID() + " " + std::to_string(info->PlayerLevel()) + " " +
                           (stage ? std::to_string(stage->AreaIndex) + "/" + std::to_string(stage->DifficultyIndex) +
                                        "/" + std::to_string(stage->StageIndex)
                                  : "-") +
                           " " + info->ToString());
        }
    }
    for (const engine::LogMessage& m : log.messages) seen.push_back("logged: " + m.text);
    return seen;
}

class SkillIndexTest : public testing::Test {
protected:
    void SetUp() override { ServerVarsModel::RestoreDefaults(); }
    void TearDown() override { ServerVarsModel::RestoreDefaults(); }

    // What reading `document` shows: checked whole, or through `index` when one is given.
    std::vector<std::string> Read(std::string_view document, const std::vector<uint8_t>* index, bool whole) {
        HeroSkillStaticData data;
        data.ParseSkillParamInfo(InfoDocs::ParseInfoDoc("SkillParam,AggregateType\nGrowth,Multiply\n"));
        LogCapture log;
        auto result = whole ? data.ParseHeroSkillsInfo(document) : data.ParseHeroSkillsInfo(document, index, kIndexPath);
        EXPECT_TRUE(result.Ok()) << result.Error();
        return Seen(data, log);
    }
};

TEST_F(SkillIndexTest, TheIndexReadsTheRecordsAndErrorsOfTheWholeDocument) {
    const char* documents[] = {
        R"({"A": {"SkillID": "PassiveSkillA", "Type": "Passive", "PlayerLevel": 4,
                  "UnlockStage": {"AreaIndex": 1, "StageIndex": 3}, "Icon": "a",
                  "LevelData": {"1": {"UnlockReq": {"Rank": 2}, "Params": {"Growth": 2}},
                                "2": {"UnlockReq": {}, "Params": {"Growth": 3, "Text": "x\n"}}}}})",
        // a repeated id keeps its first place and last entry; a repeated field its last value
        R"({"A": {"SkillID": "One"}, "B": {"SkillID": "Shared", "Type": "Active", "Type": "Leader",
            "LevelData": {"1": {"Params": {}}}}, "A": {"SkillID": "Shared", "LevelData": {}}})",
        // defects: an entry that is no object, levels missing or no object, fields of other types
        R"({"N": 3, "M": {"SkillID": "M"}, "L": {"SkillID": "L", "LevelData": [1]},
            "T": {"SkillID": 5, "Type": "Sideways", "PlayerLevel": "high", "UnlockStage": 2,
                  "LevelData": {"one": {}, "2": {"UnlockReq": {"ScrollCost": {"S": "4"}}}}}})",
        R"({})",
    };
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        const std::vector<uint8_t> index = IndexOf(document);
        const std::vector<std::string> whole = Read(document, nullptr, true);
        EXPECT_EQ(Read(document, &index, false), whole);
    }
}

TEST_F(SkillIndexTest, AMissingDamagedOrOutdatedIndexIsLoggedAndTheDocumentIsCheckedInstead) {
    const std::string document =
        R"({"A": {"SkillID": "PassiveSkillA", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {}, "Params": {}}}}})";
    std::vector<uint8_t> damaged = IndexOf(document);
    damaged[damaged.size() / 2] ^= 0x01;
    const std::vector<uint8_t> outdated = IndexOf(document + "\n");
    const std::vector<uint8_t> notAnIndex = engine::ToBytes(document);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* index;
        const char* logged;
    } cases[] = {
        {"missing", nullptr, "Skills has no index at DocumentIndex/Skills"},
        {"damaged", &damaged, "The index DocumentIndex/Skills of Skills cannot be used: the index is damaged"},
        {"of an earlier text", &outdated, "cannot be used: the index was made from another text of the document"},
        {"not an index", &notAnIndex, "The index DocumentIndex/Skills of Skills cannot be used"},
    };
    std::vector<std::string> expected = Read(document, nullptr, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen = Read(document, c.index, false);
        ASSERT_FALSE(seen.empty());
        // The first line logged is the index's; the rest is what the whole check shows.
        auto first = std::find_if(seen.begin(), seen.end(), [](const std::string& s) { return s.starts_with("logged: "); });
        ASSERT_NE(first, seen.end());
        EXPECT_NE(first->find(c.logged), std::string::npos) << *first;
        EXPECT_NE(first->find("the whole document is checked instead"), std::string::npos) << *first;
        seen.erase(first);
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(SkillIndexTest, ADocumentThatIsNoObjectStopsTheReadWithOrWithoutAnIndex) {
    HeroSkillStaticData data;
    LogCapture log;
    auto result = data.ParseHeroSkillsInfo("[1]", nullptr, kIndexPath);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), "parsedSkillsDict was null; check Skills.json for errors");
    EXPECT_FALSE(SkillDocumentIndex::Scan("{\"A\": ").Ok());
}

}  // namespace
