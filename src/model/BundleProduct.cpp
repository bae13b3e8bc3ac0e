/*
 * Turns the server's product dictionaries into bundle objects and decides when two of them count
 * as the same product. CreateBundleProduct picks a class from the keys present; the constructors
 * then run from StoreProduct downward, so a later one can overwrite what an earlier one read.
 * EqualsSameClass and HashFields climb the same chain over matching fields, and a field added to a
 * hash has to join the comparison too, or equal products would hash differently. A
 * SequentialBundleContainer builds its tiers while it is itself being constructed and gives each
 * of them its address.
 */
#include "src/model/BundleProduct.h"

#include <algorithm>
#include <functional>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/StoreModel.h"
#include "src/model/StoreSection.h"

namespace {

// Aliases of the shared tags, so a change in StoreServerTags is followed here; the keys from
// HeroId down are spelled out and have to be changed by hand.
constexpr std::string_view kIsFree = StoreServerTags::IsFree;
constexpr std::string_view kSkuId = StoreServerTags::SkuIDTag;
constexpr std::string_view kExpireTime = StoreServerTags::ExpireTime;
constexpr std::string_view kImageUrl = StoreServerTags::ImageUrl;
constexpr std::string_view kShowUnseen = StoreServerTags::ShowUnseenNotification;
constexpr std::string_view kPurchaseCount = StoreServerTags::PurchaseCount;
constexpr std::string_view kPurchaseLimit = StoreServerTags::MaxPurchases;
constexpr std::string_view kValueMultiplier = StoreServerTags::ValueMultiplier;
constexpr std::string_view kSortPriority = StoreServerTags::SortPriority;
constexpr std::string_view kIsLastRotation = StoreServerTags::IsLastRotation;
constexpr std::string_view kBorderColor = StoreServerTags::BorderColor;
constexpr std::string_view kFeaturedItems = StoreServerTags::FeaturedItemsTag;
constexpr std::string_view kCost = StoreServerTags::CostTag;
constexpr std::string_view kHeroId = "HeroId";
constexpr std::string_view kHardCurrencyCost = "HardCurrencyCost";
constexpr std::string_view kCurrency = "Currency";
constexpr std::string_view kCurrentTier = "CurrentTier";
constexpr std::string_view kSubBundles = "SubBundles";

// Null stands both for a missing key and for a value of another kind, so callers need a single
// test. The list still belongs to `data`.
const engine::List* ListAt(const engine::Dictionary& data, std::string_view key) {
    const engine::Value* value = data.Find(key);
    return value ? value->TryGet<engine::List>() : nullptr;
}

}  // namespace

// ---- BundleProduct ----

BundleProduct::BundleProduct(const engine::Dictionary& productData) : StoreProduct(productData) {
    itemType = ItemType::None;
    ExpireTime = ZVTime::ParseDateTimeOffset(kExpireTime, productData, DateTimeOffset::MaxValue());
    ImageUrl = ZVTool::GetValueOrEmpty<std::string>(kImageUrl, productData);
    showUnseenNotification = ZVTool::GetValueOrDefault<bool>(kShowUnseen, productData, true);
    totalPurchases = ZVTool::GetValueOrDefault<int>(kPurchaseCount, productData, 0);
    // Without a limit the INT_MAX default keeps CanPurchase true: 3 purchases are below
    // 2147483647, whereas with a limit of 3 they use the bundle up.
    MaxPurchases = ZVTool::GetValueOrDefault<int>(kPurchaseLimit, productData, UNLIMITED_PURCHASES);
    ValueMultiplier = ZVTool::GetValueOrDefault<int>(kValueMultiplier, productData, -1);
    SortPriority = ZVTool::GetValueOrDefault<int>(kSortPriority, productData, 0);
    IsLastRotation = ZVTool::GetValueOrDefault<bool>(kIsLastRotation, productData, true);
    // An absent or unreadable colour skips the assignment, which leaves the white set by the
    // member's initializer.
    if (auto colour = ParseHtmlColour(ZVTool::GetValueOrEmpty<std::string>(kBorderColor, productData)))
        BorderColor = *colour;
    // IsProgressive counts the dictionaries kept here: two make the bundle progressive, one or
    // none does not. Elements of another kind are passed over without a log.
    if (const engine::List* days = ListAt(productData, StoreProductKeys::REWARDS))
        for (const engine::Value& day : *days)
            if (const auto* rewards = day.TryGet<engine::Dictionary>()) DailyRewards.push_back(*rewards);
    if (const engine::List* featured = ListAt(productData, kFeaturedItems))
        for (const engine::Value& entry : *featured)
            if (const auto* item = entry.TryGet<engine::Dictionary>())
                if (auto parsed = PotentialItem::ParseFromJson(*item)) DisplayRewards.push_back(std::move(*parsed));
}

