#pragma once
// The contract of a model that holds items: it applies one item at a time and answers the
// record of the change, or nothing when nothing changed or the kind is not its own.
//
// A model registers itself with InventoryResponseHandler for its item types when it is
// created; its destruction removes the registrations, so the router never calls a model
// that is gone. Each inventory raises its own change events; the router raises none.

#include <optional>

#include "src/model/Item.h"
#include "src/model/ItemManifest.h"

class IInventory {
public:
    IInventory(const IInventory&) = delete;
    IInventory& operator=(const IInventory&) = delete;

    /// Adds the item; the change, or nothing for an unchanged holding or a foreign kind.
    virtual std::optional<ItemManifest> AddItem(const Item& item) = 0;
    /// Takes the item away (its amount is a positive count); same result rule as AddItem.
    virtual std::optional<ItemManifest> ConsumeItem(const Item& item) = 0;

protected:
    IInventory() = default;
    /// Leaves the router, when there is one.
    virtual ~IInventory();
};
