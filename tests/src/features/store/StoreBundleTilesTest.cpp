// The bundle tiles: the purchase limit, value multiplier and price each bundle shows, the
// reward rows (day headers for a progressive bundle, one set however often it redraws), the
// reward rows' texts, and a bundle bought for diamonds from the offline store -- or refused
// with the not-enough-diamonds panel when the player has too few.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/BundleRewardContainers.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/DayIndexDisplay.h"
#include "src/features/store/SequentialBundles.h"
#include "src/features/store/StoreDisplay.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestInfo.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/NotificationBadgeScript.h"
#include "tests/src/features/store/RewardScreenFixture.h"

namespace {

using rewardtest::RewardScreenTest;

// A null handle and a text that was never set both read as the empty string, so a comparison with
// real text fails with a message instead of crashing the test.
std::string Shown(const engine::Handle<ZVText>& text) { return text && text->cachedText ? *text->cachedText : ""; }

// Tiles come from two places here. Tile() builds one straight from a bundle written as JSON, with
// no store page involved; ListedTile() finds one that the store page made itself and needs
// OpenOfflineStore() to have run first.
class StoreBundleTiles : public RewardScreenTest {
protected:
    /// A bundle tile made from its template under a fresh object, drawing `bundle`.
    CashForBundleListItem& Tile(const std::shared_ptr<BundleProduct>& bundle) {
        engine::GameObject* parent = engine::GameObject::Create("BundleTestParent");
        engine::GameObject* made = engine::Templates::Instantiate(CashForBundleListItem::kTemplate, &parent->transform());
        // An exception is used because gtest's ASSERT macros only work in functions returning
        // void, and this one returns a reference. gtest reports the exception as a failure of the
        // running test.
        if (!made) throw std::runtime_error("no bundle tile template");
        auto* tile = made->GetComponent<CashForBundleListItem>();
        // Init draws the bundle at once: the tests read the tile's texts right after this call
        // without running a frame, so any state the tile should show must be set on the bundle
        // beforehand.
        tile->Init(bundle);
        return *tile;
    }
    // The text must be a JSON object, since its dictionary is handed straight to the product
    // factory. The keys decide what comes back; the bundles given a Cost and no SKUId are read
    // below as GameCurrencyBundleProduct.
    static std::shared_ptr<BundleProduct> Bundle(const std::string& json) {
        auto parsed = engine::Value::FromJson(json);
        EXPECT_TRUE(parsed) << json;
        return BundleProduct::CreateBundleProduct(*parsed.Value().TryGet<engine::Dictionary>());
    }
    /// The tile of the offline store's bundle `productId` on the Store page, its tab shown;
    /// null when no tile shows it.
    CashForBundleListItem* ListedTile(const std::string& productId) {
        // The tile is found before its tab is shown, because the tab is worked out from the tile's
        // own bundle.
        for (CashForBundleListItem* tile : engine::World::Current().FindObjectsOfType<CashForBundleListItem>(true))
            if (tile->Bundle() && tile->Bundle()->ProductId == productId) {
                StoreDisplay* display = tile->gameObject().GetComponentInParent<StoreDisplay>();
                const std::optional<int> tab = display ? display->TabOf(*tile->Bundle()) : std::nullopt;
                // The first tile with the id decides: if it has no StoreDisplay above it, or that
                // display has no tab for the bundle, the search ends with null instead of trying
                // another tile.
                if (!tab) return nullptr;
                display->SwitchStoreTab(*tab);
                Frames(2);
                return tile;
            }
        return nullptr;
    }
    // The level is raised before the list is requested, so the shop is already unlocked when the
    // products arrive. The ten frames let the list be handled and the tiles be built before
    // ListedTile() looks for them.
    void OpenOfflineStore() {
        RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
        StoreModel::instance()->GetStoreList();
        Frames(10);
    }
};

TEST_F(StoreBundleTiles, TheLimitShowsBoughtOfMaximumInTheLimitColourOnceReachedAndNothingWhenUnlimited) {
    auto sold = Bundle(R"({"ProductId":"B1","Cost":50,"PurchaseLimit":3,"ValueMultiplier":3,
                           "Rewards":[{"SoftCurrency":500}]})");
    // Set before Tile() because nothing redraws the tile afterwards. Three purchases against a
    // PurchaseLimit of 3 give "3/3" and put the tile in its sold-out state.
    sold->totalPurchases = 3;
    CashForBundleListItem& full = Tile(sold);
    EXPECT_EQ(Shown(full.limitText), "3/3");
    EXPECT_EQ(full.limitText->GetColour(), CashForBundleListItem::hitLimitTextColor);
    EXPECT_EQ(full.limitLabelText->GetColour(), CashForBundleListItem::hitLimitTextColor);
    // Sold out shows in three ways at once: the button stops taking clicks, its sprite changes to
    // the disabled one, and the price gives way to the PURCHASED text.
    EXPECT_FALSE(full.buyButton->interactable);
    EXPECT_EQ(full.buyButtonSprite->SpriteName(), full.disabledButtonSprite);
    EXPECT_EQ(Shown(full.priceText), LocalizationModel::GetLocalizedString("PURCHASED"));
    EXPECT_TRUE(full.valueMultiplierGO->ActiveSelf());
    EXPECT_EQ(Shown(full.multiplierText), "3x");

