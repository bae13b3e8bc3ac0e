// The offline answers of the store: what a store server would answer a single player from the
// game's own documents. The listing is the document StoreProductsOffline, with what the
// player's purchases changed (deals sold, deals refreshed, bundles collected) laid over it.
// Every purchase names its product by id only: the product is looked up in the listing
// (an id it does not hold is refused with the server's "not available", 1300), the price is
// the listing's (after the section's discount the store shows), never a number the client
// sends, and the funds are checked before anything is granted. The answer spends in its
// transaction (the client has spent nothing) and grants what the product gives; a chest's
// contents are rolled from the chest's pools, seeded per save (OfflineChestRoll).
// The energy boost is answered here too, with the store's other purchases for the game's own
// currencies. Real-money products have no rule: they need a server.

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "src/features/store/OfflineChestRoll.h"
#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/store/StoreOfflineAnswers.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BaseItem.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestInfo.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/Item.h"
#include "src/model/MilestoneUnlockCriteria.h"
#include "src/model/PlayerModel.h"
#include "src/model/RewardItemList.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/net/ModelRules.h"

namespace OfflineAnswers {

namespace {

constexpr std::string_view kProductId = "product_id";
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

Reply NotAvailable() {
    return Refusal(400, ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE, "StoreProductNotAvailable");
}

// ---- the listing ----

// The document: "Listing" (category id -> product dictionaries), "DailyDealPools" (deal
// category -> {"Count", "Deals": [{"ItemType", "ItemId", "Amount", "Cost"}]}) and
// "FreeChestIntervalHours".
constexpr std::string_view kListingKey = "Listing";
constexpr std::string_view kDealPoolsKey = "DailyDealPools";
constexpr std::string_view kFreeChestIntervalKey = "FreeChestIntervalHours";
constexpr std::string_view kPoolCount = "Count";
constexpr std::string_view kPoolDeals = "Deals";
constexpr std::string_view kNextCollectTime = "NextCollectTime";

/// The document, as the game's ledger read it; empty without a ledger.
const engine::Dictionary& Document() {
    static const engine::Dictionary kNoDocument;
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    return ledger ? ledger->Catalogue() : kNoDocument;
}

bool IsDealCategory(std::string_view categoryId) {
    return ZVTool::GetValueOrEmpty<engine::Dictionary>(kDealPoolsKey, Document()).Contains(categoryId);
}

/// The period of the deals on offer now: named by the shop reset that ends it.
void EnterCurrentDealPeriod(OfflineStoreLedger& ledger) {
    ledger.EnterDealPeriod(ZVTime::GetServerDateTimeOffsetString(StoreModel::GetNextShopResetTime(ZVTime::CurrentTimeUTC())));
}

/// The category's deals of this period and refresh: Count deals of its pool, different ones,
/// drawn with the save's own seed, each with an id of its own.
engine::List Deals(std::string_view categoryId, const engine::Dictionary& pool, OfflineStoreLedger& ledger) {
    engine::List candidates = ZVTool::GetValueOrEmpty<engine::List>(kPoolDeals, pool);
    const int count = std::clamp(ZVTool::GetValueOrEmpty<int>(kPoolCount, pool), 0, int(candidates.size()));
    engine::Random roll = ledger.DealRoll(categoryId);
    engine::List deals;
    for (int n = 0; n < count; ++n) {
        const int pick = roll.Range(0, int(candidates.size()));
        const engine::Dictionary* fields = candidates[size_t(pick)].TryGet<engine::Dictionary>();
        if (fields) {
            engine::Dictionary deal = *fields;
            const std::string id = std::string(categoryId) + "-" + ledger.DealPeriod() + "-" +
                                   std::to_string(ledger.DealRefreshes()) + "-" + std::to_string(n);
            deal.Set(StoreProductKeys::PRODUCT_ID, id);
            deal.Set(kSold, ledger.IsDealSold(id));
            deals.emplace_back(std::move(deal));
        }
        candidates.erase(candidates.begin() + pick);
    }
    return deals;
}

/// A hero's tiers of a tiered bundle as the player sees them now: the document lists every
/// tier's price and rewards under "Tiers"; the tier on offer is the one after those bought,
/// the last one staying on show (sold out) once all are bought.
engine::Dictionary CurrentTier(engine::Dictionary hero, const OfflineStoreLedger& ledger) {
    const engine::List tiers = ZVTool::GetValueOrEmpty<engine::List>(kTiers, hero);
    if (tiers.empty()) return hero;
    const std::string id = ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, hero);
    const int bought = ledger.BundlePurchases(id);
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
engine::Dictionary Current(engine::Dictionary product, const OfflineStoreLedger& ledger) {
    const std::string id = ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, product);
    if (const int bought = ledger.BundlePurchases(id); bought > 0)
        product.Set(kPurchaseCount, ZVTool::GetValueOrEmpty<int>(kPurchaseCount, product) + bought);
    if (id == ChestProduct::FREE_CHEST_ID && !ledger.NextFreeChest().empty())
        product.Set(kNextCollectTime, ledger.NextFreeChest());
    if (product.Contains(kSubBundles)) {
        engine::List heroes;
        for (const engine::Value& hero : ZVTool::GetValueOrEmpty<engine::List>(kSubBundles, product))
            if (const engine::Dictionary* fields = hero.TryGet<engine::Dictionary>())
                heroes.emplace_back(CurrentTier(*fields, ledger));
        product.Set(kSubBundles, std::move(heroes));
    }
    return product;
}

/// Whether the player has reached a milestone bundle's milestone. Offline only the player's
/// level is known to the store; a bundle of any other milestone stays unlisted.
bool MilestoneReached(const engine::Dictionary& product) {
    const MilestoneUnlockCriteria criteria = MilestoneUnlockCriteria::FromDictionary(product);
    const PlayerModel* player = PlayerModel::instance();
    if (!player || criteria.UnlockType != MilestoneUnlockCriteria::PLAYER_LEVEL_UNLOCK_TYPE || !criteria.UnlockValue)
        return false;
    int level = 0;
    const std::string& text = *criteria.UnlockValue;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    return error == std::errc() && rest == text.data() + text.size() && player->Level() >= level;
}

/// The listing of the categories `wanted` accepts, as the player sees it now.
engine::Dictionary Listing(const std::function<bool(std::string_view)>& wanted) {
    engine::Dictionary listing;
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (!ledger) return listing;
    for (const auto& [categoryId, products] : ZVTool::GetValueOrEmpty<engine::Dictionary>(kListingKey, Document())) {
        if (!wanted(categoryId)) continue;
        engine::List current;
        const bool milestones = categoryId == kMilestoneCategory;
        if (const engine::List* list = products.TryGet<engine::List>())
            for (const engine::Value& product : *list)
                if (const engine::Dictionary* fields = product.TryGet<engine::Dictionary>();
                    fields && (!milestones || MilestoneReached(*fields)))
                    current.emplace_back(Current(*fields, *ledger));
        listing.Set(categoryId, std::move(current));
    }
    EnterCurrentDealPeriod(*ledger);
    for (const auto& [categoryId, pool] : ZVTool::GetValueOrEmpty<engine::Dictionary>(kDealPoolsKey, Document()))
        if (const engine::Dictionary* fields = pool.TryGet<engine::Dictionary>(); fields && wanted(categoryId))
            listing.Set(categoryId, Deals(categoryId, *fields, *ledger));
    return listing;
}

struct Listed {
    std::string categoryId;
    engine::Dictionary product;
    bool isTier = false;  ///< one tier of a tiered bundle
};

/// The product of the current listing with that id (in the category when one is named).
std::optional<Listed> FindListed(std::string_view productId, std::string_view inCategory = {}) {
    if (productId.empty()) return std::nullopt;
    engine::Dictionary listing = Listing([&](std::string_view id) { return inCategory.empty() || id == inCategory; });
    for (const auto& [categoryId, products] : listing)
        for (const engine::Value& product : *products.TryGet<engine::List>()) {
            const engine::Dictionary& fields = *product.TryGet<engine::Dictionary>();
            if (ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, fields) == productId)
                return Listed{categoryId, fields};
            // A tier of a tiered bundle is sold by its own id.
            for (const engine::Value& tier : ZVTool::GetValueOrEmpty<engine::List>(kSubBundles, fields))
                if (const engine::Dictionary* tierFields = tier.TryGet<engine::Dictionary>())
                    if (ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, *tierFields) == productId)
                        return Listed{categoryId, *tierFields, true};
        }
    return std::nullopt;
}

