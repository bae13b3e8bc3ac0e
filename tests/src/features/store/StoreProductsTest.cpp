// The store's products as the store model holds them: costs after a section's discount,
// equality and hashing by content, merging a fresh copy into the held one, the two factories,
// purchase limits, tiered bundles, daily deals and the free chest's clock.

#include <gtest/gtest.h>

#include "src/model/BundleProduct.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/StoreCurrencyProducts.h"
#include "tests/src/features/store/StoreFixture.h"

namespace storetest {
namespace {

// Builds a section that is not part of the store's layout, so a test can choose its discount
// without changing the model's own sections. The element and category are only there to satisfy
// the constructor.
std::shared_ptr<StoreSection> SectionWithDiscount(float discount) {
    auto section = std::make_shared<StoreSection>(StoreElement::Chests, std::vector<std::string>{"Chests"},
                                                  StoreSectionDisplayInfo());
    section->SetSectionDiscount(discount);
    return section;
}

// Adds nothing to the shared fixture. The products are built straight from small JSON objects
// instead of being placed by a listing, so each test controls the exact fields; the clock and the
// log come from the fixture.
class StoreProductsTest : public StoreTest {};

TEST_F(StoreProductsTest, SectionDiscountsRoundDownInSinglePrecision) {
    struct Case {
        float discount;
        int baseCost;
        int cost;
    };
    // 99 x 0.75 is 74.25 and gives 74, and 25 x 0.5 is 12.5 and gives 12, so halves are not
    // rounded up. In single precision 0.1 x 30 comes to 3 and must not slip to 2.
    const Case cases[] = {{0.75f, 99, 74}, {0.5f, 25, 12}, {1, 25, 25}, {0.1f, 30, 3}, {0.9f, 0, 0}};
    for (const Case& c : cases) {
        // The same base number is used for the price, the key price and the bulk price, so one
        // expected value checks that all three take the discount in the same way.
        const std::string json = R"({"ProductId": "GoldChest", "ChestId": "ChestGold", "Cost": )" +
                                 std::to_string(c.baseCost) + R"(, "KeyCost": )" + std::to_string(c.baseCost) +
                                 R"(, "BulkPurchase": {"Amount": 10, "Cost": )" + std::to_string(c.baseCost) + "}}";
        ChestProduct chest(Object(json));
        // Read before the section is set: a product that has not been placed yet must still have a
        // price.
        EXPECT_EQ(chest.Cost(), c.baseCost) << "without a section the base cost holds";
        const auto section = SectionWithDiscount(c.discount);
        chest.SetParentSection(section);
        EXPECT_EQ(chest.Cost(), c.cost) << c.discount << " x " << c.baseCost;
        EXPECT_EQ(chest.ChestKeyCost(), c.cost);
        EXPECT_EQ(chest.BulkPurchaseCost(), c.cost);
        GameCurrencyBundleProduct bundle(Object(R"({"ProductId": "B", "Cost": )" + std::to_string(c.baseCost) + "}"));
        bundle.SetParentSection(section);
        EXPECT_EQ(bundle.Cost(), c.cost);
    }
}

TEST_F(StoreProductsTest, RewardDictionariesCompareByContentInAnyOrder) {
    const CashForHardCurrencyStoreProduct first(
        Object(R"({"ProductId": "Pack", "SKUId": "diamonds1", "Rewards": {"HardCurrency": 80, "SoftCurrency": 5}})"));
    const CashForHardCurrencyStoreProduct reordered(
        Object(R"({"ProductId": "Pack", "SKUId": "diamonds1", "Rewards": {"SoftCurrency": 5, "HardCurrency": 80}})"));
    const CashForHardCurrencyStoreProduct more(
        Object(R"({"ProductId": "Pack", "SKUId": "diamonds1", "Rewards": {"HardCurrency": 90, "SoftCurrency": 5}})"));
    EXPECT_TRUE(first.Equals(reordered));
    // Equal products must hash alike, or a set would miss them. The hash therefore may not depend
    // on the order in which the rewards were listed.
    EXPECT_EQ(first.GetHashCode(), reordered.GetHashCode());
    EXPECT_FALSE(first.Equals(more));
    EXPECT_EQ(first.Amount, 80) << "the diamonds of the reward dictionary are the pack's amount";
    EXPECT_EQ(first.itemType, ItemType::Diamond);
}

TEST_F(StoreProductsTest, ProductsOfDifferentClassesAreNeverEqual) {
    // Both chests are built from the same data, so the class is the only thing that can tell them
    // apart.
    const engine::Dictionary data = Object(R"({"ProductId": "FreeChest", "ChestId": "ChestFree"})");
    const ChestProduct chest(data);
    const FreeChestProduct free(data);
    EXPECT_FALSE(chest.Equals(free));
    // Asked the other way round as well, because each class has its own view of equality and the
    // answer must not depend on which side is asked.
    EXPECT_FALSE(free.Equals(chest));
    // Two missing products count as the same and one missing product equals nothing, so callers
    // can compare pointers that may be null.
    EXPECT_TRUE(SameProduct(nullptr, nullptr));
    EXPECT_FALSE(SameProduct(&chest, nullptr));
}

TEST_F(StoreProductsTest, TheFactoriesPickTheClassFromTheDictionary) {
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeChestProduct>(ChestProduct::CreateProduct(Object(R"({"ProductId": "FreeChest"})"))));
    // The chest factory goes by the product id. The ad chest shares the free chest's class and
    // differs only by its flag; an id such as "WoodChest" gives a chest that is not free.
    const auto ad = std::dynamic_pointer_cast<FreeChestProduct>(ChestProduct::CreateProduct(Object(R"({"ProductId": "AdChest"})")));
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->IsAdChest);
    EXPECT_FALSE(std::dynamic_pointer_cast<FreeChestProduct>(ChestProduct::CreateProduct(Object(R"({"ProductId": "WoodChest"})"))));

