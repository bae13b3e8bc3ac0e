#pragma once
// The record of one change that an inventory applied: the holder's value before and after.
//
// The two values are of whatever form the inventory keeps: an `int` count for counted items
// (currencies, scrolls, perks, potions, runes), a copy of the hero record for heroes. Readers
// ask for the form they expect with OldInfoAs / NewInfoAs and get null for any other.

#include <any>
#include <string>
#include <utility>

#include "src/model/ItemType.h"

class ItemManifest {
public:
    /// The value before the change.
    std::any oldInfo;
    /// The value after the change, in the same form.
    std::any newInfo;
    ItemType typeOfItem = ItemType::None;
    /// The id of the changed thing (rune, hero, perk, scroll, potion or chest-key id); empty
    /// for plain currencies.
    std::string id;

    ItemManifest(std::any oldInfo, std::any newInfo, ItemType typeOfItem, std::string id = {})
        : oldInfo(std::move(oldInfo)), newInfo(std::move(newInfo)), typeOfItem(typeOfItem), id(std::move(id)) {}

    /// The old value as T, or nullptr when it holds another form.
    template <class T>
    const T* OldInfoAs() const {
        return std::any_cast<T>(&oldInfo);
    }
    /// The new value as T, or nullptr when it holds another form.
    template <class T>
    const T* NewInfoAs() const {
        return std::any_cast<T>(&newInfo);
    }
};
