#pragma once
// The static record of one rune kind of "RunesClient", and the five generic runes that stand
// for any rune of a rarity. Read-only once built: the model hands out const references.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/model/Bonuses.h"

/// Ingredient rune ids with their counts, in document order.
using RuneRecipe = std::vector<std::pair<std::string, int32_t>>;

class RuneBaseInfo {
public:
    std::string id;
    /// 1 (Common) to 5 (Legendary).
    int32_t rarity = 0;
    /// The stat bonuses the rune gives its wearer, in document order; empty for generic runes.
    std::vector<Bonus> bonuses;
    /// The ingredients of one craft; empty when the rune is not craftable.
    RuneRecipe craftingRecipes;

    /// A regular or material rune of the document.
    RuneBaseInfo(std::string id, int32_t rarity, std::vector<Bonus> bonuses, RuneRecipe recipe, std::string skinID,
                 bool isMaterial, int32_t minHeroLevel, bool isGeneric);
    /// A generic rune: no bonuses, no recipe, no level requirement (-1).
    RuneBaseInfo(std::string id, int32_t rarity, std::string skinID, bool isMaterial);

    /// True exactly when the recipe has an ingredient.
    bool IsCraftable() const { return isCraftable_; }
    /// A crafting material: its id is a regular rune's id followed by "Mat", whose bonuses it shows.
    bool IsMaterial() const { return isMaterial_; }
    /// A placeholder for any rune of its rarity.
    bool IsGeneric() const { return isGeneric_; }
    /// The art key; the icon sprite is "iconRune" followed by it.
    const std::string& SkinID() const { return skinID_; }
    /// The hero level needed to equip the rune; -1 for generic runes.
    int32_t MinHeroLevel() const { return minHeroLevel_; }

    /// "[Rune: {0}] Rarity: {1}, Bonuses: [{2}], Recipe: [{3}]": the bonuses as JSON, the
    /// recipe as "id:count" pairs joined by ", ".
    std::string ToString() const;

private:
    bool isCraftable_ = false;
    bool isMaterial_ = false;
    bool isGeneric_ = false;
    std::string skinID_;
    int32_t minHeroLevel_ = -1;
};
