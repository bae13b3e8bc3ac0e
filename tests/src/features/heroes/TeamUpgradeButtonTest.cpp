// The team upgrade button on a row of team selection slots, through the real game headless:
// the campaign gate, the lit state by upgrade-flow group and its one-frame refresh, and the
// panel a tap opens.

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "src/app/ABTestingModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "src/features/heroes/TeamUpgradeButton.h"
#include "src/features/heroes/TeamUpgradePanel.h"
#include "tests/src/features/heroes/TeamUpgradeFixture.h"

namespace {

using herotest::HeroSpec;
using Group = ABTestingModel::UpgradeFlowAbTestGroups;

// Each test gets its own row from SetUp. The usual order is to fill slots with PutInSlots, create
// a button with MakeButton and pass Slots() to Init. The upgrade group and the campaign areas live
// in shared models rather than in the button, so they outlast any single button.
class TeamUpgradeButtonTest : public herotest::TeamUpgradeTest {
protected:
    void SetUp() override {
        TeamUpgradeTest::SetUp();
        engine::GameObject* made = engine::Templates::Instantiate(TeamSelectSlotRow::kTemplate);
        row = made->GetComponent<TeamSelectSlotRow>();
        row->Build(5, false);
        // Out of view: a tap on the button must not reach a figure (which opens its own panel).
        made->transform().SetPosition({1000, 1000, 0});
    }
    /// The campaign's first area with its team-upgrade stage completed or not.
    void PassCampaignGate(bool passed) {
        AreaInfo area;
        area.AreaID = "Area1";
        DifficultyInfo normal;
        // Eight default stages are added so that index 6, the seventh, exists before it is
        // written. Only that stage's completed flag differs between an open and a closed gate.
        for (int i = 0; i < 8; ++i) normal.Stages.emplace_back();
        normal.Stages[6].StageData.StageCompleted = passed;
        area.Difficulties = {normal};
        MainCampaignModel::instance()->SetAreas({area});
    }
    // Group and gate are set before the button is built and activated. A second call overwrites
    // both for earlier buttons too, so check one button before making the next.
    TeamUpgradeButton& MakeButton(Group group, bool gatePassed) {
        ABTestingModel::instance()->UpgradeFlowAbTestGroup = group;
        PassCampaignGate(gatePassed);
        engine::GameObject* parent = engine::GameObject::Create("ButtonParent");
        TeamUpgradeButton* button = TeamUpgradeButton::Build(*parent, {2.4f, 1.2f}, 0, 0);
        WhereTheNextPanelStands(*parent);
        button->gameObject().SetActive(true);  // as the team selection panel shows it
        return *button;
    }
    // Entries map to slots by position, and a null entry is still passed on as a request without a
    // hero. Slots past the end of the list are not touched, and the list must not be longer than
    // the row.
    void PutInSlots(const std::vector<HeroData*>& bySlot) {
        for (size_t i = 0; i < bySlot.size(); ++i) row->ItemAt(int(i))->SetHero(SlotHeroRequest{.hero = bySlot[i]});
    }
    // Handles are in row order, which the tests rely on for the first upgradeable hero and for the
    // planner's hero order.
    std::vector<engine::Handle<TeamSelectSlot>> Slots() const {
        std::vector<engine::Handle<TeamSelectSlot>> slots;
        for (TeamSelectSlot* slot : row->HeroSlots()) slots.emplace_back(slot);
        return slots;
    }
    /// The open panels of class T.
    template <class T>
    std::vector<T*> Open() {
        // The pointers do not own the panels, so query again after closing one.
        std::vector<T*> found;
        for (PanelScript* panel : Panels().GetAllPanels())
            if (auto* typed = dynamic_cast<T*>(panel)) found.push_back(typed);
        return found;
    }
    // Lit is judged by sprite name alone. If the lit sprite were renamed, the checks for an unlit
    // button would still pass without proving anything.
    static bool Lit(const TeamUpgradeButton& button) {
        return button.upgradeButtonSprite->SpriteName() == "buttonOrange";
    }

