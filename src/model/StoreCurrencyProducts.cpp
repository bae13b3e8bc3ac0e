/*
 * Builds the currency offers and the battle pass from the server's product dictionaries. Each
 * constructor lets its base class read the shared fields first, then takes prices and display data
 * from the top level and granted amounts from the rewards, with a default for what is missing.
 * Offers priced in diamonds or time stones add their own fields to equality and hash, which must
 * stay in step. The battle pass instead adds its display fields to the merge that refreshes a held
 * product.
 */
#include "src/model/StoreCurrencyProducts.h"

#include <functional>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/ZVTime.h"
#include "src/model/StoreSection.h"

namespace {

constexpr std::string_view kBanners = StoreServerTags::Banners;
constexpr std::string_view kPurchaseBonus = StoreServerTags::PurchaseBonusTag;
constexpr std::string_view kHardCurrency = "HardCurrency";
constexpr std::string_view kSoftCurrency = "SoftCurrency";
constexpr std::string_view kTimeStones = "TimeStones";
constexpr std::string_view kImageUrl = StoreServerTags::ImageUrl;
constexpr std::string_view kExpireTime = StoreServerTags::ExpireTime;
constexpr std::string_view kBorderColor = StoreServerTags::BorderColor;

}  // namespace

// ---- diamond packs ----

CashForHardCurrencyStoreProduct::CashForHardCurrencyStoreProduct(const engine::Dictionary& productData)
    : CashProduct(productData) {
    itemType = ItemType::Diamond;
    // `Rewards` may be null; the pack then has an amount of 0.
    Amount = Rewards ? ZVTool::GetValueOrDefault<int>(kHardCurrency, *Rewards, 0) : 0;
    // Entries that are not strings are passed over, and a "Banners" value that is no list adds no
    // flag.
    if (const engine::Value* banners = productData.Find(kBanners))
        if (const auto* list = banners->TryGet<engine::List>())
            for (const engine::Value& banner : *list)
                if (const auto* text = banner.TryGet<std::string>()) BannerFlags.insert(*text);
    // The bonus tag goes into the same set as the banners, so readers of BannerFlags meet it as
    // one more flag.
    if (productData.Contains(kPurchaseBonus))
        BannerFlags.insert(ZVTool::GetValueOrEmpty<std::string>(kPurchaseBonus, productData));
}

// ---- gold for diamonds ----

HardCurrencyForProductStoreProduct::HardCurrencyForProductStoreProduct(const engine::Dictionary& productData)
    : StoreProduct(productData), BaseCost(ZVTool::GetValueOrDefault<int>(kHardCurrency, productData, 0)) {}

// The cast is unchecked, so `other` must already be known to be of this class.
bool HardCurrencyForProductStoreProduct::EqualsSameClass(const StoreProduct& other) const {
    return StoreProduct::EqualsSameClass(other) &&
           BaseCost == static_cast<const HardCurrencyForProductStoreProduct&>(other).BaseCost;
}

size_t HardCurrencyForProductStoreProduct::HashFields() const {
    // Folds in the field that EqualsSameClass compares, so equal products hash alike. A field
    // added to one of the two belongs in the other as well.
    return Fold(StoreProduct::HashFields(), size_t(BaseCost));
}

HardCurrencyForSoftCurrencyStoreProduct::HardCurrencyForSoftCurrencyStoreProduct(const engine::Dictionary& productData)
    : HardCurrencyForProductStoreProduct(productData) {
    // Assigned after the base constructors have run, so this value replaces whatever they put
    // there; without the key the id is empty.
    ProductId = ZVTool::GetValueOrDefault<std::string>(StoreProductKeys::PRODUCT_ID, productData, std::string());
    itemType = ItemType::Gold;
    SoftCurrencyReward = Rewards ? ZVTool::GetValueOrDefault<int>(kSoftCurrency, *Rewards, 0) : 0;
}

bool HardCurrencyForSoftCurrencyStoreProduct::EqualsSameClass(const StoreProduct& other) const {
    // The base class compares the price and this level adds the gold given, so two offers at 100
    // diamonds for 1000 and 1200 gold are different products.
    return HardCurrencyForProductStoreProduct::EqualsSameClass(other) &&
           SoftCurrencyReward == static_cast<const HardCurrencyForSoftCurrencyStoreProduct&>(other).SoftCurrencyReward;
}

size_t HardCurrencyForSoftCurrencyStoreProduct::HashFields() const {
    return Fold(HardCurrencyForProductStoreProduct::HashFields(), size_t(SoftCurrencyReward));
}

// ---- time stones for gold ----

TimeStoneExchangeProduct::TimeStoneExchangeProduct(const engine::Dictionary& productData)
    : StoreProduct(productData), TimeStoneCost(ZVTool::GetValueOrDefault<int>(kTimeStones, productData, 0)) {
    itemType = ItemType::Gold;
    // The only reward entry is taken whatever its key, so {"SoftCurrency": 500} gives an amount of
    // 500. With no entry or several, Amount keeps the value the base class gave it.
    if (Rewards && Rewards->Size() == 1)
        Amount = ZVTool::GetValueOrDefault<int>(Rewards->begin()->first, *Rewards, 1);
}

bool TimeStoneExchangeProduct::EqualsSameClass(const StoreProduct& other) const {
    return StoreProduct::EqualsSameClass(other) &&
           TimeStoneCost == static_cast<const TimeStoneExchangeProduct&>(other).TimeStoneCost;
}

size_t TimeStoneExchangeProduct::HashFields() const { return Fold(StoreProduct::HashFields(), size_t(TimeStoneCost)); }

// ---- battle pass ----

BattlePassStoreProduct::BattlePassStoreProduct(const engine::Dictionary& productData) : CashProduct(productData) {
    ImageUrl = ZVTool::GetValueOrEmpty<std::string>(kImageUrl, productData);
    // Without an expiry date the pass gets the greatest date there is, so it is in effect
    // open-ended.
    ExpireTime = ZVTime::ParseDateTimeOffset(kExpireTime, productData, DateTimeOffset::MaxValue());
    // A missing or unreadable colour leaves the white set in the class definition.
    if (auto colour = ParseHtmlColour(ZVTool::GetValueOrEmpty<std::string>(kBorderColor, productData)))
        BorderColor = *colour;
}

// Brings a held pass up to date from a newly parsed one. `fresh` must be a BattlePassStoreProduct,
// as the cast is unchecked. A display field added to the class must be copied here too, or a held
// pass goes on showing its old value.
void BattlePassStoreProduct::MergeFields(const StoreProduct& fresh) {
    CashProduct::MergeFields(fresh);
    const auto& other = static_cast<const BattlePassStoreProduct&>(fresh);
    ImageUrl = other.ImageUrl;
    BorderColor = other.BorderColor;
    ExpireTime = other.ExpireTime;
}
