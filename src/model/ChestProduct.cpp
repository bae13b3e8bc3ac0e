/*
 * Builds the store's chest products from server dictionaries, with CreateProduct choosing the
 * class by product id. Equality and hashing are layered alike: a class asks its base first and
 * then adds its own field, so a field added to one must be added to the other. Chest contents are
 * attached during construction, so the chest catalogue has to be filled before products are read.
 */
#include "src/model/ChestProduct.h"

#include <functional>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/ZVTime.h"
#include "src/model/StoreChestsModel.h"

namespace {

constexpr std::string_view kCost = StoreServerTags::CostTag;
constexpr std::string_view kChestId = StoreServerTags::ChestIdTag;
constexpr std::string_view kChestKey = "ChestKey";
constexpr std::string_view kKeyCost = StoreServerTags::ChestKeyCostTag;
constexpr std::string_view kBulkPurchase = StoreServerTags::BulkPurchase;
constexpr std::string_view kBulkAmount = StoreServerTags::AmountTag;
constexpr std::string_view kNextCollectTime = StoreServerTags::NextCollectionTimeTag;
constexpr std::string_view kNumCollected = StoreServerTags::NumCollected;

}  // namespace

ChestProduct::ChestProduct(const engine::Dictionary& productData) : StoreProduct(productData) {
    itemType = ItemType::Chest;
    BaseCost = ZVTool::GetValueOrDefault<int>(kCost, productData, 0);
    ChestId = ZVTool::GetValueOrEmpty<std::string>(kChestId, productData);
    // Without the model chestInfo stays null, so code that shows the contents must test it first.
    if (StoreChestsModel* chests = StoreChestsModel::instance()) chestInfo = chests->GetChestInfo(ChestId);
    ChestKeyId = ZVTool::GetValueOrEmpty<std::string>(kChestKey, productData);
    BaseChestKeyCost = ZVTool::GetValueOrDefault<int>(kKeyCost, productData, 0);
    if (const engine::Value* bulk = productData.Find(kBulkPurchase))
        if (const auto* bulkData = bulk->TryGet<engine::Dictionary>()) {
            // The bulk offer has its own dictionary, which reuses the cost key of the single
            // purchase; without it both bulk fields stay 0.
            BulkPurchaseAmount = ZVTool::GetValueOrDefault<int>(kBulkAmount, *bulkData, 0);
            BaseBulkPurchaseCost = ZVTool::GetValueOrDefault<int>(kCost, *bulkData, 0);
        }
}

std::shared_ptr<ChestProduct> ChestProduct::CreateProduct(const engine::Dictionary& productData) {
    const std::string id = ZVTool::GetValueOrEmpty<std::string>(StoreProductKeys::PRODUCT_ID, productData);
    if (id == FREE_CHEST_ID || id == AD_CHEST_ID) return std::make_shared<FreeChestProduct>(productData);
    return std::make_shared<ChestProduct>(productData);
}

bool ChestProduct::EqualsSameClass(const StoreProduct& other) const {
    // The cast is unchecked, so callers must pass an object of the same class.
    return StoreProduct::EqualsSameClass(other) && ChestId == static_cast<const ChestProduct&>(other).ChestId;
}

size_t ChestProduct::HashFields() const { return Fold(StoreProduct::HashFields(), HashText(ChestId)); }

FreeChestProduct::FreeChestProduct(const engine::Dictionary& productData) : ChestProduct(productData) {
    IsAdChest = ProductId == AD_CHEST_ID;
    // A missing time becomes the earliest instant, which CanCollect sees as past, so the chest can
    // be collected at once.
    NextFreeTime = ZVTime::ParseDateTimeOffset(kNextCollectTime, productData, DateTimeOffset::MinValue());
    NumCollected = ZVTool::GetValueOrDefault<int>(kNumCollected, productData, 0);
}

bool FreeChestProduct::CanCollect() const { return NextFreeTime < ZVTime::CurrentTimeUTC(); }

bool FreeChestProduct::EqualsSameClass(const StoreProduct& other) const {
    return ChestProduct::EqualsSameClass(other) &&
           NextFreeTime == static_cast<const FreeChestProduct&>(other).NextFreeTime;
}

size_t FreeChestProduct::HashFields() const {
    return Fold(ChestProduct::HashFields(), size_t(NextFreeTime.utc.time_since_epoch().count()));
}

// The time is part of HashFields, so a merge can change this object's hash.
void FreeChestProduct::MergeFields(const StoreProduct& fresh) {
    NextFreeTime = static_cast<const FreeChestProduct&>(fresh).NextFreeTime;
}