    TeamSelectSlotRow* row = nullptr;
};

TEST_F(TeamUpgradeButtonTest, WithoutTheCampaignGateTheButtonNeverShows) {
    for (Group group : {Group::UpgradePanel, Group::UpgradeFlow}) {
        TeamUpgradeButton& button = MakeButton(group, false);
        EXPECT_FALSE(button.ShowButton());
        // MakeButton has just activated the object, so being inactive here means the button
        // switched itself off.
        EXPECT_FALSE(button.gameObject().ActiveSelf());
    }
    // The counter-check: with the gate passed the same steps leave the button visible, so the gate
    // is what hid it above.
    TeamUpgradeButton& shown = MakeButton(Group::UpgradePanel, true);
    EXPECT_TRUE(shown.ShowButton());
    EXPECT_TRUE(shown.gameObject().ActiveSelf());
}

TEST_F(TeamUpgradeButtonTest, TheUpgradeFlowGroupIgnoresGoldAndTheOtherGroupCountsIt) {
    // Potions for a level, but no gold for it.
    std::vector<HeroData*> team = Own({{"Hero01", 5}});
    GivePotions(5);
    PutInSlots({team[0]});
    TeamUpgradeButton& flow = MakeButton(Group::UpgradeFlow, true);
    flow.Init(Slots());
    EXPECT_TRUE(Lit(flow));
    EXPECT_EQ(flow.FirstUpgradeableHero(), team[0]);
    TeamUpgradeButton& panel = MakeButton(Group::UpgradePanel, true);
    panel.Init(Slots());
    EXPECT_FALSE(Lit(panel));
    EXPECT_EQ(panel.FirstUpgradeableHero(), nullptr);
}

TEST_F(TeamUpgradeButtonTest, AGainedPotionRelightsTheButtonOneFrameLater) {
    std::vector<HeroData*> team = Own({{"Hero01", 5}});
    Player().AddGold(1'000'000);
    PutInSlots({team[0]});
    TeamUpgradeButton& button = MakeButton(Group::UpgradePanel, true);
    // Gold is already plentiful, so potions are all that is missing. Init is not repeated after
    // they arrive; the button has to notice the change itself.
    button.Init(Slots());
    ASSERT_FALSE(Lit(button));
    GivePotions(5);
    EXPECT_FALSE(Lit(button)) << "not within the frame of the change";
    Frames(2);
    EXPECT_TRUE(Lit(button));
}

TEST_F(TeamUpgradeButtonTest, TheFlowGroupOpensTheHeroPanelOnTheFirstUpgradeableSlotHero) {
    // Slots 2 and 3 filled; only the slot-3 hero holds the shards of a star.
    std::vector<HeroData*> team = Own({{"Hero02", 5}, {"Hero03", 5, 0, 1, 1'000}});
    Player().AddGold(1'000'000);
    // The null shifts the heroes to indexes 1 and 2, so the search must pass an empty slot and
    // then a hero who cannot be upgraded before it reaches Hero03.
    PutInSlots({nullptr, team[0], team[1]});
    TeamUpgradeButton& button = MakeButton(Group::UpgradeFlow, true);
    button.Init(Slots());
    ASSERT_TRUE(Lit(button));
    Tap(*button.upgradeButton);
    Frames(5);
    ASSERT_EQ(Open<HeroInfoPanel>().size(), 1u);
    HeroInfoPanel* opened = Open<HeroInfoPanel>().front();
    EXPECT_EQ(opened->HeroID(), "Hero03");
    // The panel's list holds both slot heroes but no entry for the empty slot, although it opens
    // on the second of them.
    EXPECT_EQ(opened->AllHeroes(), (std::vector<HeroData*>{team[0], team[1]}));
    EXPECT_TRUE(ABTestingModel::instance()->IsFirstUpgradeWithFlow);
    opened->DestroyPanel();
    Frames(30);  // past the closing animation
    EXPECT_FALSE(ABTestingModel::instance()->IsFirstUpgradeWithFlow) << "cleared when the panel goes";
}

TEST_F(TeamUpgradeButtonTest, ThePanelGroupOpensThePlannerAndAnEmptyTeamOnlyAnAlert) {
    TeamUpgradeButton& button = MakeButton(Group::UpgradePanel, true);
    button.Init(Slots());
    Tap(*button.upgradeButton);
    Frames(5);
    EXPECT_EQ(Open<AlertPanelScript>().size(), 1u) << "the empty-team alert";
    EXPECT_TRUE(Open<TeamUpgradePanel>().empty());
    Panels().CloseAllActivePanels();
    Frames(3);

    std::vector<HeroData*> team = Own({{"Hero01", 5}, {"Hero02", 5}});
    // The heroes go in reversed, Hero02 before Hero01, so the final check can tell slot order from
    // the order in which they were created.
    PutInSlots({team[1], team[0]});
    button.Init(Slots());
    Tap(*button.upgradeButton);
    Frames(5);
    ASSERT_EQ(Open<TeamUpgradePanel>().size(), 1u);
    EXPECT_EQ(Open<TeamUpgradePanel>().front()->CurrentHeroes(), (std::vector<HeroData*>{team[1], team[0]})) << "slot order";
}

}  // namespace
