// The objectives: which exist at a level, how they count and show their progress, claims,
// the daily choice of one objective per word, the day's counts the host's replies carry, and what
// a restart keeps.

#include <algorithm>
#include <gtest/gtest.h>

#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/ui/PanelModel.h"
#include "src/features/campaign/StageRewardsPanel.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/events/objectives/ObjectiveKinds.h"
#include "src/features/events/objectives/ObjectivesPanel.h"
#include "engine/resources/Templates.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TabNavigator.h"
#include "tests/src/features/events/EventsFixture.h"
#include "src/features/events/EventPanels.h"

namespace {

using Objectives::ObjectiveData;
using Objectives::ObjectiveDefinition;
using Objectives::ObjectiveKindRegistry;

// Drives the objective model through levels, points, battles, host replies and restarts, then
// reads back its list, its counts and the panel's rows. A change reaches the list over the
// following frames or replies, so most tests act, call Settle and look an id up anew. The list
// holds the open links and the day's choices, so an id that is missing from it is itself a result.
// Display arithmetic is tested on objectives from the free Make, which belong to the test and not
// to the model.
class ObjectivesTest : public eventstest::EventsTest {
protected:
    // The active objective ids are static members of ServerVarsModel that some tests overwrite;
    // without the restore their short lists would reach the next test.
    void TearDown() override { ServerVarsModel::RestoreDefaults(); }