/// Puts the product in the section the store shows it in, so its costs carry that section's
/// discount, as the price the player was shown.
void PlaceAsShown(StoreProduct& product) {
    const StoreModel* store = StoreModel::instance();
    if (!store) return;
    for (const StoreProductPtr& shown : store->GetProductsOfType<StoreProduct>())
        if (shown->Equals(product)) {
            product.SetParentSection(shown->ParentSection());
            return;
        }
}

std::string RequestedId(const Request& request) {
    return ZVTool::GetValueOrEmpty<std::string>(kProductId, request.body);
}

// ---- paying and granting ----

ItemType ItemTypeOf(Currency currency) {
    switch (currency) {
        case Currency::SoftCurrency: return ItemType::Gold;
        case Currency::HardCurrency: return ItemType::Diamond;
        case Currency::GuildToken: return ItemType::GuildToken;
        case Currency::DungeonToken: return ItemType::DungeonToken;
        case Currency::CampaignToken: return ItemType::CampaignToken;
        case Currency::TournamentToken: return ItemType::TournamentToken;
        case Currency::ShardDust: return ItemType::ShardDust;
        case Currency::TimeStones: return ItemType::TimeStone;
        case Currency::GauntletToken: return ItemType::GauntletToken;
        case Currency::Unknown: break;
    }
    return ItemType::None;
}

