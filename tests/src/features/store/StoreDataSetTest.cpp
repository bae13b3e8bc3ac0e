// The store's design documents against the rest of the built-in data set: every chest, deal
// and bundle names heroes, runes and potions that exist, every listed product reads into the
// layout, and the bonus and refresh tables name products and categories the store sells.

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestProduct.h"
#include "src/model/PotionModel.h"
#include "src/model/RewardItemList.h"
#include "src/model/RuneModel.h"
#include "tests/src/features/store/StoreFixture.h"

namespace storetest {
namespace {

// The checks run the design documents through the game's own models and collect problems as text,
// so a failure names the missing id instead of just reporting false.
class StoreDataSetTest : public StoreTest {
protected:
    /// Why the item does not exist in the data set; empty when it does.
    std::string Missing(ItemType type, const std::string& id) const {
        // Only shards, runes and potions are looked up by id. Other kinds, such as gold, count as
        // existing whatever their id, while None is always reported, which catches an entry whose
        // type was not recognised.
        switch (type) {
            case ItemType::Shard: return heroes->GetHeroBaseInfo(id) ? "" : "no hero " + id;
            case ItemType::Rune: return RuneModel::instance()->GetRuneBaseInfo(id) ? "" : "no rune " + id;
            case ItemType::Potion: return PotionModel::instance()->GetPotionBaseInfo(id) ? "" : "no potion " + id;
            case ItemType::None: return "an item of no kind";
            default: return "";
        }
    }
    static engine::Dictionary OfflineDocument() {
        auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText("StoreProductsOffline"));
        // The pointer refers into the local parse result, so the dictionary is returned as a copy.
        // Unreadable text gives an empty dictionary, and the caller then fails on the key it looks
        // for.
        const auto* document = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
        return document ? *document : engine::Dictionary();
    }
};

TEST_F(StoreDataSetTest, ChestsGiveOnlyThingsThatExist) {
    // The ids are listed by hand, so a chest added to the data is covered only once it is named
    // here.
    for (const char* id : {"ChestFree", "ChestWood", "ChestSilver", "ChestGold"}) {
        const auto chest = chests->GetChestInfo(id);
        ASSERT_NE(chest, nullptr) << id;
        // A copy, so that the bonus pools can be appended and checked in the same loop without
        // altering the chest held by the model.
        std::vector<RewardPool> pools = chest->RewardPools;
        pools.insert(pools.end(), chest->BonusRewardPools.begin(), chest->BonusRewardPools.end());
        for (const RewardPool& pool : pools)
            for (const ChestContentsItem& item : pool.Rewards) {
                EXPECT_EQ(Missing(item.itemType, item.itemId), "") << id;
                EXPECT_GT(item.Weight, 0) << id << " " << item.itemId;
                EXPECT_GT(item.MinAmount, 0) << id << " " << item.itemId;
            }
        // Featured rewards are optional; a chest without them is treated as having an empty list.
        for (const PotentialItem& featured : chest->FeaturedRewards.value_or(std::vector<PotentialItem>{}))
            EXPECT_EQ(Missing(featured.itemType, featured.itemId), "") << id;
    }
}

TEST_F(StoreDataSetTest, DailyDealPoolsSellThingsThatExistAtAPrice) {
    const engine::Dictionary document = OfflineDocument();
    const engine::Value* pools = document.Find("DailyDealPools");
    ASSERT_TRUE(pools && pools->TryGet<engine::Dictionary>());
    for (const auto& [category, value] : *pools->TryGet<engine::Dictionary>()) {
        // A pool's category must be known twice over: it decides the currency its deals are paid
        // in, and it needs a section in the layout to appear in.
        EXPECT_NE(StoreModel::DailyDealServerResponseToCurrency(category), Currency::Unknown) << category;
        EXPECT_NE(SectionOf(category), nullptr) << category << " has no section in the layout";
        const auto* pool = value.TryGet<engine::Dictionary>();
        ASSERT_NE(pool, nullptr) << category;
        const engine::Value* deals = pool->Find("Deals");
        ASSERT_TRUE(deals && deals->TryGet<engine::List>()) << category;
        // A pool may not ask for more deals than it lists: a Count of 4 with 3 Deals fails. A
        // missing Count reads as 0 and passes.
        EXPECT_LE(ZVTool::GetValueOrDefault<int>("Count", *pool, 0), int(deals->TryGet<engine::List>()->size())) << category;
        for (const engine::Value& deal : *deals->TryGet<engine::List>()) {
            const auto* d = deal.TryGet<engine::Dictionary>();
            ASSERT_NE(d, nullptr) << category;
            const ItemType type = BaseItem::ServerStringToItemType(ZVTool::GetValueOrEmpty<std::string>("ItemType", *d));
            EXPECT_EQ(Missing(type, ZVTool::GetValueOrEmpty<std::string>("ItemId", *d)), "") << category;
            // A missing Cost or Amount reads as 0, so these checks reject an absent key as well as
            // a zero or negative value.
            EXPECT_GT(ZVTool::GetValueOrDefault<int>("Cost", *d, 0), 0) << category;
            EXPECT_GT(ZVTool::GetValueOrDefault<int>("Amount", *d, 0), 0) << category;
        }
    }
}

TEST_F(StoreDataSetTest, EveryListedCategoryHasASectionAndEveryBundleGivesSomething) {
    const engine::Dictionary listing = OfflineListing();
    // This needs only the tab layout, so it runs before the listing is parsed into products.
    for (const auto& [category, products] : listing) EXPECT_NE(SectionOf(category), nullptr) << category;
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    store->ParseServerStoreList(listing);
    const auto bundles = store->GetProductsOfType<BundleProduct>();
    // Without this check an empty result would skip the loop below and the test would pass having
    // looked at nothing.
    EXPECT_FALSE(bundles.empty());
    for (const auto& bundle : bundles) {
        ASSERT_FALSE(bundle->DailyRewards.empty()) << bundle->ProductId;
        // Every day is checked on its own, so a progressive bundle with one empty day fails even
        // if its other days give rewards.
        for (const engine::Dictionary& day : bundle->DailyRewards) {
            const RewardItemList rewards(&day);
            EXPECT_FALSE(rewards.GetRewardList().empty()) << bundle->ProductId;
            for (const Item& item : rewards.GetRewardList()) EXPECT_EQ(Missing(item.itemType, item.itemId), "");
        }
    }
}

TEST_F(StoreDataSetTest, BonusAndRefreshTablesNameWhatTheStoreSells) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    store->ParseServerStoreList(OfflineListing());
    for (const char* chest : {"GoldChest"}) {
        const ChestBonusInfo* bonus = chests->GetChestBonusInfo(chest);
        ASSERT_NE(bonus, nullptr) << chest;
        EXPECT_GT(bonus->Frequency, 0);
        EXPECT_TRUE(std::dynamic_pointer_cast<ChestProduct>(store->FindProductById(chest))) << chest;
        // Two ids are in play: the bonus table is asked by product id, the chest data by the
        // product's ChestId. Going through the product ties them together and shows that a chest
        // with a bonus entry also has bonus pools to draw from.
        EXPECT_FALSE(chests->GetChestInfo(std::dynamic_pointer_cast<ChestProduct>(store->FindProductById(chest))->ChestId)
                         ->BonusRewardPools.empty());
    }
    EXPECT_FALSE(store->DailyDealRefreshCost().empty());
    // The refresh table is keyed by category, so each key must have a section in the layout, and
    // no refresh may cost 0.
    for (const auto& [category, cost] : store->DailyDealRefreshCost()) {
        EXPECT_NE(SectionOf(category), nullptr) << category;
        EXPECT_GT(cost, 0) << category;
    }
    EXPECT_GT(store->SoftCurrencyToHardCurrencyConversion(), 0);
    EXPECT_FALSE(store->PurchaseBonusMultiplier().empty());
}

