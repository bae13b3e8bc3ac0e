// The store's calls, as a store server answers a single player from the design's document.
// The listing is the document's "Listing" with what the player's purchases changed (deals
// sold, deals refreshed, bundles bought, the free chest's time) laid over it, from the store's
// ledger in the state. Every purchase names its product by id only: the product is looked up
// in the listing (an id it does not hold is refused with "not available", 1300), the price is
// the design's as the store shows it, never a number the request sends, and the funds are
// checked before anything is granted. The reply spends and grants in its transaction and
// carries the ledger it leaves under "sync_data" (the client's ledger reads it back); a
// chest's contents are drawn from its table with the generator the design hands in, named by
// the ledger's seed and the count of chests opened, so a copy of a save opens the same chests.
// Real-money products have no rule: they need a server.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/SecureRandom.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/ChestRoll.h"
#include "src/rules/DailyTally.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/RuleSets.h"
#include "src/rules/StoreLedgerTags.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Offer = RuleDesign::StoreOffer;
using Ledger = PlayerState::StoreLedger;

constexpr std::string_view kProductId = "product_id";
constexpr std::string_view kListedId = "ProductId";
constexpr std::string_view kDealSection = "daily_deal_section";
constexpr std::string_view kDealSections = "daily_deal_sections";
constexpr std::string_view kBulkPurchase = "bulk_purchase";
constexpr std::string_view kUseChestKeys = "use_chest_keys";
constexpr std::string_view kDeals = "deals";
constexpr std::string_view kPurchaseCount = "PurchaseCount";
constexpr std::string_view kPurchaseLimit = "PurchaseLimit";
constexpr std::string_view kSubBundles = "SubBundles";
constexpr std::string_view kTiers = "Tiers";
constexpr std::string_view kCurrentTier = "CurrentTier";
constexpr std::string_view kUpdatedProducts = "updated_products";
constexpr std::string_view kMilestoneCategory = "MilestoneBundles";
constexpr std::string_view kNewMilestones = "new_milestone_bundle_products";
constexpr std::string_view kSold = "Sold";
constexpr std::string_view kFromAd = "from_ad";
constexpr std::string_view kHardCurrencyBackup = "hard_currency_backup";
constexpr std::string_view kFreeChestId = "FreeChest";
// The document's own keys.
constexpr std::string_view kListingKey = "Listing";
constexpr std::string_view kDealPoolsKey = "DailyDealPools";
constexpr std::string_view kFreeChestIntervalKey = "FreeChestIntervalHours";
constexpr std::string_view kPoolCount = "Count";
constexpr std::string_view kPoolDeals = "Deals";

RuleReply NotAvailable() {
    return Refusal(400, ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE, "StoreProductNotAvailable");
}

/// One call's view of the store: the design's document, and the ledger as the call leaves it.
struct Store {
    const RuleCall& call;
    engine::Dictionary document = call.design.StoreCatalogue();
    Ledger ledger = call.state.Store();

    bool IsDealCategory(std::string_view category) const {
        return ZVTool::GetValueOrEmpty<engine::Dictionary>(kDealPoolsKey, document).Contains(category);
    }

    /// The seed of the store's draws, made on first use; empty when no random bytes are had.
    const std::string& Seed() {
        if (ledger.seed.empty())
            if (auto guid = engine::SecureRandom::Guid(); guid.Ok()) ledger.seed = guid.Value();
        return ledger.seed;
    }

    /// Deals rotate at every shop reset: a new period starts with no deal sold and no refresh.
    void EnterDealPeriod() {
        const std::string period = call.design.DealPeriodNow();
        if (period == ledger.dealPeriod) return;
        ledger.dealPeriod = period;
        ledger.dealRefreshes = 0;
        ledger.soldDeals.clear();
    }

    int Purchases(std::string_view productId) const {
        auto it = ledger.bundlePurchases.find(productId);
        return it == ledger.bundlePurchases.end() ? 0 : it->second;
    }

