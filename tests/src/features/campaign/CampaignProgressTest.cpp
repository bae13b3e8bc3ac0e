// The player's progress on the campaign: what a battle's stars unlock and select, the events
// they raise, the queries on progress, the names for the player and the reward lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/features/campaign/CampaignFixture.h"

namespace {

using campaigntest::CampaignFixture;
using Keys = std::vector<std::string>;

// Plays battles on the campaign model with UpdateStarsInStage and UnlockStage, then compares what
// is open, selected and reported with what the small fixture campaign should give. The constructor
// subscribes to the model's two events before a test body runs, so `unlocked` and `starUpdates`
// record what the test itself caused, in the order it happened. Unlocked() reads the model's
// present state instead, which is why it lists the first stage and `unlocked` does not. Later
// steps of a test build on the progress of earlier ones, so their order matters.
class CampaignProgress : public CampaignFixture {
protected:
    CampaignProgress() {
        unlocks = Model().OnStageUnlock.Subscribe([this](const CampaignStageKey& key) { unlocked.push_back(key.ToString()); });
        starsUpdated = Model().OnStarsUpdated.Subscribe([this] { ++starUpdates; });
    }
    /// Wins every stage of the list up to `last` with 1 star, in order.
    void WinUpTo(int area, int difficulty, int last) {
        // `last` is an index and is included: WinUpTo(0, 0, 2) wins three stages. It has to lie
        // inside the list, since a stage the layout lacks only leaves a log line and raises no
        // event.
        for (int stage = 0; stage <= last; ++stage) Model().UpdateStarsInStage({area, difficulty, stage}, 1, true);
    }
    // The selection read here names a list, not a stage, so the stage index is fixed at 0.
    // Expected keys must end in 0 too, whichever stage was played.
    CampaignStageKey Selected() { return {Model().SelectedAreaIndex, Model().SelectedDifficultyIndex, 0}; }

    Keys unlocked;
    int starUpdates = 0;
    // Declared last because members are destroyed in reverse order: the subscriptions go before
    // the vector and the counter their callbacks write to, and before the base destructor resets
    // the model.
    engine::Subscription unlocks, starsUpdated;
};

TEST_F(CampaignProgress, ANewGameHasOnlyTheFirstNormalStageUnlocked) {
    EXPECT_EQ(Unlocked(), Keys{"[0-0-0]"});
    const CampaignStageData* last = Model().GetLastStageUnlocked(DifficultyType::Normal, false);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->StageKey, (CampaignStageKey{0, 0, 0}));
    // With false a difficulty without an open stage gives null; with true the same question gives
    // the first stage of its first list, still locked. Callers passing false have to check the
    // result.
    EXPECT_EQ(Model().GetLastStageUnlocked(DifficultyType::Heroic, false), nullptr);
    EXPECT_EQ(Model().GetLastStageUnlocked(DifficultyType::Heroic, true)->StageKey, (CampaignStageKey{0, 1, 0}))
        << "the default first stage";
    EXPECT_EQ(Model().GetLastStageCompleted(DifficultyType::Normal), nullptr);
    EXPECT_EQ(Model().GetTotalStarsReceivedInMainCampaign(), 0);
}

TEST_F(CampaignProgress, AFirstWinUnlocksAndSelectsTheNextStageWhileAReplayKeepsItsStarsAndSelection) {
    Model().UpdateStarsInStage({0, 0, 0}, 2, true);
    EXPECT_EQ(Unlocked(), (Keys{"[0-0-0]", "[0-0-1]"}));
    EXPECT_EQ(unlocked, Keys{"[0-0-1]"});
    EXPECT_EQ(starUpdates, 1);
    EXPECT_TRUE(Data(0, 0, 0).StageCompleted);

    // Moves the selection away from the first list. Without this the check after the replay would
    // pass even if a replay selected nothing.
    Model().SetLastSelectedStage({1, 1, 0});
    Model().UpdateStarsInStage({0, 0, 0}, 1, true);
    EXPECT_EQ(Data(0, 0, 0).StarsReceived, 2) << "a replay with fewer stars keeps the best";
    EXPECT_EQ(starUpdates, 2) << "but still tells of the stars";
    EXPECT_EQ(unlocked, Keys{"[0-0-1]"}) << "nothing newly unlocked";
    EXPECT_EQ(Selected(), (CampaignStageKey{0, 0, 0})) << "the replayed stage's list is selected";

    // Zero stars stand for a lost battle: the stars event is still raised, so a listener cannot
    // take it as proof of a win.
    Model().UpdateStarsInStage({0, 0, 1}, 0, true);
    EXPECT_EQ(starUpdates, 3);
    EXPECT_FALSE(Data(0, 0, 1).StageCompleted) << "a loss completes nothing";
    EXPECT_FALSE(Model().IsStageUnlocked(0, 0, 2)) << "and unlocks nothing";
}