TEST_F(StoreDataSetTest, EveryPictureTheStoreNamesIsDrawn) {
    // Looks for the picture file itself by its path under Sprites/UI, so names in the data are
    // written without folder or extension.
    auto drawn = [](const std::string& name) {
        return engine::Resources::Resolve("Sprites/UI/" + name + ".png").has_value();
    };
    ASSERT_FALSE(drawn("iconNoSuchPicture")) << "the art folder is searched, not assumed";
    for (const char* id : {"ChestFree", "ChestWood", "ChestSilver", "ChestGold", "DummyRewardScreenChest"}) {
        const auto chest = chests->GetChestInfo(id);
        ASSERT_NE(chest, nullptr) << id;
        EXPECT_TRUE(drawn(chest->Image)) << chest->Image;
        // A chest may leave its tag icon out. The chest image, tab icon and section banner have no
        // such exception and must each name an existing picture.
        if (!chest->TagIcon.empty()) {
            EXPECT_TRUE(drawn(chest->TagIcon)) << chest->TagIcon;
        }
    }
    for (const auto& [id, tab] : store->StoreTabs().Tabs) {
        EXPECT_TRUE(drawn(tab.storeTabDisplayInfo.TabIcon)) << tab.storeTabDisplayInfo.TabIcon;
        for (const StoreSectionPtr& section : tab.StoreTabContents.Sections)
            EXPECT_TRUE(drawn(section->storeSectionDisplayInfo.BannerImage)) << section->storeSectionDisplayInfo.BannerImage;
    }
}

}  // namespace
}  // namespace storetest
