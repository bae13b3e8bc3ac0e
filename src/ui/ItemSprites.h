#pragma once
// The plain icon of an item's kind, shared by the item displays and the panels that show a
// kind's icon on its own (the event energy refills).

#include <string>

class BaseItem;

namespace ItemSprites {

/// The plain icon's sprite name of `item`'s kind ("iconCoin" for gold, the skin of a potion);
/// empty for kinds drawn otherwise (runes, shards, chests, scrolls).
std::string IconName(const BaseItem& item);

}  // namespace ItemSprites
