// The bundle panels and tiered bundles as a player meets them on the offline store: a hero's
// tier bought opens that hero's next tier only; the tiered panel's arrows from no choice; a
// bundle sold for gold; a milestone reached announces its bundle once, in the unlock popup;
// the bundle offer's order and arrows, and its closing when it has nothing to offer; the
// unlock message; a progressive bundle's day items; the reward preview's rows; the
// limited-reward display's two states.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/BundlePanels.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/BundleRewardContainers.h"
#include "src/features/store/DayIndexDisplay.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/RewardPreviewPanelScript.h"
#include "src/features/store/RewardTileWidgets.h"
#include "src/features/store/SequentialBundles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ServerResponse.h"
#include "src/net/ServerAPI.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/MilestoneUnlockModel.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "tests/src/features/store/RewardScreenFixture.h"
#include "tests/src/features/store/StoreFixture.h"
#include "tests/support/LogCapture.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"

namespace {

using rewardtest::RewardScreenTest;
using storetest::ListingOf;
using storetest::ObjectOf;

// Plays bundle purchases and offers against the offline store: a test raises the player's level,
// loads the store list, opens a panel for a product and clicks its real buttons, then compares
// texts, balances and open panels. Replies and panel removal need frames to take effect, hence the
// Frames calls between an action and its checks. A purchase can close the panel, so tests keep a
// Handle to it, and the tier test fetches its product again. Announcements and lists that the
// offline store does not send are fed straight into ServerAPI and StoreModel. Shown gives "" for a
// dead handle or an unset text.
std::string Shown(const engine::Handle<ZVText>& text) { return text && text->cachedText ? *text->cachedText : ""; }

// Builds on the reward screen fixture and adds the way into the store: open it, pick a product
// from its list, open the tiered panel.
class StoreBundlePanels : public RewardScreenTest {
protected:
    // The level comes first, so that the list is requested by a player for whom the shop is
    // unlocked. The ten frames let the reply arrive; Held finds the offline products only after
    // that.
    void OpenOfflineStore() {
        RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
        StoreModel::instance()->GetStoreList();
        Frames(10);
    }
    // Looks through the products of type T and returns null for an id that is not listed. The
    // shared pointer keeps a product alive when a later list replaces it, but such a product no
    // longer tells what is on offer, so call this again after a purchase.
    template <class T>
    static std::shared_ptr<T> Held(const std::string& productId) {
        for (const auto& product : StoreModel::instance()->GetProductsOfType<T>())
            if (product->ProductId == productId) return product;
        return nullptr;
    }
    // Opens a new panel on each call, with no hero chosen. It throws on a missing container or
    // panel because it returns a reference, and gtest's ASSERT macros need a void function.
    SequentialBundleInfoPanel& TieredPanel() {
        auto container = Held<SequentialBundleContainer>("HeroTierBundles");
        if (!container) throw std::runtime_error("the offline store lists no tiered bundle");
        SequentialBundleInfoPanel* panel = StorePanels::CreateSequentialBundleInfoPanel(container);
        if (!panel) throw std::runtime_error("no tiered bundle panel");
        Frames(1);
        return *panel;
    }
};

// Buys the tier of the middle hero, so that a purchase that advanced its neighbour on either side,
// or the container as a whole, would show.
TEST_F(StoreBundlePanels, BuyingAHerosTierOpensThatHerosNextTierAndLeavesTheOthersAtTheFirst) {
    OpenOfflineStore();
    SequentialBundleInfoPanel& panel = TieredPanel();
    ASSERT_EQ(panel.HeroButtons().size(), 3u) << "one button per hero of the container";
    RunSeconds(0.5);
    Screenshot("tiered-bundle-choose");
    ASSERT_TRUE(panel.HeroButtons()[1]->clickHandler->Click());
    RunSeconds(0.2);
    Screenshot("tiered-bundle-hero");
    ASSERT_EQ(panel.SelectedHero(), 1);
    CashForBundleListItem* tile = panel.bundleListItem.Get();
    ASSERT_NE(tile, nullptr);
    // The tile hands out its bundle as the base product, and the tier is known only to
    // SequentialBundle.
    const auto* tier = dynamic_cast<const SequentialBundle*>(tile->Bundle());
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->CurrentTier, 0);
    // Tiers count from 0 in the data and from 1 on screen: CurrentTier 0 is shown as tier 1.
    EXPECT_EQ(Shown(panel.tierText), ZVTool::Format(LocalizationModel::GetLocalizedString("SEQUENTIAL_BUNDLE_TIER"), 1));
    PlayerModel* player = PlayerModel::instance();
    // One diamond more than the price, so the purchase succeeds whatever the player held before.
    player->AddDiamonds(tier->Cost() + 1);
    const int diamonds = player->Diamond();
    // Copied before the click, since the purchase may replace the bundle and the checks after it
    // should not read through the tier pointer.
    const int cost = tier->Cost();
    // The panel reference would dangle once the panel is destroyed; the handle turns false
    // instead.
    const engine::Handle<SequentialBundleInfoPanel> open(&panel);
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(cost, 60) << "the first tier's price";
    EXPECT_EQ(player->Diamond(), diamonds - 60);
    // Both outcomes count as closed: the panel is already gone, or its removal has been requested
    // and is still to be carried out.
    EXPECT_TRUE(!open || open->gameObject().IsDestroyRequested()) << "the panel closes once its tier is bought";
    // Fetched anew, so the tiers and the price are those on offer after the purchase, not those of
    // the container the panel was opened with.
    auto container = Held<SequentialBundleContainer>("HeroTierBundles");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->Bundles.size(), 3u);
    EXPECT_EQ(container->Bundles[0]->CurrentTier, 0);
    EXPECT_EQ(container->Bundles[1]->CurrentTier, 1) << "the bought hero's next tier is on offer";
    EXPECT_EQ(container->Bundles[1]->Cost(), 120) << "the second tier's price";
    EXPECT_EQ(container->Bundles[2]->CurrentTier, 0);
}

