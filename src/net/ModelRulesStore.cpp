// The store's design as the game reads it: the offline store's document, the products as the
// store's models price and show them, the chest tables of the chests' model, the energy
// boost of a tier at the day's purchases, and the host's clock and generator.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ByteHash.h"
#include "engine/core/Json.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/EnergyBoostTiers.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BaseItem.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestInfo.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/Item.h"
#include "src/foundation/MilestoneUnlockCriteria.h"
#include "src/model/PlayerModel.h"
#include "src/model/RewardItemList.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"
#include "src/rules/PlayerSections.h"
#include "src/rules/Rulebook.h"

namespace {

/// The document of the products the offline store sells.
constexpr std::string_view kOfflineStoreProductsDoc = "StoreProductsOffline";

using Offer = RuleDesign::StoreOffer;

// Turns the currency a product is priced in into the item type whose server word the offer
// carries. The switch has no default label, so a compiler can warn when a new Currency is added
// without a case here; until it gets one, it ends as None, like Unknown.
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

std::string WordOf(ItemType type) { return std::string(BaseItem::ItemTypeToServerString(type)); }

// Absent rewards give an empty list, so the list alone can't tell "grants nothing" from "not
// known"; ReadBundle sets rewardsKnown beside it for that.
engine::List Granted(const std::optional<engine::Dictionary>& rewards) {
    return rewards ? OfflineAnswers::ServerItemsOf(RewardItemList(&*rewards).GetRewardList()) : engine::List{};
}

/// Puts the product in the section the store shows it in, so its costs carry that section's
/// discount, as the price the player was shown.
void PlaceAsShown(StoreProduct& product) {
    // Must run before the product's Cost() is read, since the section set here is what brings the
    // discount in. Without a store model, or when no shown product equals this one, the product
    // keeps the section it already had; among several equal ones the first decides.
    const StoreModel* store = StoreModel::instance();
    if (!store) return;
    for (const StoreProductPtr& shown : store->GetProductsOfType<StoreProduct>())
        if (shown->Equals(product)) {
            product.SetParentSection(shown->ParentSection());
            return;
        }
}

/// The first day's rewards of a bundle (the later days of a progressive bundle come by mail
/// from a server; none is sold offline).
std::optional<engine::Dictionary> FirstDay(const BundleProduct& bundle) {
    // Exactly one day is accepted: a bundle with no days or with two or more gives nullopt, which
    // ReadBundle passes on as rewardsKnown = false with an empty reward list.
    if (bundle.DailyRewards.size() != 1) return std::nullopt;
    return bundle.DailyRewards.front();
}

// Sets the kind and the price together, after the caller's checks, so a listing that fails them
// never gets a kind from here.
void Priced(Offer& offer, Offer::Kind kind, const std::string& productId, std::string currency, int cost) {
    offer.kind = kind;
    offer.productId = productId;
    offer.currency = std::move(currency);
    offer.cost = cost;
}

// The kind comes from the product that was created, not from the one asked for, which is why the
// three chest kinds share this reader. A listing that makes no product, has no chest info or has
// an empty chest id leaves the offer as it came in.
void ReadChest(const engine::Dictionary& listed, Offer& offer) {
    std::shared_ptr<ChestProduct> product = ChestProduct::CreateProduct(listed);
    if (!product || !product->chestInfo || product->ChestId.empty()) return;
    PlaceAsShown(*product);
    offer.productId = product->ProductId;
    offer.chestId = product->ChestId;
    // A free or ad chest returns here, before any price, bulk or key field is written, so those
    // stay at their defaults.
    if (auto* freeChest = dynamic_cast<FreeChestProduct*>(product.get())) {
        offer.kind = freeChest->IsAdChest ? Offer::Kind::AdChest : Offer::Kind::FreeChest;
        offer.collectable = freeChest->CanCollect();
        return;
    }
    offer.kind = Offer::Kind::Chest;
    offer.currency = WordOf(ItemType::Diamond);
    offer.cost = product->Cost();
    offer.bulkAmount = product->BulkPurchaseAmount;
    // The base price decides whether there is a bulk offer at all; the discounted price is asked
    // for only then, and 0 stands for none.
    offer.bulkCost = product->BaseBulkPurchaseCost > 0 ? product->BulkPurchaseCost() : 0;
    // The key id is given only together with a key price, so a chest with no base key cost names
    // no key.
    if (product->BaseChestKeyCost > 0) {
        offer.keyId = product->ChestKeyId;
        offer.keyCost = product->ChestKeyCost();
    }
}

// Fills everything but the kind and the price, which the caller sets: a free bundle has no price
// to set.
void ReadBundle(const std::shared_ptr<BundleProduct>& bundle, Offer& offer) {
    if (!bundle) return;
    offer.productId = bundle->ProductId;
    offer.purchases = bundle->TotalPurchases();
    offer.limit = bundle->MaxPurchases;
    offer.purchasable = bundle->CanPurchase();
    const std::optional<engine::Dictionary> rewards = FirstDay(*bundle);
    offer.rewardsKnown = rewards.has_value();
    offer.rewards = Granted(rewards);
}

}  // namespace

