// The team upgrade panel, its hero blocks and rows through the real game headless: the
// upgrade button tapped where it is drawn, the offline answer carrying the plan out.

#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/heroes/TeamUpgradePanel.h"
#include "src/features/heroes/TeamUpgradeRows.h"
#include "tests/src/features/heroes/TeamUpgradeFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using herotest::HeroSpec;

// Drives the team upgrade panel through the running game: a test sets the owned heroes, potions
// and gold through the base fixture, opens the panel on those heroes, taps its upgrade button and
// reads back the drawn texts, the hero records and the gold. Where an upgrade is carried out, the
// expected levels come from the panel's own planner, so the tests do not depend on what a potion
// is worth. Those tests hand out the holdings before opening the panel, so that a plan exists when
// it is first read.
class TeamUpgradePanelTest : public herotest::TeamUpgradeTest {
protected:
    // The leading :: is needed to reach the panel factories, because inside this class the plain
    // name HeroPanels finds the base fixture's class. The null check is an EXPECT, as googletest's
    // ASSERT macros work only in functions that return void.
    TeamUpgradePanel* Open(const std::vector<HeroData*>& heroes) {
        TeamUpgradePanel* panel = ::HeroPanels::CreateTeamUpgradePanel(heroes);
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    /// The titles of the open alerts, localized.
    std::vector<std::string> AlertTitles() {
        std::vector<std::string> titles;
        for (PanelScript* panel : Panels().GetAllPanels())
            if (dynamic_cast<AlertPanelScript*>(panel)) titles.push_back(Text(panel->title));
        return titles;
    }
    static std::string Local(const char* id) { return LocalizationModel::GetLocalizedString(id); }
    // Makes a row outside any panel, so Init can be tested with chosen values and without a hero
    // or a plan behind them.
    TeamUpgradeStatChangeItem& NewRow() {
        engine::GameObject* made = engine::Templates::Instantiate(TeamUpgradeStatChangeItem::kTemplate);
        return *made->GetComponent<TeamUpgradeStatChangeItem>();
    }
};

TEST_F(TeamUpgradePanelTest, TheButtonSendsThePlanAndASecondTapOnlySaysNothingIsLeft) {
    std::vector<HeroData*> team = Own({{"Hero01", 5}, {"Hero02", 7}});
    GivePotions(2);
    Player().AddGold(1'000'000);
    TeamUpgradePanel* panel = Open(team);
    EXPECT_EQ(Text(panel->title), Local("TRAIN_TEAM"));
    // Copied before the tap, because carrying the plan out spends it and the levels it promised
    // are still needed for the comparison afterwards.
    const std::vector<HeroData> planned(panel->Planner().UpgradedHeroes().begin(),
                                        panel->Planner().UpgradedHeroes().end());
    // Guards the rest of the test: with no level gained over the starting 5, the later comparison
    // of hero and plan would hold even if the tap did nothing.
    ASSERT_GT(planned[0].level(), 5);
    // The first block shows the hero's level before and after the plan.
    TeamUpgradeHeroItem& first = *panel->teamUpgradeHeroItems[0];
    EXPECT_TRUE(first.gameObject().ActiveInHierarchy());
    EXPECT_EQ(Text(first.levelChangeItem->oldValueText), "5");
    EXPECT_EQ(Text(first.levelChangeItem->newValueText), std::to_string(planned[0].level()));
    EXPECT_FALSE(panel->teamUpgradeHeroItems[2]->gameObject().ActiveSelf()) << "a block per hero only";
    EXPECT_EQ(panel->upgradeTeamButtonSprite->SpriteName(), "buttonGreenCurrency");
    EXPECT_FALSE(panel->costItemsContainer->transform().Children().empty()) << "the potions show as cost tiles";
    ExpectReadable();

    const int goldBefore = Player().Gold();
    TapButton(*panel, "UpgradeTeamButton");
    Frames(5);
    EXPECT_EQ(team[0]->level(), planned[0].level());
    EXPECT_EQ(team[1]->level(), planned[1].level());
    EXPECT_LT(Player().Gold(), goldBefore);
    EXPECT_EQ(panel->upgradeTeamButtonSprite->SpriteName(), "buttonDisabled") << "the plan is spent";
    EXPECT_TRUE(panel->costItemsContainer->transform().Children().empty());
    EXPECT_TRUE(AlertTitles().empty());

    // The second tap meets a spent plan, so it should raise the alert and leave the gold as it
    // stands here. The first tap raised no alert, which is why exactly one title is expected.
    const int goldAfter = Player().Gold();
    TapButton(*panel, "UpgradeTeamButton");
    Frames(5);
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{Local("NO_HERO_UPGRADES_TITLE")});
    EXPECT_EQ(Player().Gold(), goldAfter) << "nothing was sent";
}

