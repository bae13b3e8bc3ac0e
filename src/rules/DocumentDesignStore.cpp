// The store's design read from its documents: the offline store's listing, the products as
// the store prices them (after their section's discount), the chest tables, the chest
// bonuses, the deal refresh prices, the energy boost, the deal periods and the draws.
//
// The design knows no player: what the game's store reads of the player is answered here for
// one at the start, as a host without the player's models sees it. The energy boost is the
// lowest tier's at the first purchase of the day, and a chest shows every amount of a shard
// (the amounts a hero already unlocked would not get included).

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ByteHash.h"
#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/EnergyBoostTiers.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/MilestoneUnlockCriteria.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/rules/DocumentDesign.h"
#include "src/rules/Rulebook.h"

namespace {

using Offer = RuleDesign::StoreOffer;
using Tags = StoreServerTags;

constexpr std::string_view kCatalogueDoc = "StoreProductsOffline";
constexpr std::string_view kSectionsDoc = "StoreSectionsDisplay";
constexpr std::string_view kChestsDoc = "Chests";
constexpr std::string_view kChestBonusDoc = "ChestBonusInfo";
constexpr std::string_view kRefreshCostDoc = "DailyDealRefreshCost";

// The server variables the store reads, with the game's defaults.
constexpr std::string_view kDiscountVariable = "StoreDiscount";
// A factor on the price, not a percentage taken off: 0.5 halves the cost and 1 leaves it as it is.
constexpr std::string_view kDiscountRate = "CostMultiplier";
constexpr std::string_view kDiscountedCategories = "DiscountedStoreSections";
constexpr std::string_view kDiscountStart = "StartTime";
constexpr std::string_view kDiscountEnd = "EndTime";
// These two bounds stand in for a time that is empty or does not parse. SectionDiscount
// dereferences their parsed form unchecked, so an edited text must still be one
// DateTimeText::Parse reads.
constexpr std::string_view kDefaultDiscountStart = "Thu, 08-Jul-2021 20:00:00 GMT";
constexpr std::string_view kDefaultDiscountEnd = "Mon, 19-Jul-2021 20:00:00 GMT";
constexpr std::string_view kDealPeriodVariable = "DailyDealResetPeriodHours";
constexpr double kDefaultDealPeriodHours = 6;
// A list indexed by the number of purchases already made today; its last element serves for all
// later purchases.
constexpr std::string_view kEnergyMultipliersVariable = "EnergyCostPurchaseMultipliers";

// The product records' own keys.
constexpr std::string_view kChestKey = "ChestKey";
constexpr std::string_view kHardCurrency = "HardCurrency";
constexpr std::string_view kTimeStones = "TimeStones";
constexpr std::string_view kTierCost = "HardCurrencyCost";
constexpr std::string_view kBundleCurrency = "Currency";
// These two are product ids, not chest ids: StoreOfferOf compares them with the product's id to
// tell a collected chest from a sold one.
constexpr std::string_view kFreeChestId = "FreeChest";
constexpr std::string_view kAdChestId = "AdChest";

// The chest tables' keys.
constexpr std::string_view kImage = "Image";
constexpr std::string_view kRewardPools = "RewardPools";
constexpr std::string_view kBonusRewardPools = "BonusRewardPools";
constexpr std::string_view kFeaturedItems = "FeaturedItems";
constexpr std::string_view kPoolCount = "Count";
constexpr std::string_view kPoolEntries = "RewardPool";
constexpr std::string_view kEntryId = "ID";
constexpr std::string_view kEntryType = "Type";
constexpr std::string_view kEntryAmounts = "RewardAmounts";
constexpr std::string_view kBonusActive = "IsActive";
constexpr std::string_view kBonusFrequency = "Frequency";

/// The currency each deal category sells for, as its item type.
constexpr std::pair<std::string_view, std::string_view> kDealCurrencies[] = {
    {"DailyDealSoftCurrency", ItemTypeServerTags::SoftCurrency},
    {"DailyDealHardCurrency", ItemTypeServerTags::HardCurrency},
    {"DailyDealGuildToken", ItemTypeServerTags::GuildToken},
    {"DailyDealDungeonToken", ItemTypeServerTags::DungeonTokens},
    {"DailyDealCampaignToken", ItemTypeServerTags::CampaignToken},
    {"DailyDealTournamentToken", ItemTypeServerTags::TournamentTokens},
    {"DailyDealShardDust", ItemTypeServerTags::ShardDust},
    {"TimeStones", ItemTypeServerTags::TimeStones},
    {"DailyDealGauntletToken", ItemTypeServerTags::GauntletTokens},
};

// A category outside the table gives an empty view, which a deal offer then carries as its
// currency.
std::string_view DealCurrency(std::string_view category) {
    for (const auto& [dealCategory, currency] : kDealCurrencies)
        if (dealCategory == category) return currency;
    return {};
}

// Null covers both a missing key and a value of another type. The list is not copied, so the
// pointer must not outlive `fields`.
const engine::List* ListAt(const engine::Dictionary& fields, std::string_view key) {
    const engine::Value* value = fields.Find(key);
    return value ? value->TryGet<engine::List>() : nullptr;
}

// Same contract as ListAt, for a nested object: null when absent or of another type, otherwise a
// pointer into `fields`.
const engine::Dictionary* ObjectAt(const engine::Dictionary& fields, std::string_view key) {
    const engine::Value* value = fields.Find(key);
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

// Empty text counts as blank, since all_of holds on an empty range. The cast is needed because
// isspace is undefined for negative char values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

/// `amount` of the item a design names by its kind ("HeroShards") and id, as a transaction
/// item; none for a kind the rewards do not know.
std::optional<engine::Dictionary> ItemOf(const RuleDesign& design, const std::string& type, const std::string& id,
                                         int amount) {
    // Tries the keyed form first. RewardItems skips a simple kind whose value is an object, so
    // such a kind comes back empty here and is retried below with the bare amount.
    engine::List items = design.RewardItems(engine::Dictionary{{type, engine::Dictionary{{id, amount}}}});
    // A kind counted without ids ("SoftCurrency") reads from the plain amount.
    if (items.empty()) items = design.RewardItems(engine::Dictionary{{type, amount}});
    // Anything but exactly one item counts as no item, which is also how a kind missing from the
    // reward keys ends up.
    const engine::Dictionary* item = items.size() == 1 ? items.front().TryGet<engine::Dictionary>() : nullptr;
    return item ? std::optional(*item) : std::nullopt;
}

/// A product's cost with its section's discount: floor(discount x base) in single precision.
int Discounted(float discount, int baseCost) { return int(std::floor(discount * float(baseCost))); }

/// The first day's rewards of a bundle (the later days of a progressive bundle come by mail
/// from a server; none is sold offline).
std::optional<engine::Dictionary> FirstDay(const engine::Dictionary& listed) {
    // Entries that are not objects are passed over, so the count tested below is of readable days,
    // not of list elements.
    std::vector<const engine::Dictionary*> days;
    if (const engine::List* rewards = ListAt(listed, Tags::RewardsTag))
        for (const engine::Value& day : *rewards)
            if (const auto* fields = day.TryGet<engine::Dictionary>()) days.push_back(fields);
    // Two readable days are refused just like none; the bundle then has unknown rewards instead of
    // a partial list.
    if (days.size() != 1) return std::nullopt;
    return *days.front();
}

// Fills the fields that free and currency bundles share. Kind, currency and cost are left to the
// caller.
void ReadBundle(const RuleDesign& design, const engine::Dictionary& listed, Offer& offer) {
    offer.productId = ZVTool::GetValueOrEmpty<std::string>(Tags::ProductIdTag, listed);
    offer.purchases = ZVTool::GetValueOrDefault<int>(Tags::PurchaseCount, listed, 0);
    // A bundle without a stated maximum gets INT_MAX, which keeps the comparison below working
    // without a special case for unlimited.
    offer.limit = ZVTool::GetValueOrDefault<int>(Tags::MaxPurchases, listed, INT_MAX);
    // The limit itself is already too many: 1 purchase of 2 may still be bought, 2 of 2 may not.
    offer.purchasable = offer.purchases < offer.limit;
    const std::optional<engine::Dictionary> rewards = FirstDay(listed);
    // Kept apart from the list because an empty list alone could mean either a day that grants
    // nothing or rewards that could not be read.
    offer.rewardsKnown = rewards.has_value();
    offer.rewards = rewards ? design.RewardItems(*rewards) : engine::List{};
}

/// A bundle is free when it says so, sold for real money when it names a platform product,
/// and for the game's currencies otherwise.
bool IsFreeBundle(const engine::Dictionary& listed) {
    // The flag is tested before anything else about the price, so a bundle marked free is free
    // even if it also carries a cost.
    return ZVTool::GetValueOrDefault<bool>(Tags::IsFree, listed, false);
}

// An entry with both the free flag and a platform product is not a cash bundle; without the flag,
// the key's presence is enough, whatever its value.
bool IsCashBundle(const engine::Dictionary& listed) { return !IsFreeBundle(listed) && listed.Contains(Tags::SkuIDTag); }

/// The currency of a bundle for the game's currencies: diamonds unless it names gold.
std::string_view BundleCurrency(const engine::Dictionary& listed) {
    // The word is in the documents' vocabulary (ItemTypeJsonTags) while the result is in the
    // transactions' vocabulary (ItemTypeServerTags); the two sets of tags must not be mixed.
    const std::string word = ZVTool::GetValueOrDefault<std::string>(kBundleCurrency, listed, "");
    if (word == ItemTypeJsonTags::SoftCurrency) return ItemTypeServerTags::SoftCurrency;
    // A missing word quietly means hard currency. An unknown one also falls through to hard
    // currency but is logged, so the bundle stays on sale.
    if (!word.empty() && word != ItemTypeJsonTags::HardCurrency)
        ZVDebug::LogError("Bundle " + ZVTool::GetValueOrEmpty<std::string>(Tags::ProductIdTag, listed) +
                          " names a currency it cannot be sold for: " + word);
    return ItemTypeServerTags::HardCurrency;
}

/// The chest of "Chests" with that id; null for none, or one without its image or its list of
/// pools.
const engine::Dictionary* ChestRecord(const engine::Dictionary& chests, std::string_view chestId) {
    // StoreOfferOf and Chest both look chests up through this check, so a chest that is offered
    // also has a table to draw from.
    const engine::Dictionary* chest = ObjectAt(chests, chestId);
    const engine::Value* featured = chest ? chest->Find(kFeaturedItems) : nullptr;
    // Featured items may be left out, but when present they must be a list, or the whole chest is
    // refused.
    if (!chest || !chest->Contains(kImage) || !ListAt(*chest, kRewardPools) || (featured && !featured->IsList()))
        return nullptr;
    return chest;
}

/// One amount of an entry: [weight, amount] or [weight, amount, possible once the hero is had].
std::optional<std::pair<int, int>> AmountOf(const engine::Value& entry) {
    const engine::List* list = entry.TryGet<engine::List>();
    // The size is tested before indexing, so a short list gives null pointers and reaches the
    // error below.
    const int64_t* weight = list && list->size() >= 2 ? (*list)[0].TryGet<int64_t>() : nullptr;
    const int64_t* amount = list && list->size() >= 2 ? (*list)[1].TryGet<int64_t>() : nullptr;
    // A third element has to be a boolean; it is checked for shape only, and its value is not
    // passed on.
    if (!weight || !amount || (list->size() >= 3 && !(*list)[2].TryGet<bool>())) {
        ZVDebug::LogError("[DocumentDesign] A chest amount is not [weight, amount]: " + engine::ToJson(entry));
        return std::nullopt;
    }
    // The order is swapped on the way out: the document's [70, 5], weight 70 for amount 5, becomes
    // the pair {5, 70}.
    return std::pair{int(int32_t(*amount)), int(int32_t(*weight))};
}

/// One entry of a pool: [weight, {"ID", "Type", "RewardAmounts"}]; none when malformed.
std::optional<RuleDesign::ChestPool::Entry> EntryOf(const RuleDesign& design, const engine::Value& value,
                                                    std::string& id) {
    // Each lookup yields null or nothing once an earlier one has failed, so the single test
    // further down covers the whole chain.
    const engine::List* entry = value.TryGet<engine::List>();
    const engine::Dictionary* item = entry && entry->size() >= 2 ? (*entry)[1].TryGet<engine::Dictionary>() : nullptr;
    // The entry's weight may be written as a fraction, unlike an amount's weight, but the cast
    // below drops the fraction: 2.9 becomes 2.
    const std::optional<double> weight = item ? (*entry)[0].TryNumber() : std::nullopt;
    const engine::Value* idValue = item ? item->Find(kEntryId) : nullptr;
    const engine::Value* typeValue = item ? item->Find(kEntryType) : nullptr;
    const std::string* idText = idValue ? idValue->TryGet<std::string>() : nullptr;
    const std::string* type = typeValue ? typeValue->TryGet<std::string>() : nullptr;
    const engine::List* amounts = item ? ListAt(*item, kEntryAmounts) : nullptr;
    if (!weight || !idText || !type || !amounts || amounts->empty()) {
        ZVDebug::LogError("[DocumentDesign] A chest entry is not [weight, {ID, Type, RewardAmounts}]: " +
                          engine::ToJson(value));
        return std::nullopt;
    }
    // Written only once the entry has passed its checks; on failure the caller's text stays
    // untouched.
    id = *idText;
    // An entry of a kind the rewards do not know keeps its place and weight in the pool, with an
    // item that has an empty type.
    RuleDesign::ChestPool::Entry read{
        ItemOf(design, *type, id, 1).value_or(Rulebook::ServerItem({}, 1, std::nullopt)), int(int32_t(*weight)), {}};
    // Malformed amounts are left out one at a time; the entry itself stays even when none of them
    // can be read.
    for (const engine::Value& amount : *amounts)
        if (std::optional<std::pair<int, int>> parsed = AmountOf(amount)) read.amounts.push_back(*parsed);
    return read;
}

// Null pools give an empty result, which is how a chest without bonus pools is read.
std::vector<RuleDesign::ChestPool> PoolsOf(const RuleDesign& design, const engine::List* pools) {
    std::vector<RuleDesign::ChestPool> read;
    if (!pools) return read;
    for (const engine::Value& value : *pools) {
        const engine::Dictionary* pool = value.TryGet<engine::Dictionary>();
        // The count key only has to exist at this point; a count that is no number is dealt with
        // when the pool is built.
        const engine::List* entries = pool && pool->Contains(kPoolCount) ? ListAt(*pool, kPoolEntries) : nullptr;
        if (!entries) {
            ZVDebug::LogError("[DocumentDesign] A chest pool lacks its Count or its RewardPool list; skipped");
            continue;
        }
        // The `true` is provisional: whether the entries differ is known only after they have been
        // read.
        RuleDesign::ChestPool parsed{ZVTool::GetValueOrDefault<int>(kPoolCount, *pool, 0), true, {}};
        std::set<std::string> ids;
        for (const engine::Value& entry : *entries) {
            std::string id;
            if (std::optional<RuleDesign::ChestPool::Entry> drawn = EntryOf(design, entry, id)) {
                // The id goes in only for an entry that is kept, so the set and the entry list
                // stay comparable.
                ids.insert(id);
                parsed.entries.push_back(std::move(*drawn));
            }
        }
        // A repeated id shrinks the set but not the list: entries A, A, B give 2 ids against 3
        // entries, so false. A pool with no entries gives 0 against 0, so true.
        parsed.different = ids.size() == parsed.entries.size();
        read.push_back(std::move(parsed));
    }
    return read;
}

}  // namespace

engine::Dictionary DocumentDesign::StoreCatalogue() const {
    const engine::Value* document = Document(kCatalogueDoc);
    // An object with no products passes here silently; the error is for a document that is absent
    // or of another type.
    if (document && document->IsDictionary()) return document->AsDictionary();
    ZVDebug::LogError("[OfflineStore] \"" + std::string(kCatalogueDoc) +
                      "\" is missing or not an object: the offline store sells nothing");
    return {};
}

// Returns the price factor for a category. Each way of not being discounted returns 1: no
// variable, outside the time window, no discounted list, or no section holding the category.
float DocumentDesign::SectionDiscount(std::string_view category) const {
    const engine::Value* window = Variable(kDiscountVariable);
    const engine::Dictionary* discount = window ? window->TryGet<engine::Dictionary>() : nullptr;
    if (!discount) return 1;
    const auto timeAt = [&](std::string_view key, std::string_view fallback) {
        // Parsed on each call, before it is known to be needed, so both fallback constants have to
        // parse even when the document gives its own times.
        const DateTimeOffset builtIn = *DateTimeText::Parse(fallback);
        const std::string text = ZVTool::GetValueOrEmpty<std::string>(key, *discount);
        return text.empty() ? builtIn : DateTimeText::Parse(text).value_or(builtIn);
    };
    // Read once so that both ends of the window are tested against the same instant.
    const DateTimeOffset now = At();
    // The start belongs to the window and the end does not: at the exact end time the price is
    // already back to full.
    if (now < timeAt(kDiscountStart, kDefaultDiscountStart) || !(now < timeAt(kDiscountEnd, kDefaultDiscountEnd)))
        return 1;
    const engine::List* discounted = ListAt(*discount, kDiscountedCategories);
    if (!discounted) return 1;
    const auto isDiscounted = [&](const engine::Value& listed) {
        return std::find(discounted->begin(), discounted->end(), listed) != discounted->end();
    };
    // The store places a product in the first section that lists its category.
    for (const auto& [tabId, tab] : Object(kSectionsDoc)) {
        const engine::Dictionary* tabFields = tab.TryGet<engine::Dictionary>();
        const engine::List* sections = tabFields ? ListAt(*tabFields, Tags::TabSectionsTag) : nullptr;
        if (!sections) continue;
        for (const engine::Value& section : *sections) {
            const engine::Dictionary* fields = section.TryGet<engine::Dictionary>();
            const engine::List* categories = fields ? ListAt(*fields, Tags::SectionProductsTag) : nullptr;
            // The category is wrapped in a Value because the section's list holds Values, and
            // equality is tested between those.
            if (!categories || std::find(categories->begin(), categories->end(), engine::Value(std::string(category))) ==
                                   categories->end())
                continue;
            // The discount goes by section. If a section holds A and B and only B is listed as
            // discounted, a product of category A is discounted too. The first section holding the
            // category settles it, so later ones are not searched.
            if (!std::any_of(categories->begin(), categories->end(), isDiscounted)) return 1;
            // A discount without a rate changes nothing, as the factor falls back to 1.
            return ZVTool::GetValueOrDefault<float>(kDiscountRate, *discount, 1.0f);
        }
    }
    return 1;
}

// Reads a listed product as the requested kind. When a case's checks fail it breaks before setting
// the kind, so the offer returns with just its milestone level filled in. `tier` matters to
// currency bundles alone.
RuleDesign::StoreOffer DocumentDesign::StoreOfferOf(const engine::Dictionary& listed, std::string_view category,
                                                    StoreOffer::Kind as, bool tier) const {
    Offer offer;
    offer.milestoneLevel = MilestoneUnlockCriteria::FromDictionary(listed).PlayerLevel();
    const std::string productId = ZVTool::GetValueOrEmpty<std::string>(Tags::ProductIdTag, listed);
    // Holds rewards written as an object, as gold and time stone products have them. Bundles write
    // a list of days, which reads as none here and is handled by ReadBundle.
    const std::optional<engine::Dictionary> rewards =
        ObjectAt(listed, Tags::RewardsTag) ? std::optional(*ObjectAt(listed, Tags::RewardsTag)) : std::nullopt;
    switch (as) {
        case Offer::Kind::Chest:
        case Offer::Kind::FreeChest:
        case Offer::Kind::AdChest: {
            const std::string chestId = ZVTool::GetValueOrEmpty<std::string>(Tags::ChestIdTag, listed);
            // A chest that Chest could not open is not offered.
            if (chestId.empty() || !ChestRecord(Object(kChestsDoc), chestId)) break;
            offer.productId = productId;
            offer.chestId = chestId;
            // The product id decides the kind, not `as`: asking for a plain chest with the free
            // chest's product gives a free chest, and the reverse gives a sold one.
            if (productId == kFreeChestId || productId == kAdChestId) {
                offer.kind = productId == kAdChestId ? Offer::Kind::AdChest : Offer::Kind::FreeChest;
                // No time, or one that does not read, is a chest that may be collected.
                offer.collectable =
                    DateTimeText::Parse(ZVTool::GetValueOrEmpty<std::string>(Tags::NextCollectionTimeTag, listed))
                        .value_or(DateTimeOffset::MinValue()) < At();
                break;
            }
            // Looked up once and applied to the single, bulk and key prices, so the three stay in
            // step.
            const float discount = SectionDiscount(category);
            offer.kind = Offer::Kind::Chest;
            offer.currency = ItemTypeServerTags::HardCurrency;
            // Rounds down after multiplying: a cost of 25 at factor 0.5 is 12.5, so 12.
            offer.cost = Discounted(discount, ZVTool::GetValueOrDefault<int>(Tags::CostTag, listed, 0));
            if (const engine::Dictionary* bulk = ObjectAt(listed, Tags::BulkPurchase)) {
                offer.bulkAmount = ZVTool::GetValueOrDefault<int>(Tags::AmountTag, *bulk, 0);
                const int bulkCost = ZVTool::GetValueOrDefault<int>(Tags::CostTag, *bulk, 0);
                // Discounted on its own rather than derived from the single price; 0 stands for no
                // bulk price.
                offer.bulkCost = bulkCost > 0 ? Discounted(discount, bulkCost) : 0;
            }
            // Without a positive key cost, neither the key's id nor its cost is set.
            if (const int keyCost = ZVTool::GetValueOrDefault<int>(Tags::ChestKeyCostTag, listed, 0); keyCost > 0) {
                offer.keyId = ZVTool::GetValueOrEmpty<std::string>(kChestKey, listed);
                offer.keyCost = Discounted(discount, keyCost);
            }
            break;
        }
        case Offer::Kind::GoldForDiamonds: {
            const int cost = ZVTool::GetValueOrDefault<int>(kHardCurrency, listed, 0);
            const int gold = rewards ? ZVTool::GetValueOrDefault<int>(ItemTypeJsonTags::SoftCurrency, *rewards, 0) : 0;
            // Both sides of the exchange must be positive. This also guarantees that `rewards` has
            // a value when it is dereferenced below, since gold is 0 without it.
            if (cost <= 0 || gold <= 0) break;
            offer.kind = as;
            offer.productId = productId;
            offer.currency = ItemTypeServerTags::HardCurrency;
            offer.cost = Discounted(SectionDiscount(category), cost);
            offer.rewards = RewardItems(*rewards);
            break;
        }
        case Offer::Kind::TimeStoneExchange: {
            const int cost = ZVTool::GetValueOrDefault<int>(kTimeStones, listed, 0);
            if (cost <= 0 || !rewards) break;
            offer.kind = as;
            offer.productId = productId;
            offer.currency = ItemTypeServerTags::TimeStones;
            // Taken as listed: the section discount is not applied to time stone prices.
            offer.cost = cost;
            offer.rewards = RewardItems(*rewards);
            break;
        }
        case Offer::Kind::Deal: {
            const int amount = ZVTool::GetValueOrDefault<int>(Tags::AmountTag, listed, 0);
            // The amount is tested first, so a deal for 0 or fewer items is dropped without
            // building an item.
            const std::optional<engine::Dictionary> sold =
                amount > 0 ? ItemOf(*this, ZVTool::GetValueOrEmpty<std::string>(Tags::ItemTypeTag, listed),
                                    ZVTool::GetValueOrDefault<std::string>(Tags::ItemIdTag, listed, std::string()), amount)
                           : std::nullopt;
            if (!sold) break;
            offer.kind = as;
            offer.productId = ZVTool::GetValueOrDefault<std::string>(Tags::ProductIdTag, listed, std::string());
            offer.currency = DealCurrency(category);
            offer.cost = Discounted(SectionDiscount(category), ZVTool::GetValueOrDefault<int>(Tags::CostTag, listed, 0));
            // A deal already sold is still returned as a full offer, with this flag set.
            offer.sold = ZVTool::GetValueOrDefault<bool>(Tags::IsSoldTag, listed, false);
            offer.rewards = engine::List{*sold};
            offer.rewardsKnown = true;
            break;
        }
        case Offer::Kind::FreeBundle: {
            // A bundle not marked free is refused here, so a wrong request cannot turn a priced
            // bundle into a free offer.
            if (!IsFreeBundle(listed)) break;
            offer.kind = as;
            ReadBundle(*this, listed, offer);
            break;
        }
        case Offer::Kind::CurrencyBundle: {
            // A tier of a tiered bundle is priced in its own key, and never in a section of its own.
            if (!tier && (IsFreeBundle(listed) || IsCashBundle(listed))) break;
            // The cost key depends on `tier`, because a tier lists its price under a different
            // name than a bundle that stands alone.
            const int baseCost = ZVTool::GetValueOrDefault<int>(tier ? kTierCost : Tags::CostTag, listed, 0);
            offer.kind = as;
            ReadBundle(*this, listed, offer);
            offer.currency = BundleCurrency(listed);
            // A tier is not looked up in the sections, so it keeps full price even while its
            // category is discounted. A missing or negative cost becomes 0, and the offer stays.
            offer.cost = baseCost > 0 ? Discounted(tier ? 1.0f : SectionDiscount(category), baseCost) : 0;
            break;
        }
        case Offer::Kind::Other: break;
    }
    return offer;
}

std::optional<RuleDesign::ChestTable> DocumentDesign::Chest(std::string_view chestId) const {
    // Null here covers an unknown id as well as a record that fails the shape checks, and both
    // give no table.
    const engine::Dictionary* chest = ChestRecord(Object(kChestsDoc), chestId);
    if (!chest) return std::nullopt;
    return ChestTable{Rulebook::ServerItem(ItemTypeServerTags::Chests, 1,
                                           engine::Dictionary{{std::string(ZVConst::SERVER_CHEST_KEY_ID), chestId}}),
                      PoolsOf(*this, ListAt(*chest, kRewardPools)), PoolsOf(*this, ListAt(*chest, kBonusRewardPools))};
}

std::optional<int> DocumentDesign::ChestBonusFrequency(std::string_view productId) const {
    // A blank id is turned away before the lookup, so an entry stored under a blank key cannot
    // match.
    const engine::Dictionary* bonus = IsBlank(productId) ? nullptr : ObjectAt(Object(kChestBonusDoc), productId);
    if (!bonus || !ZVTool::GetValueOrDefault<bool>(kBonusActive, *bonus, false)) return std::nullopt;
    const int frequency = ZVTool::GetValueOrDefault<int>(kBonusFrequency, *bonus, 0);
    // Zero or a negative number counts as no bonus, so a returned frequency is at least 1 and can
    // be divided by.
    return frequency > 0 ? std::optional(frequency) : std::nullopt;
}

std::optional<int> DocumentDesign::DealRefreshCost(std::string_view category) const {
    const engine::Value* listed = Object(kRefreshCostDoc).Find(category);
    int cost = 0;
    // A listed 0 is returned as a cost of 0, which differs from no value, the answer for a
    // category that is absent or not a number.
    return listed && ZVTool::TryConvert(*listed, cost) ? std::optional(cost) : std::nullopt;
}

// Finds the tier for the energy maximum, then scales its price by how many boosts were bought
// today.
RuleDesign::EnergyBoost DocumentDesign::EnergyBoostFor(int maxEnergy, int purchasesToday) const {
    engine::Result<EnergyBoostTiers> tiers = EnergyBoostTiers::Read(Object(EnergyBoostTiers::documentName));
    if (!tiers) {
        ZVDebug::LogError("[DocumentDesign] " + tiers.Error() + "; energy boosts have no price");
        // The default boost is returned, so the caller gets no error value and the log holds the
        // only reason.
        return {};
    }
    const engine::Value* multipliers = Variable(kEnergyMultipliersVariable);
    const engine::List* list = multipliers ? multipliers->TryGet<engine::List>() : nullptr;
    std::optional<double> multiplier;
    // The index is clamped at both ends: with three multipliers, 5 purchases use the third and a
    // negative count uses the first. The emptiness test matters because size() - 1 would wrap
    // around on an empty list.
    if (list && !list->empty())
        multiplier = (*list)[std::min(size_t(std::max(0, purchasesToday)), list->size() - 1)].TryNumber();
    const EnergyBoostTiers::EnergyBoostInformation tier = tiers.Value().TierFor(maxEnergy);
    // A missing list, or an element that is not a number, leaves the price unscaled.
    return EnergyBoost{tier.EnergyAmount,
                       EnergyBoostTiers::Price(tier.CurrencyRequired, float(multiplier.value_or(1)))};
}

std::string DocumentDesign::DealPeriodNow() const {
    const DateTimeOffset now = At();
    // Computed before the period is checked because both outcomes need it: as the result itself
    // for an unusable period, or as an input to the period's reset.
    const DateTimeOffset nextDay = DailyResetMath::NextDayReset(now, DailyResetHour(), TimeSpan::zero());
    const engine::Value* periodValue = Variable(kDealPeriodVariable);
    const double period = periodValue ? periodValue->TryNumber().value_or(kDefaultDealPeriodHours) : kDefaultDealPeriodHours;
    // Written as a negation so that a NaN period, which fails every comparison, is caught along
    // with 0 and negative ones.
    if (!(period > 0)) {
        ZVDebug::LogError("[DocumentDesign] The daily-deal period is not positive; deals reset with the day");
        return DateTimeText::ServerString(nextDay);
    }
    return DateTimeText::ServerString(DailyResetMath::PeriodReset(nextDay, now, period));
}

std::string DocumentDesign::TimeIn(int hours) const {
    // Counts from the host's clock; a negative number of hours gives a time in the past.
    return DateTimeText::ServerString(At() + std::chrono::hours(hours));
}

// The seed comes from the text alone, so the same text repeats the same sequence. A caller that
// wants a fresh result has to pass a different text.
engine::Random DocumentDesign::Roll(std::string_view draw) const { return engine::Random(engine::StableHash(draw)); }