int OwnedKeys(const std::string& keyId) {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return 0;
    auto owned = player->ChestKeys().find(keyId);
    return owned == player->ChestKeys().end() ? 0 : owned->second;
}

engine::List Granted(const std::optional<engine::Dictionary>& rewards) {
    return rewards ? ServerItemsOf(RewardItemList(&*rewards).GetRewardList()) : engine::List{};
}

// ---- chests ----

Reply BuyChest(const Request& request) {
    std::optional<Listed> listed = FindListed(RequestedId(request));
    const StoreChestsModel* chests = StoreChestsModel::instance();
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (!listed || !chests || !ledger) return NotAvailable();
    std::shared_ptr<ChestProduct> product = ChestProduct::CreateProduct(listed->product);
    // Free and ad chests are collected, never bought; a chest the catalogue lacks has nothing to give.
    if (dynamic_cast<FreeChestProduct*>(product.get()) || !product->chestInfo || product->ChestId.empty())
        return NotAvailable();
    PlaceAsShown(*product);
    const bool bulk = ZVTool::GetValueOrDefault<bool>(kBulkPurchase, request.body, false);
    const bool withKeys = ZVTool::GetValueOrDefault<bool>(kUseChestKeys, request.body, false);
    if (bulk && (product->BulkPurchaseAmount <= 0 || product->BaseBulkPurchaseCost <= 0)) return NotAvailable();
    const int count = bulk ? product->BulkPurchaseAmount : 1;

    std::optional<engine::List> consumed;
    if (withKeys) {
        const int keys = product->ChestKeyCost() * count;
        if (product->ChestKeyId.empty() || product->BaseChestKeyCost <= 0 || OwnedKeys(product->ChestKeyId) < keys)
            return Invalid("InvalidCurrency");
        consumed = engine::List{ServerItem(ItemTypeServerTags::ChestKey, keys,
                                           engine::Dictionary{{std::string(ZVConst::SERVER_CHEST_KEY_ID), product->ChestKeyId}})};
    } else {
        consumed = Charge(ItemType::Diamond, bulk ? product->BulkPurchaseCost() : product->Cost());
    }
    if (!consumed) return Invalid("InvalidCurrency");

    engine::List opened;
    for (int n = 0; n < count; ++n)
        opened.push_back(OpenChest(*product->chestInfo, EarnsBonus(*chests, *ledger, product->ProductId, n), *ledger));
    CountChestsBought(*chests, *ledger, product->ProductId, count);
    return Success(Transaction(std::move(opened), std::move(*consumed)));
}