    /// The category's deals of this period and refresh: Count different deals of its pool,
    /// each with an id of its own.
    engine::List Deals(std::string_view category, const engine::Dictionary& pool) {
        engine::List candidates = ZVTool::GetValueOrEmpty<engine::List>(kPoolDeals, pool);
        const int count = std::clamp(ZVTool::GetValueOrEmpty<int>(kPoolCount, pool), 0, int(candidates.size()));
        engine::Random roll = call.design.Roll(Seed() + "/deals/" + std::string(category) + "/" + ledger.dealPeriod +
                                               "/" + std::to_string(ledger.dealRefreshes));
        engine::List deals;
        for (int n = 0; n < count; ++n) {
            const int pick = roll.Range(0, int(candidates.size()));
            if (const engine::Dictionary* fields = candidates[size_t(pick)].TryGet<engine::Dictionary>()) {
                engine::Dictionary deal = *fields;
                const std::string id = std::string(category) + "-" + ledger.dealPeriod + "-" +
                                       std::to_string(ledger.dealRefreshes) + "-" + std::to_string(n);
                deal.Set(kListedId, id);
                deal.Set(kSold, ledger.soldDeals.contains(id));
                deals.emplace_back(std::move(deal));
            }
            candidates.erase(candidates.begin() + pick);
        }
        return deals;
    }

    /// A hero's tiers of a tiered bundle as the player sees them now: the tier on offer is the
    /// one after those bought, the last one staying on show (sold out) once all are bought.
    engine::Dictionary CurrentTier(engine::Dictionary hero) const {
        const engine::List tiers = ZVTool::GetValueOrEmpty<engine::List>(kTiers, hero);
        if (tiers.empty()) return hero;
        const int bought = Purchases(ZVTool::GetValueOrEmpty<std::string>(kListedId, hero));
        const int tier = std::clamp(bought, 0, int(tiers.size()) - 1);
        if (const engine::Dictionary* fields = tiers[size_t(tier)].TryGet<engine::Dictionary>())
            for (const auto& [key, value] : *fields) hero.Set(key, value);
        hero.Remove(kTiers);
        hero.Set(kCurrentTier, tier);
        hero.Set(kPurchaseCount, bought);
        hero.Set(kPurchaseLimit, int(tiers.size()));
        return hero;
    }

    /// One listed product as the player sees it now: bundle counts, tiers and the free chest's time.
    engine::Dictionary Current(engine::Dictionary product) const {
        const std::string id = ZVTool::GetValueOrEmpty<std::string>(kListedId, product);
        if (const int bought = Purchases(id); bought > 0)
            product.Set(kPurchaseCount, ZVTool::GetValueOrEmpty<int>(kPurchaseCount, product) + bought);
        if (id == kFreeChestId && !ledger.nextFreeChest.empty())
            product.Set(StoreServerTags::NextCollectionTimeTag, ledger.nextFreeChest);
        if (product.Contains(kSubBundles)) {
            engine::List heroes;
            for (const engine::Value& hero : ZVTool::GetValueOrEmpty<engine::List>(kSubBundles, product))
                if (const engine::Dictionary* fields = hero.TryGet<engine::Dictionary>())
                    heroes.emplace_back(CurrentTier(*fields));
            product.Set(kSubBundles, std::move(heroes));
        }
        return product;
    }

    /// Offline only the player's level is known to the store: a milestone bundle of any other
    /// milestone stays unlisted.
    bool MilestoneReached(const engine::Dictionary& product, std::string_view category) const {
        const int level = call.design.StoreOfferOf(product, category, Offer::Kind::Other, false).milestoneLevel;
        return level >= 0 && call.state.PlayerLevel() >= level;
    }

    /// The listing of the categories `wanted` accepts, as the player sees it now.
    engine::Dictionary Listing(const std::function<bool(std::string_view)>& wanted) {
        engine::Dictionary listing;
        for (const auto& [category, products] : ZVTool::GetValueOrEmpty<engine::Dictionary>(kListingKey, document)) {
            if (!wanted(category)) continue;
            engine::List current;
            const bool milestones = category == kMilestoneCategory;
            if (const engine::List* list = products.TryGet<engine::List>())
                for (const engine::Value& product : *list)
                    if (const engine::Dictionary* fields = product.TryGet<engine::Dictionary>();
                        fields && (!milestones || MilestoneReached(*fields, category)))
                        current.emplace_back(Current(*fields));
            listing.Set(category, std::move(current));
        }
        EnterDealPeriod();
        for (const auto& [category, pool] : ZVTool::GetValueOrEmpty<engine::Dictionary>(kDealPoolsKey, document))
            if (const engine::Dictionary* fields = pool.TryGet<engine::Dictionary>(); fields && wanted(category))
                listing.Set(category, Deals(category, *fields));
        return listing;
    }

