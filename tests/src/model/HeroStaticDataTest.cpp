/*
 * Feeds small JSON texts to the hero data parsers and checks the records, totals and messages that
 * come out. The first part covers single hero entries and the lists built from them, the rest the
 * star, level and rank tables held in one HeroStaticData. A defective document makes the parse
 * return a failed result, while a lookup that finds nothing answers with zero, an empty string or
 * nullptr and may leave a log line. Several answers also depend on static ServerVarsModel
 * tunables, so the fixture resets those around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/model/ServerVarsModel.h"
#include "src/model/HeroStaticData.h"
#include "tests/support/LogCapture.h"

namespace {

using SV = ServerVarsModel;
using testsupport::LogCapture;

/// Requirements that show which level they were asked for.
int XpOfLevel(int level) { return level * 10; }
// The factors 10 and 100 differ, so swapped callbacks would show: level 39 must give 390 xp but
// 3900 gold.
int GoldOfLevel(int level) { return level * 100; }

engine::Dictionary Entry(std::string_view json) { return engine::Value::FromJson(json).Value().AsDictionary(); }

// The tunables are static and outlive a test, so they are restored on both sides: before, to start
// from known defaults, and after, so that a changed MaxHeroLevel or MaxRuneRank does not reach the
// next test.
class HeroStaticDataTest : public testing::Test {
protected:
    void SetUp() override { SV::RestoreDefaults(); }
    void TearDown() override { SV::RestoreDefaults(); }

    /// A hero record read from `json`, which must be valid.
    static HeroBaseInfo Hero(std::string_view id, std::string_view json) {
        auto info = HeroBaseInfo::FromDocument(id, Entry(json));
        EXPECT_TRUE(info.Ok()) << info.Error();
        return std::move(info).Value();
    }

    HeroStaticData data_;
};

// ---------------------------------------------------------------------------------------
// "Heroes" entries

TEST_F(HeroStaticDataTest, AnEntryWithOnlyTheRequiredColumnsTakesEveryDefault) {
    // The capture has to exist before Hero() runs, because the message about missing skills is
    // logged during the read.
    LogCapture log;
    HeroBaseInfo hero = Hero("Hero07", R"({"StartingBalls": 4, "Tags": ["Dwarf", 3, "Tech"]})");
    EXPECT_TRUE(log.Contains("No skills found for Hero Hero07"));
    EXPECT_TRUE(hero.ServerSkillIDs().empty());
    EXPECT_EQ(hero.ID(), "Hero07");
    EXPECT_EQ(hero.UnlockStar(), 1);
    EXPECT_EQ(hero.SkinID(), "Default");
    EXPECT_EQ(hero.AnimationID(), "Default");
    EXPECT_EQ(hero.AttackPS(), "");
    EXPECT_EQ(hero.StartingBalls(), 4);
    // The number 3 in the list is converted to the text "3" instead of failing the read, and the
    // set holds it in the same form.
    EXPECT_EQ(hero.Tags(), (std::vector<std::string>{"Dwarf", "3", "Tech"}));
    EXPECT_EQ(hero.TagsSet().count("3"), 1u);
    EXPECT_FLOAT_EQ(hero.DamageBase(), 1);
    EXPECT_FLOAT_EQ(hero.SkillDamageBase(), 1);
    EXPECT_FLOAT_EQ(hero.HpBase(), 1);
    EXPECT_FLOAT_EQ(hero.HpGrowthRate(), 0);
    EXPECT_FLOAT_EQ(hero.CritRate(), 0);
    EXPECT_EQ(hero.Durability(), SV::BallDurabilityBase);
    EXPECT_FLOAT_EQ(hero.Radius(), SV::BallRadius);
    EXPECT_FLOAT_EQ(hero.LaunchSpeed(), SV::LaunchSpeedBase);
    EXPECT_FLOAT_EQ(hero.LaunchDelay(), SV::LaunchDelayBase);
    EXPECT_FALSE(hero.ShowHero());
    EXPECT_TRUE(hero.EquippableItems().empty());
}

TEST_F(HeroStaticDataTest, ColumnsMapToTheirFields) {
    // Some columns feed accessors with other names: EvadeChance is read back as Evasion and Aimer
    // as AimerLength.
    HeroBaseInfo hero = Hero("Hero01", R"({"SkinID": "Squire", "AttackPS": "SwordSlash", "UnlockStar": 3,
        "StartingBalls": "5", "Tags": ["Human"], "ClassType": "Warrior", "HPBase": 60, "HPGrowthRate": 1.05,
        "EvadeChance": 0.1, "Aimer": 14, "AimerDispersion": 0.2, "Durability": 70, "ShowHero": true,
        "Skills": ["A", "B"]})");
    EXPECT_EQ(hero.SkinID(), "Squire");
    EXPECT_EQ(hero.AttackPS(), "SwordSlash");
    EXPECT_EQ(hero.UnlockStar(), 3);
    EXPECT_EQ(hero.StartingBalls(), 5) << "a text holding a whole number is accepted";
    EXPECT_EQ(hero.ClassType(), "Warrior");
    EXPECT_FLOAT_EQ(hero.HpBase(), 60);
    EXPECT_FLOAT_EQ(hero.HpGrowthRate(), 1.05f);
    EXPECT_FLOAT_EQ(hero.Evasion(), 0.1f);
    EXPECT_FLOAT_EQ(hero.AimerLength(), 14);
    EXPECT_FLOAT_EQ(hero.AimerDispersion(), 0.2f);
    EXPECT_EQ(hero.Durability(), 70);
    EXPECT_TRUE(hero.ShowHero());
    EXPECT_EQ(hero.ServerSkillIDs(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(HeroStaticDataTest, AnEntryWithoutValidStartingBallsOrTagsFailsNamingTheHero) {
    struct Case {
        const char* name;
        const char* json;
    };
    // Both columns are mandatory, so a row breaks one and keeps the other valid. An empty Tags
    // list counts as present. The texts "four" and "5" differ in outcome: the first fails here,
    // the second is accepted as a whole number.
    const Case cases[] = {
        {"no StartingBalls", R"({"Tags": []})"},
        {"fractional StartingBalls", R"({"StartingBalls": 4.5, "Tags": []})"},
        {"StartingBalls text that is no number", R"({"StartingBalls": "four", "Tags": []})"},
        {"no Tags", R"({"StartingBalls": 4})"},
        {"Tags that are no list", R"({"StartingBalls": 4, "Tags": "Human"})"},
    };
    for (const Case& c : cases) {
        auto info = HeroBaseInfo::FromDocument("Hero09", Entry(c.json));
        ASSERT_FALSE(info.Ok()) << c.name;
        EXPECT_NE(info.Error().find("Hero09"), std::string::npos) << c.name << ": " << info.Error();
    }
}

TEST_F(HeroStaticDataTest, ToStringDescribesTheRecordOnOneLine) {
    HeroBaseInfo hero = Hero("Hero01", R"({"UnlockStar": 2, "StartingBalls": 4, "Tags": ["Human", "Knight"],
        "BlockChance": 0.1, "BlockRate": 0.3, "CritChance": 0.05, "CritRate": 1.5, "HPBase": 60, "HPGrowthRate": 1.05,
        "DamageBase": 7, "DamageGrowthRate": 1.05, "Armour": 0.05, "Skills": ["A", "B"], "ClassType": "Warrior"})");
    // The tags are joined without a separator, so Human and Knight read as HumanKnight, and the
    // skills appear as JSON text inside a further pair of brackets. The entry has no evasion
    // column, so that value prints as its default 0.
    EXPECT_EQ(hero.ToString(),
              "HeroID: Hero01, UnlockStar: 2, StartingBalls: 4, Tags: [HumanKnight], "
              "BlockChance: 0.1, BlockRate: 0.3, CritChance: 0.05, CritRate: 1.5, "
              "HP Base: 60, HP Growth: 1.05, Damage Base: 7, Damage Growth: 1.05, Armour: 0.05, Evasion: 0, "
              "EquippableItems: [], HeroSkills: [[\"A\",\"B\"]], ClassType: Warrior");
}

TEST_F(HeroStaticDataTest, EachRanksRunesComeFromTheEquippableItemsColumn) {
    LogCapture log;
    HeroBaseInfo hero = Hero("Hero01", R"({"StartingBalls": 4, "Tags": [], "Skills": [],
        "EquippableItems": {"0": ["RuneA", "RuneB"], "1": ["RuneC", "RuneD"], "x": ["RuneE"], "2": "RuneF"}})");
    // The column maps a rank, written as a text key, to a list whose position is the slot: rank 0,
    // slot 1 is RuneB. Key "x" is no number and the value under "2" is no list; both are logged
    // and skipped while the read as a whole still succeeds.
    EXPECT_EQ(hero.GetRequiredRuneForSlot(0, 1), "RuneB");
    EXPECT_EQ(hero.GetRequiredRuneForSlot(1, 0), "RuneC");
    EXPECT_EQ(hero.EquippableItems().size(), 2u) << "a bad rank or a value that is no list is left out";
    EXPECT_TRUE(log.Contains("has a bad \"EquippableItems\" rank x"));
    EXPECT_TRUE(log.Contains("has a bad \"EquippableItems\" rank 2"));
}

TEST_F(HeroStaticDataTest, AHeroWithoutTheColumnAsksForNoRune) {
    HeroBaseInfo hero = Hero("Hero01", R"({"StartingBalls": 4, "Tags": [], "Skills": []})");
    LogCapture log;
    // The negative rank is raised to 0 before the lookup, which is why the logged text names rank
    // 0 and not -2.
    EXPECT_EQ(hero.GetRequiredRuneForSlot(-2, 1), "");
    EXPECT_TRUE(log.Contains("Trying to get rune that doesn't exist: 0 - slot:1"));
}

TEST_F(HeroStaticDataTest, HeroListsLeaveOutHiddenEntriesAndTheSkillHolders) {
    ASSERT_TRUE(data_.ParseHeroesBaseInfo(R"({
        "Hero01": {"StartingBalls": 4, "Tags": [], "Skills": [], "ShowHero": true},
        "Hero02": {"StartingBalls": 4, "Tags": [], "Skills": [], "ShowHero": false},
        "Hero03": {"StartingBalls": 4, "Tags": [], "Skills": []},
        "AssignableActiveSkillsHolder": {"StartingBalls": 0, "Tags": [], "Skills": ["X"]},
        "Hero04": {"StartingBalls": 4, "Tags": [], "Skills": [], "ShowHero": true}})")
                    .Ok());
    // AllHeroIDs holds the five parsed entries, whereas GetAllHeroIds keeps just Hero01 and
    // Hero04. Hero03 shows that a missing ShowHero column hides an entry in the same way as false
    // does.
    EXPECT_EQ(data_.AllHeroIDs().size(), 5u);
    EXPECT_EQ(data_.GetAllHeroIds(), (std::vector<std::string>{"Hero01", "Hero04"}));
    EXPECT_EQ(data_.GetMaxHeroCount(), 2);

    LogCapture log;
    EXPECT_EQ(data_.GetHeroBaseInfo("Hero99"), nullptr);
    EXPECT_TRUE(log.Contains("HeroID does not exist in allHeroBaseInfo: Hero99"));
    ASSERT_NE(data_.GetHeroBaseInfo("Hero02"), nullptr);
    // The count rises from 2 to 3 without another parse, so it follows the current ShowHero flags
    // rather than a number stored while reading.
    data_.GetHeroBaseInfo("Hero02")->SetShowHero(true);
    EXPECT_EQ(data_.GetMaxHeroCount(), 3) << "ShowHero is the one field that may change";
}

TEST_F(HeroStaticDataTest, ADefectiveHeroesDocumentFailsTheRead) {
    // The texts fail at different depths: no JSON at all, a list in place of the object, an entry
    // that is no object, and an entry without StartingBalls. A single bad entry is enough to fail
    // the whole document.
    for (const char* text : {"", "[1, 2]", R"({"Hero01": 5})", R"({"Hero01": {"Tags": []}})"}) {
        HeroStaticData data;
        auto result = data.ParseHeroesBaseInfo(text);
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_NE(result.Error().find("Heroes"), std::string::npos) << result.Error();
    }
}

// ---------------------------------------------------------------------------------------
// Star tables

class StarTableTest : public HeroStaticDataTest {
protected:
    // The base SetUp must come first, because it restores the defaults and would otherwise undo
    // HeroMaxStars = 5. The gold table stops at star 4 and the xp table at star 1, which gives the
    // tests keys that are absent.
    void SetUp() override {
        HeroStaticDataTest::SetUp();
        SV::HeroMaxStars = 5;
        ASSERT_TRUE(data_.ParseHeroShardRequirement(R"({"1": 10, "2": 20, "3": 40, "4": 80, "5": 160})").Ok());
        ASSERT_TRUE(data_.ParseHeroStarGold(R"({"1": 0, "2": 500, "3": 1000, "4": 2000})").Ok());
        ASSERT_TRUE(data_.ParsePlayerXpPerStar(R"({"0": 50, "1": 20})").Ok());
    }
    HeroBaseInfo rare_ = Hero("Rare", R"({"UnlockStar": 3, "StartingBalls": 4, "Tags": [], "Skills": []})");
};

TEST_F(StarTableTest, TheNextStarSumsEveryStepUpToTheUnlockStar) {
    struct Case {
        int stars;
        int shards;
    };
    // The hero unlocks at star 3, so from 0 stars the steps 1 to 3 are added up: 10 + 20 + 40 =
    // 70, and from 1 star 20 + 40 = 60. From 2 stars on just the next step counts: 40, 80, then
    // 160. At 5 stars, the maximum, or above it, nothing is left to reach and the answer is 0.
    const Case cases[] = {{0, 70}, {1, 60}, {2, 40}, {3, 80}, {4, 160}, {5, 0}, {7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(data_.GetShardsRequirementForHero(rare_, c.stars), c.shards) << "stars " << c.stars;
    // Gold follows the same sum for stars 1 to 3: 0 + 500 + 1000.
    EXPECT_EQ(data_.GetAddStarGoldRequirements(rare_, 0), 1500);
}

TEST_F(StarTableTest, AStarMissingFromATableAnswersZeroWithAnError) {
    LogCapture log;
    // The gold table is read at the star to be reached, so a hero with 4 stars looks up the absent
    // key 5. The xp table is read at the current star instead: 0 stars finds 50, and 3 stars finds
    // nothing.
    EXPECT_EQ(data_.GetAddStarGoldRequirements(rare_, 4), 0);
    EXPECT_TRUE(log.Contains("Star 5 not found for hero Rare in allHeroStarGoldRequirements."));
    EXPECT_EQ(data_.PlayerXpRewardForHeroStarup(rare_, 0), 50);
    EXPECT_EQ(data_.PlayerXpRewardForHeroStarup(rare_, 3), 0);
    EXPECT_TRUE(log.Contains("Star 3 not found for hero Rare in allHeroPlayerXpPerStar."));
}

TEST_F(StarTableTest, ATableWithAKeyOrValueThatIsNoWholeNumberFails) {
    LogCapture log;
    // Keys and values must both be whole numbers and the document must be an object. The error has
    // to name the table, so that a failed load can be traced to its source.
    for (const char* text : {R"({"one": 10})", R"({"1": "ten"})", "", "[10]"}) {
        auto result = data_.ParseHeroShardRequirement(text);
        EXPECT_FALSE(result.Ok()) << text;
        EXPECT_NE(result.Error().find("ShardRequirement"), std::string::npos) << result.Error();
    }
}

// ---------------------------------------------------------------------------------------
// Level and rank tables

TEST_F(HeroStaticDataTest, TheLevelTableTakesItsNumbersFromTheRequirementsAndItsCapFromTheTunable) {
    // The level entries are empty objects because their keys alone matter; the costs come from the
    // two callbacks.
    std::string text = "{";
    for (int level = 1; level <= 60; ++level)
        text += (level > 1 ? "," : "") + ("\"" + std::to_string(level) + "\": {}");
    text += "}";
    SV::MaxHeroLevel = 40;
    ASSERT_TRUE(data_.ParseHeroLevelUpInfo(text, XpOfLevel, GoldOfLevel).Ok());
    EXPECT_EQ(data_.MaxHeroLevel(), 40);
    EXPECT_EQ(data_.AllHeroLevelUpInfos().size(), 60u);
    // The cost belongs to the current level, so 39 gives 39 * 10 = 390. At the cap of 40 there is
    // no next level and the answer is 0, even though the table goes on to 60.
    EXPECT_EQ(data_.GetXPReqToLevelUp(39), 390);
    EXPECT_EQ(data_.GetXPReqToLevelUp(40), 0);
    EXPECT_EQ(data_.GetXPReqToLevelUp(0), 10) << "a level below 1 counts as 1";
    EXPECT_EQ(data_.GetSoftCurrencyCostReqToLevelUp(39), 3900);
    EXPECT_EQ(data_.GetSoftCurrencyCostReqToLevelUp(40), 0);

    // With the tunable at 99 the table becomes the limit, so the cap is the smaller of the two.
    // The second parse replaces the first table: level 2 was present before and is now reported as
    // not found.
    SV::MaxHeroLevel = 99;
    ASSERT_TRUE(data_.ParseHeroLevelUpInfo(R"({"3": {}, "1": {}})", XpOfLevel, GoldOfLevel).Ok());
    EXPECT_EQ(data_.MaxHeroLevel(), 3) << "the largest key, whatever the order";
    LogCapture log;
    EXPECT_EQ(data_.GetXPReqToLevelUp(2), 0);
    EXPECT_TRUE(log.Contains("HeroLevelUpInfo not found for level 2"));
    EXPECT_FALSE(data_.ParseHeroLevelUpInfo(R"({"max": {}})", XpOfLevel, GoldOfLevel).Ok());
}

TEST_F(HeroStaticDataTest, RankLookupsGoByPositionUpToTheMaximumRank) {
    ASSERT_TRUE(data_.ParseHeroRankInfo(R"([{"Rank": 0}, {"Rank": 1, "HeroLevel": 5, "SoftCurrencyCost": 100},
        {"HeroLevel": 10, "SoftCurrencyCost": 200, "HPBonus": 1.2, "DmgBonus": 1.3},
        {"HeroLevel": 20, "SoftCurrencyCost": 300}, {"HeroLevel": 30, "SoftCurrencyCost": 400}])")
                    .Ok());
    // Row 2 carries no "Rank" value, so its field stays 0 although it is found as rank 2. The five
    // rows have indexes 0 to 4, which makes 5 the first one out of range.
    ASSERT_NE(data_.GetHeroRankInfo(2), nullptr);
    EXPECT_EQ(data_.GetHeroRankInfo(2)->Rank, 0) << "the \"Rank\" value is not the index";
    EXPECT_FLOAT_EQ(data_.GetHeroRankInfo(2)->DmgBonus, 1.3f);
    EXPECT_FLOAT_EQ(data_.GetHeroRankInfo(0)->HpBonus, 1) << "bonuses default to 1";
    EXPECT_EQ(data_.GetHeroRankInfo(-1), nullptr);
    EXPECT_EQ(data_.GetHeroRankInfo(5), nullptr);

    // The current rank is passed in and the next one is looked up: rank 3 reads row 4 and gives
    // 400 gold and hero level 30. Rank 4 asks for row 5, which MaxRuneRank 5 permits but the table
    // lacks, so the zero comes with an error.
    SV::MaxRuneRank = 5;
    EXPECT_EQ(data_.GetAddRankGoldRequirements("Hero01", 3), 400);
    EXPECT_EQ(data_.GetAddRankHeroLevelRequirement("Hero01", 3), 30);
    {
        LogCapture log;
        EXPECT_EQ(data_.GetAddRankGoldRequirements("Hero01", 4), 0);
        EXPECT_EQ(data_.GetAddRankHeroLevelRequirement("Hero01", 4), 0);
        EXPECT_TRUE(log.Contains("Gold requirement not found for next rank 5 for hero Hero01"));
        EXPECT_TRUE(log.Contains("Hero level requirement not found for next rank 5 for hero Hero01"));
    }
    // The same call for rank 4 gives zero again, but with 4 now the highest rank this is a regular
    // answer and not a gap in the table.
    SV::MaxRuneRank = 4;
    LogCapture log;
    EXPECT_EQ(data_.GetAddRankGoldRequirements("Hero01", 4), 0);
    EXPECT_TRUE(log.messages.empty()) << "beyond the maximum rank there is nothing to look up";
    EXPECT_FALSE(data_.ParseHeroRankInfo(R"({"Rank": 0})").Ok());
    EXPECT_FALSE(data_.ParseHeroRankInfo(R"([{"Rank": 0}, 7])").Ok());
}

}  // namespace