// The free chest once its time has come; the next one after the document's interval.
Reply CollectFreeChest(const Request& request) {
    std::optional<Listed> listed = FindListed(RequestedId(request));
    const StoreChestsModel* chests = StoreChestsModel::instance();
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (!listed || !chests || !ledger) return NotAvailable();
    std::shared_ptr<ChestProduct> product = ChestProduct::CreateProduct(listed->product);
    auto* freeChest = dynamic_cast<FreeChestProduct*>(product.get());
    if (!freeChest || freeChest->IsAdChest || !product->chestInfo || !freeChest->CanCollect()) return NotAvailable();
    const int hours = std::max(1, ZVTool::GetValueOrEmpty<int>(kFreeChestIntervalKey, Document()));
    engine::List opened{OpenChest(*product->chestInfo, EarnsBonus(*chests, *ledger, product->ProductId, 0), *ledger)};
    CountChestsBought(*chests, *ledger, product->ProductId, 1);
    ledger->SetNextFreeChest(ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC() + std::chrono::hours(hours)));
    return Success(Transaction(std::move(opened), {}));
}

// An ad chest comes after an advertisement, which no offline answer can verify.
Reply CollectAdChest(const Request&) {
    return Refusal(400, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
}

// ---- currencies ----

Reply BuyGoldForDiamonds(const Request& request) {
    std::optional<Listed> listed = FindListed(RequestedId(request));
    if (!listed) return NotAvailable();
    HardCurrencyForSoftCurrencyStoreProduct product(listed->product);
    if (product.BaseCost <= 0 || product.SoftCurrencyReward <= 0) return NotAvailable();
    PlaceAsShown(product);
    std::optional<engine::List> consumed = Charge(ItemType::Diamond, product.Cost());
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction(Granted(product.Rewards), std::move(*consumed)));
}

Reply BuyTimeStoneExchange(const Request& request) {
    std::optional<Listed> listed = FindListed(RequestedId(request));
    if (!listed) return NotAvailable();
    TimeStoneExchangeProduct product(listed->product);
    if (product.TimeStoneCost <= 0 || !product.Rewards) return NotAvailable();
    std::optional<engine::List> consumed = Charge(ItemType::TimeStone, product.TimeStoneCost);
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction(Granted(product.Rewards), std::move(*consumed)));
}

// ---- boosts ----

// An energy boost: for one energy token, or (as the "hard_currency_backup") for the boost's
// diamond price at today's multiplier; either gives the boost's energy. An advertisement's
// boost cannot be verified offline.
Reply BuyEnergy(const Request& request) {
    if (ZVTool::GetValueOrDefault<bool>(kFromAd, request.body, false))
        return Refusal(400, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED, "AdUnverified");
    const EnergyBoostController* boosts = FreeEnergyModel::Boosts();
    if (!boosts || boosts->EnergyBoostAmount() <= 0) return NotAvailable();
    const bool withDiamonds = ZVTool::GetValueOrDefault<bool>(kHardCurrencyBackup, request.body, true);
    std::optional<engine::List> consumed = withDiamonds ? Charge(ItemType::Diamond, boosts->GetEnergyBoostPrice())
                                                        : Charge(ItemType::EnergyToken, 1);
    if (!consumed) return Invalid("InvalidCurrency");
    return Success(Transaction(
        engine::List{ServerItem(ItemTypeServerTags::Energy, boosts->EnergyBoostAmount(), std::nullopt)},
        std::move(*consumed)));
}