    // "IsFree" is looked at before "SKUId", so a free bundle stays free even when it also names a
    // platform product.
    EXPECT_TRUE(std::dynamic_pointer_cast<FreeBundleProduct>(
        BundleProduct::CreateBundleProduct(Object(R"({"ProductId": "B", "IsFree": true, "SKUId": "special1"})"))));
    // The value of "IsFree" counts and not its presence: with false the "SKUId" decides and the
    // bundle is sold for real money. With neither, the last case below falls to game currency.
    EXPECT_TRUE(std::dynamic_pointer_cast<CashForBundleProduct>(
        BundleProduct::CreateBundleProduct(Object(R"({"ProductId": "B", "IsFree": false, "SKUId": "special1"})"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<GameCurrencyBundleProduct>(
        BundleProduct::CreateBundleProduct(Object(R"({"ProductId": "B", "Cost": 10})"))));
}

TEST_F(StoreProductsTest, ABundleSellsUpToItsPurchaseLimit) {
    // Without "PurchaseLimit" there is no limit, so even 500 earlier purchases leave the bundle on
    // sale.
    GameCurrencyBundleProduct unlimited(Object(R"({"ProductId": "B", "PurchaseCount": 500})"));
    EXPECT_TRUE(unlimited.CanPurchase());
    GameCurrencyBundleProduct spent(Object(R"({"ProductId": "B", "PurchaseLimit": 2, "PurchaseCount": 2})"));
    EXPECT_FALSE(spent.CanPurchase());
    GameCurrencyBundleProduct once(Object(R"({"ProductId": "B", "PurchaseLimit": 2, "PurchaseCount": 1})"));
    EXPECT_TRUE(once.CanPurchase());
    // Raises the count from 1 to 2, which reaches the limit of 2, so the bundle closes at once
    // without a new listing.
    once.MarkPurchased();
    EXPECT_FALSE(once.CanPurchase());
    EXPECT_EQ(once.TotalPurchases(), 2);

    const GameCurrencyBundleProduct oneDay(Object(R"({"ProductId": "B", "Rewards": [{"HardCurrency": 5}]})"));
    // Three entries, of which the null one is dropped, leave two reward days. More than one day is
    // what makes a bundle progressive.
    const GameCurrencyBundleProduct twoDays(Object(R"({"ProductId": "B", "Rewards": [{"HardCurrency": 5}, null, {"SoftCurrency": 9}]})"));
    EXPECT_FALSE(oneDay.IsProgressive());
    EXPECT_TRUE(twoDays.IsProgressive());
    EXPECT_EQ(twoDays.DailyRewards.size(), 2u) << "a null day is left out";
}

TEST_F(StoreProductsTest, TiersOfATieredBundleMatchInAnyOrder) {
    const SequentialBundleContainer held(Object(R"({"ProductId": "Tiers", "SubBundles": [
        {"ProductId": "T1", "HeroId": "Hero05", "CurrentTier": 0, "Cost": 500, "HardCurrencyCost": 40},
        {"ProductId": "T2", "HeroId": "Hero05", "CurrentTier": 1, "HardCurrencyCost": 80}]})"));
    // The same two tiers in reverse order, with a stray number between them that must be skipped
    // without losing the tier after it.
    const SequentialBundleContainer fresh(Object(R"({"ProductId": "Tiers", "SubBundles": [
        {"ProductId": "T2", "HeroId": "Hero05", "CurrentTier": 1, "HardCurrencyCost": 80},
        7,
        {"ProductId": "T1", "HeroId": "Hero05", "CurrentTier": 0, "Cost": 500, "HardCurrencyCost": 40}]})"));
    ASSERT_EQ(held.Bundles.size(), 2u);
    EXPECT_EQ(held.Bundles[0]->BaseCost, 40) << "\"HardCurrencyCost\" replaces \"Cost\"";
    // Each tier points back at the container by address, so a container must not be moved or
    // copied while its tiers are in use.
    EXPECT_EQ(held.Bundles[0]->BundleParent, &held);
    EXPECT_EQ(fresh.Bundles.size(), 2u) << "an element that is not a dictionary is skipped";
    EXPECT_TRUE(log.Contains("Store data item is not a dict!"));
    EXPECT_TRUE(held.Equals(fresh));
    EXPECT_EQ(held.GetHashCode(), fresh.GetHashCode());

    // A container without "SubBundles" is still built, with no tiers and a log line.
    const SequentialBundleContainer none(Object(R"({"ProductId": "Tiers"})"));
    EXPECT_TRUE(none.Bundles.empty());
    EXPECT_TRUE(log.Contains("Store data item is not a list!"));
}

TEST_F(StoreProductsTest, ADailyDealIsNamedByItsItemAndFoundAgainByItsServerId) {
    const engine::Dictionary data = Object(R"({"ProductId": "deal-7", "ItemId": "Hero02", "ItemType": "HeroShards", "Cost": 1200})");
    const auto deal = std::make_shared<DailyDealStoreProduct>(data, "DailyDealSoftCurrency");
    // The ids change places: the deal takes its item's id as ProductId, and the server's own id
    // "deal-7" goes to UUID and LocalizationKey.
    EXPECT_EQ(deal->ProductId, "Hero02");
    EXPECT_EQ(deal->UUID, "deal-7");
    EXPECT_EQ(deal->LocalizationKey, "deal-7");
    EXPECT_EQ(deal->Amount, 0) << "a deal without \"Amount\" sells none, not one";
    EXPECT_EQ(deal->itemType, ItemType::Shard);
    EXPECT_EQ(deal->currency, Currency::SoftCurrency);

    StoreProductSet held;
    held.Add(deal);
    // Built anew from the same data, as a repeated listing would do; the set must lead back to the
    // object it already holds.
    const DailyDealStoreProduct resent(data, "DailyDealSoftCurrency");
    EXPECT_EQ(held.Find(resent), deal);
    const DailyDealStoreProduct renamed(
        Object(R"({"ProductId": "deal-8", "ItemId": "Hero02", "ItemType": "HeroShards", "Cost": 1200})"),
        "DailyDealSoftCurrency");
    // Equals does not look at the server's id, but the lookup in the set does. Two deals can
    // therefore be equal while one is not found by the other.
    EXPECT_TRUE(deal->Equals(renamed));
    EXPECT_EQ(held.Find(renamed), nullptr) << "a deal with a new server id is a new deal";
}

TEST_F(StoreProductsTest, MergingTakesTheFreshChangingFieldsAndRefusesAnUnequalProduct) {
    FreeChestProduct held(Object(R"({"ProductId": "FreeChest", "ChestId": "ChestFree"})"));
    FreeChestProduct fresh(Object(R"({"ProductId": "FreeChest", "ChestId": "ChestFree"})"));
    // The flags differ while the merge is still accepted, so they are not part of equality. They
    // belong to what a fresh copy may change on a held product.
    fresh.BannerFlags = {"New"};
    held.MergeWith(fresh);
    EXPECT_EQ(held.BannerFlags, std::set<std::string>{"New"});

    DailyDealStoreProduct deal(Object(R"({"ProductId": "d", "ItemId": "Hero02", "Cost": 5})"), "DailyDealSoftCurrency");
    // Only "Sold" differs from the held deal. It has to stay outside equality too, or a sold deal
    // would count as a different product and its state could not be merged.
    DailyDealStoreProduct sold(Object(R"({"ProductId": "d", "ItemId": "Hero02", "Cost": 5, "Sold": true})"), "DailyDealSoftCurrency");
    deal.MergeWith(sold);
    EXPECT_TRUE(deal.IsSold);

    // Here the item differs, so the products are unequal. The merge is refused as a whole: a line
    // is logged and the sold flag is not taken over.
    DailyDealStoreProduct other(Object(R"({"ProductId": "d", "ItemId": "Hero03", "Cost": 5, "Sold": true})"), "DailyDealSoftCurrency");
    DailyDealStoreProduct kept(Object(R"({"ProductId": "d", "ItemId": "Hero02", "Cost": 5})"), "DailyDealSoftCurrency");
    kept.MergeWith(other);
    EXPECT_FALSE(kept.IsSold);
    EXPECT_TRUE(log.Contains("Try to merge a DailyDealStoreProduct with a DailyDealStoreProduct, but they must be equal."));
}

TEST_F(StoreProductsTest, AFreeChestOpensStrictlyAfterItsTime) {
    const auto at = [](engine::UtcTime time) {
        return ZVTime::GetServerDateTimeOffsetString(DateTimeOffset(time));
    };
    // The collect time equals the clock exactly, the one moment where "at" and "after" give
    // different answers; one second earlier, as in the next chest, is enough to open it.
    const FreeChestProduct now_(Object(R"({"ProductId": "FreeChest", "NextCollectTime": ")" + at(now) + "\"}"));
    EXPECT_FALSE(now_.CanCollect()) << "a chest whose time is now is not yet collectable";
    const FreeChestProduct earlier(
        Object(R"({"ProductId": "FreeChest", "NextCollectTime": ")" + at(now - std::chrono::seconds(1)) + "\"}"));
    EXPECT_TRUE(earlier.CanCollect());
    // Without a collect time there is nothing to wait for, so the chest can be collected at once.
    const FreeChestProduct without(Object(R"({"ProductId": "FreeChest"})"));
    EXPECT_TRUE(without.CanCollect());
}

