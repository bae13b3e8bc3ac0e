/*
 * Builds the rune records and renders one as a line of text. Both constructors end in the same
 * member list, the shorter one filling in the fixed values of a generic rune.
 */
#include "src/model/RuneBaseInfo.h"

#include "engine/core/Value.h"
#include "src/foundation/Formatting.h"

namespace {

// Members of a bonus in the JSON text of ToString.
constexpr std::string_view kBonusType = "BonusType";
constexpr std::string_view kBonusValue = "Value";

}  // namespace

// Members initialise in declaration order, so craftingRecipes is filled before isCraftable_ reads
// it; the parameter recipe has been moved from by then. Declaring isCraftable_ ahead of
// craftingRecipes would break this.
RuneBaseInfo::RuneBaseInfo(std::string id, int32_t rarity, std::vector<Bonus> bonuses, RuneRecipe recipe,
                           std::string skinID, bool isMaterial, int32_t minHeroLevel, bool isGeneric)
    : id(std::move(id)),
      rarity(rarity),
      bonuses(std::move(bonuses)),
      craftingRecipes(std::move(recipe)),
      isCraftable_(!craftingRecipes.empty()),
      isMaterial_(isMaterial),
      isGeneric_(isGeneric),
      skinID_(std::move(skinID)),
      minHeroLevel_(minHeroLevel) {}

RuneBaseInfo::RuneBaseInfo(std::string id, int32_t rarity, std::string skinID, bool isMaterial)
    : RuneBaseInfo(std::move(id), rarity, {}, {}, std::move(skinID), isMaterial, -1, true) {}

std::string RuneBaseInfo::ToString() const {
    engine::List bonusList;
    for (const Bonus& bonus : bonuses)
        bonusList.emplace_back(engine::Dictionary{{std::string(kBonusType), engine::Value(int(bonus.bonusType))},
                                                  {std::string(kBonusValue), engine::Value(bonus.value)}});
    std::string recipe;
    for (const auto& [ingredient, count] : craftingRecipes) {
        // Ingredients a and b with counts 2 and 1 give "a:2, b:1"; an empty recipe leaves the text
        // empty.
        if (!recipe.empty()) recipe += ", ";
        recipe += ingredient + ":" + std::to_string(count);
    }
    return ZVTool::Format("[Rune: {0}] Rarity: {1}, Bonuses: [{2}], Recipe: [{3}]", id, rarity,
                          engine::ToJson(engine::Value(std::move(bonusList))), recipe);
}