// ---- daily deals ----

/// The milestone bundles of `listing` not announced before, each now marked announced.
engine::Dictionary NewMilestones(const engine::Dictionary& listing) {
    engine::Dictionary announced;
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (!ledger) return announced;
    for (const engine::Value& product : ZVTool::GetValueOrEmpty<engine::List>(kMilestoneCategory, listing))
        if (const engine::Dictionary* fields = product.TryGet<engine::Dictionary>()) {
            const std::string id = ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, *fields);
            if (id.empty() || ledger->IsMilestoneAnnounced(id)) continue;
            ledger->MarkMilestoneAnnounced(id);
            announced.Set(id, *fields);
        }
    return announced;
}

// The listing; a milestone bundle reached since the last listing is announced in it, once.
Reply ListStore(const Request&) {
    engine::Dictionary listing = Listing([](std::string_view) { return true; });
    engine::Dictionary data;
    if (engine::Dictionary announced = NewMilestones(listing); !announced.Empty())
        data.Set(kNewMilestones, std::move(announced));
    data.Set(StoreModel::STORE_OFFERS_KEY, std::move(listing));
    return Success(std::move(data));
}

Reply ListDeals(const Request&) {
    return Success(engine::Dictionary{{std::string(kDeals), Listing(&IsDealCategory)}});
}

Reply BuyDeal(const Request& request) {
    const std::string section = ZVTool::GetValueOrEmpty<std::string>(kDealSection, request.body);
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    std::optional<Listed> listed = IsDealCategory(section) ? FindListed(RequestedId(request), section) : std::nullopt;
    if (!listed || !ledger) return NotAvailable();
    DailyDealStoreProduct deal(listed->product, listed->categoryId);
    if (deal.IsSold || deal.Amount <= 0 || deal.itemType == ItemType::None) return NotAvailable();
    PlaceAsShown(deal);
    std::optional<engine::List> consumed = Charge(ItemTypeOf(deal.currency), deal.Cost());
    if (!consumed) return Invalid("InvalidCurrency");
    ledger->MarkDealSold(deal.UUID);
    const Item sold(deal.itemType, deal.Amount, deal.ProductId, engine::Dictionary{});
    return Success(Transaction(engine::List{ServerItemOf(sold, sold.amount)}, std::move(*consumed)));
}

// The refresh costs the sum of its categories' prices, paid in the reply's transaction only.
Reply RefreshDeals(const Request& request) {
    const StoreModel* store = StoreModel::instance();
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    const engine::List sections = ZVTool::GetValueOrEmpty<engine::List>(kDealSections, request.body);
    if (!store || !ledger || sections.empty()) return Invalid("InvalidDailyDealSection");
    std::vector<std::string> refreshed;
    int price = 0;
    for (const engine::Value& section : sections) {
        const std::string* id = section.TryGet<std::string>();
        auto cost = id ? store->DailyDealRefreshCost().find(*id) : store->DailyDealRefreshCost().end();
        if (!id || !IsDealCategory(*id) || cost == store->DailyDealRefreshCost().end())
            return Invalid("InvalidDailyDealSection");
        if (std::find(refreshed.begin(), refreshed.end(), *id) != refreshed.end()) continue;
        refreshed.push_back(*id);
        price += std::max(0, cost->second);
    }
    std::optional<engine::List> consumed = Charge(ItemType::Diamond, price);
    if (!consumed) return Invalid("InvalidCurrency");
    ledger->CountDealRefresh();
    engine::Dictionary data = Transaction({}, std::move(*consumed));
    data.Set(kDeals, Listing([&](std::string_view id) {
                 return std::find(refreshed.begin(), refreshed.end(), id) != refreshed.end();
             }));
    return Success(std::move(data));
}

