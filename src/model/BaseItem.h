#pragma once
// The common part of every item record: its kind, the id of the thing within the kind, and
// the extra values the server sent with it; plus the static knowledge of each item kind
// (server strings, model keys, reward-lookup hashes, display and description keys).
//
// Items are plain values. An item id that is absent reads as the empty string: no caller
// tells an absent id from an empty one.

#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/model/ItemType.h"

class Item;

class BaseItem {
public:
    /// The data key holding the holder's new absolute count after the change.
    static constexpr std::string_view UPDATED_AMOUNT = "updated_amount";

    ItemType itemType = ItemType::None;
    /// Hero, rune, scroll, potion or chest-key id; empty when the kind has none.
    std::string itemId;
    /// Extra values sent with the item; "updated_amount" among them.
    engine::Dictionary data;

    virtual ~BaseItem() = default;

    /// "Item Type: {0}, ItemId: {1}, Data: {2}" with the data as JSON.
    virtual std::string ToString() const;

    /// The kind named by a server string, in either of its two forms ("hero_shards" or
    /// "HeroShards"). Empty text is None silently; an unknown string is None and logged.
    /// One hash lookup.
    static ItemType ServerStringToItemType(std::string_view serverString);
    /// The lower-case server word of `type` ("soft_currency"); empty for kinds without one.
    static std::string_view ItemTypeToServerString(ItemType type);
    /// The model-object key that holds the item id ("hero_id", "rune_id", "scroll_id",
    /// "item_id"); empty for kinds without one.
    static std::string_view GetModelKey(ItemType type);
    /// The member name of `type` followed directly by `itemId` ("Shard" + "Hero03").
    static std::string GetHashForItemType(ItemType type, std::string_view itemId);
    /// The key by which stages are indexed by the rewards they give: the kind's name, the name
    /// and the id from the model object, or empty for kinds that are not indexed.
    static std::string GetHashForItem(const Item& item);
    /// "ITEM_TYPE_" followed by the member name.
    static std::string TypeToLocalizationString(ItemType type);
    /// The localization id of the kind's display name, or `productId` itself for kinds shown
    /// by their id. For hero shards: the hero's localized name (not available yet: empty).
    static std::string GetLocalizedDisplayName(ItemType type, std::string_view productId);
    /// The localization id of the kind's description; empty for kinds without one. For runes:
    /// the bonus description of the rune `productId` (RuneModel.GetRuneBonusesDescription).
    static std::string GetItemDescription(ItemType type, std::string_view productId);

protected:
    BaseItem() = default;
    BaseItem(ItemType itemType, std::string itemId, engine::Dictionary data)
        : itemType(itemType), itemId(std::move(itemId)), data(std::move(data)) {}
    BaseItem(const BaseItem&) = default;
    BaseItem(BaseItem&&) = default;
    BaseItem& operator=(const BaseItem&) = default;
    BaseItem& operator=(BaseItem&&) = default;
};
