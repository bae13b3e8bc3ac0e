/*
 * Checks the level table, the unlock list of the level-up panel, the level-up rewards, and the
 * level and xp kept by the player model. The first tests build PlayerLevels from inline JSON,
 * while the model tests go through PlayerFixture and its small documents. Xp works as a climb:
 * each level costs its requirement, and what is left carries over to the next. The values of
 * ServerVarsModel are statics shared by the whole run, so the tests that change them use a fixture
 * that restores the defaults.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/resources/Resources.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/PlayerLevel.h"
#include "tests/src/model/PlayerFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using itemtest::Describe;

using engine::LogLevel;
using playertest::Json;
using playertest::PlayerFixture;
using testsupport::LogCapture;
using XpPair = std::pair<int, int>;

// Serves both as the largest grant a caller can pass and as the value for "out of reach": the
// requirement of a level that has no row, and the unlock level of type None.
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Requirements 100, 150 and 500 at levels 3, 4 and 5; maximum level 10.
constexpr std::string_view kTable = R"({
    "1": {"ExpRequirement": 50, "BaseEnergy": 10},  "2": {"ExpRequirement": 80, "BaseEnergy": 10},
    "3": {"ExpRequirement": 100, "BaseEnergy": 10}, "4": {"ExpRequirement": 150, "BaseEnergy": 10},
    "5": {"ExpRequirement": 500, "BaseEnergy": 10}, "6": {"ExpRequirement": 600, "BaseEnergy": 10},
    "7": {"ExpRequirement": 700, "BaseEnergy": 10}, "8": {"ExpRequirement": 800, "BaseEnergy": 10},
    "9": {"ExpRequirement": 900, "BaseEnergy": 10}, "10": {"ExpRequirement": 1000, "BaseEnergy": 10}})";

// Parses the table from the given text, so a test decides each row. Bad rows are logged during
// this call, so a LogCapture meant to see them must exist before it.
PlayerLevels Levels(std::string_view json) {
    PlayerLevels levels;
    levels.ReadLevelInfos(json);
    return levels;
}

// ---- climbing the table ----

struct ClimbCase {
    const char* name;
    int level, xp, added;
    int wantLevel, wantXP;
};

TEST(PlayerLevelClimb, XpCarriesOverIntoTheNextLevels) {
    const PlayerLevels levels = Levels(kTable);
    ASSERT_EQ(levels.maxLevel, 10);
    // First row traced: 40 + 300 = 340 pays 100 for level 3 and 150 for level 4, and the 90 left
    // is short of the 500 that level 5 asks. Meeting the requirement is enough, as 40 + 60 = 100
    // moves on with 0. From level 9, 5000 pays 900 and the other 4100 is dropped at the top level.
    const ClimbCase cases[] = {
        {"surplus carries across two levels", 3, 40, 300, 5, 90},
        {"exactly the requirement levels up with nothing left", 3, 40, 60, 4, 0},
        {"one short of the requirement stays", 3, 40, 59, 3, 99},
        {"nothing added changes nothing", 4, 10, 0, 4, 10},
        {"at the maximum nothing moves", 10, 0, 500, 10, 0},
        {"reaching the maximum drops the surplus", 9, 0, 5000, 10, 0},
        {"the largest grant climbs to the top without wrapping", 1, 0, kMaxInt, 10, 0},
    };
    for (const ClimbCase& c : cases)
        EXPECT_EQ(levels.LevelAndXpAfter(c.level, c.xp, c.added), XpPair(c.wantLevel, c.wantXP)) << c.name;
}

TEST(PlayerLevelClimb, ALevelMissingFromTheTableStopsTheClimbThere) {
    LogCapture log;
    const PlayerLevels levels = Levels(R"({"1": {"ExpRequirement": 50, "BaseEnergy": 10},
        "2": {"ExpRequirement": 80, "BaseEnergy": 10}, "4": {"ExpRequirement": 90, "BaseEnergy": 10}})");
    // Level 2 costs 80, which leaves 920 at level 3. That level has no row, so its requirement
    // reads as kMaxInt and the climb rests there with its xp, though the table goes on to level 4.
    EXPECT_EQ(levels.LevelAndXpAfter(2, 0, 1000), XpPair(3, 920));
    EXPECT_TRUE(log.Contains("PlayerLevelInfo not found for level 3"));
    EXPECT_EQ(levels.GetRequiredXP(3), kMaxInt);
}

TEST(PlayerLevelTable, BadRowsAreLoggedAndSkippedButStillRaiseTheMaximum) {
    LogCapture log;
    // Each bad row fails in its own way: a key that is no number, a value that is no object, an
    // absent requirement, a requirement of the wrong type. Row 7 is kept, since just its rewards
    // are unusable.
    const PlayerLevels levels = Levels(R"({
        "1": {"ExpRequirement": 50, "BaseEnergy": 10, "LevelUpRewards": {"SoftCurrency": 100}},
        "two": {"ExpRequirement": 50, "BaseEnergy": 10},
        "3": "a row that is not an object",
        "4": {"BaseEnergy": 10},
        "5": {"ExpRequirement": "lots", "BaseEnergy": 10},
        "7": {"ExpRequirement": 70, "BaseEnergy": 12, "LevelUpRewards": "none"}})");

    std::vector<int> read;
    for (const auto& [level, info] : levels.allPlayerLevelInfos) read.push_back(level);
    EXPECT_EQ(read, (std::vector<int>{1, 7}));
    EXPECT_EQ(levels.maxLevel, 7);
    for (const char* key : {"two", "3", "4", "5"})
        EXPECT_TRUE(log.Contains(std::string("Failed to parse PlayerLevelInfo at key: ") + key)) << key;
    EXPECT_FALSE(log.Contains("at key: 1"));

    const PlayerLevelInfo& first = levels.allPlayerLevelInfos.at(1);
    ASSERT_TRUE(first.levelUpRewards.has_value());
    EXPECT_EQ(*first.levelUpRewards, Json(R"({"SoftCurrency": 100})"));
    EXPECT_FALSE(levels.allPlayerLevelInfos.at(7).levelUpRewards.has_value()) << "a non-object counts as none";
    EXPECT_EQ(levels.allPlayerLevelInfos.at(7).baseEnergy, 12);
}

TEST(PlayerLevelTable, AnEmptyOrMalformedTableLeavesNoMaximum) {
    LogCapture log;
    // -1 marks a table without levels, whether it parsed as an empty object or is not an object at
    // all.
    EXPECT_EQ(Levels("{}").maxLevel, -1);
    EXPECT_EQ(Levels("[1, 2]").maxLevel, -1);
    EXPECT_TRUE(log.Contains("Failed to parse PlayerLevelInfo"));
}

// ---- the unlock list of the level-up panel ----

class PlayerLevelUnlocks : public testing::Test {
protected:
    void SetUp() override {
        // The levels differ except for one tie: the shop at 8 and the first entry of the active
        // skill list, also 8. The tie is what tests which of two equal unlocks comes first.
        ServerVarsModel::ProgressionQuestsUnlockLevel = 4;
        ServerVarsModel::DailyQuestsUnlockLevel = 5;
        ServerVarsModel::DungeonUnlockLevel = 7;
        ServerVarsModel::ShopUnlockPlayerLevel = 8;
        ServerVarsModel::AssignableActiveSkillUnlockLevels = {8, 12};
    }
    // The tunables are statics, so without this reset the values would leak into the tests that
    // run next.
    void TearDown() override { ServerVarsModel::RestoreDefaults(); }
};

TEST_F(PlayerLevelUnlocks, ReachedUnlocksAndTheFirstLowestVisibleNextOne) {
    PlayerLevels levels;
    levels.ReadLevelUpDisplay(R"([
        {"LevelUpUnlockType": "ProgressionObjectives", "LocalizationReached": "REACHED_4", "Icon": "icon4"},
        {"LevelUpUnlockType": "DailyObjectives", "LocalizationReached": "REACHED_5"},
        {"LevelUpUnlockType": "Dungeon", "LocalizationReached": "HIDDEN_7", "HideUntilUnlocked": true},
        {"LevelUpUnlockType": "Shop", "LocalizationToReach": "FIRST_8"},
        {"LevelUpUnlockType": "AssignableActiveSkills", "LocalizationToReach": "SECOND_8"},
        "not an object"])");
    ASSERT_EQ(levels.playerLevelUpInfoList.size(), 6u);
    const PlayerLevelUpInfo& defaults = levels.playerLevelUpInfoList.back();
    EXPECT_EQ(defaults.level, kMaxInt) << "an element that is not an object reads as type None";
    EXPECT_EQ(defaults.localizationReached, "");
    EXPECT_FALSE(defaults.hideUntilUnlocked);

    // Reached means above the old level and up to the new one, so 3 to 5 takes the unlocks at 4
    // and 5. The next one is the lowest above 5 that may be shown.
    auto [reached, next] = levels.GetPlayerLevelUpInfo(3, 5);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_EQ(reached[0].localizationReached, "REACHED_4");
    EXPECT_EQ(reached[0].icon, "icon4");
    EXPECT_EQ(reached[1].localizationReached, "REACHED_5");
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->localizationToReach, "FIRST_8") << "the hidden unlock at 7 is skipped; on a tie the first wins";

    // Above level 8 nothing but the default entry is left, so it is returned with its level of
    // kMaxInt. Having a value here does not mean that a real unlock remains.
    auto [none, afterAll] = levels.GetPlayerLevelUpInfo(8, 8);
    EXPECT_TRUE(none.empty()) << "the old level itself is not reached again";
    ASSERT_TRUE(afterAll.has_value());
    EXPECT_EQ(afterAll->level, kMaxInt);
}

TEST_F(PlayerLevelUnlocks, UnlockLevelsComeFromTheTunables) {
    // An empty list gives level 0, unlocked from the start, while type None gives kMaxInt. Of the
    // active skill levels 8 and 12 the first one counts.
    ServerVarsModel::AssignablePassiveSkillUnlockLevels = {};
    const std::pair<LevelUpUnlockType, int> cases[] = {
        {LevelUpUnlockType::Dungeon, 7},
        {LevelUpUnlockType::ProgressionObjectives, 4},
        {LevelUpUnlockType::DailyObjectives, 5},
        {LevelUpUnlockType::Shop, 8},
        {LevelUpUnlockType::AssignableActiveSkills, 8},
        {LevelUpUnlockType::AssignablePassiveSkills, 0},
        {LevelUpUnlockType::None, kMaxInt},
    };
    for (auto [type, level] : cases)
        EXPECT_EQ(PlayerLevelUpInfo::GetUnlockLevel(type), level) << ZVTool::GetEnumString(type);
}

TEST(PlayerLevelUnlockList, AListThatIsNotAnArrayIsLoggedAndAddsNothing) {
    LogCapture log;
    PlayerLevels levels;
    levels.ReadLevelUpDisplay(R"({"LevelUpUnlockType": "Dungeon"})");
    EXPECT_TRUE(levels.playerLevelUpInfoList.empty());
    EXPECT_TRUE(log.Contains("Failed to parse PlayerLevelUpDisplay"));
}

// ---- level-up rewards ----

TEST(PlayerLevelRewards, TheLevelsGainedGiveTheirRewardsWithThePlainCurrenciesSummedAtTheEnd) {
    // Level 3 has rewards of its own, so that a range which took in the starting level would show
    // 900 more gold.
    const PlayerLevels levels = Levels(R"({
        "3": {"ExpRequirement": 100, "BaseEnergy": 10, "LevelUpRewards": {"SoftCurrency": 900}},
        "4": {"ExpRequirement": 150, "BaseEnergy": 10,
              "LevelUpRewards": {"SoftCurrency": 200, "Energy": 10, "HeroShards": {"Hero03": 5}}},
        "5": {"ExpRequirement": 500, "BaseEnergy": 10,
              "LevelUpRewards": {"SoftCurrency": 300, "PlayerExperience": 50, "Energy": 5}},
        "6": {"ExpRequirement": 600, "BaseEnergy": 10}})");
    // For a range, gold and player xp are summed and moved to the end: 200 + 300 = 500 gold and 50
    // xp. Energy is not summed, so 10 and 5 stay separate items in level order.
    EXPECT_EQ(Describe(levels.GetLevelUpRewards(3, 5)),
              (std::vector<std::string>{"Shard 5 Hero03", "Energy 10", "Energy 5", "Gold 500", "PlayerXP 50"}))
        << "levels 4 and 5, not the level left";
    // The one-level form answers for that level itself and leaves gold in its place ahead of
    // energy.
    EXPECT_EQ(Describe(levels.GetLevelUpRewards(4)), (std::vector<std::string>{"Shard 5 Hero03", "Gold 200", "Energy 10"}));
    EXPECT_TRUE(levels.GetLevelUpRewards(5, 5).empty()) << "no level gained";
    EXPECT_TRUE(levels.GetLevelUpRewards(5, 3).empty());
    EXPECT_TRUE(levels.GetLevelUpRewards(5, 6).empty()) << "a level without rewards";
    EXPECT_TRUE(levels.GetLevelUpRewards(9).empty()) << "a level missing from the table";
}

// ---- the model's level and xp ----

using PlayerLevelModel = PlayerFixture;

TEST_F(PlayerLevelModel, AddXPLevelsUpTwiceWithCarryOverAndRaisesEachEventOnce) {
    LoadSave(R"({"level": 3, "xp": 40})");
    std::vector<std::tuple<int, int, int>> levelUps;
    std::vector<std::pair<XpPair, XpPair>> xpChanges;
    auto up = player->LevelUpDelegate.Subscribe([&](int level, int xp, int need) { levelUps.emplace_back(level, xp, need); });
    auto changed = player->LevelXPChangedDelegate.Subscribe([&](const ItemManifest& m) {
        xpChanges.emplace_back(*m.OldInfoAs<XpPair>(), *m.NewInfoAs<XpPair>());
    });

    // Levels 3 and 4 use up 250 of the 340 xp. One grant raises one event of each kind even across
    // two levels: the level-up event carries the final level, the 90 left and the 500 needed next,
    // with no separate step for level 4.
    auto manifest = player->AddXP(300);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(*manifest->OldInfoAs<XpPair>(), XpPair(3, 40));
    EXPECT_EQ(*manifest->NewInfoAs<XpPair>(), XpPair(5, 90));
    EXPECT_EQ(manifest->typeOfItem, ItemType::PlayerXP);
    EXPECT_EQ(player->Level(), 5);
    EXPECT_EQ(player->XP(), 90);
    EXPECT_EQ(levelUps, (std::vector<std::tuple<int, int, int>>{{5, 90, 500}}));
    EXPECT_EQ(xpChanges, (std::vector<std::pair<XpPair, XpPair>>{{{3, 40}, {5, 90}}}));
}

TEST_F(PlayerLevelModel, TheRewardsOfAnXpChangeAreThoseOfTheLevelsItGained) {
    LoadSave(R"({"level": 3, "xp": 40})");
    std::optional<ItemManifest> twoLevels = player->AddXP(300);  // to level 5, whose rewards read "none"
    ASSERT_TRUE(twoLevels.has_value());
    EXPECT_EQ(Describe(player->GetLevelUpRewards(*twoLevels)), (std::vector<std::string>{"Gold 200"}));
    // 90 + 1 stays below the 500 of level 5, so this manifest starts and ends at the same level.
    std::optional<ItemManifest> noLevel = player->AddXP(1);
    ASSERT_TRUE(noLevel.has_value());
    EXPECT_TRUE(player->GetLevelUpRewards(*noLevel).empty());
    EXPECT_TRUE(player->GetLevelUpRewards(ItemManifest(0, 120, ItemType::PlayerXP)).empty())
        << "a change without (level, xp) pairs gains no level";
    EXPECT_EQ(Describe(player->GetLevelUpRewards(3)), (std::vector<std::string>{"Gold 150"}));
    EXPECT_TRUE(player->GetLevelUpRewards().empty()) << "the current level 5 grants nothing";
}

TEST_F(PlayerLevelModel, NegativeXpIsRefusedAndChangesNothing) {
    LoadSave(R"({"level": 3, "xp": 40})");
    int events = 0;
    auto up = player->LevelUpDelegate.Subscribe([&](int, int, int) { ++events; });
    auto changed = player->LevelXPChangedDelegate.Subscribe([&](const ItemManifest&) { ++events; });
    // The fixture's capture has been open since construction, so the errors are counted as a
    // difference: one for the direct call and one for the item.
    size_t errorsBefore = log.OfLevel(LogLevel::Error).size();

    EXPECT_FALSE(player->AddXP(-5).has_value());
    EXPECT_FALSE(player->AddItem(Item(ItemType::PlayerXP, -200)).has_value());

    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->XP(), 40);
    EXPECT_EQ(events, 0);
    auto errors = log.OfLevel(LogLevel::Error);
    ASSERT_EQ(errors.size(), errorsBefore + 2);
    EXPECT_EQ(errors.back().text, "Amount must not be negative.");
}

TEST_F(PlayerLevelModel, AtTheMaximumLevelXpChangesNothingAndRaisesNothing) {
    LoadSave(R"({"level": 10, "xp": 0})");
    int events = 0;
    auto up = player->LevelUpDelegate.Subscribe([&](int, int, int) { ++events; });
    auto changed = player->LevelXPChangedDelegate.Subscribe([&](const ItemManifest&) { ++events; });
    auto manifest = player->AddItem(Item(ItemType::PlayerXP, 500));
    // The grant still answers with a manifest whose old and new pairs are equal, so having a value
    // does not mean that anything changed.
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(*manifest->OldInfoAs<XpPair>(), XpPair(10, 0));
    EXPECT_EQ(*manifest->NewInfoAs<XpPair>(), XpPair(10, 0));
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(player->IsMaxLevel());
    EXPECT_FALSE(player->ConsumeItem(Item(ItemType::PlayerXP, 10)).has_value()) << "xp is never consumed";
}

TEST_F(PlayerLevelModel, TheGameLoadedHandlerCapsTheTableAndClampsTheSavedLevel) {
    struct Case {
        int saved, tunableMax, wantLevel, wantMax;
    };
    // The fixture's table ends at level 10, so a tunable of 40 caps nothing and 50 becomes 10;
    // with 8 the cap takes hold and 9 becomes 8. Levels under 1 rise to 1, and 4 is within range
    // and stays.
    const Case cases[] = {{0, 40, 1, 10}, {-3, 40, 1, 10}, {50, 40, 10, 10}, {9, 8, 8, 8}, {4, 8, 4, 8}};
    // In this order: a cap once applied stays for the run.
    for (const Case& c : cases) {
        ServerVarsModel::MaxPlayerLevel = c.tunableMax;
        LoadSave("{\"level\": " + std::to_string(c.saved) + "}");
        EXPECT_EQ(player->Level(), c.saved) << "the load itself does not clamp";
        // Clamping is left to this handler, so between the load and this call the level can lie
        // outside the table.
        player->GameLoadedHandler();
        EXPECT_EQ(player->Level(), c.wantLevel) << "saved " << c.saved;
        EXPECT_EQ(player->MaxLevel(), c.wantMax) << "saved " << c.saved;
    }
}

TEST_F(PlayerLevelModel, LevelGatesFollowTheTunables) {
    ServerVarsModel::AssignableActiveSkillUnlockLevels = {4};
    ServerVarsModel::AssignablePassiveSkillUnlockLevels = {7, 13};
    ServerVarsModel::MaxPlayerLevelForSkillPrompt = 5;
    ServerVarsModel::ConsecutiveTurnsForSkillPrompt = 3;
    ServerVarsModel::MaxPlayerLevelForLevelUpWarning = 6;
    struct Case {
        int level;
        bool skills, traits, prompt, warn;
    };
    // Skills open at 4 and traits at 7, the first entries of their lists. The warning's limit is
    // inclusive: 6 still warns, 7 does not. The prompt, with its limit of 5, is on at 4 and off at
    // 6, and also needs 3 turns.
    const Case cases[] = {{3, false, false, true, true}, {4, true, false, true, true}, {6, true, false, false, true},
                          {7, true, true, false, false}};
    for (const Case& c : cases) {
        LoadSave("{\"level\": " + std::to_string(c.level) + "}");
        EXPECT_EQ(player->AreAssignableSkillsUnlocked(), c.skills) << c.level;
        EXPECT_EQ(player->AreAssignableTraitsUnlocked(), c.traits) << c.level;
        EXPECT_EQ(player->ShouldPromptSkillUse(3), c.prompt) << c.level;
        EXPECT_FALSE(player->ShouldPromptSkillUse(2)) << "too few turns without a skill";
        EXPECT_EQ(player->ShouldWarnForLevelUp(), c.warn) << c.level;
    }
    EXPECT_EQ(player->GetAssignableTraitsUnlockLevel(), 7);
    ServerVarsModel::AssignableActiveSkillUnlockLevels = {};
    LoadSave(R"({"level": 1})");
    EXPECT_TRUE(player->AreAssignableSkillsUnlocked()) << "no unlock levels: unlocked from level 0";
}

// ---- the built-in documents ----

TEST(PlayerLevelData, TheBuiltInTableIsPlayableFromLevelOneToTheCap) {
    LogCapture log;
    PlayerLevels levels;
    levels.LoadInfoDocs();
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
    // Ties the table to the tunable: adding or removing top levels in one calls for the same
    // change in the other.
    EXPECT_EQ(levels.maxLevel, ServerVarsModel::MaxPlayerLevel);
    int previousRequirement = 0, previousEnergy = 0;
    for (int level = 1; level <= levels.maxLevel; ++level) {
        // Asserted rather than expected, since at() below throws for a level that has no row.
        ASSERT_TRUE(levels.allPlayerLevelInfos.contains(level)) << level;
        const PlayerLevelInfo& info = levels.allPlayerLevelInfos.at(level);
        EXPECT_GT(info.expRequirement, previousRequirement) << "requirements rise at level " << level;
        // The 1 covers the first level, which has no earlier energy to compare with.
        EXPECT_GE(info.baseEnergy, std::max(previousEnergy, 1)) << "energy never drops, level " << level;
        EXPECT_EQ(info.levelUpRewards.has_value(), level > 1) << "every level reached by levelling up rewards it";
        previousRequirement = info.expRequirement;
        previousEnergy = info.baseEnergy;
    }

    // Every text the level-up panel shows has its English text.
    auto english = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_English"));
    ASSERT_TRUE(english && english.Value().IsDictionary());
    ASSERT_FALSE(levels.playerLevelUpInfoList.empty());
    for (const PlayerLevelUpInfo& unlock : levels.playerLevelUpInfoList) {
        // kMaxInt is the level of type None, so this catches an entry that has no real unlock
        // type.
        EXPECT_LT(unlock.level, std::numeric_limits<int>::max()) << unlock.localizationReached;
        for (const std::string& id : {unlock.localizationReached, unlock.localizationToReach})
            EXPECT_TRUE(english.Value().AsDictionary().Contains(id)) << id;
        EXPECT_FALSE(unlock.icon.empty());
    }
}

}  // namespace