    int Count(const char* type) const {
        int n = 0;
        for (const auto& objective : Objectives::ObjectiveModel::instance()->AllObjectiveData())
            n += objective->ObjectiveType == type;
        return n;
    }
    // Gives nullptr for an id that is not listed. The objective belongs to the model and a claim
    // takes it off the list, so look it up again after a claim instead of keeping the pointer.
    ObjectiveData* Get(const char* id) { return Objectives().GetObjective(id); }
};

// Sets start and amount but no level window. The caller owns the result, and it is nullptr for a
// word the registry does not know.
std::unique_ptr<ObjectiveData> Make(const char* word, double start, double amount, const char* type = ObjectiveData::PROGRESSION) {
    ObjectiveDefinition d;
    d.objectiveId = std::string("Test_") + word;
    d.requirementType = word;
    d.requirementStart = start;
    d.requirementAmount = amount;
    d.objectiveType = type;
    return ObjectiveKindRegistry().Make(std::move(d));
}

TEST_F(ObjectivesTest, ProgressBarsAndCountsShowTheStretchFromTheStart) {
    struct Case {
        const char* word;
        double start, amount, progress;
        bool claimed;
        double bar, shownProgress, shownAmount;
    };
    // The bar is (progress - start) / amount, held between MIN_BAR_FRACTION and 1, while the
    // counts are progress - start and amount - start. The first case gives (15 - 10) / 20 = 0.25
    // beside 5 of 10. A claimed objective has a full bar whatever its progress, as 2 of 10 shows.
    // The tier kinds add 1 to both counts but not to the bar: 1 of 2 tiers fills 0.5 and reads 2
    // of 3.
    const Case cases[] = {
        {"DestroyEnemies", 10, 20, 15, false, 0.25, 5, 10},  // the bar divides by the amount itself
        {"DestroyEnemies", 0, 10, 25, false, 1, 25, 10},     // past the amount: full
        {"DestroyEnemies", 10, 20, 3, false, ObjectiveData::MIN_BAR_FRACTION, -7, 10},
        {"DestroyEnemies", 0, 10, -1, false, ObjectiveData::MIN_BAR_FRACTION, -1, 10},
        {"DestroyEnemies", 0, 0, 0, false, ObjectiveData::MIN_BAR_FRACTION, 0, 0},  // no division by 0
        {"DestroyEnemies", 0, 10, 2, true, 1, 2, 10},
        {"GauntletTier", 0, 2, 1, false, 0.5, 2, 3},  // tiers count from 1
        {"TournamentTier", 0, 2, 0, false, ObjectiveData::MIN_BAR_FRACTION, 1, 3},
    };
    for (const Case& c : cases) {
        auto objective = Make(c.word, c.start, c.amount);
        ASSERT_NE(objective, nullptr) << c.word;
        // Progress is written directly and UpdateProgress is not called, so the table's number is
        // what gets measured and not a total from the player's state.
        objective->Progress = c.progress;
        objective->SetClaimed(c.claimed);
        EXPECT_NEAR(objective->GetProgressPercentage(), c.bar, 1e-9) << c.word << " " << c.progress;
        EXPECT_EQ(objective->DisplayProgress(), c.shownProgress) << c.word;
        EXPECT_EQ(objective->DisplayRequirements(), c.shownAmount) << c.word;
    }
}

TEST_F(ObjectivesTest, ARowReadsFiveOfTenOnAQuarterBar) {
    auto objective = Make("DestroyEnemies", 10, 20);
    objective->Progress = 15;
    engine::GameObject* made = engine::Templates::Instantiate(Objectives::ObjectiveDisplay::kTemplate);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    auto* row = made->GetComponent<Objectives::ObjectiveDisplay>();
    row->Display(*objective, false);
    Frames(1);
    EXPECT_EQ(row->progressBarText->text(), "5 of 10");
    // The fill is the bar's horizontal scale, so a quarter bar is a scale of 0.25 on x.
    EXPECT_FLOAT_EQ(row->activeProgressBar->transform().LocalScale().x, 0.25f);
    // Incomplete, in the panel: no button.
    EXPECT_FALSE(row->collectButtonContainer->ActiveSelf());

    // Past the goal the row reads the goal reached on a full bar.
    objective->Progress = 34;
    // Progress 34 is 24 past the start, yet the row reads 10 of 10 and the bar's 24 / 20 stops at
    // 1. The cap on the text is the row's own: DisplayProgress is not capped, as the 25 of 10 in
    // the table above shows.
    row->Display(*objective, false);
    Frames(1);
    EXPECT_EQ(row->progressBarText->text(), "10 of 10");
    EXPECT_FLOAT_EQ(row->activeProgressBar->transform().LocalScale().x, 1);
}

TEST_F(ObjectivesTest, ATotalsQuestReadsTheTotalTheOtherScreensShow) {
    MainCampaignModel& campaign = *MainCampaignModel::instance();
    // The stages get 3, 2, 3 and 2 stars in turn, 10 together, which takes the total past the
    // start of 6 used below.
    for (int stage = 0; stage < 4; ++stage) campaign.UpdateStarsInStage({0, 0, stage}, 3 - stage % 2, true);
    RaisePlayerLevel(7);
    Settle();
    const int stars = campaign.GetTotalStarsReceivedInMainCampaign();
    ASSERT_GT(stars, 6) << "past the first star link's goal";
    const int level = PlayerModel::instance()->Level();
    struct Case {
        const char* word;
        double start, amount;
        double total;  ///< what the map, the profile and the top bar show
    };
    // For these kinds the start is not subtracted: a total of 10 stars reads 10 of 180 and fills
    // 10 / 180, where the stretch from the start would read 4 of 174. A start other than 0 is
    // needed in both cases to tell the two apart.
    const Case cases[] = {
        {"StarCount", 6, 180, double(stars)},
        {"LevelUpPlayer", 5, 10, double(level)},
    };
    engine::GameObject* made = engine::Templates::Instantiate(Objectives::ObjectiveDisplay::kTemplate);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    auto* row = made->GetComponent<Objectives::ObjectiveDisplay>();
    for (const Case& c : cases) {
        auto objective = Make(c.word, c.start, c.amount);
        ASSERT_NE(objective, nullptr) << c.word;
        // Fetches the total from the player's state; Progress is left unset here because this
        // fetch is part of what is tested.
        objective->UpdateProgress();
        EXPECT_EQ(objective->DisplayProgress(), c.total) << c.word;
        EXPECT_EQ(objective->DisplayRequirements(), c.amount) << c.word << ": the goal is the total asked for";
        EXPECT_NEAR(objective->GetProgressPercentage(), c.total / c.amount, 1e-9) << c.word;
        row->Display(*objective, false);
        Frames(1);
        EXPECT_EQ(row->progressBarText->text(), ZVTool::FormatLargeNumber(c.total) + " of " + ZVTool::FormatLargeNumber(c.amount))
            << c.word;
    }
}

TEST_F(ObjectivesTest, AKindWithoutItsOwnRuleNeverBecomesClaimableOutsideTheDailyList) {
    auto objective = Make("DestroyEnemies", 0, 1);
    EXPECT_EQ(objective->Progress, 0);
    EXPECT_FALSE(objective->CanClaim());
    // An unknown word yields no object at all, so whoever uses the registry has to check for
    // nullptr.
    EXPECT_EQ(ObjectiveKindRegistry().Make({.requirementType = "NoSuchWord"}), nullptr);
}

TEST_F(ObjectivesTest, ProgressionAndTraitsOpenAtLevelTwoAndDailiesAtSix) {
    EXPECT_TRUE(Objectives().AllObjectiveData().empty());
    // Level 5 is the last below the dailies, so this checks both that the other two types are open
    // and that the dailies are still shut.
    RaisePlayerLevel(5);
    Settle();
    EXPECT_GT(Count(ObjectiveData::PROGRESSION), 0);
    EXPECT_GT(Count(ObjectiveData::TRAIT), 0);
    EXPECT_EQ(Count(ObjectiveData::DAILY), 0);

    RaisePlayerLevel(6);
    Settle();
    // One daily objective per requirement word, the first whose level window fits.
    EXPECT_NE(Get("Daily_DailyRewards_01"), nullptr);
    EXPECT_EQ(Get("Daily_DailyRewards_10"), nullptr);
    EXPECT_NE(Get("Daily_CompleteStageCampaign_01"), nullptr);
    // The towers' word has no window at level 6.
    EXPECT_EQ(Get("Daily_CompleteStageDungeon_10"), nullptr);
    // Each link of a chain opens after the one before: only the first links show.
    EXPECT_NE(Get("StarCount_Unlock"), nullptr);
    EXPECT_EQ(Get("StarCount_180"), nullptr);
}

// The day's counts are the host's: a campaign battle's end reported to it counts a win, and its
// reply carries the count the objective then shows; a loss counts nothing.
TEST_F(ObjectivesTest, TheDaysCountsComeFromTheHostsRepliesToTheBattlesReported) {
    RaisePlayerLevel(6);
    Settle();
    MainCampaignModel::instance()->UpdateStarsInStage({0, 0, 0}, 3, true);
    struct Case {
        const char* result;
        double counted;
    };
    // The loss stands between two wins, so the counts 1, 1, 2 show that it neither adds to the
    // count nor resets it.
    for (const Case& c : {Case{"Pass", 1}, Case{"Fail", 1}, Case{"Pass", 2}}) {
        bool answered = false;
        // The callback writes to a local of this loop pass by reference, so the reply has to
        // arrive within the Settle below, before that local is gone.
        ServerAPI::CoreGame::EndStage(0, 0, c.result, 0, 3, {}, {}, [&](const ServerResponse& reply) {
            answered = reply.IsSuccess();
        });
        Settle();
        ASSERT_TRUE(answered) << c.result;
        EXPECT_EQ(Objectives().GetDailyProgress("CompleteStage"), c.counted) << c.result;
    }
    ASSERT_NE(Get("Daily_CompleteStageCampaign_01"), nullptr);
    EXPECT_EQ(Get("Daily_CompleteStageCampaign_01")->Progress, 2);
    // A count begun on an earlier day is none today.
    auto stale = engine::Value::FromJson(R"({"daily_objectives_progress":{"day":"Mon, 01-Jan-2024 00:00:00 GMT",
                                              "counts":{"CompleteStage":9}}})");
    ASSERT_TRUE(stale);
    // The reply is raised by hand on the same event that real replies use, with no request behind
    // it. Its count of 9 belongs to a past day and must read as 0, and it also replaces the 2
    // counted above.
    ServerAPI::OnServerResponse().Invoke(ServerResponse("", 200, "", stale.Value().AsDictionary(), {}));
    EXPECT_EQ(Objectives().GetDailyProgress("CompleteStage"), 0);
}