// The first steps come out as if the choice stood at -1 among three heroes: left gives -1 - 1 + 3
// = 1 and right gives -1 + 1 = 0. That is why left does not pick the last hero until one has been
// chosen.
TEST_F(StoreBundlePanels, TheArrowsWrapAndFromNoChoiceLeftPicksTheSecondHeroAndRightTheFirst) {
    OpenOfflineStore();
    SequentialBundleInfoPanel& left = TieredPanel();
    EXPECT_TRUE(left.IsHeroUnselected());
    ASSERT_TRUE(left.leftButton->Click());
    EXPECT_EQ(left.SelectedHero(), 1);
    // The first panel now has a hero chosen, so a second one is needed to try the other arrow from
    // no choice.
    left.DestroyPanel();
    Frames(1);
    SequentialBundleInfoPanel& right = TieredPanel();
    ASSERT_TRUE(right.rightButton->Click());
    EXPECT_EQ(right.SelectedHero(), 0);
    ASSERT_TRUE(right.leftButton->Click());
    EXPECT_EQ(right.SelectedHero(), 2) << "left of the first is the last";
}

// Two attempts on the same tile, first one gold short and then with enough. The refused attempt
// must leave the balance and the purchase count alone and keep the tile usable for the second.
TEST_F(StoreBundlePanels, ABundleForGoldTakesGoldAndTooLittleGoldBuysNothing) {
    OpenOfflineStore();
    auto bundle = Held<GameCurrencyBundleProduct>("PotionSatchelBundle");
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->currency, Currency::SoftCurrency);
    BundleInfoPanelScript* panel = StorePanels::CreateBundleInfoPanel(bundle);
    ASSERT_NE(panel, nullptr);
    CashForBundleListItem* tile = panel->bundleListItem.Get();
    ASSERT_NE(tile, nullptr);
    RunSeconds(0.5);
    Screenshot("gold-bundle-panel");
    EXPECT_EQ(Shown(tile->priceText), StoreModel::GetCurrencyTextSprite(Currency::SoftCurrency) + "6000")
        << "the catalogue's price";

    PlayerModel* player = PlayerModel::instance();
    // Leaves the player one gold short: with 10000 gold and a price of 6000, 10000 - 6000 + 1 =
    // 4001 is spent and 5999 remains. A player who already has too little is left as is.
    if (player->Gold() >= bundle->Cost()) player->SpendGold(player->Gold() - bundle->Cost() + 1);
    const int poor = player->Gold();
    // Click reports that the button took the tap, not that something was bought, so it is true for
    // the refused purchase too.
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(player->Gold(), poor);
    EXPECT_EQ(bundle->TotalPurchases(), 0);
    EXPECT_NE(Front<AlertPanelScript>(), nullptr) << "too little gold says so";
    // The alert is removed and given a frame to go, so that the second attempt starts without it
    // in front.
    Front<AlertPanelScript>()->DestroyPanel();
    Frames(1);

    // Adding the full price makes the bundle affordable whatever was left: 5999 + 6000 = 11999, of
    // which 5999 remains after the purchase.
    player->AddGold(bundle->Cost());
    const int gold = player->Gold();
    const int diamonds = player->Diamond();
    const engine::Handle<BundleInfoPanelScript> open(panel);
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(player->Gold(), gold - 6000);
    EXPECT_EQ(player->Diamond(), diamonds) << "a gold bundle costs no diamonds";
    EXPECT_TRUE(!open || open->gameObject().IsDestroyRequested()) << "the bundle's panel closes once it is bought";
}

