// The store's design read straight from the documents answers as the game's models do: every
// product of the offline listing read as every kind, the chest tables, the bonuses, the deal
// refresh prices, the energy boost, and the clock's answers around the resets.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/net/ModelRules.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

using Offer = RuleDesign::StoreOffer;

constexpr Offer::Kind kKinds[] = {Offer::Kind::Other,          Offer::Kind::Chest,      Offer::Kind::FreeChest,
                                  Offer::Kind::AdChest,        Offer::Kind::GoldForDiamonds,
                                  Offer::Kind::TimeStoneExchange, Offer::Kind::FreeBundle,
                                  Offer::Kind::CurrencyBundle, Offer::Kind::Deal};

/// The whole offer as text, so that a difference shows where it is.
std::string Text(const Offer& offer) {
    return engine::ToJson(engine::Value(engine::Dictionary{
        {"kind", int(offer.kind)},
        {"productId", offer.productId},
        {"chestId", offer.chestId},
        {"currency", offer.currency},
        {"cost", offer.cost},
        {"bulkAmount", offer.bulkAmount},
        {"bulkCost", offer.bulkCost},
        {"keyId", offer.keyId},
        {"keyCost", offer.keyCost},
        {"rewards", offer.rewards},
        {"rewardsKnown", offer.rewardsKnown},
        {"purchases", offer.purchases},
        {"limit", offer.limit},
        {"purchasable", offer.purchasable},
        {"collectable", offer.collectable},
        {"milestoneLevel", offer.milestoneLevel},
        {"sold", offer.sold},
    }));
}

std::string Text(const std::vector<RuleDesign::ChestPool>& pools) {
    engine::List read;
    for (const RuleDesign::ChestPool& pool : pools) {
        engine::List entries;
        for (const RuleDesign::ChestPool::Entry& entry : pool.entries) {
            engine::List amounts;
            for (const auto& [amount, weight] : entry.amounts) amounts.emplace_back(engine::List{amount, weight});
            entries.emplace_back(engine::Dictionary{{"item", entry.item}, {"weight", entry.weight}, {"amounts", amounts}});
        }
        read.emplace_back(engine::Dictionary{{"select", pool.select}, {"different", pool.different}, {"entries", entries}});
    }
    return engine::ToJson(engine::Value(read));
}

std::string Text(const std::optional<RuleDesign::ChestTable>& table) {
    if (!table) return "none";
    return engine::ToJson(engine::Value(table->chest)) + " " + Text(table->pools) + " bonus " + Text(table->bonusPools);
}

/// A listed product in the category, read as a tier of a tiered bundle or not.
struct Listed {
    std::string category;
    engine::Dictionary product;
    bool tier = false;
};

/// Every product of the listing, each tier of each tiered bundle as the store shows it (the
/// hero's record with the tier's laid over it), and every deal of the pools.
std::vector<Listed> Listing(const engine::Dictionary& catalogue) {
    std::vector<Listed> all;
    for (const auto& [category, products] : ZVTool::GetValueOrEmpty<engine::Dictionary>("Listing", catalogue))
        for (const engine::Value& product : *products.TryGet<engine::List>()) {
            const engine::Dictionary& fields = product.AsDictionary();
            all.push_back({category, fields});
            for (const engine::Value& hero : ZVTool::GetValueOrEmpty<engine::List>("SubBundles", fields))
                for (const engine::Value& tier : ZVTool::GetValueOrEmpty<engine::List>("Tiers", hero.AsDictionary())) {
                    engine::Dictionary shown = hero.AsDictionary();
                    shown.Remove("Tiers");
                    for (const auto& [key, value] : tier.AsDictionary()) shown.Set(key, value);
                    all.push_back({category, shown, true});
                }
        }
    for (const auto& [category, pool] : ZVTool::GetValueOrEmpty<engine::Dictionary>("DailyDealPools", catalogue))
        for (const engine::Value& deal : ZVTool::GetValueOrEmpty<engine::List>("Deals", pool.AsDictionary())) {
            engine::Dictionary listed = deal.AsDictionary();
            listed.Set("ProductId", category + "-period-0-0");
            all.push_back({category, listed});
            listed.Set("Sold", true);
            all.push_back({category, listed});
        }
    return all;
}