TEST_F(ObjectivesTest, AClaimGrantsTheRewardOnceAndOpensTheNextLink) {
    RaisePlayerLevel(5);
    Settle();
    ObjectiveData* first = Get("QuestPoints_Unlock");
    ASSERT_NE(first, nullptr);
    // Adds the goal's own amount, so the points reach the requirement whatever number the
    // definition sets.
    Player().AddQuestPoints(Item(ItemType::QuestPoint, int(first->RequirementAmount)));
    Settle();
    ASSERT_TRUE(Get("QuestPoints_Unlock")->CanClaim());
    EXPECT_GE(Objectives().NumberCollectibleObjectives(), 1);

    const int diamondsBefore = Player().Diamond();
    int calls = 0;
    std::vector<Item> granted;
    // The reference captures outlive the call: the callback runs during the Settle below, when the
    // host's reply comes in. Its first list holds the granted rewards.
    Objectives().ClaimObjective(*Get("QuestPoints_Unlock"), [&](const std::vector<Item>& rewards, const std::vector<Item>&) {
        ++calls;
        granted = rewards;
    });
    EXPECT_EQ(calls, 0) << "the host grants it: nothing before its reply";
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(granted.empty());
    EXPECT_GT(Player().Diamond(), diamondsBefore);
    // The claimed link is gone for good and its successor is open.
    EXPECT_EQ(Get("QuestPoints_Unlock"), nullptr);
    ASSERT_NE(Get("QuestPoints_300"), nullptr);

    // A second claim of an unfinished one is refused and grants nothing.
    const int diamonds = Player().Diamond();
    // The refusal is decided on the spot, without the host: the callback is never run, so calls
    // stays at 1, and the log line is there with no Settle in between.
    Objectives().ClaimObjective(*Get("QuestPoints_300"), [&](const std::vector<Item>&, const std::vector<Item>&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Player().Diamond(), diamonds);
    EXPECT_TRUE(log.Contains("Tried to claim an incomplete or claimed objective."));

    // The claim is kept over a restart: the first link never returns.
    Start();
    Settle();
    EXPECT_EQ(Get("QuestPoints_Unlock"), nullptr);
    EXPECT_NE(Get("QuestPoints_300"), nullptr);
}

TEST_F(ObjectivesTest, TheAreaQuestsLeadFromAreaToAreaAndNoQuestShowsThatCouldNeverBeMet) {
    RaisePlayerLevel(5);
    Settle();
    MainCampaignModel& campaign = *MainCampaignModel::instance();
    // Takes an id and looks the objective up at the moment of the claim, since the list changes
    // from link to link. The ASSERT lines leave only this lambda when they fail, not the test
    // around it.
    auto claim = [&](const std::string& id) {
        ObjectiveData* objective = Get(id.c_str());
        ASSERT_NE(objective, nullptr) << id << " is next in the chain";
        EXPECT_TRUE(objective->CanShow()) << id;
        ASSERT_TRUE(objective->CanClaim()) << id << ": " << objective->DisplayProgress() << " of "
                                           << objective->DisplayRequirements();
        Objectives().ClaimObjective(*objective, [](const std::vector<Item>&, const std::vector<Item>&) {});
    };
    // Runs until GetAreaInfo gives null, so the number of areas comes from the campaign's own
    // data. In pass 0 it claims CompleteStage_Area0-9 and then CompleteStage_Area0-19, and pass 1
    // begins by checking that this opened CompleteStage_Area1-9.
    for (int area = 0; campaign.GetAreaInfo(area); ++area) {
        const std::string prefix = "CompleteStage_Area" + std::to_string(area);
        ASSERT_NE(Get((prefix + "-9").c_str()), nullptr);
        EXPECT_FALSE(Get((prefix + "-9").c_str())->CanClaim()) << "none of the area's stages is cleared yet";
        for (int stage = 0; stage < campaign.GetStageCount(area, 0); ++stage)
            campaign.UpdateStarsInStage({area, 0, stage}, 3, true);
        // The stars are set in the campaign model first and the battle's end follows, so that the
        // objectives are brought up to date on the finished area before the claims.
        EndBattle("MainGame", "Pass");
        Settle();
        claim(prefix + "-9");
        // The second link is listed only once the claim of the first has gone through, so a Settle
        // has to stand between the two.
        Settle();
        claim(prefix + "-19");
        Settle();
    }
    // Every star of the campaign reaches the star goals up to its own count.
    for (int area = 0; campaign.GetAreaInfo(area); ++area)
        for (int stage = 0; stage < campaign.GetStageCount(area, 1); ++stage)
            campaign.UpdateStarsInStage({area, 1, stage}, 3, true);
    EndBattle("MainGame", "Pass");
    Settle();
    // The ids stand in chain order, and the Settle after each claim lets the next one open; in
    // another order the lookup in claim would find nothing.
    for (const char* id : {"StarCount_Unlock", "StarCount_180", "StarCount_210", "StarCount_240", "StarCount_270",
                           "StarCount_300"}) {
        claim(id);
        Settle();
    }
    // What follows in the list asks for an area, or for stars, this campaign does not have.
    for (const char* id : {"CompleteStage_Area5-9", "StarCount_330"}) {
        ObjectiveData* objective = Get(id);
        ASSERT_NE(objective, nullptr) << id;
        // Being listed and being shown are separate: the objective is in the list as the next
        // link, and CanShow is what keeps it from the player.
        EXPECT_FALSE(objective->CanShow()) << id << " could never be met";
    }
}

// The host's record of the claims, which a sync carries, is the game's: a link claimed there
// leaves the list for its successor, and a daily claimed on an earlier day counts for nothing.
TEST_F(ObjectivesTest, TheClaimsASyncCarriesAreTheListsClaims) {
    RaisePlayerLevel(6);
    Settle();
    ASSERT_NE(Get("QuestPoints_Unlock"), nullptr);
    auto synced = engine::Value::FromJson(R"({"objectives_claimed":{"progression":["QuestPoints_Unlock"],
        "daily":["Daily_CompleteStageCampaign_01"],"daily_day":"Mon, 01-Jan-2024 00:00:00 GMT"}})");
    ASSERT_TRUE(synced);
    // The sync is given only the claims, with no list of objectives. The model works the list out
    // again from them: the claimed link drops out and QuestPoints_300 takes its place.
    Objectives().Sync(synced.Value().AsDictionary());
    Settle();
    EXPECT_EQ(Get("QuestPoints_Unlock"), nullptr);
    EXPECT_NE(Get("QuestPoints_300"), nullptr);
    ASSERT_NE(Get("Daily_CompleteStageCampaign_01"), nullptr);
    // The daily claim carries a past day, so the objective stays listed and unclaimed, whereas a
    // progression claim holds without regard to the day.
    EXPECT_FALSE(Get("Daily_CompleteStageCampaign_01")->IsClaimed) << "claimed on another day";
}