// The announcement comes with the store traffic that follows a level-up, so nothing here opens the
// popup directly. Showing it has to clear the pending state, or the next list would bring it up
// again.
TEST_F(StoreBundlePanels, ReachingAMilestoneOpensItsBundleInTheUnlockPopupOnce) {
    OpenOfflineStore();
    EXPECT_EQ(Held<BundleProduct>("LevelTenBundle"), nullptr) << "a milestone not yet reached is not listed";
    // Raising the level sets off the new list by itself; the frames cover the reply and the
    // opening of the popup.
    RaisePlayerLevel(10);
    Frames(20);
    auto* popup = Front<BundleUnlockPopupPanelScript>();
    ASSERT_NE(popup, nullptr) << "the level-up's store list announced the bundle";
    ASSERT_NE(popup->ShownTile(), nullptr);
    EXPECT_EQ(popup->ShownTile()->Bundle()->ProductId, "LevelTenBundle");
    // The message takes the milestone's value and a second argument for what it is about, which is
    // empty for a player level.
    EXPECT_EQ(Shown(popup->unlockMessage),
              ZVTool::Format(LocalizationModel::GetLocalizedString("MILESTONE_BUNDLE_UNLOCK_MESSAGE_PlayerLevel"), "10", ""));
    EXPECT_FALSE(MilestoneUnlockModel::instance()->IsPending());
    RunSeconds(0.5);
    Screenshot("milestone-unlock");
    popup->DestroyPanel();
    Frames(1);
    // Asks for the list again with the milestone still reached, which is the situation in which a
    // second announcement could slip through.
    StoreModel::instance()->GetStoreList();
    Frames(20);
    EXPECT_EQ(Front<BundleUnlockPopupPanelScript>(), nullptr) << "an announced milestone is not announced again";
}