// Adds the chest keys and today's energy boosts to the captured state. Without a player model the
// state is left untouched. The keys are appended, so a second call on the same state would list
// them twice.
void ModelRules::CaptureStore(engine::Dictionary& state) {
    if (const PlayerModel* player = PlayerModel::instance()) {
        engine::Value* items = state.Find(ItemSyncTags::Item);
        // A list that is already there is kept and extended; a missing or wrongly typed entry is
        // replaced by an empty list, and the pointer then follows the new value.
        if (!items || !items->IsList()) items = &state.Set(ItemSyncTags::Item, engine::List{});
        for (const auto& [keyID, count] : player->ChestKeys())
            items->AsList().emplace_back(engine::Dictionary{{std::string(ItemSyncTags::ItemType), ItemTypeServerTags::ChestKey},
                                                            {std::string(ItemSyncTags::ItemID), keyID},
                                                            {std::string(ItemSyncTags::ItemAmount), count}});
        // The energy boosts bought today, dated as the last sync dated them.
        engine::Dictionary boosts{
            {std::string(EnergyBoostSyncTags::EnergyPurchasesToday), player->EnergyPurchasesToday()}};
        // With no earlier purchase the date's key is left out rather than written empty.
        if (const std::optional<DateTimeOffset>& last = player->LastEnergyPurchase())
            boosts.Set(PlayerSections::LastEnergyPurchase, ZVTime::GetServerDateTimeOffsetString(*last));
        state.Set(EnergyBoostSyncTags::EnergyBoostSync, std::move(boosts));
    }
}

engine::Dictionary ModelRules::StoreCatalogue() const {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(kOfflineStoreProductsDoc));
    const engine::Dictionary* fields = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    // Returned as a copy, because the pointer refers into the local parsed value, which ends with
    // this call.
    if (fields) return *fields;
    ZVDebug::LogError("[OfflineStore] \"" + std::string(kOfflineStoreProductsDoc) +
                      "\" is missing or not an object: the offline store sells nothing");
    return {};
}

// Reads one listing as the kind the caller names. A listing that doesn't fit breaks out before its
// kind is set, so the result then holds little more than the milestone level. The category matters
// only to deals, and the tier flag only to currency bundles.
RuleDesign::StoreOffer ModelRules::StoreOfferOf(const engine::Dictionary& listed, std::string_view category,
                                                StoreOffer::Kind as, bool tier) const {
    Offer offer;
    offer.milestoneLevel = MilestoneUnlockCriteria::FromDictionary(listed).PlayerLevel();
    switch (as) {
        case Offer::Kind::Chest:
        case Offer::Kind::FreeChest:
        case Offer::Kind::AdChest: ReadChest(listed, offer); break;
        case Offer::Kind::GoldForDiamonds: {
            HardCurrencyForSoftCurrencyStoreProduct product(listed);
            // Checked on the base cost, before the section's discount can change the price.
            if (product.BaseCost <= 0 || product.SoftCurrencyReward <= 0) break;
            PlaceAsShown(product);
            Priced(offer, as, product.ProductId, WordOf(ItemType::Diamond), product.Cost());
            offer.rewards = Granted(product.Rewards);
            break;
        }
        case Offer::Kind::TimeStoneExchange: {
            TimeStoneExchangeProduct product(listed);
            // This product is not placed in a section, as its price is the plain TimeStoneCost
            // field with no discount to carry.
            if (product.TimeStoneCost <= 0 || !product.Rewards) break;
            Priced(offer, as, product.ProductId, WordOf(ItemType::TimeStone), product.TimeStoneCost);
            offer.rewards = Granted(product.Rewards);
            break;
        }
        case Offer::Kind::Deal: {
            DailyDealStoreProduct deal(listed, std::string(category));
            if (deal.Amount <= 0 || deal.itemType == ItemType::None) break;
            PlaceAsShown(deal);
            // A deal is identified by its UUID; its ProductId instead names the item it grants, as
            // used just below.
            Priced(offer, as, deal.UUID, WordOf(ItemTypeOf(deal.currency)), deal.Cost());
            offer.sold = deal.IsSold;
            // Given an empty model object rather than none, because ServerItemOf writes the item
            // id only into a model object that exists.
            const Item sold(deal.itemType, deal.Amount, deal.ProductId, engine::Dictionary{});
            offer.rewards = engine::List{OfflineAnswers::ServerItemOf(sold, sold.amount)};
            offer.rewardsKnown = true;
            break;
        }
        case Offer::Kind::FreeBundle: {
            std::shared_ptr<BundleProduct> bundle = BundleProduct::CreateBundleProduct(listed);
            // The cast gives null both for a bundle that could not be created and for one of
            // another type, so one test covers both.
            if (!dynamic_cast<FreeBundleProduct*>(bundle.get())) break;
            offer.kind = as;
            ReadBundle(bundle, offer);
            break;
        }
        case Offer::Kind::CurrencyBundle: {
            const StoreModel* store = StoreModel::instance();
            if (!store) break;
            // A tier listing is built by the store model, any other by the general factory, whose
            // result is dropped unless it is a game currency bundle.
            std::shared_ptr<GameCurrencyBundleProduct> bundle =
                tier ? store->CreateSequentialBundleProducts(listed)
                     : std::dynamic_pointer_cast<GameCurrencyBundleProduct>(BundleProduct::CreateBundleProduct(listed));
            if (!bundle) break;
            PlaceAsShown(*bundle);
            offer.kind = as;
            ReadBundle(bundle, offer);
            offer.currency = WordOf(ItemTypeOf(bundle->currency));
            offer.cost = bundle->BaseCost > 0 ? bundle->Cost() : 0;
            break;
        }
        case Offer::Kind::Other: break;
    }
    return offer;
}