TEST_F(ObjectivesTest, TheDaysCountersAndChoicesOutliveARestartUntilTheReset) {
    RaisePlayerLevel(6);
    Settle();
    MainCampaignModel::instance()->UpdateStarsInStage({0, 0, 0}, 3, true);
    // Both results are sent without a callback and before any reply is awaited; the single Settle
    // below brings in both, which makes the count 2.
    for (int battle = 0; battle < 2; ++battle) ServerAPI::CoreGame::EndStage(0, 0, "Pass", 0, 3, {}, {}, {});
    Settle();
    Start();
    Settle();
    // Start has begun the game anew, so the 2 must come from what was kept and not from the
    // objects of the first run.
    EXPECT_EQ(Objectives().GetDailyProgress("CompleteStage"), 2);
    ASSERT_NE(Get("Daily_CompleteStageCampaign_01"), nullptr);
    EXPECT_EQ(Get("Daily_CompleteStageCampaign_01")->Progress, 2);
}

TEST_F(ObjectivesTest, ASyncWithoutObjectivesKeepsTheListAndAServerUpdateMovesOnlyItsObjective) {
    RaisePlayerLevel(5);
    Settle();
    const size_t listed = Objectives().AllObjectiveData().size();
    ASSERT_GT(listed, 0u);
    // A sync of this shape must not be taken for an empty list of objectives: it is logged and the
    // listed ones stay.
    engine::Dictionary whole;  // the player's whole state, without objectives
    whole.Set("player", engine::Dictionary{});
    whole.Set("player_inbox", 1);
    Objectives().Sync(whole);
    EXPECT_EQ(Objectives().AllObjectiveData().size(), listed);
    EXPECT_TRUE(log.Contains("Missing expected objectives in sync"));

    // A reply's update of a listed objective changes its progress pair only: the listed
    // objective stays the one the rows hold.
    ObjectiveData* listedOne = Get("QuestPoints_Unlock");
    // No Settle follows, so the reply below finds the points already added but the objective still
    // at its old progress.
    Player().AddQuestPoints(Item(ItemType::QuestPoint, 40));
    auto reply = engine::Value::FromJson(R"({"updated_progression_objectives": {
        "a": {"objective_id": "QuestPoints_Unlock"}}})");
    ASSERT_TRUE(reply);
    // The reply names the objective but carries no number. The 40 is read from the player's points
    // at this moment, and the 0 shown until now moves to OldProgress.
    ServerAPI::OnServerResponse().Invoke(ServerResponse("", 200, "", reply.Value().AsDictionary(), {}));
    // Compares addresses, not ids: a new object under the same id would leave the rows pointing at
    // one that is gone.
    EXPECT_EQ(Get("QuestPoints_Unlock"), listedOne);
    EXPECT_EQ(listedOne->Progress, 40);
    EXPECT_EQ(listedOne->OldProgress, 0);
    EXPECT_EQ(Objectives().AllObjectiveData().size(), listed);
}