// The offer depends on two unlock levels, on the menu being free and on the time since it was last
// shown. The test satisfies the first three and runs the launch twice to see the fourth hold it
// back.
TEST_F(StoreBundlePanels, TheLaunchOffersTheBundlesOnceTheStoreIsOpenAndNotAgainSoonAfter) {
    // The larger of the two levels passes both gates, whichever of them the server variables set
    // higher.
    RaisePlayerLevel(std::max(ServerVarsModel::ShopUnlockPlayerLevel, ServerVarsModel::BundlePanelUnlockLevel));
    Frames(5);
    // The calendar may open first; the offer waits for a free menu.
    auto launch = [this] {
        Start();
        for (int frame = 0; frame < 120; ++frame) {
            // Two seconds of frames at 60 per second. The panels are looked through after every
            // frame, because the calendar may open at some point during the launch and would keep
            // the offer waiting.
            Frames(1);
            for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
                if (dynamic_cast<DailyLoginPanelScript*>(panel)) panel->DestroyPanel();
        }
    };
    launch();
    BundlePopupPanelScript* offer = Front<BundlePopupPanelScript>();
    ASSERT_NE(offer, nullptr) << "the launch offers the real-money bundles on sale";
    ASSERT_FALSE(offer->Bundles().empty());
    EXPECT_EQ(offer->Bundles().front()->ProductId, "AdventurerBundle");
    Screenshot("bundle-offer");
    // Closed before the second launch, otherwise the old panel would be found by Front and look
    // like a new offer.
    offer->DestroyPanel();
    Frames(2);
    launch();
    EXPECT_EQ(Front<BundlePopupPanelScript>(), nullptr) << "shown once, the offer waits its hours before the next launch shows it";
}

// Separates two ways in which a bundle is not shown. The second bundle of one announcement is
// dropped for good, while a bundle the store does not list yet stays pending and appears with the
// first list that contains it.
TEST_F(StoreBundlePanels, AnAnnouncementOfTwoBundlesOpensTheFirstOnlyAndOneNotListedWaitsForAListThatHasIt) {
    OpenOfflineStore();
    // Feeds a finished response to the listeners as if the server had sent it. The path is
    // arbitrary: the announcement is recognised by the new_milestone_bundle_products key in the
    // body.
    auto announce = [](const std::string& products) {
        ServerAPI::OnServerResponse().Invoke(ServerResponse(
            "/any", 200, "OK", engine::Dictionary{{"new_milestone_bundle_products", ObjectOf(products)}}));
    };
    announce(R"({"PotionSatchelBundle":{"UnlockType":"PlayerLevel","UnlockValue":"4"},
                 "RuneStarterBundle":{"UnlockType":"PlayerLevel","UnlockValue":"4"}})");
    Frames(10);
    auto* popup = Front<BundleUnlockPopupPanelScript>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->ShownTile(), nullptr);
    EXPECT_EQ(popup->ShownTile()->Bundle()->ProductId, "PotionSatchelBundle") << "the first announced";
    popup->DestroyPanel();
    // Long enough for a queued second popup to open once the first is gone; none may.
    Frames(10);
    EXPECT_EQ(Front<BundleUnlockPopupPanelScript>(), nullptr) << "the second is not shown";

    announce(R"({"LateBundle":{"UnlockType":"PlayerLevel","UnlockValue":"4"}})");
    Frames(10);
    EXPECT_EQ(Front<BundleUnlockPopupPanelScript>(), nullptr) << "not in the store list yet";
    // The pending state is what carries the announcement over to a later list, since the server
    // response that brought it is not repeated here.
    EXPECT_TRUE(MilestoneUnlockModel::instance()->IsPending());
    // Parses a list directly instead of asking the offline store, which does not offer this
    // product.
    StoreModel::instance()->ParseServerStoreList(
        ListingOf("MilestoneBundles", R"([{"ProductId":"LateBundle","Cost":10,"Rewards":[{"SoftCurrency":100}]}])"));
    Frames(2);
    popup = Front<BundleUnlockPopupPanelScript>();
    ASSERT_NE(popup, nullptr) << "a later list that holds it shows it";
    EXPECT_EQ(popup->ShownTile()->Bundle()->ProductId, "LateBundle");
}