// An id the chests' model doesn't know gives nullopt. Otherwise the normal and the bonus pools are
// read by the same lambda, keeping the order of pools and of the items in them.
std::optional<RuleDesign::ChestTable> ModelRules::Chest(std::string_view chestId) const {
    const StoreChestsModel* chests = StoreChestsModel::instance();
    std::shared_ptr<const ChestInfo> chest = chests ? chests->GetChestInfo(chestId) : nullptr;
    if (!chest) return std::nullopt;
    auto pools = [](const std::vector<RewardPool>& from) {
        std::vector<ChestPool> read;
        for (const RewardPool& pool : from) {
            ChestPool entry{pool.NumberToSelect, pool.HasUniqueItems, {}};
            for (const ChestContentsItem& item : pool.Rewards) {
                // The item is written with an amount of 1, and the amounts it can come in are
                // listed apart with their own weights. An item of weight 30 that gives 5 at weight
                // 70 or 10 at weight 30 becomes one entry of weight 30 with amounts (5, 70) and
                // (10, 30).
                ChestPool::Entry drawn{
                    OfflineAnswers::ServerItemOf(Item(item.itemType, 1, item.itemId, engine::Dictionary{}), 1),
                    item.Weight, {}};
                for (const WeightedAmountDistribution& amount : item.ShownDistributions())
                    drawn.amounts.emplace_back(amount.Amount, amount.Weight);
                entry.entries.push_back(std::move(drawn));
            }
            read.push_back(std::move(entry));
        }
        return read;
    };
    return ChestTable{Rulebook::ServerItem(BaseItem::ItemTypeToServerString(ItemType::Chest), 1,
                                           engine::Dictionary{{std::string(ZVConst::SERVER_CHEST_KEY_ID), chest->ChestId}}),
                      pools(chest->RewardPools), pools(chest->BonusRewardPools)};
}

std::optional<int> ModelRules::ChestBonusFrequency(std::string_view productId) const {
    const StoreChestsModel* chests = StoreChestsModel::instance();
    const ChestBonusInfo* bonus = chests ? chests->GetChestBonusInfo(productId) : nullptr;
    // A returned frequency is therefore at least 1, so a caller may divide by it.
    if (!bonus || !bonus->IsActive || bonus->Frequency <= 0) return std::nullopt;
    return bonus->Frequency;
}

std::optional<int> ModelRules::DealRefreshCost(std::string_view category) const {
    const StoreModel* store = StoreModel::instance();
    if (!store) return std::nullopt;
    auto cost = store->DailyDealRefreshCost().find(category);
    // A category without an entry gives nullopt, which differs from a listed cost of 0.
    return cost == store->DailyDealRefreshCost().end() ? std::nullopt : std::optional(cost->second);
}

// The energy granted depends on the maximum energy alone; the purchases already made today change
// only the price, through the multiplier. Without a controller the default boost is returned.
RuleDesign::EnergyBoost ModelRules::EnergyBoostFor(int maxEnergy, int purchasesToday) const {
    const EnergyBoostController* boosts = FreeEnergyModel::Boosts();
    if (!boosts) return EnergyBoost{};
    const EnergyBoostTiers::EnergyBoostInformation tier = boosts->Tiers().TierFor(maxEnergy);
    const float multiplier = EnergyBoostController::EnergyMultiplierAt(purchasesToday);
    return EnergyBoost{tier.EnergyAmount, EnergyBoostTiers::Price(tier.CurrencyRequired, multiplier)};
}

// The period is named by the next reset, not by the current time, so the text stays the same until
// that reset passes and can be compared for equality.
std::string ModelRules::DealPeriodNow() const {
    return ZVTime::GetServerDateTimeOffsetString(StoreModel::GetNextShopResetTime(ZVTime::CurrentTimeUTC()));
}

// Uses the same clock and text form as DealPeriodNow; 48 gives the moment two days from now.
std::string ModelRules::TimeIn(int hours) const {
    return ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC() + std::chrono::hours(hours));
}

// The seed comes from the text alone, so the same draw text repeats the same sequence; a caller
// that wants a new roll must change the text.
engine::Random ModelRules::Roll(std::string_view draw) const { return engine::Random(engine::StableHash(draw)); }