TEST_F(ObjectivesTest, AnIdWithoutDefinitionOrKindIsLeftOutAndTheOthersLoad) {
    // The three texts are the daily, the progression and the trait document, in that order.
    Objectives().LoadDefinitions(R"({})", R"({"Broken": {"RequirementType": "NoSuchWord"},
        "StarCount_Unlock": {"RequirementType": "StarCount", "RequirementAmount": 5}})", R"({})");
    // The usable id stands last, so it loads only if the two failures before it do not end the
    // pass. The ids must be set before the level rises, as the list is built from them after that.
    ServerVarsModel::ActiveProgressionObjectives = {"NoSuchObjective", "Broken", "StarCount_Unlock"};
    RaisePlayerLevel(2);
    Settle();
    EXPECT_TRUE(log.Contains("NoSuchObjective: ObjectiveData not found"));
    EXPECT_TRUE(log.Contains("Broken: Requirement type NoSuchWord is not recognized"));
    EXPECT_NE(Get("StarCount_Unlock"), nullptr);
}

// The ids are read from the texts at once and each definition when first looked up: the
// reader's rules for a repeated key and the table's for an id two documents define still hold.
TEST_F(ObjectivesTest, DefinitionsReadByIdKeepTheLastOfARepeatAndTheFirstDocumentsOfTwo) {
    // Drops the messages of the start, so the checks below, and above all the one for a missing
    // line, see only what this load logs.
    log.messages.clear();
    // Twice has 5 and then 7 in the first document and 9 in the second: the repeat gives 7, and
    // the 9 is turned away with a log line. NotOne is a plain 3 in the first document, which does
    // not take the id, so the second document's 4 stands. The last text is no JSON at all, and the
    // other two load in spite of it.
    Objectives().LoadDefinitions(
        R"({"Twice": {"RequirementType": "StarCount", "RequirementAmount": 5}, "NotOne": 3,
            "Twice": {"RequirementType": "StarCount", "RequirementAmount": 7, "MinLevel": 1, "MaxLevel": 50}})",
        R"({"Twice": {"RequirementType": "StarCount", "RequirementAmount": 9},
            "NotOne": {"RequirementType": "StarCount", "RequirementAmount": 4}})",
        "not json");
    EXPECT_TRUE(log.Contains("Failed to add objectiveId: Twice")) << "logged by the reading";
    EXPECT_FALSE(log.Contains("Failed to add objectiveId: NotOne")) << "the first document's value was no definition";
    EXPECT_TRUE(log.Contains("the trait_objectives document is missing or not an object"));
    // Each id is made active under the type of the document that won it, and level 6 is where both
    // types are open.
    ServerVarsModel::ActiveDailyObjectives = {"Twice"};
    ServerVarsModel::ActiveProgressionObjectives = {"NotOne"};
    RaisePlayerLevel(6);
    Settle();
    ObjectiveData* twice = Get("Twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->ObjectiveType, ObjectiveData::DAILY);
    EXPECT_EQ(twice->RequirementAmount, 7) << "the repeat's last value";
    ObjectiveData* notOne = Get("NotOne");
    ASSERT_NE(notOne, nullptr);
    EXPECT_EQ(notOne->ObjectiveType, ObjectiveData::PROGRESSION);
    EXPECT_EQ(notOne->RequirementAmount, 4);
}