// Each case puts one obstacle in place, announces a bundle, checks that it is held back and still
// pending, then removes the obstacle and expects the popup without a new announcement.
TEST_F(StoreBundlePanels, TheUnlockPopupWaitsForTheMenuAFreeScreenAndNoModalPanel) {
    OpenOfflineStore();
    // Both locals outlive the cases: set stores the alert or the blocker's id in them and undo
    // needs the same one to remove it.
    engine::GameObject* modal = nullptr;
    int blocker = 0;
    struct Case {
        const char* name;
        std::function<void()> set, undo;
    } cases[] = {
        {"a battle", [] { GameController::instance()->ChangeGameState(GameState::CoreGame); },
         [] { GameController::instance()->ChangeGameState(GameState::Menu); }},
        {"an input blocker", [&] { blocker = ScreenBlocker::Add(0, false); }, [&] { ScreenBlocker::Remove(blocker); }},
        {"a panel its dark screen does not close",
         [&] {
             // The alert must be one that a tap on the dark screen cannot close, because that is
             // the property the popup waits on. The ASSERT leaves just this lambda, so modal would
             // stay null if it failed.
             AlertPanelScript* alert = AlertPanels::CreateAlertPanel({.makePanelNotExitable = true});
             ASSERT_FALSE(alert->DarkScreenCanClose());
             modal = &alert->gameObject();
         },
         [&] { engine::Destroy(modal); }},
    };
    // A different product for each case, so that the popup found after undo can be matched to its
    // own announcement and not to an earlier one.
    const char* products[] = {"PotionSatchelBundle", "RuneStarterBundle", "HeroShardBundle"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The obstacle has to stand before the response is delivered, or the popup could open in
        // the frames between.
        c.set();
        ServerAPI::OnServerResponse().Invoke(ServerResponse(
            "/any", 200, "OK",
            engine::Dictionary{{"new_milestone_bundle_products",
                                engine::Dictionary{{products[i], ObjectOf(R"({"UnlockType":"PlayerLevel","UnlockValue":"4"})")}}}}));
        Frames(10);
        EXPECT_EQ(Front<BundleUnlockPopupPanelScript>(), nullptr) << c.name;
        EXPECT_TRUE(MilestoneUnlockModel::instance()->IsPending()) << c.name;
        c.undo();
        Frames(3);
        auto* popup = Front<BundleUnlockPopupPanelScript>();
        ASSERT_NE(popup, nullptr) << "shown once free: " << c.name;
        EXPECT_EQ(popup->ShownTile()->Bundle()->ProductId, products[i]) << c.name;
        // An open popup would be found by Front in the next case and fail its check that nothing
        // is shown.
        popup->DestroyPanel();
        Frames(2);
    }
}

// Raises the purchase event by hand, without buying, to test how the panel filters it: the event
// reaches the panel for every product, and it must compare the product with its own.
TEST_F(StoreBundlePanels, TheOneBundlePanelStaysForAnotherProductsPurchase) {
    OpenOfflineStore();
    auto shown = Held<BundleProduct>("RuneStarterBundle");
    auto other = Held<BundleProduct>("HeroShardBundle");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(other, nullptr);
    const engine::Handle<BundleInfoPanelScript> panel(StorePanels::CreateBundleInfoPanel(shown));
    ASSERT_TRUE(panel);
    StoreModel::instance()->StoreProductPurchasedDelegate.Invoke(*other, 1);
    Frames(2);
    EXPECT_TRUE(panel && !panel->gameObject().IsDestroyRequested()) << "another bundle's purchase leaves it open";
    StoreModel::instance()->StoreProductPurchasedDelegate.Invoke(*shown, 1);
    Frames(2);
    // Two frames after the event the handle is expected to be empty, so here the panel must be
    // gone, not just marked for removal.
    EXPECT_FALSE(panel) << "its own bundle's purchase closes it";
}