TEST_F(CampaignProgress, TheAreaOpenerAndTheLastStageOfAListUnlockTheNextAreasFirstStage) {
    WinUpTo(0, 0, 2);  // the third stage opens the next area
    // The win on index 2 raises two events, first for the next stage of its own list and then for
    // the next area.
    EXPECT_EQ(unlocked, (Keys{"[0-0-1]", "[0-0-2]", "[0-0-3]", "[1-0-0]"}));
    EXPECT_EQ(Selected(), (CampaignStageKey{1, 0, 0})) << "a first win moves the selection to what it opened";
    // The fourth stage can open the next area as well, but [1-0-0] is open already, so no second
    // event comes.
    Model().UpdateStarsInStage({0, 0, 3}, 3, true);
    EXPECT_EQ(unlocked.size(), 4u) << "the last stage opens nothing new";

    // The Heroic list of the first area has no opener: its last stage opens the next area,
    // although it does not unlock a next stage of its own.
    Model().UnlockStage(0, 1, 0, false);
    WinUpTo(0, 1, 1);
    EXPECT_TRUE(Model().IsStageUnlocked(1, 1, 0));
    // Three wins with 1 star and one with 3 give 6 of 4 * 3 = 12. The two Heroic wins add 2 to the
    // campaign total, 8.
    EXPECT_EQ(Model().GetStarsReceived(0, 0), 6);
    EXPECT_EQ(Model().GetMaxStars(0, 0), 12);
    EXPECT_EQ(Model().GetStagesCompletedInArea(0, 0), 4);
    EXPECT_EQ(Model().GetTotalStarsReceivedInMainCampaign(), 8);
    EXPECT_EQ(Model().GetLastStageCompleted(DifficultyType::Heroic)->StageKey, (CampaignStageKey{0, 1, 1}));
    // Without an area the search runs over all areas and ends at [1-0-0]; the overload with an
    // area stays inside area 0 and gives its fourth stage.
    EXPECT_EQ(Model().GetLastStageUnlocked(DifficultyType::Normal, false)->StageKey, (CampaignStageKey{1, 0, 0}));
    EXPECT_EQ(Model().GetLastStageUnlocked(DifficultyType::Normal, 0, false)->StageKey, (CampaignStageKey{0, 0, 3}));
}

TEST_F(CampaignProgress, AStageOfThePreviousAreaOpensAfterItsLastCompletedOne) {
    Model().UnlockStage(1, 0, 0, false);
    Model().UpdateStarsInStage({1, 0, 0}, 1, true);
    EXPECT_EQ(unlocked, (Keys{"[1-0-0]", "[1-0-1]"})) << "no stage of the previous area completed: none opens there";

    // Completed without its successor open, as a sync can leave it.
    Model().GetStageInfo(0, 0, 0)->UpdateStarsReceived(1, true);
    unlocked.clear();
    // The replay takes the last completed stage of area 0, index 0, and opens index 1. Setting the
    // stars on the stage itself, as above, skipped the model's unlock step, so that successor was
    // still locked.
    Model().UpdateStarsInStage({1, 0, 0}, 1, true);
    EXPECT_EQ(unlocked, Keys{"[0-0-1]"}) << "the stage after the previous area's last completed one";
    EXPECT_EQ(Selected(), (CampaignStageKey{0, 0, 0})) << "the new unlock moved the selection from the replay";
}

TEST_F(CampaignProgress, NoAreaFromTheLimitOnIsUnlockedOrCounted) {
    ServerVarsModel::MaxAreaIndex = 1;
    WinUpTo(0, 0, 3);
    EXPECT_EQ(unlocked, (Keys{"[0-0-1]", "[0-0-2]", "[0-0-3]"}));
    EXPECT_FALSE(Model().UnlockStage(1, 0, 0, true));
    EXPECT_EQ(Selected(), (CampaignStageKey{0, 0, 0}));
    // The limit hides area 1 from lookups, so IsStageUnlocked would be false under it in any case.
    // Lifting it first shows that the stage's record was really left locked.
    ServerVarsModel::MaxAreaIndex = kMaxAreaIndex;
    EXPECT_FALSE(Model().IsStageUnlocked(1, 0, 0));
}