/// The listing and the edges: a free chest before and after its time, a chest the design
/// lacks, one with a key, an empty record, a deal of a kind or a category nobody knows, of
/// shards without a hero or of gold with an id, a milestone of a level that does not read, and
/// a bundle of a currency it cannot be sold for.
std::vector<Listed> Products(const engine::Dictionary& catalogue) {
    std::vector<Listed> all = Listing(catalogue);
    const auto parsed = [](const char* json) { return engine::Value::FromJson(json).Value().AsDictionary(); };
    all.push_back({"FreeChests", parsed(R"({"ProductId":"FreeChest","ChestId":"ChestFree","NextCollectTime":"Fri, 01-Jan-2100 00:00:00 GMT"})")});
    all.push_back({"FreeChests", parsed(R"({"ProductId":"FreeChest","ChestId":"ChestFree","NextCollectTime":"Thu, 01-Jan-2015 00:00:00 GMT"})")});
    all.push_back({"FreeChests", parsed(R"({"ProductId":"AdChest","ChestId":"ChestAd1"})")});
    all.push_back({"Chests", parsed(R"({"ProductId":"MysteryChest","ChestId":"NoSuchChest","Cost":10})")});
    all.push_back({"Chests", parsed(R"({"ProductId":"KeyChest","ChestId":"ChestWood","Cost":10,"KeyCost":2,"ChestKey":"KeyWood"})")});
    all.push_back({"Chests", {}});
    all.push_back({"DailyDealSoftCurrency", parsed(R"({"ProductId":"x","ItemType":"NoSuchKind","ItemId":"y","Amount":2,"Cost":5})")});
    all.push_back({"DailyDealSoftCurrency", parsed(R"({"ProductId":"x","ItemType":"HeroShards","Amount":2,"Cost":5})")});
    all.push_back({"DailyDealSoftCurrency", parsed(R"({"ProductId":"x","ItemType":"SoftCurrency","ItemId":"y","Amount":2,"Cost":5})")});
    all.push_back({"NoSuchCategory", parsed(R"({"ProductId":"x","ItemType":"Potion","ItemId":"ExperiencePotionSmall","Amount":2,"Cost":5})")});
    all.push_back({"MilestoneBundles", parsed(R"({"ProductId":"m","UnlockType":"PlayerLevel","UnlockValue":"ten","Cost":5})")});
    all.push_back({"GameCurrencyBundles", parsed(R"({"ProductId":"b","Currency":"GuildTokens","Cost":5,"Rewards":[{"SoftCurrency":5}]})")});
    return all;
}

class DocumentDesignStore : public ::testing::Test {
protected:
    testsupport::TempFolder folder;
    nettest::NetRun run{folder};
    const ModelRules models{};
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return ZVTime::CurrentTimeUTC(); });
};

// The game's store reads its document at every call; the documents' design once, in Read.
TEST_F(DocumentDesignStore, ReadsTheListingOnceAsTheModelsDo) {
    int reads = 0;
    DocumentDesign counted(
        [&reads](std::string_view name) -> std::optional<std::string> {
            if (name == "StoreProductsOffline") ++reads;
            return InfoDocs::LoadAsText(name);
        },
        [] { return ZVTime::CurrentTimeUTC(); });
    std::string problem;
    ASSERT_TRUE(counted.Read(problem)) << problem;
    const engine::Dictionary catalogue = counted.StoreCatalogue();
    EXPECT_EQ(counted.StoreCatalogue(), catalogue);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(catalogue, models.StoreCatalogue());
    ASSERT_TRUE(catalogue.Contains("Listing"));
}

