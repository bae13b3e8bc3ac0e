#pragma once
// The router of granted and spent items: it converts the server's item lists into Items and
// hands each to the inventory registered for its ItemType.
//
// Server item: {"item_type": server string, "amount": count, "model_object": {...} (holds the
// item id under the kind's model key), "data": {"updated_amount": new absolute count, ...}}.
// A transaction, under a key of the reply ("transaction", "player_level_up_transaction"):
// {"reward": [items granted], "consumed": [items taken]}; grants are applied first.
//
// Nothing here throws on a bad reply: a malformed transaction, list or item is a log line and
// a smaller result, and a reply without the key gives an empty transaction.

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVConst.h"
#include "src/model/GameTransaction.h"
#include "src/model/IInventory.h"
#include "src/model/Item.h"

/// How a list of items is applied: spent rather than granted; a dry run changes nothing.
struct ItemProcessing {
    bool isConsume = false;
    bool isDryRun = false;
};

class InventoryResponseHandler : public Singleton<InventoryResponseHandler> {
public:
    /// Routes `type` to `inventory`, replacing an earlier registration of the type.
    void Register(ItemType type, IInventory& inventory);
    /// Removes every registration of `inventory` (it is going away).
    void Unregister(const IInventory& inventory);
    /// The inventory registered for `type`, or nullptr.
    IInventory* InventoryFor(ItemType type) const;

    /// The registered inventory's AddItem; nothing when no inventory handles the type.
    std::optional<ItemManifest> Reward(const Item& item);
    /// The registered inventory's ConsumeItem; nothing when no inventory handles the type.
    std::optional<ItemManifest> Consume(const Item& item);

    /// One server item object as an Item; nothing (logged) for a null object or one without
    /// "item_type" or "amount". An unknown type string still gives an item, of type None.
    static std::optional<Item> ConvertToItem(const engine::Dictionary* item);
    /// Each object converted, the ones that fail left out, in order.
    static std::vector<Item> ConvertToItems(const std::vector<engine::Dictionary>& items);
    /// The reverse of ConvertToItem: {"item_type": member name, "amount": decimal text,
    /// "model_object": the model object or null}.
    static engine::Dictionary ConvertToServerDict(const Item& item);

    /// Applies the transaction under `transactionKey` of a reply's data: the "reward" list,
    /// then the "consumed" list. Both result lists always exist; a missing or malformed
    /// transaction is logged and gives empty ones. A dry run converts without applying.
    GameTransaction Process(const engine::Dictionary& response,
                            std::string_view transactionKey = ZVConst::SERVER_TRANSACTION, bool isDryRun = false);
    /// Converts each server item of `data` (null when absent or not a list, which is logged;
    /// an empty list is nothing to apply) and applies it; returns the items applied, each with
    /// its manifest. Items
    /// that fail to convert, or that no inventory changed, are logged and left out. A dry run
    /// returns every converted item, without manifest and without touching an inventory.
    std::vector<Item> ProcessData(const engine::List* data, ItemProcessing processing = {});
    /// The same for items built by the client; the given items receive their manifests.
    std::vector<Item> ProcessItems(std::span<Item> items, ItemProcessing processing = {});
    /// The granted items of "transaction" and of "player_level_up_transaction", both applied.
    std::pair<std::vector<Item>, std::vector<Item>> ProcessAndGetAllRewards(const engine::Dictionary& response);

private:
    /// Hands the item to its inventory and stores the manifest; false when nothing changed.
    bool Apply(Item& item, bool isConsume);

    std::unordered_map<ItemType, IInventory*> managerType_;
};