TEST_F(StoreProductsTest, CurrencyProductsReadTheirPricesAndRewards) {
    // The price is read from the "HardCurrency" key beside the rewards and not from "Cost", while
    // the gold comes from inside "Rewards".
    const HardCurrencyForSoftCurrencyStoreProduct gold(
        Object(R"({"ProductId": "GoldPouch", "HardCurrency": 20, "Rewards": {"SoftCurrency": 1000}})"));
    EXPECT_EQ(gold.BaseCost, 20);
    EXPECT_EQ(gold.SoftCurrencyReward, 1000);
    EXPECT_EQ(gold.itemType, ItemType::Gold);
    // With a single reward its amount becomes the product's amount, here 600, whatever currency it
    // is in.
    const TimeStoneExchangeProduct trade(Object(R"({"ProductId": "T", "TimeStones": 5, "Rewards": {"SoftCurrency": 600}})"));
    EXPECT_EQ(trade.TimeStoneCost, 5);
    EXPECT_EQ(trade.Amount, 600);
    const TimeStoneExchangeProduct two(
        Object(R"({"ProductId": "T", "TimeStones": 5, "Rewards": {"SoftCurrency": 600, "HardCurrency": 1}})"));
    EXPECT_EQ(two.Amount, 1) << "more than one reward keeps the amount at 1";
}

}  // namespace
}  // namespace storetest