    struct Listed {
        std::string category;
        engine::Dictionary product;
        bool isTier = false;  ///< one tier of a tiered bundle
        Offer offer;
    };

    /// The product of the current listing with that id (in the category when one is named).
    std::optional<Listed> Find(std::string_view productId, Offer::Kind as, std::string_view inCategory = {}) {
        if (productId.empty()) return std::nullopt;
        const engine::Dictionary listing =
            Listing([&](std::string_view id) { return inCategory.empty() || id == inCategory; });
        for (const auto& [category, products] : listing)
            for (const engine::Value& product : *products.TryGet<engine::List>()) {
                const engine::Dictionary* fields = product.TryGet<engine::Dictionary>();
                if (!fields) continue;
                if (ZVTool::GetValueOrEmpty<std::string>(kListedId, fields) == productId)
                    return Listed{category, *fields, false, call.design.StoreOfferOf(*fields, category, as, false)};
                // A tier of a tiered bundle is sold by its own id.
                for (const engine::Value& tier : ZVTool::GetValueOrEmpty<engine::List>(kSubBundles, fields))
                    if (const engine::Dictionary* tierFields = tier.TryGet<engine::Dictionary>())
                        if (ZVTool::GetValueOrEmpty<std::string>(kListedId, tierFields) == productId)
                            return Listed{category, *tierFields, true,
                                          call.design.StoreOfferOf(*tierFields, category, as, true)};
            }
        return std::nullopt;
    }

    std::optional<Listed> Requested(Offer::Kind as) {
        return Find(ZVTool::GetValueOrEmpty<std::string>(kProductId, call.body), as);
    }

    /// A success with the ledger as the call leaves it: replaced in the state, and carried to
    /// the client under "sync_data" when it changed.
    RuleReply Reply(engine::Dictionary data) const {
        RuleReply reply = Success(std::move(data));
        if (ledger == call.state.Store()) return reply;
        engine::Dictionary section = PlayerState::StoreSection(ledger);
        reply.data.Set(GeneralSyncTags::SyncData, engine::Dictionary{{std::string(StoreLedgerTags::Section), section}});
        reply.replaced.Set(StoreLedgerTags::Section, std::move(section));
        return reply;
    }

    /// Reply of a product bought: the day's purchase objective counts it.
    RuleReply Sold(engine::Dictionary data) const {
        RuleReply reply = Reply(std::move(data));
        reply.counted[std::string(DailyTally::StorePurchases)] += 1;
        return reply;
    }

    // ---- chests ----

    int BonusCounter(std::string_view productId, int frequency) const {
        auto it = ledger.chestBonusCounters.find(productId);
        return it == ledger.chestBonusCounters.end() ? frequency : it->second;
    }

    /// `count` chests of the product opened, its bonus counted down.
    engine::List Open(const RuleDesign::ChestTable& table, std::string_view productId, int count) {
        const std::optional<int> frequency = call.design.ChestBonusFrequency(productId);
        const int counter = frequency ? BonusCounter(productId, *frequency) : 0;
        engine::List opened;
        for (int n = 0; n < count; ++n) {
            const bool bonus = frequency && ChestRoll::EarnsBonus(*frequency, counter, n);
            engine::Random roll = call.design.Roll(Seed() + "/chest/" + std::to_string(ledger.chestOpenings));
            ++ledger.chestOpenings;
            opened.push_back(ChestRoll::Open(table, bonus, roll));
        }
        if (frequency && count > 0)
            ledger.chestBonusCounters[std::string(productId)] = ChestRoll::CounterAfter(*frequency, counter, count);
        return opened;
    }
};

std::string RequestedText(const RuleCall& call, std::string_view key) {
    return ZVTool::GetValueOrEmpty<std::string>(key, call.body);
}