// The panel knows nothing of the store: the price is a ready text and buying is a callback, so the
// test can count calls without a product. One click must both run the callback and close the
// panel.
TEST_F(StoreBundlePanels, TheConfirmationListsTheItemsAndItsButtonBuysThenCloses) {
    int bought = 0;
    const engine::Handle<BundlePurchasePanelScript> panel(StorePanels::CreateBundlePurchasePanelScript(
        "$4.99", [&bought] { ++bought; }, "unused", {Item(ItemType::Gold, 500, ""), Item(ItemType::Diamond, 20, "")}));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Tiles().size(), 2u);
    // The tiles keep the order of the list passed in, so the first one stands for the gold.
    EXPECT_EQ(panel->Tiles()[0]->GetComponent<RewardItemScript>()->GetItem()->itemType, ItemType::Gold);
    EXPECT_EQ(Shown(panel->buyButtonCostText), "$4.99");
    ASSERT_TRUE(panel->buyButton->Click());
    Frames(2);
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(panel);
}

// Four bundles cover three rules. Top leads with priority 5 although it has no expiry, Soon
// precedes Late on equal priority because it ends a day earlier, and Gone is left out despite its
// priority of 9, since 1 of 1 purchases is used.
TEST_F(StoreBundlePanels, TheOfferShowsHigherPriorityFirstThenTheSoonerExpiryAndItsArrowsWrap) {
    OpenOfflineStore();
    // The list order differs from the expected one on purpose: an offer that kept the server's
    // order would start with Late.
    StoreModel::instance()->ParseServerStoreList(ListingOf("SpecialOfferBundles", R"([
        {"ProductId":"Late","SKUId":"s1","SortPriority":1,"ExpireTime":"2100-01-02T00:00:00+00:00","Rewards":[{"HardCurrency":10}]},
        {"ProductId":"Top","SKUId":"s2","SortPriority":5,"Rewards":[{"HardCurrency":10}]},
        {"ProductId":"Soon","SKUId":"s3","SortPriority":1,"ExpireTime":"2100-01-01T00:00:00+00:00","Rewards":[{"HardCurrency":10}]},
        {"ProductId":"Gone","SKUId":"s4","SortPriority":9,"PurchaseLimit":1,"PurchaseCount":1,"Rewards":[{"HardCurrency":10}]}])"));
    BundlePopupPanelScript* offer = StorePanels::CreateBundlePopupPanel();
    ASSERT_NE(offer, nullptr);
    std::vector<std::string> order;
    for (const auto& bundle : offer->Bundles()) order.push_back(bundle->ProductId);
    EXPECT_EQ(order, (std::vector<std::string>{"Top", "Soon", "Late"})) << "a bundle bought up to its limit is not offered";
    ASSERT_NE(offer->ShownTile(), nullptr);
    EXPECT_EQ(offer->ShownTile()->Bundle()->ProductId, "Top");
    EXPECT_TRUE(offer->leftArrow->gameObject().ActiveSelf());
    RunSeconds(0.5);
    Screenshot("bundle-offer-three");
    // The arrows move through the sorted list: from index 0 left goes to 2, and from there right
    // returns to 0, with the tile redrawn to match.
    ASSERT_TRUE(offer->leftArrow->Click());
    EXPECT_EQ(offer->CurrentBundleIndex(), 2) << "left of the first is the last";
    ASSERT_TRUE(offer->rightArrow->Click());
    EXPECT_EQ(offer->CurrentBundleIndex(), 0) << "right of the last is the first";
    EXPECT_EQ(offer->ShownTile()->Bundle()->ProductId, "Top");
}