std::shared_ptr<BundleProduct> BundleProduct::CreateBundleProduct(const engine::Dictionary& productData) {
    // Tested before the SKU, so a product with both a true IsFree and a SKU becomes a free one. A
    // false IsFree falls through to the tests below.
    if (productData.Contains(kIsFree) && ZVTool::GetValueOrDefault<bool>(kIsFree, productData, false))
        return std::make_shared<FreeBundleProduct>(productData);
    // Only the key's presence counts here; its value is not looked at.
    if (productData.Contains(kSkuId)) return std::make_shared<CashForBundleProduct>(productData);
    return std::make_shared<GameCurrencyBundleProduct>(productData);
}

// The cast is unchecked, so `other` must already be known to be a BundleProduct. The purchase
// count and expiry are left out, so buying a bundle does not make it a different product at this
// level.
bool BundleProduct::EqualsSameClass(const StoreProduct& other) const {
    return StoreProduct::EqualsSameClass(other) && MaxPurchases == static_cast<const BundleProduct&>(other).MaxPurchases;
}

size_t BundleProduct::HashFields() const { return Fold(StoreProduct::HashFields(), size_t(MaxPurchases)); }

// Takes over the values that can move while the product stays the same. None of them enters this
// class's comparison or hash; MaxPurchases does, and is therefore not among them.
void BundleProduct::MergeFields(const StoreProduct& fresh) {
    const auto& other = static_cast<const BundleProduct&>(fresh);
    ExpireTime = other.ExpireTime;
    ImageUrl = other.ImageUrl;
    totalPurchases = other.totalPurchases;
    ValueMultiplier = other.ValueMultiplier;
}

// ---- GameCurrencyBundleProduct ----

GameCurrencyBundleProduct::GameCurrencyBundleProduct(const engine::Dictionary& productData)
    : BundleProduct(productData), BaseCost(ZVTool::GetValueOrDefault<int>(kCost, productData, 0)) {
    // Diamonds unless the product names gold; any other word is a data fault.
    const std::string word = ZVTool::GetValueOrDefault<std::string>(kCurrency, productData, "");
    // Leaves the HardCurrency initializer in place, without a log, for a product that names no
    // currency.
    if (word.empty()) return;
    const Currency named = StoreModel::ServerStringToCurrency(word);
    // A word that maps to any other currency is logged and the bundle stays priced in diamonds.
    if (named == Currency::SoftCurrency || named == Currency::HardCurrency)
        currency = named;
    else
        ZVDebug::LogError("Bundle " + ProductId + " names a currency it cannot be sold for: " + word);
}

bool GameCurrencyBundleProduct::EqualsSameClass(const StoreProduct& other) const {
    const auto& bundle = static_cast<const GameCurrencyBundleProduct&>(other);
    return BundleProduct::EqualsSameClass(other) && currency == bundle.currency && BaseCost == bundle.BaseCost;
}

size_t GameCurrencyBundleProduct::HashFields() const {
    return Fold(Fold(BundleProduct::HashFields(), size_t(currency)), size_t(BaseCost));
}

// ---- SequentialBundle ----