TEST_F(DocumentDesignStore, PricesEveryListedProductAsTheStoreShowsIt) {
    const std::vector<Listed> products = Products(models.StoreCatalogue());
    ASSERT_GT(products.size(), 30u);
    for (const Listed& listed : products)
        for (Offer::Kind kind : kKinds) {
            SCOPED_TRACE(listed.category + " " + engine::ToJson(engine::Value(listed.product)) + " as kind " +
                         std::to_string(int(kind)) + (listed.tier ? " (a tier)" : ""));
            EXPECT_EQ(Text(documents.StoreOfferOf(listed.product, listed.category, kind, listed.tier)),
                      Text(models.StoreOfferOf(listed.product, listed.category, kind, listed.tier)));
        }
}

TEST_F(DocumentDesignStore, ReadsTheChestsTheirBonusesAndTheDealRefreshes) {
    for (const char* chest : {"ChestFree", "ChestAd1", "ChestAd3", "ChestWood", "ChestSilver", "ChestGold", "NoSuchChest", ""}) {
        SCOPED_TRACE(chest);
        EXPECT_EQ(Text(documents.Chest(chest)), Text(models.Chest(chest)));
    }
    ASSERT_TRUE(documents.Chest("ChestGold"));
    EXPECT_FALSE(documents.Chest("ChestGold")->bonusPools.empty());
    for (const char* product : {"FreeChest", "WoodChest", "GoldChest", "NoSuchChest", " ", ""}) {
        SCOPED_TRACE(product);
        EXPECT_EQ(documents.ChestBonusFrequency(product), models.ChestBonusFrequency(product));
    }
    EXPECT_EQ(documents.ChestBonusFrequency("GoldChest"), 10);
    for (const char* category : {"DailyDealSoftCurrency", "DailyDealHardCurrency", "DailyDealGuildToken", ""}) {
        SCOPED_TRACE(category);
        EXPECT_EQ(documents.DealRefreshCost(category), models.DealRefreshCost(category));
    }
}

// The boost's tier follows the pool's maximum, its price the purchases made today: the first,
// the later ones, those past the multipliers' end (the last one's price), a maximum below
// every tier (the lowest) and above the top one (the top).
TEST_F(DocumentDesignStore, PricesTheEnergyBoostByTheMaximumEnergyAndThePurchasesToday) {
    struct Row {
        int maxEnergy;
        int purchasesToday;
    };
    for (const Row row : {Row{30, 0}, Row{30, 1}, Row{30, 2}, Row{30, 7}, Row{0, 0}, Row{45, 1}, Row{60, 0},
                          Row{200, 9}, Row{30, -3}}) {
        SCOPED_TRACE(std::to_string(row.maxEnergy) + " energy, " + std::to_string(row.purchasesToday) + " today");
        const RuleDesign::EnergyBoost fromDocuments = documents.EnergyBoostFor(row.maxEnergy, row.purchasesToday);
        const RuleDesign::EnergyBoost fromModels = models.EnergyBoostFor(row.maxEnergy, row.purchasesToday);
        EXPECT_EQ(fromDocuments.amount, fromModels.amount);
        EXPECT_EQ(fromDocuments.price, fromModels.price);
        EXPECT_GT(fromDocuments.amount, 0);
    }
    // A repeat purchase costs more, up to the list's end; a higher tier gives more.
    EXPECT_LT(documents.EnergyBoostFor(30, 0).price, documents.EnergyBoostFor(30, 1).price);
    EXPECT_LT(documents.EnergyBoostFor(30, 1).price, documents.EnergyBoostFor(30, 2).price);
    EXPECT_EQ(documents.EnergyBoostFor(30, 2).price, documents.EnergyBoostFor(30, 7).price);
    EXPECT_LT(documents.EnergyBoostFor(30, 0).amount, documents.EnergyBoostFor(60, 0).amount);
}