// The same product serves both halves: it is first on sale, then listed again with its purchase
// count equal to its limit, which leaves the offer empty.
TEST_F(StoreBundlePanels, AnOfferWithOneBundleHidesItsArrowsAndOneWithNoneClosesItselfSayingWhy) {
    OpenOfflineStore();
    StoreModel::instance()->ParseServerStoreList(
        ListingOf("SpecialOfferBundles", R"([{"ProductId":"Only","SKUId":"s1","Rewards":[{"HardCurrency":10}]}])"));
    BundlePopupPanelScript* one = StorePanels::CreateBundlePopupPanel();
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(one->leftArrow->gameObject().ActiveSelf());
    EXPECT_FALSE(one->rightArrow->gameObject().ActiveSelf());
    one->DestroyPanel();
    Frames(1);

    StoreModel::instance()->ParseServerStoreList(ListingOf(
        "SpecialOfferBundles", R"([{"ProductId":"Only","SKUId":"s1","PurchaseLimit":1,"PurchaseCount":1,"Rewards":[{"HardCurrency":10}]}])"));
    // Declared here so that it hides the fixture's log and captures what is logged from this point
    // on, when the empty offer is created.
    testsupport::LogCapture log;
    BundlePopupPanelScript* none = StorePanels::CreateBundlePopupPanel();
    // Creation returns a panel even when there is nothing to offer, so a non-null result does not
    // mean that an offer is open; the destroy request tells the two apart.
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->gameObject().IsDestroyRequested()) << "nothing to offer: the panel closes, so a launch waiting for it goes on";
    EXPECT_TRUE(log.Contains(BundlePopupPanelScript::kNoBundlesError));
}

// A tower stage counts from 0 in the criteria and from 1 in the text, so value 4 reads as 5, and
// its middle field 3 selects the name DUNGEON_NAME_3. A player level is used as it stands, 20 for
// 20.
TEST_F(StoreBundlePanels, TheUnlockMessageFillsTheMilestonesValueAndWhatItIsAbout) {
    MilestoneUnlockCriteria tower{std::string("TowerStage"), std::string("3"), std::string("4")};
    EXPECT_EQ(BundleUnlockPopupPanelScript::Message(tower),
              ZVTool::Format(LocalizationModel::GetLocalizedString("MILESTONE_BUNDLE_UNLOCK_MESSAGE_TowerStage"), "5",
                             LocalizationModel::GetLocalizedString("DUNGEON_NAME_3")));
    // The middle field is absent for a player level, and the message then gets an empty second
    // argument.
    MilestoneUnlockCriteria level{std::string("PlayerLevel"), std::nullopt, std::string("20")};
    EXPECT_EQ(BundleUnlockPopupPanelScript::Message(level),
              ZVTool::Format(LocalizationModel::GetLocalizedString("MILESTONE_BUNDLE_UNLOCK_MESSAGE_PlayerLevel"), "20", ""));
}

// Covers both tile templates, as each has its own info button and a missing caption in one would
// not show in the other.
TEST_F(StoreBundlePanels, EveryBundleTilesInfoButtonShowsItsSymbol) {
    for (const char* name : {CashForBundleListItem::kTemplate, CashForBundleListItem::kProgressiveTemplate}) {
        engine::GameObject* made = engine::Templates::Instantiate(name, nullptr);
        ASSERT_NE(made, nullptr) << name;
        const engine::Clickable* info = made->GetComponent<CashForBundleListItem>()->infoPanelButton.Get();
        ASSERT_NE(info, nullptr) << name;
        // The caption is looked up by its object name, so renaming that child in a template fails
        // here.
        const engine::Transform* caption = info->transform().Find("Text");
        ASSERT_NE(caption, nullptr) << name;
        const ZVText* symbol = caption->gameObject().GetComponent<ZVText>();
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_TRUE(caption->gameObject().ActiveSelf()) << name;
        EXPECT_EQ(symbol->cachedText.value_or(""), "i") << name << ": not a plain blue square";
    }
}

