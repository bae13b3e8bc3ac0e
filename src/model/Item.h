#pragma once
// The item record that grants, spends and reward displays pass around, and its capped form.
//
// Items are values: the router copies them into the lists of a GameTransaction, and each
// carries the manifest of its own change once an inventory has applied it.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "src/model/BaseItem.h"
#include "src/model/ItemManifest.h"

class Item : public BaseItem {
public:
    /// How many; a signed change for inventories that add it.
    int32_t amount = 0;
    /// The server's model record of the thing; holds the item id under the kind's model key.
    std::optional<engine::Dictionary> modelObject;
    /// The applied change; empty until an inventory has applied the item.
    std::optional<ItemManifest> manifest;

    /// The server's form: the item id is the text under the kind's model key in
    /// `modelObject` (empty when either is missing).
    Item(ItemType type, int32_t amount, std::optional<engine::Dictionary> modelObject,
         std::optional<ItemManifest> manifest, engine::Dictionary data);
    /// A plain count: no model object, no id, no data.
    Item(ItemType type, int32_t amount);
    /// A client-built item for one thing: kinds with a model key get the model object
    /// {model key: itemId}; for other kinds a non-empty id is kept but logged as information.
    Item(ItemType type, int32_t amount, std::string itemId, engine::Dictionary data = {});

    void SetModelObject(std::optional<engine::Dictionary> value) { modelObject = std::move(value); }
    void SetManifest(std::optional<ItemManifest> value) { manifest = std::move(value); }
    void SetData(engine::Dictionary value) { data = std::move(value); }

    /// The model object, or nullptr when there is none (for the dictionary readers).
    const engine::Dictionary* ModelObjectOrNull() const { return modelObject ? &*modelObject : nullptr; }

    /// "Item Type: {0}, ItemId: {1}, Amount: {2}, Model Object: {3}, Data: {4}", JSON for
    /// the two dictionaries.
    std::string ToString() const override;
};

/// A reward that can be collected only up to a cap (the limited stage rewards of events).
class LimitedItem : public Item {
public:
    /// The most of the reward that can be collected.
    int32_t maxAmount = 0;

    LimitedItem(ItemType type, int32_t amount, int32_t maxAmount, std::optional<engine::Dictionary> modelObject,
                std::optional<ItemManifest> manifest, engine::Dictionary data)
        : Item(type, amount, std::move(modelObject), std::move(manifest), std::move(data)), maxAmount(maxAmount) {}
    LimitedItem(ItemType type, int32_t amount, int32_t maxAmount) : Item(type, amount), maxAmount(maxAmount) {}
    LimitedItem(ItemType type, int32_t amount, int32_t maxAmount, std::string itemId, engine::Dictionary data = {})
        : Item(type, amount, std::move(itemId), std::move(data)), maxAmount(maxAmount) {}
};
