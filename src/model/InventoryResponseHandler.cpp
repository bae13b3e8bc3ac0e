/*
 * Turns the item lists of a server reply into Items and applies them to the inventories that
 * registered for their types. Process finds the transaction, ProcessData converts its list
 * elements with ConvertToItem, and Apply passes a converted item to Reward or Consume, which look
 * the inventory up in managerType_. The manifest that comes back is stored in the item, and its
 * absence drops the item from the result. Inventories must be registered before a reply is
 * processed, or their items are logged and left out.
 */
#include "src/model/InventoryResponseHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kItemType = ItemSyncTags::ItemType;
constexpr std::string_view kAmount = ZVConst::SERVER_AMOUNT;
constexpr std::string_view kModelObject = ZVConst::SERVER_MODEL_OBJECT;
constexpr std::string_view kData = "data";

/// No inventory for the kind, or the inventory had nothing to change: the item is left out.
void LogNullManifest(std::string_view shownAs) {
    ZVDebug::LogWarning(ZVTool::Format("Got a null manifest for item: {0}", shownAs));
}

}  // namespace

// Keeps the bare address and owns nothing, so the inventory must leave the map before it dies; the
// IInventory destructor sees to that through Unregister.
void InventoryResponseHandler::Register(ItemType type, IInventory& inventory) { managerType_[type] = &inventory; }

// Matches by address, not by type, because one inventory may stand under several types. A type
// that has since been registered to another inventory stays with that one.
void InventoryResponseHandler::Unregister(const IInventory& inventory) {
    std::erase_if(managerType_, [&](const auto& entry) { return entry.second == &inventory; });
}

IInventory* InventoryResponseHandler::InventoryFor(ItemType type) const {
    auto it = managerType_.find(type);
    return it == managerType_.end() ? nullptr : it->second;
}

std::optional<ItemManifest> InventoryResponseHandler::Reward(const Item& item) {
    IInventory* inventory = InventoryFor(item.itemType);
    return inventory ? inventory->AddItem(item) : std::nullopt;
}

std::optional<ItemManifest> InventoryResponseHandler::Consume(const Item& item) {
    IInventory* inventory = InventoryFor(item.itemType);
    return inventory ? inventory->ConsumeItem(item) : std::nullopt;
}

std::optional<Item> InventoryResponseHandler::ConvertToItem(const engine::Dictionary* item) {
    if (!item) {
        engine::Log::Error("item is null");
        return std::nullopt;
    }
    if (!item->Contains(kItemType) || !item->Contains(kAmount)) {
        engine::Log::Error("Bad format for given item. It must contain both the keys 'type' or 'amount'");
        return std::nullopt;
    }
    ItemType type = BaseItem::ServerStringToItemType(ZVTool::GetValueOrEmpty<std::string>(kItemType, item));
    auto amount = ZVTool::GetValueOrDefault<int32_t>(kAmount, item, 0);
    // Model object and data are taken only when they are objects; anything else reads as absent.
    std::optional<engine::Dictionary> modelObject;
    if (const engine::Value* value = item->Find(kModelObject))
        if (const auto* object = value->TryGet<engine::Dictionary>()) modelObject = *object;
    engine::Dictionary data;
    if (const engine::Value* value = item->Find(kData))
        if (const auto* object = value->TryGet<engine::Dictionary>()) data = *object;
    return Item(type, amount, std::move(modelObject), std::nullopt, std::move(data));
}

std::vector<Item> InventoryResponseHandler::ConvertToItems(const std::vector<engine::Dictionary>& items) {
    std::vector<Item> converted;
    converted.reserve(items.size());
    for (const engine::Dictionary& item : items)
        if (auto one = ConvertToItem(&item)) converted.push_back(std::move(*one));
    return converted;
}

// The amount goes out as text, so 250 becomes "250". Data and manifest are not written, so
// converting there and back loses them.
engine::Dictionary InventoryResponseHandler::ConvertToServerDict(const Item& item) {
    return engine::Dictionary{
        {std::string(kItemType), engine::Value(ZVTool::GetEnumString(item.itemType))},
        {std::string(kAmount), engine::Value(std::to_string(item.amount))},
        {std::string(kModelObject), item.modelObject ? engine::Value(*item.modelObject) : engine::Value()},
    };
}