TEST_F(ObjectivesTest, TheFirstOfTwoFittingDailiesStaysTheDaysChoiceAfterALevelUp) {
    Objectives().LoadDefinitions(R"({
        "Low": {"RequirementType": "DestroyEnemies", "RequirementAmount": 5, "MinLevel": 1, "MaxLevel": 7},
        "Any": {"RequirementType": "DestroyEnemies", "RequirementAmount": 9, "MaxLevel": 0}})", R"({})", R"({})");
    // Low stands first in the active list and both have the same requirement word, so only one of
    // them can be the day's choice.
    ServerVarsModel::ActiveDailyObjectives = {"Low", "Any"};
    RaisePlayerLevel(6);
    Settle();
    EXPECT_NE(Get("Low"), nullptr);
    EXPECT_EQ(Get("Any"), nullptr);
    // Level 9 is past Low's MaxLevel of 7, so a fresh choice would drop it. That it stays shows
    // that the choice, once made, is not tested against the level again on the same day.
    RaisePlayerLevel(9);
    Settle();
    EXPECT_NE(Get("Low"), nullptr);
    EXPECT_EQ(Get("Any"), nullptr);
}

TEST_F(ObjectivesTest, TheDaysQuestPointRowStandsUnderTheTabsAboveTheDailyList) {
    // Uses the variable and not a plain 6, so the test follows the unlock level if it is changed.
    RaisePlayerLevel(ServerVarsModel::DailyQuestsUnlockLevel);
    Settle();
    Objectives::ObjectivesPanel* panel = EventPanels::CreateObjectivePanel();
    ASSERT_NE(panel, nullptr);
    panel->tabNavigator->TabSwitch(Objectives::ObjectivesPanel::DAILY_TAB);
    // The rectangles are read only after frames have run, once the tab switch has taken effect in
    // the layout.
    Frames(2);
    const Objectives::ObjectiveDisplay* daily = panel->dailyRewardsObjectiveDisplay.Get();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->gameObject().ActiveInHierarchy()) << "the day's quest-point objective heads the tab";
    const engine::Rect row = engine::RectTransform::On(daily->gameObject()).WorldRect();
    const engine::Rect list = engine::RectTransform::On(panel->scrollRect->gameObject()).WorldRect();
    // y grows upwards, so y + height is the list's top edge and row.y the row's bottom edge. With
    // a list at y 100 and 400 high, the row has to start at 500 or above.
    EXPECT_GE(row.y, list.y + list.height) << "the row lies over the list's first rows";
}