// Days count from 0, and day 0 is the one marked as today. The three rewards of the product become
// three items in the same order.
TEST_F(StoreBundlePanels, AProgressiveBundlesTileShowsEachDaysItemUnderItsDayWithTodayMarked) {
    auto bundle = BundleProduct::CreateBundleProduct(ObjectOf(R"({"ProductId":"Days","SKUId":"s1",
        "Rewards":[{"HardCurrency":30},{"HardCurrency":20},{"SoftCurrency":900}],
        "FeaturedItems":[{"Type":"Diamond","Amount":30},{"Type":"Diamond","Amount":20},{"Type":"Gold","Amount":900}]})"));
    engine::GameObject* made = engine::Templates::Instantiate(CashForBundleListItem::kProgressiveTemplate, nullptr);
    ASSERT_NE(made, nullptr);
    auto* tile = made->GetComponent<CashForBundleListItem>();
    tile->Init(bundle);
    // The repeated Init is the point of the test: it must replace the items already made. If it
    // added to them, six would be shown instead of three.
    tile->Init(bundle);
    const auto& shown = tile->rewardContainerManager->Shown();
    ASSERT_EQ(shown.size(), 3u) << "one item per day, however often the tile redraws";
    for (size_t day = 0; day < shown.size(); ++day) {
        auto* item = shown[day]->GetComponent<ProgressiveBundleRewardItemScript>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->dayText->DayIndex(), int(day));
        // Checked before front() is used, because front() on an empty vector is undefined
        // behaviour.
        ASSERT_EQ(item->dayZeroObjects.size(), 1u);
        EXPECT_EQ(item->dayZeroObjects.front()->ActiveSelf(), day == 0) << "only today's item is marked";
    }
}

// Seven tiles fill one row of four, indices 0 to 3, and start a second with indices 4 to 6, so
// both spacings and the row break can be measured.
TEST_F(StoreBundlePanels, ThePreviewLaysSevenTilesOutInTwoRowsOfFourAndPopsThemIn) {
    RewardPreviewPanelScript* preview = StorePanels::CreateRewardPreviewPanel("", {});
    ASSERT_NE(preview, nullptr);
    std::vector<RewardItemScript*> tiles;
    for (int i = 0; i < 7; ++i) tiles.push_back(preview->CreateEntry(Item(ItemType::Gold, 100 * (i + 1), "")));
    // CreateEntry may return null, and the tiles are dereferenced below, so all seven are checked
    // first.
    ASSERT_EQ(std::count(tiles.begin(), tiles.end(), nullptr), 0);
    preview->DisplayEntries(tiles);
    RunSeconds(0.5);
    Screenshot("reward-preview");
    // The layout places the parent of each tile, while the pop-in scales the tile itself; reading
    // the tile's own position would miss the grid.
    auto at = [&tiles](int i) { return tiles[size_t(i)]->transform().Parent()->LocalPosition(); };
    EXPECT_FLOAT_EQ(at(1).x - at(0).x, 1.75f);
    EXPECT_FLOAT_EQ(at(0).y - at(4).y, 1.35f) << "the fifth tile starts the second row";
    // The shorter second row starts under the first tile; it is not centred.
    EXPECT_FLOAT_EQ(at(4).x, at(0).x);
    EXPECT_FLOAT_EQ(tiles[0]->transform().LocalScale().x, 1.0f) << "each tile has popped in";
}

// The item's amount is read as what is left to collect: 2 shows the remaining count, 0 switches to
// the completed look. The same display goes through both, so the second call must replace the
// text, the overlay and the background together.
TEST_F(StoreBundlePanels, ALimitedRewardShowsWhatIsLeftOrCompleteUnderItsOverlay) {
    engine::GameObject* made = engine::Templates::Instantiate(LimitedRewardDisplay::kTemplate, nullptr);
    ASSERT_NE(made, nullptr);
    auto* display = made->GetComponent<LimitedRewardDisplay>();
    display->Display(Item(ItemType::Gold, 2, ""));
    EXPECT_FALSE(display->overlay->ActiveSelf());
    EXPECT_EQ(Shown(display->amountText), ZVTool::Format(LocalizationModel::GetLocalizedString("AMOUNT_LEFT"), 2));
    EXPECT_EQ(display->innerBgSprite->color, LimitedRewardDisplay::innerBackgroundIncompleteColour);
    display->Display(Item(ItemType::Gold, 0, ""));
    EXPECT_TRUE(display->overlay->ActiveSelf());
    EXPECT_EQ(Shown(display->amountText), "COMPLETE");
    EXPECT_EQ(display->innerBgSprite->color, LimitedRewardDisplay::innerBackgroundCompleteColour);
}

}  // namespace