GameTransaction InventoryResponseHandler::Process(const engine::Dictionary& response, std::string_view transactionKey,
                                                  bool isDryRun) {
    std::vector<Item> consumed;
    std::vector<Item> granted;
    const engine::Value* entry = response.Find(transactionKey);
    const engine::Dictionary* transaction = entry ? entry->TryGet<engine::Dictionary>() : nullptr;
    if (!transaction) {
        engine::Log::Error("response does not contain transactionKey: " + std::string(transactionKey) +
                           ", or output was wrong type");
        return GameTransaction(std::move(consumed), std::move(granted));
    }
    // Grants first: a reply may grant what it then spends.
    if (const engine::Value* reward = transaction->Find(ZVConst::SERVER_REWARD))
        granted = ProcessData(reward->TryGet<engine::List>(), {.isDryRun = isDryRun});
    // A side whose key is missing is skipped without a log line; a key whose value is not a list
    // reaches ProcessData as null and is logged there.
    if (const engine::Value* spent = transaction->Find(ZVConst::SERVER_CONSUMED))
        consumed = ProcessData(spent->TryGet<engine::List>(), {.isConsume = true, .isDryRun = isDryRun});
    return GameTransaction(std::move(consumed), std::move(granted));
}

std::vector<Item> InventoryResponseHandler::ProcessData(const engine::List* data, ItemProcessing processing) {
    std::vector<Item> applied;
    // An empty list is a transaction with nothing on that side (a claim spends nothing, a sale
    // grants its item only); a value that is no list is a malformed reply.
    if (!data) {
        engine::Log::Error("data is null or empty");
        return applied;
    }
    for (const engine::Value& element : *data) {
        // An element that is not an object gives null, which ConvertToItem refuses, so one bad
        // element costs only itself: of three elements with a broken second, the first and third
        // can still be applied.
        std::optional<Item> item = ConvertToItem(element.TryGet<engine::Dictionary>());
        if (!item) {
            ZVDebug::LogError(ZVTool::Format("Couldn't convert to item: {0}", engine::ToJson(element)));
            continue;
        }
        // The dry-run test stands first so that Apply, which changes the inventory, is not
        // reached.
        if (!processing.isDryRun && !Apply(*item, processing.isConsume)) {
            LogNullManifest(engine::ToJson(element));
            continue;
        }
        applied.push_back(std::move(*item));
    }
    return applied;
}

std::vector<Item> InventoryResponseHandler::ProcessItems(std::span<Item> items, ItemProcessing processing) {
    std::vector<Item> applied;
    for (Item& item : items) {
        if (!processing.isDryRun && !Apply(item, processing.isConsume)) {
            LogNullManifest(item.ToString());
            continue;
        }
        // Copied, not moved: the caller's own item must keep its manifest.
        applied.push_back(item);
    }
    return applied;
}

// Writes to the item only after a successful change, so on false it still holds whatever manifest
// it had before.
bool InventoryResponseHandler::Apply(Item& item, bool isConsume) {
    std::optional<ItemManifest> manifest = isConsume ? Consume(item) : Reward(item);
    if (!manifest) return false;
    item.SetManifest(std::move(manifest));
    return true;
}

std::pair<std::vector<Item>, std::vector<Item>> InventoryResponseHandler::ProcessAndGetAllRewards(
    const engine::Dictionary& response) {
    GameTransaction transaction = Process(response, ZVConst::SERVER_TRANSACTION);
    // The consumed lists of both transactions are applied too, though only the grants are
    // returned. A reply without the level-up key gives an empty second list and an error line in
    // the log.
    GameTransaction levelUp = Process(response, ZVConst::SERVER_LEVEL_UP_TRANSACTION);
    return {std::move(transaction.rewardList), std::move(levelUp.rewardList)};
}
