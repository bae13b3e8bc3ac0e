// Where the objectives' Go buttons lead: each kind's destination through the menus' own
// navigation, a Go the menus cannot honour shown as no button, and the panel closing only
// after a Go that navigated.

#include <gtest/gtest.h>

#include "engine/resources/Templates.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/events/objectives/ObjectiveKinds.h"
#include "src/features/events/objectives/ObjectivesPanel.h"
#include "src/foundation/ZVText.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/TabMenu.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/PotionsPanel.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "tests/src/features/events/EventsFixture.h"
#include "src/features/events/EventPanels.h"

namespace {

using Objectives::ObjectiveData;
using Objectives::ObjectiveDefinition;
using Objectives::ObjectiveKindRegistry;

// Builds single objectives straight from the kind registry and presses their Go by calling
// HandleGoButton. The bool it returns says whether a navigation happened, and the tests check it
// beside what the live menus then show: the current tab, the open panels, the map's selected area.
// Menus and panels carry over from step to step within a test, so panels are closed between steps
// and some frames run after a Go before its result is looked for. The first test checks instead
// how a display row turns HasGoFunctionality into a button.
class ObjectiveGoTest : public eventstest::EventsTest {
protected:
    void TearDown() override { ServerVarsModel::RestoreDefaults(); }

    static std::unique_ptr<ObjectiveData> Make(const char* word, const char* requirementId = "") {
        ObjectiveDefinition d;
        d.objectiveId = std::string("Go_") + word;
        d.requirementType = word;
        d.requirementId = requirementId;
        d.requirementAmount = 1000;
        d.objectiveType = ObjectiveData::PROGRESSION;
        return ObjectiveKindRegistry().Make(std::move(d));
    }
    Tab CurrentTab() const { return TabMenu::instance()->currentTab; }
    // Finds the first panel of the wanted type by dynamic_cast, or nullptr when there is none, so
    // the same call serves to prove a panel open or closed. The pointer is borrowed from the panel
    // model.
    template <typename Panel>
    Panel* Open() const {
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (auto* found = dynamic_cast<Panel*>(panel)) return found;
        return nullptr;
    }
};

TEST_F(ObjectiveGoTest, AGoWithNowhereToLeadShowsNoButtonAndTheOthersShowGo) {
    // A kind's word, its argument, and whether its Go leads somewhere in this game's menus.
    struct Case { const char* word; const char* requirementId; bool go; };
    // CollectCurrency stands on both sides: soft_currency leads somewhere and guild_tokens does
    // not, so the answer depends on the argument as well as the word.
    const Case cases[] = {
        {"DestroyEnemies", "", true},           {"StarCount", "", true},
        {"PurchaseStoreItem", "", true},        {"CollectAdChest", "", true},
        {"GauntletTier", "", true},             {"LevelUpHero", "", true},
        {"SpendCurrency", "hard_currency", true}, {"CollectCurrency", "soft_currency", true},
        {"CompleteObjectives", "", false},      {"DailyRewards", "", false},
        {"JoinClan", "", false},                {"ClanRuneDonate", "", false},
        {"TournamentTier", "", false},          {"CompleteTournamentAttempt", "", false},
        {"CollectCurrency", "guild_tokens", false},
    };
    // One row serves all the cases, so it must also hide a button it showed before:
    // CompleteObjectives follows straight after a case with a Go.
    engine::GameObject* made = engine::Templates::Instantiate(Objectives::ObjectiveDisplay::kTemplate);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    auto* row = made->GetComponent<Objectives::ObjectiveDisplay>();
    for (const Case& c : cases) {
        auto objective = Make(c.word, c.requirementId);
        ASSERT_NE(objective, nullptr) << c.word;
        EXPECT_EQ(objective->HasGoFunctionality(), c.go) << c.word << " " << c.requirementId;
        // With true an unfinished objective offers its Go; ObjectivesTest passes false for one and
        // expects no button.
        row->Display(*objective, true);
        Frames(1);
        EXPECT_EQ(row->collectButtonContainer->ActiveSelf(), c.go) << c.word << " " << c.requirementId;
        if (c.go) {
            EXPECT_EQ(row->collectButtonText->text(), "Go") << c.word;
            EXPECT_TRUE(row->collectButton->interactable) << c.word;
        }
    }
}

TEST_F(ObjectiveGoTest, StoreObjectivesOpenTheStoreTab) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    ClosePanelsThatOpenByThemselves();
    for (const char* word : {"PurchaseStoreItem", "CollectAdChest"}) {
        // Each word starts from the main tab, or the second would pass on the store tab the first
        // left open.
        TabMenu::instance()->SwitchTabHandler(Tab::Main);
        Frames(2);
        EXPECT_TRUE(Make(word)->HandleGoButton()) << word;
        Frames(2);
        EXPECT_EQ(CurrentTab(), Tab::Store) << word;
        ClosePanelsThatOpenByThemselves();
    }
}