TEST_F(ObjectivesTest, ThePanelOpensOnTheTabWithSomethingToCollect) {
    RaisePlayerLevel(5);
    Settle();
    Player().AddQuestPoints(Item(ItemType::QuestPoint, 100));
    Settle();
    // These two counts are the ground for the test: with nothing to collect among the dailies,
    // opening on the progression tab must come from the claimable objective there.
    ASSERT_EQ(Objectives().NumberCollectibleDailyObjectives(), 0);
    ASSERT_GE(Objectives().NumberCollectibleProgressionObjectives(), 1);
    Objectives::ObjectivesPanel* panel = EventPanels::CreateObjectivePanel();
    ASSERT_NE(panel, nullptr);
    Frames(2);
    EXPECT_EQ(panel->tabNavigator->CurrentTab(), Objectives::ObjectivesPanel::PROGRESSION_TAB);
    // The claimable objective is listed first, with its orange collect button.
    ASSERT_FALSE(panel->Rows().empty());
    const Objectives::ObjectiveDisplay* first = panel->Rows().front().Get();
    ASSERT_NE(first, nullptr);
    // A row gives out the id of what it shows, so the objective itself is fetched from the model.
    const ObjectiveData* shown = Objectives().GetObjective(first->ShownObjectiveId());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->CanClaim());
    EXPECT_TRUE(first->collectButtonContainer->ActiveSelf());
    EXPECT_EQ(first->collectButtonText->text(), "Collect");

    // Below the daily level, the daily tab shows the locked text with the level, no timer.
    panel->tabNavigator->TabSwitch(Objectives::ObjectivesPanel::DAILY_TAB);
    Frames(1);
    EXPECT_TRUE(panel->noActivitiesObjectivesText->gameObject().ActiveInHierarchy());
    // The 6 is the level at which the dailies open; the player is at 5.
    EXPECT_NE(panel->noActivitiesObjectivesText->text().find("6"), std::string::npos);
    EXPECT_FALSE(panel->timerContainer->ActiveSelf());

    // Collecting grants it and the list moves on.
    const std::string id = shown->ObjectiveId;
    // Back from the daily tab, so that the front row is again the claimable one whose button is to
    // be clicked.
    panel->tabNavigator->TabSwitch(Objectives::ObjectivesPanel::PROGRESSION_TAB);
    Frames(1);
    EXPECT_TRUE(panel->Rows().front()->collectButton->Click());
    Frames(3);
    // Searches by the id copied before the click, since the claim takes the objective that shown
    // points to off the list.
    EXPECT_EQ(Objectives().GetObjective(id), nullptr);
}