// ---- bundles for the game's own currencies ----

/// The first day's rewards of a bundle (the later days of a progressive bundle come by mail
/// from a server; none is sold offline).
std::optional<engine::Dictionary> FirstDay(const BundleProduct& bundle) {
    if (bundle.DailyRewards.size() != 1) return std::nullopt;
    return bundle.DailyRewards.front();
}

Reply CollectFreeBundle(const Request& request) {
    std::optional<Listed> listed = FindListed(RequestedId(request));
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (!listed || !ledger) return NotAvailable();
    std::shared_ptr<BundleProduct> bundle = BundleProduct::CreateBundleProduct(listed->product);
    // A free bundle without a limit is collected once.
    const int limit = listed->product.Contains(kPurchaseLimit) ? bundle->MaxPurchases : 1;
    std::optional<engine::Dictionary> rewards = FirstDay(*bundle);
    if (!dynamic_cast<FreeBundleProduct*>(bundle.get()) || !rewards || bundle->TotalPurchases() >= limit)
        return NotAvailable();
    ledger->CountBundlePurchase(bundle->ProductId);
    return Success(Transaction(Granted(rewards), {}));
}

// A bundle bought with diamonds or gold: one tier of a tiered bundle, or a bundle of its own.
Reply BuyDiamondBundle(const Request& request) {
    std::optional<Listed> listed = FindListed(RequestedId(request));
    const StoreModel* store = StoreModel::instance();
    OfflineStoreLedger* ledger = &OfflineStoreLedger::OfRun();
    if (!listed || !store || !ledger) return NotAvailable();
    std::shared_ptr<GameCurrencyBundleProduct> bundle =
        listed->isTier ? store->CreateSequentialBundleProducts(listed->product)
                       : std::dynamic_pointer_cast<GameCurrencyBundleProduct>(BundleProduct::CreateBundleProduct(listed->product));
    std::optional<engine::Dictionary> rewards = bundle ? FirstDay(*bundle) : std::nullopt;
    // A tier's count is not in its listing: each tier sells as often as its limit allows.
    const bool soldOut = bundle && (!bundle->CanPurchase() ||
                                    (listed->isTier && ledger->BundlePurchases(bundle->ProductId) >= bundle->MaxPurchases));
    if (!bundle || !rewards || bundle->BaseCost <= 0 || soldOut) return NotAvailable();
    PlaceAsShown(*bundle);
    std::optional<engine::List> consumed = Charge(ItemTypeOf(bundle->currency), bundle->Cost());
    if (!consumed) return Invalid("InvalidCurrency");
    ledger->CountBundlePurchase(bundle->ProductId);
    engine::Dictionary data = Transaction(Granted(rewards), std::move(*consumed));
    // A tier bought puts the hero's next tier on offer.
    if (listed->isTier)
        data.Set(kUpdatedProducts, ZVTool::GetValueOrEmpty<engine::List>(
                                       listed->categoryId, Listing([&](std::string_view id) { return id == listed->categoryId; })));
    return Success(std::move(data));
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
        {HttpVerb::POST, "/store/buy/sequential_bundle_product", &BuyDiamondBundle},
    };
}

}  // namespace OfflineAnswers

void RegisterStoreOfflineAnswers() {
    OfflineAnswers::AddFeatureRules(&OfflineAnswers::StoreRules);
    // The rulebook answers the daily login claims and the account's sync from the same ledger.
    ModelRules::AddLedger({&OfflineAnswers::CaptureStoreLedger, &OfflineAnswers::KeepStoreLedger});
}