TEST_F(ObjectiveGoTest, AHeroLevelObjectiveOpensTheHerosPanelAndItsPotions) {
    ClosePanelsThatOpenByThemselves();
    auto objective = Make("LevelUpHero");
    EXPECT_TRUE(objective->HandleGoButton());
    Frames(3);
    EXPECT_EQ(CurrentTab(), Tab::Hero);
    EXPECT_NE(Open<HeroInfoPanel>(), nullptr);
    EXPECT_NE(Open<PotionsPanel>(), nullptr);
    ClosePanelsThatOpenByThemselves();

    // A named hero the player does not own has no card to open.
    auto unowned = Make("RankUpHero", "NoSuchHero");
    EXPECT_FALSE(unowned->HandleGoButton());
    EXPECT_TRUE(log.Contains("Null error finding HeroListItem for Objective Go Button"));
    // This holds only because the panels of the first half were closed above; a HeroInfoPanel left
    // open would be found here.
    EXPECT_EQ(Open<HeroInfoPanel>(), nullptr);
}

TEST_F(ObjectiveGoTest, AStarObjectiveOpensTheFirstStageStillShortOfStarsNotTheLatest) {
    ClosePanelsThatOpenByThemselves();
    MainCampaignModel& campaign = *MainCampaignModel::instance();
    const int full = ServerVarsModel::MaxStarsPerStage;
    // The whole first area won with full stars but its third stage, and the second area open.
    const int firstAreaStages = campaign.GetStageCount(0, 0);
    // More than three stages means that full stages lie on both sides of the short one at index 2,
    // so neither the first nor the last stage is the right answer by chance.
    ASSERT_GT(firstAreaStages, 3);
    for (int stage = 0; stage < firstAreaStages; ++stage)
        campaign.GetStageInfo(0, 0, stage)->StageData.UpdateStarsReceived(stage == 2 ? 1 : full, true);
    // Opening area 1 makes the latest stage and the first short one lie in different areas, which
    // the selected area can tell apart: 0 for StarCount, 1 for DestroyEnemies.
    campaign.UnlockStage(1, 0, 0, false);
    Frames(2);

    EXPECT_TRUE(Make("StarCount")->HandleGoButton());
    Frames(3);
    EXPECT_EQ(CurrentTab(), Tab::Main);
    ASSERT_NE(WorldMenu::MapOfTabMenu(), nullptr);
    EXPECT_EQ(WorldMenu::MapOfTabMenu()->SelectedArea(), 0);
    ASSERT_NE(TeamSelectPanel::Current(), nullptr);
    EXPECT_EQ(TeamSelectPanel::Current()->Mode, TeamSelectPanel::PanelMode::Campaign);
    ClosePanelsThatOpenByThemselves();

    // The latest-stage Go goes where the player has reached.
    EXPECT_TRUE(Make("DestroyEnemies")->HandleGoButton());
    Frames(3);
    EXPECT_EQ(WorldMenu::MapOfTabMenu()->SelectedArea(), 1);
    EXPECT_NE(TeamSelectPanel::Current(), nullptr);
}

TEST_F(ObjectiveGoTest, ALockedDestinationKeepsThePanelOpenAndANavigationClosesIt) {
    ClosePanelsThatOpenByThemselves();
    Objectives::ObjectivesPanel* panel = EventPanels::CreateObjectivePanel();
    ASSERT_NE(panel, nullptr);
    Frames(2);
    // The gauntlet below its level answers with its locked alert: the objectives stay.
    auto gauntlet = Make("GauntletTier");
    const bool navigated = gauntlet->HandleGoButton();
    EXPECT_FALSE(navigated);
    // The panel does not navigate itself: it is handed the result of the Go and closes only on
    // true.
    panel->HandleGoButtonLogic(navigated);
    Frames(3);
    EXPECT_NE(Open<Objectives::ObjectivesPanel>(), nullptr);

    panel->HandleGoButtonLogic(Make("DestroyEnemies")->HandleGoButton());
    Frames(30);
    EXPECT_EQ(Open<Objectives::ObjectivesPanel>(), nullptr);
}

}  // namespace
