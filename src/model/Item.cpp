/*
 * Builds items in their server and client forms and keeps the item id and the model object in
 * agreement. The server form reads the id out of the model object, the client form writes a model
 * object from the id, and GetModelKey names the field both use. Kinds with an empty model key have
 * no such link.
 */
#include "src/model/Item.h"

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"

namespace {

/// The chest shown on reward screens carries this id without being a kind that has ids.
constexpr std::string_view kDummyRewardScreenChest = "DummyRewardScreenChest";

std::string ModelObjectJson(const std::optional<engine::Dictionary>& modelObject) {
    return modelObject ? engine::ToJson(engine::Value(*modelObject)) : engine::ToJson(engine::Value());
}

}  // namespace

Item::Item(ItemType type, int32_t amount, std::optional<engine::Dictionary> modelObject,
           std::optional<ItemManifest> manifest, engine::Dictionary data)
    : BaseItem(type, {}, std::move(data)),
      amount(amount),
      modelObject(std::move(modelObject)),
      manifest(std::move(manifest)) {
    // By now the parameter modelObject has been moved from, so the id is read through
    // ModelObjectOrNull, which looks at the member.
    std::string_view key = GetModelKey(type);
    if (!key.empty()) itemId = ZVTool::GetValueOrEmpty<std::string>(key, ModelObjectOrNull());
}

Item::Item(ItemType type, int32_t amount) : BaseItem(type, {}, {}), amount(amount) {}

Item::Item(ItemType type, int32_t amount, std::string itemId, engine::Dictionary data)
    : BaseItem(type, std::move(itemId), std::move(data)), amount(amount) {
    std::string_view key = GetModelKey(type);
    if (!key.empty()) {
        // The id must come from this->itemId: the parameter of the same name was moved into the
        // base.
        modelObject = engine::Dictionary{{std::string(key), engine::Value(this->itemId)}};
    } else if (!this->itemId.empty() && this->itemId != kDummyRewardScreenChest) {
        engine::Log::Info("When creating Item provided with a non empty item " + this->itemId + " for an " +
                          ZVTool::Format("invalid ItemType {0}", type));
    }
}

std::string Item::ToString() const {
    return ZVTool::Format("Item Type: {0}, ItemId: {1}, Amount: {2}, Model Object: {3}, ", itemType, itemId, amount,
                          ModelObjectJson(modelObject)) +
           "Data: " + engine::ToJson(engine::Value(data));
}
