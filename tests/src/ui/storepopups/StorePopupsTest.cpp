// The store-side popups through the real game headless: the time-stone refill bought through
// the offline backend, the daily login calendar at the edges of its month, and the daily-deal
// refresh confirmation, each tapped where it is drawn.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/SyncTags.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/ModelPanels.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/features/store/DiamondPurchasePanelScript.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StoreCurrencyTiles.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/DailyDealRefreshConfirmationPanelScript.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "tests/src/ui/storepopups/StorePopupsFixture.h"
#include "tests/support/ScreenshotFolder.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"
#include "src/ui/StorePopupPanels.h"

namespace {

using storepopuptest::StorePopups;

// ---- the time-stone refill -----------------------------------------------------------------

class TimeStoneBoost : public StorePopups {
protected:
    // Counts the completion action into the fixture, so the tests can check that it ran once, or
    // not at all while the panel stays open.
    TimeStoneBoostPanelScript* Open() {
        TimeStoneBoostPanelScript* panel = StorePopupPanels::CreateTimeStoneBoostPanelScript([this] { ++completions; });
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    int completions = 0;
};

TEST_F(TimeStoneBoost, ShowsTheTunablePriceAndAmountsInTheGeneratedArt) {
    TimeStoneBoostPanelScript* panel = Open();
    // The expected texts are built from the same server variables that tune the offer, so changing
    // a price or an amount does not break the test, while a number fixed in the panel would.
    EXPECT_EQ(Text(panel->costText), std::to_string(ServerVarsModel::TimeStoneBoostCost));
    EXPECT_EQ(Text(panel->buyTimeStoneAmount), std::to_string(ServerVarsModel::TimeStoneBoostAmount));
    EXPECT_EQ(Text(panel->freeTimeStoneAmount), std::to_string(ServerVarsModel::TimeStoneBoostAdAmount));
    EXPECT_EQ(Text(panel->timeStoneDescText), LocalizationModel::GetLocalizedString("SHOP_TIME_STONES_DESC"));
    // Every sprite found under the panel must exist in the library by collection and name. A
    // failure names both the sprite and the object that carries it.
    for (const engine::SpriteRenderer* sprite : panel->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->SpriteName() << " on " << sprite->gameObject().Name();
    Screenshot("time-stone-boost.png");
}

TEST_F(TimeStoneBoost, AConfirmedPurchaseSpendsThePriceGrantsTheStonesAndCloses) {
    const int cost = ServerVarsModel::TimeStoneBoostCost;
    // With a free refill the checks on the diamonds spent would prove nothing, so the test stops
    // here if the price is not positive.
    ASSERT_GT(cost, 0);
    SetDiamonds(cost);  // exactly the price: the confirmation, not the shortfall
    const int stones = Player().TimeStones();
    TimeStoneBoostPanelScript* panel = Open();
    TapNamed(*panel, "BuyButton");
    AlertPanelScript* confirmation = Front<AlertPanelScript>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(Front<NotEnoughHCPanelScript>(), nullptr);
    EXPECT_EQ(Player().Diamond(), cost) << "nothing is spent before the confirmation";
    // The confirmation gets the same time to open as the refill panel did before its yes button is
    // tapped.
    Frames(20);
    Tap(*confirmation->yesButton);
    Frames(10);  // the offline backend answers on the next frame
    EXPECT_EQ(Player().Diamond(), 0);
    EXPECT_EQ(Player().TimeStones(), stones + ServerVarsModel::TimeStoneBoostAmount);
    EXPECT_EQ(Front<TimeStoneBoostPanelScript>(), nullptr) << "closed by the purchase";
    EXPECT_EQ(completions, 1);
}

TEST_F(TimeStoneBoost, OneDiamondShortAsksForTheMissingDiamondAndStaysOpen) {
    // One below the exact price used in the purchase test, so the two together pin the boundary
    // between confirmation and shortfall.
    SetDiamonds(ServerVarsModel::TimeStoneBoostCost - 1);
    TimeStoneBoostPanelScript* panel = Open();
    TapNamed(*panel, "BuyButton");
    EXPECT_NE(Front<NotEnoughHCPanelScript>(), nullptr);
    EXPECT_EQ(Front<TimeStoneBoostPanelScript>(), panel);
    EXPECT_EQ(completions, 0);
}

TEST_F(TimeStoneBoost, AFailedOrIncompleteReplyGrantsNothingAndKeepsThePanel) {
    struct Case {
        const char* name;
        ServerResponse reply;
        const char* logged;
    } cases[] = {
        {"refused", ServerResponse("/player/time_stones/buy", 400, "", Json(R"({"_error":
            {"identifier": 8899, "name": "InvalidCurrency"}})")), "Buying Time Stones Boost Failed InvalidCurrency"},
        {"no spent list", ServerResponse("/player/time_stones/buy", 200, "", Json(R"({"transaction":
            {"reward": [{"item_type": "time_stones", "amount": 10}]}})")), "bad payload calling time stones boost api"},
        {"no transaction", ServerResponse("/player/time_stones/buy", 200, "", engine::Dictionary()),
         "bad payload calling time stones boost api"},
    };
    TimeStoneBoostPanelScript* panel = Open();
    // One panel takes all three replies, so each case also proves that the one before left it
    // open. The log is cleared every time because the last two cases expect the same message, and
    // an earlier entry would hide a missing one.
    for (const Case& c : cases) {
        const int stones = Player().TimeStones();
        log.messages.clear();
        // Handed straight to the handler, past the backend, so that malformed successes can be
        // tried as well as a refusal.
        panel->BuyTimeStonesCallBackHandler(c.reply);
        Frames(2);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(Player().TimeStones(), stones) << c.name;
        EXPECT_EQ(Front<TimeStoneBoostPanelScript>(), panel) << c.name;
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(TimeStoneBoost, ClosingRunsTheCallersActionOnce) {
    TimeStoneBoostPanelScript* panel = Open();
    Tap(*panel->smallCloseButton);
    Frames(3);
    EXPECT_EQ(Front<TimeStoneBoostPanelScript>(), nullptr);
    // The completion action belongs to the panel's closing and not to a purchase, so it runs here
    // although nothing was bought.
    EXPECT_EQ(completions, 1);
}

// ---- the daily login calendar --------------------------------------------------------------

class DailyLoginCalendar : public StorePopups {
protected:
    static DailyLoginRewardsModel& Model() { return *DailyLoginRewardsModel::instance(); }
    // Moves the calendar the way a server sync does: the day, month 0 and the reward flag go into
    // a dictionary of their own, nested under the login calendar's tag. The server speaks of a
    // reward still available, the opposite of claimed, hence the negation. Days count from 0, so
    // day 5 is the sixth tile and day 28 is the bonus.
    static void Position(int day, bool claimed) {
        engine::Dictionary position;
        position.Set(std::string(DailyLoginTags::DayIndex), day);
        position.Set(std::string(DailyLoginTags::MonthIndex), 0);
        position.Set(std::string(DailyLoginTags::RewardAvailable), !claimed);
        engine::Dictionary sync;
        sync.Set(std::string(DailyLoginTags::LoginCalendar), position);
        Model().Sync(sync);
    }
    // The panel is built from the model's current position, so a test that needs a certain day
    // calls Position first.
    DailyLoginPanelScript* Open() {
        DailyLoginPanelScript* panel = StorePanels::CreateDailyLoginPanel();
        EXPECT_NE(panel, nullptr);
        Frames(20);
        return panel;
    }
    // Asks for the object's own switch and not for its parents, since the checks are about the
    // marks that the panel sets on a tile.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }
};

TEST_F(DailyLoginCalendar, MarksTheDaysAndFocusesTheCardByTheMonthsPosition) {
    // The bonus has the last index, 28, so the calendar holds 29 rewards. The cases below depend
    // on these numbers.
    ASSERT_EQ(Model().AllRewards().size(), size_t(DailyLoginRewardsModel::BONUS_ENTRY_INDEX + 1))
        << "the built-in calendar: 28 days and the bonus";
    struct Case {
        int day;
        bool claimed;
        // Once day 5 is claimed its tile is checked too, so the count goes from 5 to 6. On the
        // bonus day all 28 tiles are checked whether the bonus is claimed or not.
        int checked;  // tiles 0 .. checked - 1 carry the check mark
        // Claiming does not move today: with day 5 claimed, tile 5 keeps its marker and tile 6
        // gets the one for next, so two markers show at once.
        int today;    // the tile marked today, -1 for none
        int next;     // the tile marked next (the marker it shows), -1 for none
        // The reward that the large card shows: today's while it can be claimed, and tomorrow's
        // once it has been, so day 5 claimed shows card 6. Nothing follows the bonus, so the card
        // stays at 28 there and only its heading, colours and button change.
        int card;
        const char* heading;
        DailyLoginPanelScript::CardColours colours;
        const char* button;
    } cases[] = {
        {5, false, 5, 5, -1, 5, DailyLoginPanelScript::todayPrefix, DailyLoginPanelScript::kTodayCard,
         "OBJECTIVES_CLAIM_BUTTON"},
        {5, true, 6, 5, 6, 6, DailyLoginPanelScript::nextPrefix, DailyLoginPanelScript::kNextCard, "OKAY"},
        {28, false, 28, -1, -1, 28, DailyLoginPanelScript::bonusPrefix, DailyLoginPanelScript::kBonusCard,
         "OBJECTIVES_CLAIM_BUTTON"},
        {28, true, 28, -1, -1, 28, DailyLoginPanelScript::nextPrefix, DailyLoginPanelScript::kNextCard, "OKAY"},
    };
    for (const Case& c : cases) {
        const std::string name = "day " + std::to_string(c.day) + (c.claimed ? " claimed" : "");
        Position(c.day, c.claimed);
        DailyLoginPanelScript* panel = Open();
        // Checked before the loop indexes the tiles. The bonus appears on the card alone, so there
        // is one tile fewer than there are rewards.
        ASSERT_EQ(panel->Tiles().size(), size_t(DailyLoginRewardsModel::BONUS_ENTRY_INDEX)) << "no tile for the bonus";
        for (int i = 0; i < int(panel->Tiles().size()); ++i) {
            const DailyLoginListItem& tile = *panel->Tiles()[size_t(i)];
            EXPECT_EQ(Shown(tile.collectedContainer), i < c.checked) << name << ", tile " << i;
            // Today and next share one container on the tile, so its visibility alone does not say
            // which is meant. The text below does.
            EXPECT_EQ(Shown(tile.todayContainer), i == c.today || i == c.next) << name << ", tile " << i;
            // The text is read only where the marker is visible. On the other tiles it has no
            // meaning.
            if (i == c.today || i == c.next) {
                EXPECT_EQ(Text(tile.todayText), Local(i == c.next ? "DAILY_LOGIN_NEXT" : "DAILY_LOGIN_TODAY")) << name;
            }
        }
        EXPECT_EQ(panel->RewardPosition(), c.card) << name;
        EXPECT_EQ(panel->RewardPrefix(), c.heading) << name;
        EXPECT_EQ(panel->cardBGSprite->color, c.colours.cardBackground) << name;
        EXPECT_EQ(panel->outerFrameBGSprite->color, c.colours.outerFrame) << name;
        EXPECT_EQ(Text(panel->claimButtonText), Local(c.button)) << name;
        if (c.day == 5 && !c.claimed) Screenshot("daily-login-calendar.png");
        // The next case needs a panel built from its own position, so this one is closed before
        // the model moves on.
        panel->DestroyPanel();
        Frames(3);
    }
}

// The claim is the server's (the offline backend's answers are tested with it, in the store's
// tests); here no server answers, so the panel closes and nothing is granted.
TEST_F(DailyLoginCalendar, AClaimNoServerConfirmsGrantsNothingAndLeavesTodayToClaim) {
    // The first day of the month, unclaimed, is the lower edge of the calendar.
    Position(0, false);
    const int gold = Player().Gold();
    DailyLoginPanelScript* panel = Open();
    EXPECT_EQ(Text(panel->claimButtonText), Local("OBJECTIVES_CLAIM_BUTTON"));
    Tap(*panel->claimButton);
    Frames(3);
    EXPECT_EQ(Front<DailyLoginPanelScript>(), nullptr);
    EXPECT_EQ(Player().Gold(), gold);
    // The model must not mark the day as claimed before the server has agreed, or the player would
    // lose the reward to a failed request.
    EXPECT_FALSE(Model().ClaimedTodaysReward());
    EXPECT_NE(Front<AlertPanelScript>(), nullptr) << "the refusal is shown";

    // Once the position says it is claimed, the panel only closes.
    Position(0, true);
    panel = Open();
    EXPECT_EQ(Text(panel->claimButtonText), Local("OKAY"));
    Tap(*panel->claimButton);
    Frames(3);
    // The same button now only closes the panel. The gold is compared with the amount from before
    // the first claim, so neither tap may have granted anything.
    EXPECT_EQ(Player().Gold(), gold);
    EXPECT_EQ(Front<DailyLoginPanelScript>(), nullptr);
}

TEST_F(DailyLoginCalendar, TheCountdownShowsTheTimeToTheMonthlyReset) {
    DailyLoginPanelScript* panel = Open();
    const std::string text = Text(panel->resetText);
    // The text continues with a time that changes from run to run, so only the first four
    // characters of the translation are compared.
    const std::string prefix = LocalizationModel::GetLocalizedString("DAILY_LOGIN_RESET").substr(0, 4);
    EXPECT_EQ(text.substr(0, prefix.size()), prefix) << text;
    // A placeholder still visible would mean that the time was never filled in.
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
}

TEST_F(DailyLoginCalendar, TheModelOpensTheCalendarWhenItUnlocksInTheMenus) {
    // Takes the route that the model uses and not StorePanels directly, so it proves that the
    // model's call is connected to the real panel.
    EXPECT_TRUE(ModelPanels::OpenDailyLoginPanel());
    Frames(2);
    EXPECT_NE(Front<DailyLoginPanelScript>(), nullptr);
}

// ---- the daily-deal refresh confirmation ---------------------------------------------------

TEST_F(StorePopups, TheRefreshConfirmationShowsItsPriceAndRunsTheCallersActionOnce) {
    // Both cases expect the same texts and the same single run of the action. Only the colour of
    // the price may differ.
    for (bool canAfford : {true, false}) {
        int runs = 0;
        // The action captures this round's counter by reference, so the panel has to be gone
        // before the round ends. The last check of the loop confirms that it is.
        DailyDealRefreshConfirmationPanelScript* panel =
            StorePopupPanels::CreateDailyDealRefreshConfirmationPanel(canAfford, "CONFIRM", 120, [&] { ++runs; });
        ASSERT_NE(panel, nullptr);
        Frames(20);
        // The label carries a sprite tag in front of the number, so the diamond icon is part of
        // the text and the comparison has to include it.
        EXPECT_EQ(Text(panel->diamondCostText), "<sprite=0>120");
        EXPECT_EQ(panel->diamondCostText->GetColour(), canAfford ? DailyDealRefreshConfirmationPanelScript::kAffordableColour
                                                                 : DailyDealRefreshConfirmationPanelScript::kUnaffordableColour);
        EXPECT_EQ(Text(panel->confirmCostText), Local("REFRESH")) << "offered even when it cannot be paid";
        // The caller passes a text key and not a finished text: the panel translates it first and
        // then puts the result into its own sentence.
        EXPECT_EQ(Text(panel->descriptionText),
                  LocalizationModel::GetFormattedString("REFRESH_DAILY_DEALS_CONFIRMATION",
                                                        LocalizationModel::GetLocalizedString("CONFIRM")));
        if (!canAfford) Screenshot("daily-deal-refresh.png");
        // Tapped even when the price cannot be paid. The panel does not hold the action back, so
        // dealing with a shortfall is left to the caller.
        Tap(*panel->confirmButton);
        Frames(3);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(Front<DailyDealRefreshConfirmationPanelScript>(), nullptr);
    }
}

// ---- the diamond packs and the store tab's badge -------------------------------------------

class StoreUnlocked : public StorePopups {
protected:
    // The base set-up has to come first, because it starts the game whose player is raised here.
    // If the store is still locked after the wait, the fatal assertion keeps gtest from running
    // the test body at all.
    void SetUp() override {
        StorePopups::SetUp();
        RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
        Frames(5);  // the offline catalogue arrives
        ASSERT_TRUE(StoreModel::instance()->IsStoreUnlocked());
    }
    // Gives null when the tab has no button or the button has no badge, so a test has to check it
    // before using it.
    static TabNotificationController* StoreBadge() {
        const TabScript* store = TabMenu::instance()->Button(Tab::Store);
        return store ? store->tabNotificationController.Get() : nullptr;
    }
};

TEST_F(StoreUnlocked, MoreDiamondsOpensThePacksByAmountAndARefusedPurchaseLeavesTheError) {
    AlertPanels::CreateNotEnoughHCPanel(30);
    Frames(20);
    NotEnoughHCPanelScript* shortfall = Front<NotEnoughHCPanelScript>();
    ASSERT_NE(shortfall, nullptr);
    // The button must replace the shortfall panel with the packs, so below the first has to be
    // gone and the second in front.
    Tap(*shortfall->moreDiamondsButton);
    Frames(20);
    EXPECT_EQ(Front<NotEnoughHCPanelScript>(), nullptr);
    DiamondPurchasePanelScript* packs = Front<DiamondPurchasePanelScript>();
    ASSERT_NE(packs, nullptr);
    // Left to right by amount, whatever order the catalogue lists them in.
    const auto& section = StoreModel::instance()->AllSections().at(StoreElement::CashForHardCurrency);
    // Sorted in a copy, since the section belongs to the store's model and must keep its own
    // order.
    std::vector<StoreProductPtr> byAmount(section.begin(), section.end());
    // A stable sort keeps packs of equal amount in the catalogue's order, so the expected sequence
    // is fixed even when amounts repeat.
    std::stable_sort(byAmount.begin(), byAmount.end(), [](const auto& a, const auto& b) { return a->Amount < b->Amount; });
    ASSERT_EQ(packs->Cards().size(), byAmount.size());
    // With a single pack there would be no order to check. Together with the next line, which
    // wants the smallest and largest amounts to differ, this keeps the test from passing on a
    // catalogue that cannot show a wrong order.
    ASSERT_GE(byAmount.size(), 2u);
    EXPECT_LT(byAmount.front()->Amount, byAmount.back()->Amount);
    for (size_t i = 0; i < byAmount.size(); ++i) {
        StoreCard* card = packs->Cards()[i]->storeCardScript();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Text(card->productNameText), Local(("STORE_PRODUCT_NAME_" + byAmount[i]->ProductId).c_str())) << i;
        if (i > 0) {
            // The list's order alone would not show where the cards are drawn, so each card's
            // position is compared with that of its left neighbour.
            EXPECT_LT(engine::RectTransform::On(packs->Cards()[i - 1]->gameObject()).AnchoredPosition().x,
                      engine::RectTransform::On(packs->Cards()[i]->gameObject()).AnchoredPosition().x);
        }
    }
    Screenshot("diamond-purchase.png");

    // Offline, no real-money purchase starts: the error panel says so and nothing is granted.
    const int diamonds = Player().Diamond();
    // Taps the pack with the smallest amount, the first after sorting.
    Tap(*packs->Cards().front()->storeCardScript()->buyButton);
    Frames(10);
    EXPECT_NE(Front<AlertPanelScript>(), nullptr);
    EXPECT_EQ(Player().Diamond(), diamonds);
}

TEST_F(StoreUnlocked, TheStoreTabIsMarkedNewWhenTheStoreUnlocks) {
    ASSERT_NE(StoreBadge(), nullptr);
    // At least one, not exactly one, because other news in the store may add to the same count.
    EXPECT_GE(StoreBadge()->CountOf(std::string(TabNotificationController::DEFAULT_KEY), TabNotificationType::Important), 1);
    // The player has not visited the store yet, so the mark comes from the unlocking and is still
    // there to be seen.
    EXPECT_FALSE(Player().hasOpenedStore);
}

}  // namespace