    // With no PurchaseLimit key the maximum becomes UNLIMITED_PURCHASES, and the whole limit
    // container is hidden rather than showing a count without a maximum.
    auto open = Bundle(R"({"ProductId":"B2","Cost":50,"ValueMultiplier":0,"Rewards":[{"SoftCurrency":500}]})");
    ASSERT_EQ(open->MaxPurchases, BundleProduct::UNLIMITED_PURCHASES);
    CashForBundleListItem& unlimited = Tile(open);
    EXPECT_FALSE(unlimited.limitContainerGo->ActiveSelf());
    EXPECT_FALSE(unlimited.limitText->gameObject().ActiveSelf());
    EXPECT_FALSE(unlimited.valueMultiplierGO->ActiveSelf()) << "a multiplier below 1 is hidden";
    EXPECT_TRUE(unlimited.buyButton->interactable);
    // The price draws its currency's icon once, before the number: no picture beside it repeats it.
    const auto* priced = dynamic_cast<const GameCurrencyBundleProduct*>(unlimited.Bundle());
    ASSERT_NE(priced, nullptr);
    EXPECT_EQ(Shown(unlimited.priceText), StoreModel::GetCurrencyTextSprite(priced->currency) + "50");
    for (const engine::SpriteRenderer* sprite :
         unlimited.buyButton->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        EXPECT_NE(sprite->SpriteName(), StoreModel::GetCurrencyIconName(priced->currency));
}

TEST_F(StoreBundleTiles, AProgressiveBundleListsADayHeaderAboveEachDayAndARedrawLeavesOneSet) {
    // Each entry of Rewards is one day, so this bundle has three days holding two, one and one
    // rewards.
    auto bundle = Bundle(R"({"ProductId":"B3","SKUId":"special1","Rewards":[
        {"SoftCurrency":500,"HardCurrency":30},{"HardCurrency":20},{"SoftCurrency":900}]})");
    ASSERT_TRUE(bundle->IsProgressive());
    CashForBundleListItem& tile = Tile(bundle);
    // Reads the tile's rows in display order as plain strings, "dayN" for a header and the row's
    // text for a reward, so that order and content are compared in one step.
    auto layout = [&tile] {
        std::vector<std::string> rows;
        for (const auto& object : tile.rewardContainerManager->Shown()) {
            // An object already asked to be destroyed can still be in the list, and counting it
            // would make a redraw look as if it had doubled the rows.
            if (!object || object->IsDestroyRequested()) continue;
            if (auto* day = object->GetComponent<DayIndexDisplay>())
                rows.push_back("day" + std::to_string(day->DayIndex()));
            else if (auto* row = object->GetComponent<BundleContentListItem>())
                rows.push_back(Shown(row->itemText));
        }
        return rows;
    };
    const std::string gold = LocalizationModel::GetLocalizedString("ITEM_TYPE_Gold");
    const std::string diamonds = LocalizationModel::GetLocalizedString("ITEM_TYPE_Diamond");
    // Day indices start at 0, and within a day the diamonds come before the gold even though the
    // JSON names SoftCurrency first: the first day reads "30" diamonds, then "500" gold.
    const std::vector<std::string> expected{"day0", "30 " + diamonds, "500 " + gold, "day1",
                                            "20 " + diamonds, "day2", "900 " + gold};
    EXPECT_EQ(layout(), expected);
    tile.RefreshUi();
    Frames(1);
    EXPECT_EQ(layout(), expected);
    // layout() sees only what the manager reports, so rows it forgot without destroying would go
    // unnoticed. Counting the container's live children catches them: 3 headers and 4 rewards must
    // make 7, not 14.
    int rowsUnderContainer = 0;
    for (engine::Transform* child : tile.rewardContainerManager->rewardsContainer->transform().Children())
        rowsUnderContainer += !child->gameObject().IsDestroyRequested();
    EXPECT_EQ(rowsUnderContainer, int(expected.size())) << "the last display's objects were destroyed";
}