TEST_F(ObjectivesTest, ARowsIconOpensTheRewardsOverviewWithTheRowsRewards) {
    RaisePlayerLevel(5);
    Settle();
    Objectives::ObjectivesPanel* panel = EventPanels::CreateObjectivePanel();
    ASSERT_NE(panel, nullptr);
    Frames(2);
    ASSERT_FALSE(panel->Rows().empty());
    const Objectives::ObjectiveDisplay* row = panel->Rows().front().Get();
    ASSERT_TRUE(row && row->objectiveButton);
    const ObjectiveData* shown = Objectives().GetObjective(row->ShownObjectiveId());
    // Without rewards the overview would have no tiles, and the loop at the end would check
    // nothing.
    ASSERT_TRUE(shown && !shown->Rewards().empty());
    EXPECT_TRUE(row->objectiveButton->Click());
    Frames(20);
    const std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
    ASSERT_FALSE(open.empty());
    // The last of the panels is the one in front, so the cast also proves that the overview lies
    // over the objectives panel.
    auto* overview = dynamic_cast<StageRewardsPanel*>(open.back());
    ASSERT_NE(overview, nullptr) << "the rewards overview in front";
    // The rewards the row's tiles show: as many as it has tiles for.
    ASSERT_EQ(overview->Tiles().size(), std::min(shown->Rewards().size(), row->itemScripts.size()));
    for (size_t i = 0; i < overview->Tiles().size(); ++i) {
        const RewardItemBackgroundScript* frame = overview->Tiles()[i]->GetComponent<RewardItemBackgroundScript>();
        ASSERT_NE(frame, nullptr);
        // A frame may have no banner object at all, which counts the same as one that is hidden.
        EXPECT_FALSE(frame->limitedBannerGo && frame->limitedBannerGo->ActiveInHierarchy()) << "every-clear frames";
    }
}

}  // namespace