TEST_F(TeamUpgradePanelTest, AnUpgradeRedrawsTheHeroMenusCardsAtOnceWhileTheHeroTabIsHidden) {
    std::vector<HeroData*> team = Own({{"Hero01", 5}, {"Hero02", 7}});
    GivePotions(2);
    Player().AddGold(1'000'000);
    HeroMenu* menu = HeroMenu::OfTabMenu();
    ASSERT_NE(menu, nullptr);
    HeroListItem* card = menu->GetHeroListItem(team[0]);
    ASSERT_NE(card, nullptr);
    // As from a stage's team selection: the map's tab shows.
    Tap(*TabMenu::instance()->Button(Tab::Main)->button);
    Frames(30);
    // Read after the tab change, so the text is what the hidden card shows before the upgrade. The
    // card must then both differ from it and contain the planned level.
    const std::string before = Text(card->levelText);
    TeamUpgradePanel* panel = Open(team);
    const int planned = panel->Planner().UpgradedHeroes().front().level();
    ASSERT_GT(planned, 5);
    TapButton(*panel, "UpgradeTeamButton");
    Frames(5);
    ASSERT_EQ(team[0]->level(), planned);
    EXPECT_NE(Text(card->levelText), before) << "the card shows the new level, not " << before;
    EXPECT_NE(Text(card->levelText).find(std::to_string(planned)), std::string::npos) << Text(card->levelText);
}

TEST_F(TeamUpgradePanelTest, TheTitleAndTheEmptyCasesFollowTheHeroesGiven) {
    std::vector<HeroData*> team = Own({{"Hero01", 5}});
    TeamUpgradePanel* one = Open(team);
    EXPECT_EQ(Text(one->title), Local("TRAIN_HERO"));
    EXPECT_TRUE(one->noCostText->gameObject().ActiveSelf()) << "nothing affordable uses no item";
    TapButton(*one, "UpgradeTeamButton");
    Frames(3);
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{Local("NO_HERO_UPGRADES_TITLE")});
    // The first alert has to be gone before the second half, since AlertTitles lists every open
    // alert and the last expectation wants exactly one.
    Panels().CloseAllActivePanels();
    Frames(3);

    // A list holding a single null hero counts as an empty team: the list is hidden, the empty
    // text shows, and the tap gives a different alert from the one for a hero with nothing to
    // upgrade.
    TeamUpgradePanel* none = Open({nullptr});
    EXPECT_FALSE(none->heroListGo->ActiveSelf());
    EXPECT_TRUE(none->emptyTeamTextGo->ActiveSelf());
    TapButton(*none, "UpgradeTeamButton");
    Frames(3);
    EXPECT_EQ(AlertTitles(), std::vector<std::string>{Local("NO_HEROES_IN_TEAM")});
}

TEST_F(TeamUpgradePanelTest, ARowShowsTheArrowAndTheNewValueOnlyForAChange) {
    struct Case {
        double oldValue, newValue;
        std::string oldText, newText;  // empty: the new value and the arrow are hidden
    };
    // An empty newText stands for "no change" and drives three checks at once. For 9.5 to 10.5
    // both texts and the arrow show; for 100 to 100.00001 the difference counts as none, so only
    // "100" remains.
    const std::vector<Case> cases = {
        {2, 2, "2", ""},
        {9.5, 10.5, "9.5", "10.5"},
        {100.0, 100.0 + 1e-5, "100", ""},  // float noise is no change
    };
    for (const Case& c : cases) {
        TeamUpgradeStatChangeItem& row = NewRow();
        row.Init("HERO_LEVEL", c.oldValue, c.newValue, " ");
        SCOPED_TRACE(c.oldText);
        EXPECT_EQ(Text(row.oldValueText), c.oldText);
        EXPECT_EQ(row.HasUpgraded(), !c.newText.empty());
        EXPECT_EQ(row.arrowSpriteGo->ActiveSelf(), !c.newText.empty());
        EXPECT_EQ(row.newValueText->gameObject().ActiveSelf(), !c.newText.empty());
        if (!c.newText.empty()) {
            EXPECT_EQ(Text(row.newValueText), c.newText);
        }
        EXPECT_FALSE(row.skillIcon->gameObject().ActiveSelf()) << "a blank icon name hides the icon";
    }
}

TEST_F(TeamUpgradePanelTest, ABlockShownTwiceMakesNoSecondSkillRow) {
    std::vector<HeroData*> team = Own({{"Hero01", 5}});
    TeamUpgradePanel* panel = Open(team);
    TeamUpgradeHeroItem& block = *panel->teamUpgradeHeroItems[0];
    const size_t rows = block.SkillRows().size();
    EXPECT_EQ(rows, team[0]->GetAllHeroSkills().size());
    // The container's children are counted besides the block's own list, so a row object left
    // behind in the scene is noticed even when SkillRows keeps its size.
    const size_t children = block.statContainer->transform().Children().size();
    block.Display(*team[0], *team[0]);
    EXPECT_EQ(block.SkillRows().size(), rows);
    EXPECT_EQ(block.statContainer->transform().Children().size(), children);
}

}  // namespace