TEST_F(StoreBundleTiles, ADayLabelSaysTodayForTheFirstDayAndCountsFromOneAfter) {
    auto bundle = Bundle(R"({"ProductId":"B4","Cost":10,"Rewards":[{"SoftCurrency":1},{"SoftCurrency":2},
        {"SoftCurrency":3},{"SoftCurrency":4}]})");
    CashForBundleListItem& tile = Tile(bundle);
    std::vector<DayIndexDisplay*> days;
    // Shown() mixes headers with reward rows; only objects carrying a DayIndexDisplay are kept, in
    // order, so days[n] is the header of day index n.
    for (const auto& object : tile.rewardContainerManager->Shown())
        if (auto* day = object ? object->GetComponent<DayIndexDisplay>() : nullptr) days.push_back(day);
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(Shown(days[0]->dayText), LocalizationModel::GetLocalizedString("DAILY_LOGIN_TODAY"));
    EXPECT_EQ(days[0]->dayText->GetColour(), days[0]->todayColor);
    // The label is one more than the index: index 3 is written as day 4. Index 0 never shows a
    // number, as it takes the "today" text and colour instead.
    EXPECT_EQ(Shown(days[3]->dayText), LocalizationModel::GetFormattedString("DAILY_LOGIN_DAY", 4));
    EXPECT_EQ(days[3]->dayText->GetColour(), days[3]->defaultColor);
}

TEST_F(StoreBundleTiles, ARewardRowNamesTheTypeUnlessTheNameSaysIt) {
    // Despite its name, localizedName carries a localization key; RowText looks it up, and
    // expected is built from the same lookup. The gold case passes "GOLD" yet expects the item
    // type's own name.
    struct Case {
        Item item;
        std::string localizedName;
        std::string expected;
    };
    const std::vector<Case> cases{
        {Item(ItemType::Rune, 2, "RuneVitalityRare"), "RUNE_NAME_RuneVitalityRare",
         "2 " + LocalizationModel::GetLocalizedString("RUNE_NAME_RuneVitalityRare")},
        {Item(ItemType::Gold, 500), "GOLD", "500 " + LocalizationModel::GetLocalizedString("ITEM_TYPE_Gold")},
        {Item(ItemType::Potion, 5, "ExperiencePotionSmall"), "POTION_NAME_ExperiencePotionSmall",
         "5 " + LocalizationModel::GetLocalizedString("POTION_NAME_ExperiencePotionSmall")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BundleContentListItem::RowText(c.item, c.localizedName), c.expected) << c.expected;
    // An item with a minimum and a maximum prints both, "100 - 300", and with no name given the
    // row falls back to the type's name.
    const PotentialItem range(ItemType::Gold, 100, 300, "", {});
    EXPECT_EQ(BundleContentListItem::RowText(range, ""), "100 - 300 " + LocalizationModel::GetLocalizedString("ITEM_TYPE_Gold"));
}

TEST_F(StoreBundleTiles, ABundleForDiamondsIsBoughtFromItsTileAtTheCataloguePriceAndThenShowsSoldOut) {
    OpenOfflineStore();
    CashForBundleListItem* tile = ListedTile("RuneStarterBundle");
    ASSERT_NE(tile, nullptr) << "the Bundles tab lists the offline document's bundles";
    const auto* bundle = dynamic_cast<const GameCurrencyBundleProduct*>(tile->Bundle());
    ASSERT_NE(bundle, nullptr);
    PlayerModel* player = PlayerModel::instance();
    // Topping up by the price plus 5 makes the bundle affordable whatever the starting balance.
    // Both balances are read after this, so the later comparisons measure the purchase alone.
    player->AddDiamonds(bundle->Cost() + 5);
    const int diamonds = player->Diamond();
    const int gold = player->Gold();
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    // The 120 is written out rather than taken from Cost(), so a tile charging a wrongly read
    // price would fail. Changing this bundle's price or gold in the offline document means
    // changing these numbers too.
    EXPECT_EQ(player->Diamond(), diamonds - 120) << "the catalogue's price";
    EXPECT_EQ(player->Gold(), gold + 2000) << "the bundle's gold is granted";
    EXPECT_NE(Front<MainQuestRewardPanelScript>(), nullptr) << "the reward screen shows the bundle";
    // The tile is looked up again so that the test does not depend on the earlier pointer
    // outliving the purchase.
    CashForBundleListItem* after = ListedTile("RuneStarterBundle");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Shown(after->limitText), "1/1");
    EXPECT_FALSE(after->buyButton->interactable) << "a bundle bought up to its limit cannot be bought again";
}

