/*
 * Builds a daily deal from one product dictionary and the category it was listed under, and
 * supplies the comparison, hash and merge steps for this kind of store product. The category
 * decides the currency, while the item type comes from a string in the dictionary. Equality covers
 * the base fields, category, currency and base cost, and a merge carries over nothing but the sold
 * flag.
 */
#include "src/model/DailyDealStoreProduct.h"

#include <functional>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/model/BaseItem.h"
#include "src/model/StoreModel.h"

namespace {

constexpr std::string_view kAmount = StoreServerTags::AmountTag;
constexpr std::string_view kCost = StoreServerTags::CostTag;
constexpr std::string_view kItemId = StoreServerTags::ItemIdTag;
constexpr std::string_view kSold = StoreServerTags::IsSoldTag;
constexpr std::string_view kItemType = StoreServerTags::ItemTypeTag;

}  // namespace

DailyDealStoreProduct::DailyDealStoreProduct(const engine::Dictionary& productData, std::string productCategoryId)
    : StoreProduct(productData), ProductCategoryId(std::move(productCategoryId)) {
    Amount = ZVTool::GetValueOrDefault<int>(kAmount, productData, 0);
    BaseCost = ZVTool::GetValueOrDefault<int>(kCost, productData, 0);
    ProductId = ZVTool::GetValueOrDefault<std::string>(kItemId, productData, std::string());
    UUID = ZVTool::GetValueOrDefault<std::string>(StoreProductKeys::PRODUCT_ID, productData, std::string());
    IsSold = ZVTool::GetValueOrDefault<bool>(kSold, productData, false);
    // Reads the member because the parameter `productCategoryId` was already moved from in the
    // initializer list.
    currency = StoreModel::DailyDealServerResponseToCurrency(ProductCategoryId);
    itemType = BaseItem::ServerStringToItemType(ZVTool::GetValueOrEmpty<std::string>(kItemType, productData));
}

bool DailyDealStoreProduct::EqualsSameClass(const StoreProduct& other) const {
    // The cast is unchecked, so `other` must already be known to be a DailyDealStoreProduct.
    const auto& deal = static_cast<const DailyDealStoreProduct&>(other);
    return StoreProduct::EqualsSameClass(other) && ProductCategoryId == deal.ProductCategoryId &&
           currency == deal.currency && BaseCost == deal.BaseCost;
}

// The UUID is folded in although Equals ignores it: a re-sent deal is found again only when
// the server kept its id.
size_t DailyDealStoreProduct::HashFields() const {
    size_t h = Fold(StoreProduct::HashFields(), HashText(ProductCategoryId));
    h = Fold(h, size_t(currency));
    h = Fold(h, size_t(BaseCost));
    return Fold(h, HashText(UUID));
}

void DailyDealStoreProduct::MergeFields(const StoreProduct& fresh) {
    // Price, ids and currency keep the held values, so merging cannot change what HashFields folds
    // in here.
    IsSold = static_cast<const DailyDealStoreProduct&>(fresh).IsSold;
}