TEST_F(CampaignProgress, ANewUnlockSelectsOnlyWhenAskedAndAnUnknownStageIsRefused) {
    EXPECT_TRUE(Model().UnlockStage(0, 1, 0, false));
    EXPECT_EQ(Selected(), (CampaignStageKey{0, 0, 0}));
    EXPECT_TRUE(Model().UnlockStage({1, 1, 0}, true));
    EXPECT_EQ(Selected(), (CampaignStageKey{1, 1, 0}));
    EXPECT_FALSE(Model().UnlockStage({1, 1, 0}, true)) << "once";
    EXPECT_FALSE(Model().UnlockStage({1, 1, 1}, true));
    // Area 1 has a single Heroic stage, so index 1 does not exist. The update stops at the missing
    // record and raises no stars event.
    Model().UpdateStarsInStage({1, 1, 1}, 3, true);
    EXPECT_TRUE(log_.Contains("stageData is null"));
    EXPECT_EQ(starUpdates, 0);
    EXPECT_EQ(unlocked, (Keys{"[0-1-0]", "[1-1-0]"}));
}

TEST_F(CampaignProgress, TheTeamUpgradeOpensWithTheSeventhStageOfTheFirstArea) {
    EXPECT_FALSE(Model().CheckProgressionForTeamUpgrade()) << "the fixture's first area has four stages";
    std::vector<AreaInfo> areas(1);
    areas[0].Difficulties.resize(1);
    // Eight stages put the seventh, index 6, before the end of the list, so being the last stage
    // cannot explain the result. All eight are opened first, which shows that an open stage is not
    // enough and a completed one is needed.
    areas[0].Difficulties[0].Stages.resize(8);
    Model().SetAreas(std::move(areas));
    for (int stage = 0; stage < 8; ++stage) Model().UnlockStage(0, 0, stage, false);  // opened by a sync
    EXPECT_FALSE(Model().CheckProgressionForTeamUpgrade());
    Model().UpdateStarsInStage({0, 0, 6}, 1, false);
    EXPECT_TRUE(Model().CheckProgressionForTeamUpgrade());
}

TEST_F(CampaignProgress, BossQueriesLookAheadToTheNextBossAndBackToTheLastCompletedOne) {
    // Turns a null result into "none", so a failed comparison prints a key instead of
    // dereferencing null.
    auto key = [](const CampaignStageInfo* stage) { return stage ? stage->StageKey.ToString() : "none"; };
    EXPECT_EQ(key(Model().GetNextBossStage(1, 0)), "none") << "no stage of the list completed";
    EXPECT_EQ(key(Model().GetNextBossStage({1, 0, 0})), "[1-0-1]") << "stage 0 looks ahead although 1 is locked";
    Model().UnlockStage(1, 0, 0, false);
    Model().UpdateStarsInStage({1, 0, 0}, 1, false);
    Model().UpdateStarsInStage({1, 0, 1}, 1, false);
    EXPECT_EQ(key(Model().GetNextBossStage(1, 0)), "[1-0-3]");
    // The overload with a key can return the stage it was asked about, and index 2 is no boss. A
    // caller must check IsBossStage before treating the result as one.
    EXPECT_EQ(key(Model().GetNextBossStage({1, 0, 2})), "[1-0-2]") << "its successor is locked";
    EXPECT_EQ(key(Model().GetNextBossStage({1, 0, 4})), "[1-0-4]") << "the end of the list";
    EXPECT_EQ(key(Model().GetPrevBossStage({1, 0, 3})), "[1-0-1]");
    EXPECT_EQ(key(Model().GetPrevBossStage({1, 0, 0})), "none");
}

