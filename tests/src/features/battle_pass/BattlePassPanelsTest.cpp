// The battle pass as the player sees it offline: the track panel's rows (what is claimable, the
// one skip, the locked premium track), a skip that is short of diamonds or confirmed, a claim
// from its row, the quest-point bar's one refresh per burst, and the Main page's button that
// shows only once the pass is accessible.

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/battle_pass/SeasonalRewardsButton.h"
#include "src/features/battle_pass/SeasonalRewardsPanel.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/model/BattlePassModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/PulseFadeScript.h"
#include "tests/support/LogCapture.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

// Fixture for the panel tests: a test raises the level, opens the track or finds the menu's
// button, presses clickables through Press and reads what the scene then shows. It bears the same
// name as the global BattlePassPanels that creates the panel, so calls to that one need the
// leading "::"; inside a TEST_F the bare name is this class.
class BattlePassPanels : public testsupport::HeroScreenTest {
protected:
    static BattlePassModel& Model() { return BattlePassModel::OfRun(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    // A null handle counts as not shown: EXPECT_FALSE(Shown(x)) also passes when x is missing,
    // while EXPECT_TRUE needs the object to exist and its whole parent chain to be active.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    // Needs a player who has reached the unlock level, since below it the creation returns null
    // and there is no panel to refer to. Each call creates another panel.
    SeasonalRewardsPanel& OpenTrack() {
        SeasonalRewardsPanel* panel = ::BattlePassPanels::CreateSeasonalRewardsPanel();
        EXPECT_NE(panel, nullptr);
        Frames(2);
        return *panel;
    }
    // Tiers count from 0 here, while some messages count from 1: row 0 is "tier 1". A tier past
    // the last row makes at() throw, which fails the test.
    static SeasonalRewardsTierItem& Row(SeasonalRewardsPanel& panel, size_t tier) { return *panel.Rows().at(tier); }
    // Invokes the click listeners directly, so neither the pointer's position nor an overlapping
    // panel matters. A failed ASSERT_TRUE leaves this helper alone; the calling test goes on.
    void Press(const engine::Handle<engine::Clickable>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        Frames(3);
    }
    static SeasonalRewardsButton* MenuButton() {
        // The true argument lets the search find inactive objects too, which the menu button test
        // needs while the button is still hidden.
        return engine::World::Current().FindObjectOfType<SeasonalRewardsButton>(true);
    }
};

TEST_F(BattlePassPanels, TheTrackOffersTheFirstTiersClaimAndTheNextTiersSkipWithThePremiumTrackLocked) {
    {
        testsupport::LogCapture log;
        EXPECT_EQ(::BattlePassPanels::CreateSeasonalRewardsPanel(), nullptr) << "below the unlock level";
        EXPECT_TRUE(log.Contains("not accessible"));
    }
    RaisePlayerLevel(2);
    SeasonalRewardsPanel& panel = OpenTrack();
    ASSERT_EQ(panel.Rows().size(), 30u);
    EXPECT_TRUE(Shown(Row(panel, 0).freeTrack.claimContainer));
    EXPECT_FALSE(Shown(Row(panel, 0).premiumTrack.claimContainer)) << "premium needs the pass";
    EXPECT_TRUE(Row(panel, 0).premiumTrack.tiles.at(0).icon->gameObject().ActiveInHierarchy())
        << "a locked premium tile is marked";
    EXPECT_TRUE(Row(panel, 0).backingGlow->gameObject().ActiveInHierarchy()) << "the current tier glows";
    EXPECT_FALSE(Row(panel, 1).backingGlow->gameObject().ActiveInHierarchy());
    // The player stands at tier 0, so row 1 must show the skip and the other 29 rows must not.
    for (size_t tier = 0; tier < panel.Rows().size(); ++tier)
        EXPECT_EQ(Shown(Row(panel, tier).skipButtonContainer), tier == 1) << "only the next tier offers a skip: " << tier;
    EXPECT_FALSE(Shown(Row(panel, 1).freeTrack.claimContainer)) << "not reached";
    EXPECT_FALSE(Shown(panel.purchaseButtonContainer)) << "offline the store sells no pass";
    EXPECT_TRUE(Shown(panel.premiumLockedNote));
    EXPECT_FALSE(Shown(panel.passHeader));
    // The one reward waiting at tier 0 is enough for this button; the claim test below expects the
    // footer gone once that reward is taken.
    EXPECT_TRUE(Shown(panel.claimAllButton->gameObject().handle()));
    EXPECT_TRUE(Shown(panel.chestLockedText));
}

TEST_F(BattlePassPanels, ASkipShortOfDiamondsOffersDiamondsAndAConfirmedOneReachesTheNextTier) {
    RaisePlayerLevel(2);
    SeasonalRewardsPanel& panel = OpenTrack();
    // Adding the difference sets the balance to exactly 5 whatever the player started with; from
    // 100 it adds -95.
    Player().AddDiamonds(5 - Player().Diamond());
    Press(Row(panel, 1).skipButton);
    EXPECT_NE(Front<NotEnoughHCPanelScript>(), nullptr) << "15 diamonds short of 20";
    EXPECT_EQ(Model().CurrentTier(), 0);
    ClosePanelsThatOpenByThemselves(3);

    SeasonalRewardsPanel& again = OpenTrack();
    // Twice the price of 20, so the confirmed skip must leave exactly 20.
    Player().AddDiamonds(40 - Player().Diamond());
    Press(Row(again, 1).skipButton);
    AlertPanelScript* confirm = Front<AlertPanelScript>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Model().CurrentTier(), 0) << "nothing before the yes";
    // The handler is called directly, as a tap on yes would do, and the frames after it let the
    // reply arrive and the rows change.
    confirm->YesButtonHandler();
    Frames(4);
    EXPECT_EQ(Model().CurrentTier(), 1);
    EXPECT_EQ(Player().Diamond(), 20);
    // The panel was not opened again: the same rows moved on, with the claim now at row 1 and the
    // skip passed on to row 2.
    EXPECT_TRUE(Shown(Row(again, 1).freeTrack.claimContainer)) << "the row follows the model's event";
    EXPECT_TRUE(Shown(Row(again, 2).skipButtonContainer));
    EXPECT_FALSE(Shown(Row(again, 1).skipButtonContainer));
}

TEST_F(BattlePassPanels, AClaimFromItsRowMarksItsTilesCollected) {
    RaisePlayerLevel(2);
    SeasonalRewardsPanel& panel = OpenTrack();
    const int gold = Player().Gold();
    Press(Row(panel, 0).freeTrack.claimButton);
    EXPECT_EQ(Player().Gold(), gold + 250);
    EXPECT_NE(Front<MainQuestRewardPanelScript>(), nullptr) << "the reward screen shows the grant";
    EXPECT_FALSE(Shown(Row(panel, 0).freeTrack.claimContainer));
    const SeasonalRewardsTierItem::Tile& tile = Row(panel, 0).freeTrack.tiles.at(0);
    // Fatal, because the lines below dereference the icon.
    ASSERT_TRUE(tile.icon);
    EXPECT_TRUE(tile.icon->gameObject().ActiveInHierarchy());
    EXPECT_EQ(tile.icon->SpriteName(), "iconCheckmarkCollected");
    EXPECT_FALSE(Shown(panel.footer)) << "nothing left to claim, the pass not complete";
}

TEST_F(BattlePassPanels, TheMenuButtonShowsOnceThePassUnlocksAndItsBarRefreshesOncePerBurst) {
    // The pointer taken while the button is hidden is used again after the unlock: the same object
    // is switched on, not a new one created.
    SeasonalRewardsButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->gameObject().ActiveInHierarchy()) << "hidden below the unlock level";
    RaisePlayerLevel(2);
    EXPECT_TRUE(button->gameObject().ActiveInHierarchy());
    auto* bar = button->progressBar->GetComponent<BattlePassProgressBar>();
    ASSERT_NE(bar, nullptr);
    // Lets a refresh still pending from the unlock run first, so that it is not counted with the
    // burst below.
    Frames(2);
    const int before = bar->Refreshes();
    // Three gains of 20 in one frame give 60 of the first goal's 100, and the bar may redraw once
    // for all three, in a later frame.
    for (int i = 0; i < 3; ++i) Player().AddQuestPoints(Item(ItemType::QuestPoint, 20));
    EXPECT_EQ(bar->Refreshes(), before) << "nothing within the frame";
    Frames(2);
    EXPECT_EQ(bar->Refreshes(), before + 1);
    EXPECT_EQ(bar->progressText->text(), "60/100");
    Press(button->button);
    EXPECT_NE(Front<SeasonalRewardsPanel>(), nullptr) << "a tap opens the track";
}

TEST_F(BattlePassPanels, TheMenuButtonPulsesWhileARewardWaitsAndStopsUntintedOnceItIsClaimed) {
    RaisePlayerLevel(2);
    SeasonalRewardsButton* button = MenuButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->pulse);
    // Without a waiting reward the pulse would have no reason to run, and the checks below would
    // prove nothing.
    ASSERT_GT(Model().UnclaimedRewardCount(), 0) << "tier 1's free reward waits";
    Frames(2);
    EXPECT_TRUE(button->pulse->PulseEnabled());
    SeasonalRewardsPanel& panel = OpenTrack();
    Press(Row(panel, 0).freeTrack.claimButton);
    ASSERT_EQ(Model().UnclaimedRewardCount(), 0);
    Frames(2);
    EXPECT_FALSE(button->pulse->PulseEnabled());
    // The colour is added to the sprite's own, so black means no change.
    EXPECT_EQ(button->background->addColor, engine::Color::Black()) << "no tint left from the pulse";
}

}  // namespace