SequentialBundle::SequentialBundle(const engine::Dictionary& productData, const SequentialBundleContainer* parent)
    : GameCurrencyBundleProduct(productData), BundleParent(parent) {
    HeroId = ZVTool::GetValueOrEmpty<std::string>(kHeroId, productData);
    // Replaces the BaseCost that the parent constructor read from "Cost". A tier without
    // "HardCurrencyCost" therefore has a base cost of 0 even when "Cost" is present, and Cost()
    // discounts this value.
    BaseCost = ZVTool::GetValueOrDefault<int>(kHardCurrencyCost, productData, 0);
    CurrentTier = ZVTool::GetValueOrDefault<int>(kCurrentTier, productData, 0);
}

// `container` is only stored in each tier, never read here. That matters because the call comes
// from the container's own constructor, before its Bundles are filled.
std::vector<std::shared_ptr<SequentialBundle>> SequentialBundle::CreateBundleLists(
    const engine::List& list, const SequentialBundleContainer* container) {
    std::vector<std::shared_ptr<SequentialBundle>> bundles;
    for (const engine::Value& entry : list) {
        const auto* data = entry.TryGet<engine::Dictionary>();
        if (!data) {
            ZVDebug::LogError("Store data item is not a dict!");
            continue;
        }
        bundles.push_back(std::make_shared<SequentialBundle>(*data, container));
    }
    return bundles;
}

// BundleParent is not compared: a tier parsed again under a new container can still equal the old
// one, which the container's comparison relies on.
bool SequentialBundle::EqualsSameClass(const StoreProduct& other) const {
    const auto& tier = static_cast<const SequentialBundle&>(other);
    return GameCurrencyBundleProduct::EqualsSameClass(other) && HeroId == tier.HeroId && CurrentTier == tier.CurrentTier;
}

size_t SequentialBundle::HashFields() const {
    return Fold(Fold(GameCurrencyBundleProduct::HashFields(), HashText(HeroId)), size_t(CurrentTier));
}

// ---- SequentialBundleContainer ----

SequentialBundleContainer::SequentialBundleContainer(const engine::Dictionary& productData)
    : StoreProduct(productData) {
    showUnseenNotification = ZVTool::GetValueOrDefault<bool>(kShowUnseen, productData, true);
    ImageUrl = ZVTool::GetValueOrEmpty<std::string>(kImageUrl, productData);
    // The tiers keep a raw pointer to this object, so BundleParent may be followed only while the
    // container lives at this address.
    Bundles = ParseSequentialBundleList(productData);
}

std::vector<std::shared_ptr<SequentialBundle>> SequentialBundleContainer::ParseSequentialBundleList(
    const engine::Dictionary& productData) const {
    const engine::List* list = ListAt(productData, kSubBundles);
    if (!list) {
        ZVDebug::LogError("Store data item is not a list!");
        return {};
    }
    return SequentialBundle::CreateBundleLists(*list, this);
}

// The tiers match in any order.
bool SequentialBundleContainer::EqualsSameClass(const StoreProduct& other) const {
    const auto& container = static_cast<const SequentialBundleContainer&>(other);
    // The size test is needed because the search below runs one way: without it, tiers {A, B} here
    // would match a container holding only {A}.
    if (!StoreProduct::EqualsSameClass(other) || Bundles.size() != container.Bundles.size()) return false;
    return std::all_of(container.Bundles.begin(), container.Bundles.end(), [this](const auto& theirs) {
        return std::any_of(Bundles.begin(), Bundles.end(), [&](const auto& mine) { return mine->Equals(*theirs); });
    });
}

size_t SequentialBundleContainer::HashFields() const {
    std::vector<size_t> hashes;
    for (const auto& bundle : Bundles) hashes.push_back(bundle->GetHashCode());
    // Tiers match in any order, so their hashes are sorted before folding: 7, 3 and 3, 7 are both
    // folded as 3, then 7. Without the sort, reordered tiers would change the hash of an equal
    // container.
    std::sort(hashes.begin(), hashes.end());
    size_t h = StoreProduct::HashFields();
    for (size_t hash : hashes) h = Fold(h, hash);
    return h;
}