TEST_F(StoreBundleTiles, TooFewDiamondsOpenTheNotEnoughPanelAndBuyNothing) {
    OpenOfflineStore();
    CashForBundleListItem* tile = ListedTile("HeroShardBundle");
    ASSERT_NE(tile, nullptr);
    PlayerModel* player = PlayerModel::instance();
    const auto* bundle = dynamic_cast<const GameCurrencyBundleProduct*>(tile->Bundle());
    ASSERT_NE(bundle, nullptr);
    // Leaves the player exactly one diamond short. With 150 diamonds and a price of 120 it spends
    // 31 and leaves 119; a player who already has too few spends nothing.
    if (player->Diamond() >= bundle->Cost()) player->SpendDiamonds(player->Diamond() - bundle->Cost() + 1);
    const int diamonds = player->Diamond();
    // The button still accepts the click when the player cannot pay; the refusal comes afterwards,
    // as the panel, with balance and purchase count unchanged.
    ASSERT_TRUE(tile->buyButton->Click());
    Frames(10);
    EXPECT_EQ(player->Diamond(), diamonds);
    EXPECT_NE(Front<NotEnoughHCPanelScript>(), nullptr);
    EXPECT_EQ(tile->Bundle()->TotalPurchases(), 0);
}

TEST_F(StoreBundleTiles, BothKindsOfBundleTileMarkAnUnseenBundleWithTheRedBadge) {
    engine::GameObject* parent = engine::GameObject::Create("BundleTestParent");
    engine::GameObject* bundle = engine::Templates::Instantiate(CashForBundleListItem::kTemplate, &parent->transform());
    engine::GameObject* sequence = engine::Templates::Instantiate(SequentialBundleListItem::kTemplate, &parent->transform());
    ASSERT_TRUE(bundle && sequence);
    // The two tile types hold their badges separately, so both go through the same steps: a count
    // of 1 must show the badge in red and a count of 0 must hide it again.
    for (NotificationBadgeScript* badge : {bundle->GetComponent<CashForBundleListItem>()->notificationBadgeScript.Get(),
                                           sequence->GetComponent<SequentialBundleListItem>()->notificationBadgeScript.Get()}) {
        ASSERT_NE(badge, nullptr);
        badge->SetHighPriorityNotificationCount(1);
        EXPECT_TRUE(badge->gameObject().ActiveSelf());
        EXPECT_EQ(badge->sprite->SpriteName(), "badgeRed");
        badge->SetHighPriorityNotificationCount(0);
        EXPECT_FALSE(badge->gameObject().ActiveSelf());
    }
    // SpriteName() only gives back a name. The log shows whether a sprite was really found for it.
    EXPECT_FALSE(log.Contains("has no sprite with id"));
}

}  // namespace