// The deal period ends at a shop reset: every six hours counted back from the daily reset at
// 01:00. The host's clock is set either side of the resets; the game's follows it.
TEST_F(DocumentDesignStore, NamesTheDealPeriodAndTheTimesToComeOnTheHostsClock) {
    using namespace std::chrono;
    const sys_days day = floor<days>(ZVTime::CurrentTimeUTC().utc);
    const seconds times[] = {hours(0) + minutes(59) + seconds(59), hours(1), hours(3) + minutes(30),
                             hours(6) + minutes(59) + seconds(59), hours(7), hours(23) + minutes(59)};
    for (const seconds at : times) {
        const engine::UtcTime now = day + at;
        run.Engine().time().SetUtcSource([now] { return now; });
        const DocumentDesign atNow = rulecases::BuiltInDesign([now] { return DateTimeOffset(now); });
        SCOPED_TRACE(DateTimeText::ServerString(DateTimeOffset(now)));
        EXPECT_EQ(atNow.DealPeriodNow(), models.DealPeriodNow());
        for (int ahead : {0, 4, 48}) EXPECT_EQ(atNow.TimeIn(ahead), models.TimeIn(ahead));
    }
}

TEST_F(DocumentDesignStore, DrawsAsTheGameDoesForTheSameName) {
    for (const char* draw : {"case-seed/chest/0", "case-seed/deals/DailyDealSoftCurrency/x/0", ""}) {
        engine::Random fromDocuments = documents.Roll(draw);
        engine::Random fromModels = models.Roll(draw);
        for (int n = 0; n < 8; ++n) EXPECT_EQ(fromDocuments.Range(0, 1000), fromModels.Range(0, 1000)) << draw;
    }
}

// A discount window over the chests' section: the documents' design takes it from the host's
// variables, the game's store from its own, and both charge the same.
TEST_F(DocumentDesignStore, ChargesTheDiscountOfTheProductsSectionWhileItsWindowIsOpen) {
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    ServerVarsModel::StoreDiscountRate = 0.75f;
    ServerVarsModel::StoreDiscountSections = {"Chests"};
    ServerVarsModel::StoreDiscountStartTime = (now - std::chrono::hours(1)).utc;
    ServerVarsModel::StoreDiscountEndTime = (now + std::chrono::hours(1)).utc;
    StoreModel::instance()->ApplyCurrentDiscounts();
    const DocumentDesign discounted = rulecases::BuiltInDesign(
        [] { return ZVTime::CurrentTimeUTC(); },
        engine::Dictionary{{"StoreDiscount",
                            engine::Dictionary{{"CostMultiplier", 0.75},
                                               {"DiscountedStoreSections", engine::List{"Chests"}},
                                               {"StartTime", DateTimeText::ServerString(now - std::chrono::hours(1))},
                                               {"EndTime", DateTimeText::ServerString(now + std::chrono::hours(1))}}}});
    // The game's store discounts what it has listed: the products of the listing.
    const engine::Dictionary catalogue = models.StoreCatalogue();
    for (const Listed& listed : Listing(catalogue)) {
        SCOPED_TRACE(listed.category + " " + engine::ToJson(engine::Value(listed.product)));
        for (Offer::Kind kind : {Offer::Kind::Chest, Offer::Kind::GoldForDiamonds, Offer::Kind::Deal})
            EXPECT_EQ(Text(discounted.StoreOfferOf(listed.product, listed.category, kind, listed.tier)),
                      Text(models.StoreOfferOf(listed.product, listed.category, kind, listed.tier)));
    }
    // 60 diamonds at three quarters, and the bulk of 540.
    const engine::Dictionary wood = ZVTool::GetValueOrEmpty<engine::List>(
        "Chests", ZVTool::GetValueOrEmpty<engine::Dictionary>("Listing", catalogue))[0].AsDictionary();
    const Offer offer = discounted.StoreOfferOf(wood, "Chests", Offer::Kind::Chest, false);
    EXPECT_EQ(offer.cost, 45);
    EXPECT_EQ(offer.bulkCost, 405);
    EXPECT_EQ(documents.StoreOfferOf(wood, "Chests", Offer::Kind::Chest, false).cost, 60);
}

}  // namespace