RuleReply BuyChest(const RuleCall& call) {
    Store store{call};
    std::optional<Store::Listed> listed = store.Requested(Offer::Kind::Chest);
    if (!listed || listed->offer.kind != Offer::Kind::Chest) return NotAvailable();
    const Offer& offer = listed->offer;
    const std::optional<RuleDesign::ChestTable> table = call.design.Chest(offer.chestId);
    if (!table || offer.chestId.empty()) return NotAvailable();
    const bool bulk = ZVTool::GetValueOrDefault<bool>(kBulkPurchase, call.body, false);
    const bool withKeys = ZVTool::GetValueOrDefault<bool>(kUseChestKeys, call.body, false);
    if (bulk && (offer.bulkAmount <= 0 || offer.bulkCost <= 0)) return NotAvailable();
    const int count = bulk ? offer.bulkAmount : 1;
    std::optional<engine::List> consumed;
    if (withKeys) {
        const int keys = offer.keyCost * count;
        if (offer.keyId.empty() || offer.keyCost <= 0 || call.state.ChestKeys(offer.keyId) < keys)
            return Invalid("InvalidCurrency");
        consumed = engine::List{ServerItem(ItemTypeServerTags::ChestKey, keys,
                                           engine::Dictionary{{std::string(ZVConst::SERVER_CHEST_KEY_ID), offer.keyId}})};
    } else {
        consumed = Charge(call.state, ItemTypeServerTags::HardCurrency, bulk ? offer.bulkCost : offer.cost);
    }
    if (!consumed) return Invalid("InvalidCurrency");
    engine::List opened = store.Open(*table, offer.productId, count);
    return store.Sold(Transaction(std::move(opened), std::move(*consumed)));
}

// The free chest once its time has come; the next one after the document's interval.
RuleReply CollectFreeChest(const RuleCall& call) {
    Store store{call};
    std::optional<Store::Listed> listed = store.Requested(Offer::Kind::Chest);
    if (!listed || listed->offer.kind != Offer::Kind::FreeChest || !listed->offer.collectable) return NotAvailable();
    const std::optional<RuleDesign::ChestTable> table = call.design.Chest(listed->offer.chestId);
    if (!table) return NotAvailable();
    const int hours = std::max(1, ZVTool::GetValueOrEmpty<int>(kFreeChestIntervalKey, store.document));
    engine::List opened = store.Open(*table, listed->offer.productId, 1);
    store.ledger.nextFreeChest = call.design.TimeIn(hours);
    return store.Reply(Transaction(std::move(opened), {}));
}