TEST_F(CampaignProgress, AStageNameCountsFromOneAndFallsBackToItsNumbers) {
    EXPECT_EQ(MainCampaignModel::GetLocalizedStageName(1, 0, 4), "2<space=0.2em>-<space=0.2em>5: Dune Gate");
    EXPECT_EQ(MainCampaignModel::GetLocalizedStageName(0, 1, 1), "Stage 1-2") << "a stage without a name text";
    EXPECT_EQ(MainCampaignModel::GetLocalizedStageName(nullptr), "");
    EXPECT_TRUE(log_.Contains("Stage info is null"));
    // The text is built from the indices alone: the list {1, 1} has one stage, yet index 4 still
    // gives "2-5". The difficulty does not show in it.
    EXPECT_EQ(MainCampaignModel::GetLocalizedAreaStageName({1, 1, 4}), "2-5");
}

TEST_F(CampaignProgress, StagesGivingAnItemComeUnlockedFirstInCampaignOrder) {
    Model().UnlockStage(0, 1, 0, false);
    auto ids = [](const std::vector<CampaignStageInfo*>& stages) {
        Keys keys;
        for (const CampaignStageInfo* stage : stages) keys.push_back(stage->StageKey.ToString());
        return keys;
    };
    // [0-1-0] comes before [0-0-2] because it is unlocked; campaign order decides only among
    // stages of equal state. The last argument picks the farm rewards, which for Hero03 are found
    // on the first stage.
    EXPECT_EQ(ids(Model().GetStagesWithXReward(ItemType::Shard, "Hero03", false)), (Keys{"[0-1-0]", "[0-0-2]"}));
    EXPECT_EQ(ids(Model().GetStagesWithXReward(ItemType::Shard, "Hero03", true)), Keys{"[0-0-0]"});
    const std::vector<GameType> twice = {GameType::MainGame, GameType::Dungeon, GameType::MainGame};
    // Each MainGame entry in the filter adds the matching stages once more, so duplicates are kept
    // and end up side by side after ordering. Dungeon adds nothing.
    EXPECT_EQ(ids(Model().GetStagesWithXReward(ItemType::Gold, "", true, &twice)),
              (Keys{"[0-0-0]", "[0-0-0]", "[0-0-1]", "[0-0-1]"}));
    const std::vector<GameType> dungeons = {GameType::Dungeon};
    EXPECT_TRUE(Model().GetStagesWithXReward(ItemType::Gold, "", true, &dungeons).empty());
    const auto& none = Model().GetAllStageInfoWithReward(ItemType::Rune, "RuneA");
    EXPECT_TRUE(none.empty());
    // Equal addresses show that a lookup without a match also returns a reference to a lasting
    // list, not to a temporary.
    EXPECT_EQ(&none, &Model().GetAllStageInfoWithReward(ItemType::Rune, "RuneA")) << "the index's own list";
}

TEST_F(CampaignProgress, TheRewardFinderFollowsALayoutReadAfterItWasFirstAsked) {
    // The first question makes the finder gather its lists from the old layout. Reading a new
    // document replaces those stages, so lists kept from before would point at stages that are
    // gone.
    ASSERT_FALSE(Model().GetAllStageInfoWithReward(ItemType::Shard, "Hero03").empty());
    Model().ReadDocument(R"([{"AreaID": "Only", "Difficulties": [[
        {"StageID": "A", "FirstTimeRewards": {"HeroShards": {"Hero07": 4}}},
        {"StageID": "B", "Rewards": {"HeroShards": {"Hero07": 1}, "SoftCurrency": 5}}]]}])");
    EXPECT_TRUE(Model().GetAllStageInfoWithReward(ItemType::Shard, "Hero03").empty()) << "no stage of the old layout";
    const auto& first = Model().GetAllStageInfoWithReward(ItemType::Shard, "Hero07");
    ASSERT_EQ(first.size(), 1u);
    // Compares pointers: the finder hands out the model's own stage, not a copy, so progress read
    // through it is current.
    EXPECT_EQ(first[0], Model().GetStageInfo(0, 0, 0));
    // "FirstTimeRewards" and "Rewards" are indexed apart. Stage A gives Hero07 only once and B
    // only when farmed, so each lookup finds exactly one of them.
    const auto& farmed = Model().GetAllStageInfoWithFarmReward(ItemType::Shard, "Hero07");
    ASSERT_EQ(farmed.size(), 1u);
    EXPECT_EQ(farmed[0]->StageId, "B");
    EXPECT_EQ(Model().GetAllStageInfoWithFarmReward(ItemType::Gold, "").size(), 1u);
}

}  // namespace
