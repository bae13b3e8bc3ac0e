/*
 * Exercises skill records from their JSON text up to one hero's use of them: level parameters
 * accumulated by aggregate type, unlock requirements, upgrades, the saved form and the description
 * texts. The fixture loads the aggregate types first, then Read parses a skills text into the
 * shared data_ and hands back one record by its server ID. Levels are read when first asked for,
 * not during the parse, so a test that expects a message must open its LogCapture before the call
 * that triggers it. Server variables are global state, which is why they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/HeroSkillData.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "src/model/HeroSkillStaticData.h"
#include "tests/support/LogCapture.h"

namespace {

using SV = ServerVarsModel;
using testsupport::LogCapture;

/// A "Skills" entry whose levels give `key` the values in order, each level with requirements.
std::string LevelsOf(const std::string& skillID, const std::string& key, const std::vector<std::string>& values,
                     const std::vector<int>& levels = {}) {
    // The values are pasted into the JSON unquoted, so "10" becomes the number 10 and a text value
    // would have to bring its own quotes. LevelsOf("S", "Damage", {"10", "5"}) yields levels "1"
    // and "2" with Damage 10 and 5.
    std::string text = R"({"SkillID": ")" + skillID + R"(", "Type": "Passive", "LevelData": {)";
    for (size_t i = 0; i < values.size(); ++i) {
        // A given levels list must be at least as long as values, since it is indexed without a
        // check. {1, 2, 4} with three values leaves out level 3.
        int level = levels.empty() ? int(i) + 1 : levels[i];
        // The inner parentheses make a std::string first; without them the chosen comma literal
        // would be added to another literal, which does not compile.
        text += (i ? "," : "") + ("\"" + std::to_string(level) + "\": {\"UnlockReq\": {}, \"Params\": {\"" + key +
                                  "\": " + values[i] + "}}");
    }
    return text + "}}";
}

/// A hero record's address for the lookups, which only test whether one is given; the hero
/// record type belongs to the hero model and is not needed by the texts tested here.
const HeroData* AnyHeroData() {
    // Static, so the address stays valid after the return. The object behind it is an int, so code
    // handed this pointer may compare it with null but must not read through it.
    static const int standIn = 0;
    return reinterpret_cast<const HeroData*>(&standIn);
}

// The fallback of -1 lies outside the values these tests expect, so a missing parameter cannot
// pass for a real one.
float CumulativeFloat(const HeroSkillBaseInfo& info, int level, std::string_view key) {
    return ZVTool::GetValueOrDefault<float>(key, info.GetCumulativeParameters(level), -1.0f);
}

class SkillDataTest : public testing::Test {
protected:
    // The cap must follow RestoreDefaults, which would otherwise overwrite it, and the aggregate
    // types must be in data_ before a test accumulates parameters.
    void SetUp() override {
        SV::RestoreDefaults();
        SV::MaxHeroSkillLevel = 5;
        LogCapture log;
        // Two rows are there for their defects: "Multiplied" names no aggregate type, and the
        // second Cap row contradicts the first. The other rows cover Multiply, Max and Min, while
        // Add is what an unlisted parameter gets.
        data_.ParseSkillParamInfo(InfoDocs::ParseInfoDoc("SkillParam,AggregateType\n"
                                                         "Growth,Multiply\n"
                                                         "Cap,Max\n"
                                                         "Floor,Min\n"
                                                         "Typo,Multiplied\n"
                                                         "Cap,Min\n"));
        // The capture ends with SetUp, so the answer is kept in a field for the one test that
        // checks it.
        repeatedRowLogged_ = log.Contains("SkillParamInfo lists the parameter Cap twice; its first row stays");
    }
    void TearDown() override { SV::RestoreDefaults(); }

    /// Reads `skills` (an object text) and answers the record of `serverID`.
    std::shared_ptr<HeroSkillBaseInfo> Read(const std::string& skills, const std::string& serverID) {
        // A failed parse is reported with EXPECT because ASSERT returns without a value and so
        // cannot be used in a function that returns one. The lookup still runs, and callers that
        // need a record check it for null themselves.
        auto result = data_.ParseHeroSkillsInfo(skills);
        EXPECT_TRUE(result.Ok()) << result.Error();
        return data_.GetHeroSkillBaseInfoByServerID(serverID);
    }

    HeroSkillStaticData data_;
    bool repeatedRowLogged_ = false;
};

// ---------------------------------------------------------------------------------------
// Cumulative parameters

TEST_F(SkillDataTest, ParametersAddUpAcrossLevelsByTheirAggregateType) {
    // One parameter with its value at levels 1, 2, 3 and the total expected at the same level.
    struct Case {
        const char* key;
        std::vector<std::string> values;
        std::vector<float> cumulative;
    };
    // Damage has no row and adds: 10, 15, 20. Growth multiplies to 1.1 * 1.1 at level 3. Cap keeps
    // the highest so far, so the 1 at level 2 leaves 3. Floor keeps the lowest, so the 4 leaves 3.
    // Typo falls back to adding, 2 + 2 = 4, where multiplying would give the same 4; the direct
    // check after the loop tells the two apart.
    const Case cases[] = {
        {"Damage", {"10", "5", "5"}, {10, 15, 20}},
        {"Growth", {"1", "1.1", "1.1"}, {1, 1.1f, 1.1f * 1.1f}},
        {"Cap", {"3", "1", "5"}, {3, 3, 5}},
        {"Floor", {"3", "4", "1"}, {3, 3, 1}},
        {"Typo", {"2", "2"}, {2, 4}},
    };
    for (const Case& c : cases) {
        // The same server ID S is read in each round, so a later read has to replace the record of
        // the earlier one.
        auto info = Read("{\"S\": " + LevelsOf(c.key, c.key, c.values) + "}", "S");
        ASSERT_NE(info, nullptr) << c.key;
        for (size_t i = 0; i < c.cumulative.size(); ++i)
            EXPECT_FLOAT_EQ(CumulativeFloat(*info, int(i) + 1, c.key), c.cumulative[i]) << c.key << " level " << i + 1;
    }
    EXPECT_EQ(data_.GetSkillParamAggregateType("Typo"), AggregateType::Add) << "a row naming no type is skipped";
    EXPECT_EQ(data_.GetSkillParamAggregateType("Cap"), AggregateType::Max) << "the first row of a name stays";
    EXPECT_TRUE(repeatedRowLogged_);
    EXPECT_EQ(data_.GetSkillParamAggregateType("Unlisted"), AggregateType::Add);
}

// The two lookups treat a high level differently: cumulative parameters hold at the last level, so
// level 7 of 3 gives 10 + 5 + 5 = 20, while the parameters of a single level are empty beyond the
// last.
TEST_F(SkillDataTest, ALevelBeyondTheLastIsHeldThereAndLevelZeroIsEmpty) {
    auto info = Read("{\"S\": " + LevelsOf("S", "Damage", {"10", "5", "5"}) + "}", "S");
    EXPECT_FLOAT_EQ(CumulativeFloat(*info, 7, "Damage"), 20);
    EXPECT_TRUE(info->GetCumulativeParameters(0).Empty());
    EXPECT_TRUE(info->GetLevelParameters(4).Empty());
    // Comparing addresses rather than contents shows that the second call returns the stored
    // dictionary instead of building another.
    EXPECT_EQ(&info->GetCumulativeParameters(2), &info->GetCumulativeParameters(2)) << "the cached dictionary";
}

// SetUp caps levels at 5, so of the eight listed here levels 6 to 8 are dropped. Asking for level
// 8 is then held at 5 and sums five ones.
TEST_F(SkillDataTest, LevelsAboveTheTunableMaximumDoNotCount) {
    auto info = Read("{\"S\": " + LevelsOf("S", "Damage", {"1", "1", "1", "1", "1", "1", "1", "1"}) + "}", "S");
    EXPECT_EQ(info->GetMaxLevel(), 5);
    EXPECT_EQ(info->GetOrderedLevels(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(CumulativeFloat(*info, 8, "Damage"), 5);

    HeroSkillData skill(info, 3);
    LogCapture log;
    // Level 6 is brought down to the cap and logged, not refused: a refusal would have left the
    // skill at its starting level 3.
    skill.SetLevel(6);
    EXPECT_EQ(skill.Level(), 5);
    EXPECT_TRUE(log.Contains("Cannot upgrade the skill (S) to level 6"));
}

// Accumulation builds level 4 on level 3, which is absent. The result is empty rather than a
// partial sum such as 20, and levels below the gap keep their totals, here 10 + 5 = 15.
TEST_F(SkillDataTest, AGapInTheLevelsLeavesTheLevelAfterItEmpty) {
    LogCapture log;
    auto info = Read("{\"S\": " + LevelsOf("S", "Damage", {"10", "5", "5"}, {1, 2, 4}) + "}", "S");
    EXPECT_TRUE(info->GetCumulativeParameters(4).Empty());
    EXPECT_TRUE(log.Contains("Missing skill level params for the previous level (3)"));
    EXPECT_TRUE(info->GetCumulativeParameters(3).Empty());
    EXPECT_TRUE(log.Contains("No skill data available for HeroSkillID S, level 3"));
    EXPECT_FLOAT_EQ(CumulativeFloat(*info, 2, "Damage"), 15);
}

// Text cannot be added or multiplied. BonusType appears at level 1 alone and is still present at
// level 2, while Target changes from OtherHeroes to Nobody at level 3, so the later text wins and
// the conflict is logged.
TEST_F(SkillDataTest, ATextParameterListedByOneLevelIsCarriedAndAConflictKeepsTheLaterValue) {
    auto info = Read(R"({"S": {"LevelData": {
        "1": {"UnlockReq": {}, "Params": {"BonusType": "HPBase", "Amount": 1, "Target": "OtherHeroes"}},
        "2": {"UnlockReq": {}, "Params": {"Amount": 2}},
        "3": {"UnlockReq": {}, "Params": {"Target": "Nobody"}}}}})",
                     "S");
    // Opened after Read because the conflict is found while accumulating, which starts with the
    // first cumulative request.
    LogCapture log;
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("BonusType", info->GetCumulativeParameters(2)), "HPBase");
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("Target", info->GetCumulativeParameters(3)), "Nobody");
    EXPECT_TRUE(log.Contains("the parameter Target is listed by several levels but is not a number"));
}

// ---------------------------------------------------------------------------------------
// Reading "Skills"

TEST_F(SkillDataTest, AnEntryReadsItsKeysWithTheirDefaults) {
    auto info = Read(R"({
        "Plain": {"LevelData": {}},
        "Full": {"SkillID": "ActiveSkillFireball", "Type": "Active", "PlayerLevel": 4,
                 "UnlockStage": {"AreaIndex": 1, "StageIndex": 6},
                 "LevelData": {"1": {"UnlockReq": {"HeroLevelReq": 3, "SoftCurrency": 250,
                                                    "ScrollCost": {"ScrollRare": "2", "ScrollEpic": 1}},
                                     "Params": {"Cooldown": 4}}}}})",
                     "Plain");
    EXPECT_EQ(info->SkillID(), "Plain") << "the SkillID defaults to the key";
    EXPECT_EQ(info->GetHeroSkillType(), HeroSkillType::None);
    EXPECT_EQ(info->PlayerLevel(), 1);
    EXPECT_FALSE(info->UnlockStage());
    EXPECT_EQ(info->GetMaxLevel(), 0) << "a skill without levels cannot be reached";

    // Both entries came from the same parse, so the second record needs no further read. Its key
    // "Full" differs from its SkillID, which shows that the two identities are kept apart.
    auto full = data_.GetHeroSkillBaseInfoByServerID("Full");
    EXPECT_EQ(full->SkillID(), "ActiveSkillFireball");
    EXPECT_EQ(full->ServerSkillID(), "Full");
    EXPECT_EQ(full->GetHeroSkillType(), HeroSkillType::Active);
    EXPECT_EQ(full->PlayerLevel(), 4);
    // The entry gives no DifficultyIndex, so the middle number of the key defaults to 0.
    EXPECT_EQ(full->UnlockStage(), (CampaignStageKey{1, 0, 6}));
    // Level 0 is a locked skill, which makes level 1 the next level. The first and the next
    // requirements are therefore the same object, as the pointer comparison further down expects.
    HeroSkillData skill(full, 0);
    const HeroSkillUnlockRequirements* req = skill.GetFirstHeroSkillUnlockRequirements();
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->Rank, -1) << "no rank asked for: every rank meets it";
    EXPECT_EQ(req->HeroLevelReq, 3);
    EXPECT_EQ(req->SoftCurrencyCost, 250);
    // The count of ScrollRare is written as the text "2" and still reads as a number. The map
    // orders by name, so ScrollEpic comes first here and in ToString although the document lists
    // it second.
    EXPECT_EQ(req->ScrollCost, (std::map<std::string, int>{{"ScrollEpic", 1}, {"ScrollRare", 2}}));
    EXPECT_EQ(skill.GetUnlockRank(), -1);
    EXPECT_EQ(skill.GetNextLevelHeroSkillUnlockRequirements(), req);
    EXPECT_EQ(req->ToString(),
              R"(Rank -1, HeroLevelReq 3, ScrollCost {"ScrollEpic":1,"ScrollRare":2}, SoftCurrencyCost 250)");
}

TEST_F(SkillDataTest, DefectsOfAnEntryAreLoggedAndLeaveFewerData) {
    struct Case {
        const char* name;
        const char* entry;
        const char* logged;
    };
    // Each entry is still accepted by the parse; the defect costs data and a message, not the
    // record.
    const Case cases[] = {
        {"no LevelData", R"({"SkillID": "A"})", "There is no LevelData key called LevelData!"},
        {"LevelData not an object", R"({"LevelData": [1]})", "LevelData is not a Dictionary!"},
        {"a level without requirements", R"({"LevelData": {"1": {"Params": {}}}})",
         "There is no UnlockRequirements called UnlockReq"},
        {"a level without parameters", R"({"LevelData": {"1": {"UnlockReq": {}}}})",
         "There is no Params called Params"},
    };
    for (const Case& c : cases) {
        // A fresh object per case keeps records of an earlier case from answering the lookup.
        HeroSkillStaticData data;
        LogCapture log;
        ASSERT_TRUE(data.ParseHeroSkillsInfo(std::string(R"({"S": )") + c.entry + "}").Ok()) << c.name;
        auto info = data.GetHeroSkillBaseInfoByServerID("S");
        ASSERT_NE(info, nullptr) << c.name;
        info->GetMaxLevel();  // the levels are read when first asked for
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
    HeroSkillStaticData data;
    LogCapture log;
    ASSERT_TRUE(data.ParseHeroSkillsInfo(R"({"S": {"LevelData": {"1": {"UnlockReq": {"ScrollCost": 3}}}}})").Ok());
    // ScrollCost is a number here instead of an object, which leaves the costs empty but keeps the
    // requirements of level 1. Level 2 does not exist and gives null, so callers must check the
    // pointer for levels they have not confirmed.
    HeroSkillData skill(data.GetHeroSkillBaseInfoByServerID("S"), 0);
    EXPECT_TRUE(skill.GetFirstHeroSkillUnlockRequirements()->ScrollCost.empty());
    EXPECT_EQ(skill.GetHeroSkillUnlockRequirements(2), nullptr);
}

TEST_F(SkillDataTest, AnEntryReadFromTheDocumentIsTheRecordItsParsedFormMakes) {
    // The start reads an entry's identity from its text and its levels later; the record and
    // what is logged must be those of the entry parsed whole.
    const char* entries[] = {
        R"({"SkillID": "ActiveSkillQuake", "Type": "Active", "PlayerLevel": 3,
            "UnlockStage": {"AreaIndex": 2, "StageIndex": 4},
            "LevelData": {"1": {"UnlockReq": {"Rank": 2, "ScrollCost": {"ScrollRare": 2}}, "Params": {"Damage": 5}},
                          "2": {"UnlockReq": {"SoftCurrency": 300}, "Params": {"Damage": 2.5, "Radius": 1}}}})",
        R"({"SkillID": "First", "SkillID": "Last", "LevelData": [], "LevelData": {"1": {"UnlockReq": {}, "Params": {}}}})",
        R"({"Type": "Passive", "LevelData": {"one": {}, "2": [], "3": {"Params": {"A": 1}}, "4": {"UnlockReq": {}}}})",
        R"({"S\u006billID": "Escaped", "PlayerLevel": "7", "LevelData": { }})",
        R"({"SkillID": "NoLevels"})",
        R"({"LevelData": "none"})",
    };
    // The entries mix sound data with repeated keys, where the last one counts, a level name that
    // is no number, levels of the wrong type and a key spelled with a JSON escape. Reading the
    // identity straight from the text has to handle these as the full parser does.
    for (const char* entry : entries) {
        auto parsed = engine::Value::FromJson(entry);
        ASSERT_TRUE(parsed && parsed.Value().IsDictionary()) << entry;
        // Reduces a capture to its texts in order, so the comparison also fails when the same
        // messages come in another sequence.
        auto logged = [](const LogCapture& log) {
            std::vector<std::string> texts;
            for (const engine::LogMessage& m : log.messages) texts.push_back(m.text);
            return texts;
        };
        std::shared_ptr<HeroSkillBaseInfo> whole;
        std::vector<std::string> wholeLogged;
        {
            // This capture closes before the second one opens, which keeps the messages of the two
            // ways of reading apart.
            LogCapture log;
            whole = HeroSkillBaseInfo::FromDocument("S", parsed.Value().AsDictionary(), nullptr);
            wholeLogged = logged(log);
        }

        HeroSkillStaticData data;
        LogCapture log;
        ASSERT_TRUE(data.ParseHeroSkillsInfo(std::string(R"({"S": )") + entry + "}").Ok()) << entry;
        auto fromText = data.GetHeroSkillBaseInfoByServerID("S");
        ASSERT_NE(fromText, nullptr) << entry;
        EXPECT_EQ(fromText->ToString(), whole->ToString()) << entry;
        EXPECT_EQ(fromText->ServerSkillID(), "S");
        EXPECT_EQ(fromText->PlayerLevel(), whole->PlayerLevel()) << entry;
        EXPECT_EQ(fromText->UnlockStage(), whole->UnlockStage()) << entry;
        // Asking for the maximum level makes the record from the text read its levels, so the logs
        // can be compared only after this.
        EXPECT_EQ(fromText->GetMaxLevel(), whole->GetMaxLevel()) << entry;
        // The calls on the whole record above ran under this capture too, so equality also
        // requires that they logged nothing a second time.
        EXPECT_EQ(logged(log), wholeLogged) << entry;
    }
}

// Level 1 lacks Params and level 2 lacks UnlockReq, yet both count as levels, so the maximum is 2.
TEST_F(SkillDataTest, ALevelsDefectIsLoggedOnceWhenTheLevelsAreFirstRead) {
    LogCapture log;
    ASSERT_TRUE(data_.ParseHeroSkillsInfo(R"({"S": {"LevelData": {"1": {"UnlockReq": {}}, "2": {"Params": {}}}}})").Ok());
    auto info = data_.GetHeroSkillBaseInfoByServerID("S");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(log.Contains("There is no Params called Params")) << "the start reads no level";
    EXPECT_EQ(info->GetMaxLevel(), 2);
    EXPECT_EQ(info->GetOrderedLevels(), (std::vector<int>{1, 2}));
    // The shared beginning "There is no" matches both kinds of defect. GetMaxLevel and
    // GetOrderedLevels have both asked for the levels by now, so a second reading would show up as
    // a count above 2.
    const auto defects = std::count_if(log.messages.begin(), log.messages.end(), [](const engine::LogMessage& m) {
        return m.text.find("There is no") != std::string::npos;
    });
    EXPECT_EQ(defects, 2) << "each defect once, however often the levels are asked for";
}

// No level has been read when the static data is destroyed, and the JSON text was a temporary that
// ended with its statement. The record must therefore hold or share whatever its later reading
// needs.
TEST_F(SkillDataTest, ARecordKeptPastItsStaticDataStillReadsItsLevels) {
    std::shared_ptr<HeroSkillBaseInfo> kept;
    {
        HeroSkillStaticData data;
        ASSERT_TRUE(data.ParseHeroSkillsInfo("{\"S\": " + LevelsOf("S", "Damage", {"10", "5"}) + "}").Ok());
        kept = data.GetHeroSkillBaseInfoByServerID("S");
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetMaxLevel(), 2);
    // This static data was given no aggregate types, so Damage adds up: 10 + 5.
    EXPECT_FLOAT_EQ(CumulativeFloat(*kept, 2, "Damage"), 15);
}

// The text lists A, B, A, C, C. The second A replaces the first one's content, Amount 3 instead of
// 1, without moving behind B. That order decides which record the shared class name finds, since
// the last one wins there.
TEST_F(SkillDataTest, ARepeatedServerIdKeepsItsFirstPlaceAndItsLastEntry) {
    LogCapture log;
    Read("{\"A\": " + LevelsOf("Shared", "Amount", {"1"}) + ", \"B\": " + LevelsOf("Shared", "Amount", {"2"}) +
             ", \"A\": " + LevelsOf("Shared", "Amount", {"3"}) + ", \"C\": 4, \"C\": " +
             LevelsOf("OwnC", "Amount", {"5"}) + "}",
         "A");
    EXPECT_EQ(data_.GetHeroSkillBaseInfo("Shared"), data_.GetHeroSkillBaseInfoByServerID("B"))
        << "A stays before B, so B's record is the last one of the class";
    EXPECT_FLOAT_EQ(CumulativeFloat(*data_.GetHeroSkillBaseInfoByServerID("A"), 1, "Amount"), 3);
    ASSERT_NE(data_.GetHeroSkillBaseInfoByServerID("C"), nullptr);
    EXPECT_FALSE(log.Contains("is not an object")) << "only C's last entry counts";
}

// Empty text, an array and broken JSON fail with the same error, so a caller cannot tell them
// apart by the message.
TEST_F(SkillDataTest, SkillsThatIsNoJsonObjectStopsTheRead) {
    for (const char* text : {"", "[]", "{broken"}) {
        auto result = data_.ParseHeroSkillsInfo(text);
        ASSERT_FALSE(result.Ok()) << text;
        EXPECT_EQ(result.Error(), "parsedSkillsDict was null; check Skills.json for errors");
    }
}

// Server IDs are unique but the class name may be shared, so a lookup by class gives the later
// record, Second, with Amount 2. First remains reachable by its server ID.
TEST_F(SkillDataTest, ServerSkillsSharingABattleClassAreFoundByEitherIdTheLastOneByClass) {
    Read("{\"First\": " + LevelsOf("LeaderSkillHuman", "Amount", {"1"}) + ", \"Second\": " +
             LevelsOf("LeaderSkillHuman", "Amount", {"2"}) + "}",
         "First");
    EXPECT_EQ(data_.GetHeroSkillBaseInfo("LeaderSkillHuman"), data_.GetHeroSkillBaseInfoByServerID("Second"));
    EXPECT_NE(data_.GetHeroSkillBaseInfoByServerID("First"), nullptr);
    // The static data raises level 0 to 1 so that a locked skill can show its first values. The
    // record's own GetCumulativeParameters(0) does not and stays empty.
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault<float>("Amount",
                                                     data_.GetHeroSkillCumulativeParameters("LeaderSkillHuman", 0), 0),
                    2)
        << "level 0 reads as level 1";
    EXPECT_FLOAT_EQ(
        ZVTool::GetValueOrDefault<float>("Amount", data_.GetHeroSkillLevelParameters("LeaderSkillHuman", 1), 0), 2);

    // Unknown names are logged and give an empty dictionary or a null record, depending on the
    // lookup.
    LogCapture log;
    EXPECT_TRUE(data_.GetHeroSkillCumulativeParameters("PassiveSkillNone", 1).Empty());
    EXPECT_TRUE(log.Contains("No base skill info found for: PassiveSkillNone"));
    EXPECT_EQ(data_.GetHeroSkillBaseInfoByServerID("Gone"), nullptr);
    EXPECT_TRUE(
        log.Contains("No base info found: Gone exists in Heroes.json (HeroesUnused.json), but not Skills.json"));
}

// ---------------------------------------------------------------------------------------
// One hero's skill

TEST_F(SkillDataTest, ALockedSkillCannotBeUpgradedAndReadsItsFirstLevel) {
    auto info = Read("{\"S\": " + LevelsOf("S", "Damage", {"10", "5"}) + "}", "S");
    // Level 0 marks the skill as locked. Its current parameters are still those of level 1, Damage
    // 10, not an empty dictionary.
    HeroSkillData skill(info, 0);
    EXPECT_FALSE(skill.IsUnlocked());
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault<float>("Damage", skill.GetCurrentCumulativeParameters(), 0), 10);
    LogCapture log;
    skill.UpgradeLevel();
    EXPECT_EQ(skill.Level(), 0);
    EXPECT_TRUE(log.Contains("Cannot upgrade a skill that hasn't been unlocked yet!"));

    // SetLevel can take a skill from 0 to 1, which UpgradeLevel refused above; after that an
    // upgrade moves it to 2.
    skill.SetLevel(1);
    skill.UpgradeLevel();
    EXPECT_EQ(skill.Level(), 2);
    // The next level is simply the current one plus one. It is not held at the last level, as this
    // record has two.
    EXPECT_EQ(skill.GetNextLevel(), 3);
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault<float>("Damage", skill.GetCurrentCumulativeParameters(), 0), 15);
    HeroSkillData copy(skill);
    EXPECT_EQ(copy.BaseInfo(), skill.BaseInfo()) << "a copy keeps the same static record";
}

// Writes a skill at level 2, reads the text back and compares the fields. The save holds identity
// and level but not the level data, so the loaded skill needs SetBaseInfo before it can answer
// questions about its levels.
TEST_F(SkillDataTest, TheSavedFormCarriesTheLevelAndTheSkillsIdentity) {
    auto info = Read(R"({"Server7": {"SkillID": "ActiveSkillQuake", "Type": "Active", "PlayerLevel": 9,
        "UnlockStage": {"AreaIndex": 2, "DifficultyIndex": 1, "StageIndex": 3},
        "LevelData": {"1": {"UnlockReq": {}, "Params": {}}, "2": {"UnlockReq": {}, "Params": {}}}}})",
                     "Server7");
    HeroSkillData skill(info, 2);
    // The order is the save's text: a file is compared and hashed as that text.
    const std::string text = engine::ToJson(engine::Value(skill.ToSaveValue()));
    // Checks the beginning and end of the text instead of the whole, leaving the written form of
    // the stage and the type to the round trip below.
    EXPECT_TRUE(text.starts_with(R"({"Level":2,"BaseInfo":{"SkillID":"ActiveSkillQuake","ServerSkillID":"Server7",)"
                                 R"("PlayerLevel":9,"UnlockStage":)"))
        << text;
    EXPECT_TRUE(text.find(R"(,"HeroSkillType":)") != std::string::npos && text.ends_with("}}")) << text;
    engine::Value saved = engine::Value::FromJson(text).Value();
    auto loaded = HeroSkillData::FromSaveValue(saved.AsDictionary());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Level(), 2);
    EXPECT_EQ(loaded->SkillID(), "ActiveSkillQuake");
    EXPECT_EQ(loaded->ServerSkillID(), "Server7");
    EXPECT_EQ(loaded->PlayerLevel(), 9);
    EXPECT_EQ(loaded->SkillType(), HeroSkillType::Active);
    EXPECT_EQ(loaded->UnlockStage(), (CampaignStageKey{2, 1, 3}));
    EXPECT_TRUE(loaded->BaseInfo()->AllSkillLevelInfo().empty()) << "the static levels are re-attached by the model";
    // Attaching the static record restores the two levels.
    loaded->SetBaseInfo(info);
    EXPECT_EQ(loaded->GetMaxLevel(), 2);

    // A save without BaseInfo names no skill, so loading gives an empty result instead of a skill
    // with blank IDs.
    EXPECT_FALSE(HeroSkillData::FromSaveValue(engine::Dictionary{{"Level", 1}}));
}

// ---------------------------------------------------------------------------------------
// Description texts

TEST_F(SkillDataTest, DescriptionsComeFromTheMethodsTheSkillClassRegistered) {
    HeroSkillDescriptionMethods methods;
    // Echoes what it receives, so the expected text proves that the lookup passed the accumulated
    // parameters and the level on.
    methods.GetCumulativeLevelDesc = [](const engine::Dictionary& params, int level, const HeroData*,
                                        const HeroScript*) {
        return "Damage " + ZVTool::GetValueOrEmpty<std::string>("Damage", params) + " at " + std::to_string(level);
    };
    methods.GetLevelDesc = [](const HeroSkillBaseInfo& info, int level) {
        return "<color=#EA750F>" + info.SkillID() + "</color> level " + std::to_string(level);
    };
    // The table is the run's: this test's own, gone with it.
    engine::RunState run;
    // Registration must come after the RunState is created, since the table belongs to the run.
    // The methods are moved in and must not be used here afterwards.
    HeroSkillDescriptionLookup::Register("PassiveSkillDescribed", std::move(methods));
    ASSERT_NE(HeroSkillDescriptionLookup::Find("PassiveSkillDescribed"), nullptr);

    auto info = Read("{\"S\": " + LevelsOf("PassiveSkillDescribed", "Damage", {"10", "5"}) + "}", "S");
    const HeroData* someHero = AnyHeroData();
    // The method is given cumulative parameters, hence 10 + 5 = 15 and not the 5 of level 2.
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*info, 2, someHero, nullptr),
              "Damage 15 at 2");
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillLevelLocalization(*info, 2, false),
              "<color=#EA750F>PassiveSkillDescribed</color> level 2");
    // The last argument removes the colour tags and keeps the text between them.
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillLevelLocalization(*info, 2, true), "PassiveSkillDescribed level 2");

    LogCapture log;
    // One of hero data and hero script is enough, as the call above shows with a null script. With
    // both null the text is empty and the reason is logged.
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*info, 2, nullptr, nullptr), "");
    EXPECT_TRUE(log.Contains("GetSkillCumulativeLevelLocalization was invoked with both HeroData and HeroScript being "
                             "null for skill PassiveSkillDescribed."));
    EXPECT_FALSE(HeroSkillDescriptionLookup::GetSkillPerTagBonusLocalizationInfo(*info, 2, someHero, nullptr));
    EXPECT_TRUE(
        log.Contains("No method GetSkillPerTagBonusLocalizationInfo found on skill script PassiveSkillDescribed"));
}

// Covers two separate gaps: a class that was not registered, and a registered class that lacks the
// method asked for. Both give an empty text, but the messages differ.
TEST_F(SkillDataTest, ASkillWithoutARegisteredClassOrMethodHasNoText) {
    HeroSkillDescriptionMethods onlyPerTag;
    // The one method this class registers. It returns two tiers, for counts 2 and 4, with the tag
    // Human.
    onlyPerTag.GetSkillPerTagBonusLocalizationInfo = [](const engine::Dictionary&, int, const HeroData*,
                                                        const HeroScript*) {
        return std::optional<HeroSkillPerTagBonusLocalizationInfo>(
            HeroSkillPerTagBonusLocalizationInfo{{{2, "two"}, {4, "four"}}, "Human"});
    };
    engine::RunState run;
    HeroSkillDescriptionLookup::Register("ActiveSkillPerTagOnly", std::move(onlyPerTag));
    ASSERT_NE(HeroSkillDescriptionLookup::Find("ActiveSkillPerTagOnly"), nullptr);
    auto unknown = Read("{\"U\": " + LevelsOf("ActiveSkillUnknown", "Damage", {"1"}) + ", \"P\": " +
                            LevelsOf("ActiveSkillPerTagOnly", "Damage", {"1"}) + "}",
                        "U");
    auto perTag = data_.GetHeroSkillBaseInfoByServerID("P");
    const HeroData* someHero = AnyHeroData();

    LogCapture log;
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillLevelLocalization(*unknown, 1, false), "");
    EXPECT_TRUE(log.Contains("No skill script found for: ActiveSkillUnknown"));
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillLevelLocalization(*perTag, 1, false), "");
    EXPECT_TRUE(log.Contains("No method GetLevelDesc found on skill script ActiveSkillPerTagOnly"));
    EXPECT_EQ(HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*perTag, 1, someHero, nullptr), "");
    EXPECT_TRUE(log.Contains("No method GetCumulativeLevelDesc found on skill script ActiveSkillPerTagOnly"));

    // The missing methods do not hinder the registered one: its tiers come back unchanged.
    auto tiers = HeroSkillDescriptionLookup::GetSkillPerTagBonusLocalizationInfo(*perTag, 1, someHero, nullptr);
    ASSERT_TRUE(tiers);
    EXPECT_EQ(tiers->TargetTag, "Human");
    EXPECT_EQ(tiers->OrderedTagCountLocalizations.size(), 2u);
}

}  // namespace