// An ad chest comes after an advertisement, which only a server can verify.
RuleReply CollectAdChest(const RuleCall&) {
    return Refusal(400, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
}

// ---- the game's own currencies ----

/// A product that gives its rewards for its price in its currency.
RuleReply BuyFor(const RuleCall& call, Offer::Kind kind) {
    Store store{call};
    std::optional<Store::Listed> listed = store.Requested(kind);
    if (!listed || listed->offer.kind != kind || listed->offer.cost <= 0 || listed->offer.rewards.empty())
        return NotAvailable();
    std::optional<engine::List> consumed = Charge(call.state, listed->offer.currency, listed->offer.cost);
    if (!consumed) return Invalid("InvalidCurrency");
    return store.Sold(Transaction(listed->offer.rewards, std::move(*consumed)));
}

RuleReply BuyGoldForDiamonds(const RuleCall& call) { return BuyFor(call, Offer::Kind::GoldForDiamonds); }

RuleReply BuyTimeStoneExchange(const RuleCall& call) { return BuyFor(call, Offer::Kind::TimeStoneExchange); }

/// The normal pool's boosts bought in the current daily reset period ("energy_boost"): a count
/// dated before it is none; one the state does not date is the day's, as a sync reports it.
int EnergyPurchasesToday(const engine::Dictionary& counted, const RuleDesign& design) {
    const std::string last = ZVTool::GetValueOrEmpty<std::string>(PlayerSections::LastEnergyPurchase, counted);
    if (!last.empty() && !design.IsToday(last)) return 0;
    return std::max(0, ZVTool::GetValueOrDefault<int>(EnergyBoostSyncTags::EnergyPurchasesToday, counted, 0));
}

// An energy boost: for one energy token, or (as the "hard_currency_backup") for the boost's
// diamond price; either gives the boost's energy. The tier is the one of the player's maximum
// energy (the level's pool), the price the multiplier of the boosts bought for diamonds today;
// each of those counts, and its reply carries the count under "sync_data", where the player's
// model reads it. A token's boost leaves the price as it is. An advertisement's boost needs a
// server's verification.
RuleReply BuyEnergy(const RuleCall& call) {
    if (ZVTool::GetValueOrDefault<bool>(kFromAd, call.body, false))
        return Refusal(400, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
    engine::Dictionary counted = call.state.Section(EnergyBoostSyncTags::EnergyBoostSync);
    const int today = EnergyPurchasesToday(counted, call.design);
    const std::optional<RuleDesign::EnergyPoolDesign> pool =
        call.design.EnergyPoolOf(ItemTypeServerTags::Energy, call.state.PlayerLevel());
    const RuleDesign::EnergyBoost boost = call.design.EnergyBoostFor(pool ? pool->maximum : 0, today);
    if (boost.amount <= 0) return NotAvailable();
    const bool withDiamonds = ZVTool::GetValueOrDefault<bool>(kHardCurrencyBackup, call.body, true);
    std::optional<engine::List> consumed = withDiamonds
                                               ? Charge(call.state, ItemTypeServerTags::HardCurrency, boost.price)
                                               : Charge(call.state, ItemTypeServerTags::EnergyTokens, 1);
    if (!consumed) return Invalid("InvalidCurrency");
    RuleReply reply = Success(Transaction(
        engine::List{ServerItem(ItemTypeServerTags::Energy, boost.amount, std::nullopt)}, std::move(*consumed)));
    if (!withDiamonds) return reply;
    counted.Set(EnergyBoostSyncTags::EnergyPurchasesToday, today + 1);
    counted.Set(PlayerSections::LastEnergyPurchase, call.design.Now());
    reply.data.Set(GeneralSyncTags::SyncData,
                   engine::Dictionary{{std::string(EnergyBoostSyncTags::EnergyBoostSync), counted}});
    reply.replaced.Set(EnergyBoostSyncTags::EnergyBoostSync, std::move(counted));
    return reply;
}

// ---- the listing and the deals ----

// The listing; a milestone bundle reached since the last listing is announced in it, once.
RuleReply ListStore(const RuleCall& call) {
    Store store{call};
    engine::Dictionary listing = store.Listing([](std::string_view) { return true; });
    engine::Dictionary announced;
    for (const engine::Value& product : ZVTool::GetValueOrEmpty<engine::List>(kMilestoneCategory, listing))
        if (const engine::Dictionary* fields = product.TryGet<engine::Dictionary>()) {
            const std::string id = ZVTool::GetValueOrEmpty<std::string>(kListedId, fields);
            if (id.empty() || !store.ledger.announcedMilestones.insert(id).second) continue;
            announced.Set(id, *fields);
        }
    engine::Dictionary data;
    if (!announced.Empty()) data.Set(kNewMilestones, std::move(announced));
    data.Set(StoreServerTags::StoreListTag, std::move(listing));
    return store.Reply(std::move(data));
}

RuleReply ListDeals(const RuleCall& call) {
    Store store{call};
    engine::Dictionary deals = store.Listing([&](std::string_view id) { return store.IsDealCategory(id); });
    return store.Reply(engine::Dictionary{{std::string(kDeals), std::move(deals)}});
}

RuleReply BuyDeal(const RuleCall& call) {
    Store store{call};
    const std::string section = RequestedText(call, kDealSection);
    std::optional<Store::Listed> listed = store.IsDealCategory(section)
                                              ? store.Find(RequestedText(call, kProductId), Offer::Kind::Deal, section)
                                              : std::nullopt;
    if (!listed || listed->offer.kind != Offer::Kind::Deal || listed->offer.sold || listed->offer.rewards.empty())
        return NotAvailable();
    std::optional<engine::List> consumed = Charge(call.state, listed->offer.currency, listed->offer.cost);
    if (!consumed) return Invalid("InvalidCurrency");
    store.ledger.soldDeals.insert(listed->offer.productId);
    return store.Sold(Transaction(listed->offer.rewards, std::move(*consumed)));
}

// The refresh costs the sum of its categories' prices, paid in the reply's transaction only.
RuleReply RefreshDeals(const RuleCall& call) {
    Store store{call};
    const engine::List sections = ZVTool::GetValueOrEmpty<engine::List>(kDealSections, call.body);
    if (sections.empty()) return Invalid("InvalidDailyDealSection");
    std::vector<std::string> refreshed;
    int price = 0;
    for (const engine::Value& section : sections) {
        const std::string* id = section.TryGet<std::string>();
        const std::optional<int> cost = id ? call.design.DealRefreshCost(*id) : std::nullopt;
        if (!id || !store.IsDealCategory(*id) || !cost) return Invalid("InvalidDailyDealSection");
        if (std::find(refreshed.begin(), refreshed.end(), *id) != refreshed.end()) continue;
        refreshed.push_back(*id);
        price += std::max(0, *cost);
    }
    std::optional<engine::List> consumed = Charge(call.state, ItemTypeServerTags::HardCurrency, price);
    if (!consumed) return Invalid("InvalidCurrency");
    store.EnterDealPeriod();
    ++store.ledger.dealRefreshes;
    store.ledger.soldDeals.clear();
    engine::Dictionary data = Transaction({}, std::move(*consumed));
    data.Set(kDeals, store.Listing([&](std::string_view id) {
                 return std::find(refreshed.begin(), refreshed.end(), id) != refreshed.end();
             }));
    return store.Reply(std::move(data));
}

// ---- bundles for the game's own currencies ----

// A free bundle without a limit is collected once.
RuleReply CollectFreeBundle(const RuleCall& call) {
    Store store{call};
    std::optional<Store::Listed> listed = store.Requested(Offer::Kind::FreeBundle);
    if (!listed || listed->offer.kind != Offer::Kind::FreeBundle || !listed->offer.rewardsKnown) return NotAvailable();
    const int limit = listed->product.Contains(kPurchaseLimit) ? listed->offer.limit : 1;
    if (listed->offer.purchases >= limit) return NotAvailable();
    ++store.ledger.bundlePurchases[listed->offer.productId];
    return store.Reply(Transaction(listed->offer.rewards, {}));
}

// A bundle bought with diamonds or gold: one tier of a tiered bundle, or a bundle of its own.
RuleReply BuyCurrencyBundle(const RuleCall& call) {
    Store store{call};
    std::optional<Store::Listed> listed = store.Requested(Offer::Kind::CurrencyBundle);
    if (!listed || listed->offer.kind != Offer::Kind::CurrencyBundle || !listed->offer.rewardsKnown ||
        listed->offer.cost <= 0)
        return NotAvailable();
    const Offer& offer = listed->offer;
    // A tier's count is not in its listing: each tier sells as often as its limit allows.
    if (!offer.purchasable || (listed->isTier && store.Purchases(offer.productId) >= offer.limit)) return NotAvailable();
    std::optional<engine::List> consumed = Charge(call.state, offer.currency, offer.cost);
    if (!consumed) return Invalid("InvalidCurrency");
    ++store.ledger.bundlePurchases[offer.productId];
    engine::Dictionary data = Transaction(offer.rewards, std::move(*consumed));
    // A tier bought puts the hero's next tier on offer.
    if (listed->isTier)
        data.Set(kUpdatedProducts,
                 ZVTool::GetValueOrEmpty<engine::List>(
                     listed->category, store.Listing([&](std::string_view id) { return id == listed->category; })));
    return store.Sold(std::move(data));
}

}  // namespace

std::vector<Rule> StoreRules() {
    return {
        {HttpVerb::GET, "/store", &ListStore},
        {HttpVerb::POST, "/player/energy/buy", &BuyEnergy},
        {HttpVerb::GET, "/daily_deal", &ListDeals},
        {HttpVerb::POST, "/daily_deals/buy", &BuyDeal},
        {HttpVerb::POST, "/daily_deals/refresh", &RefreshDeals},
        {HttpVerb::POST, "/store/buy/hc_product", &BuyGoldForDiamonds},
        {HttpVerb::POST, "/store/buy/chest_product", &BuyChest},
        {HttpVerb::POST, "/store/buy/free_chest_product", &CollectFreeChest},
        {HttpVerb::POST, "/store/buy/ad_chest_product", &CollectAdChest},
        {HttpVerb::POST, "/store/buy/time_stone_product", &BuyTimeStoneExchange},
        {HttpVerb::POST, "/store/buy/free_rotating_bundle_product", &CollectFreeBundle},
        {HttpVerb::POST, "/store/buy/sequential_bundle_product", &BuyCurrencyBundle},
    };
}

}  // namespace RuleSets
