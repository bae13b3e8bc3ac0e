// RuneModel's crafting and the runes heroes need (RuneModel.h).

#include <algorithm>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ModelRequests.h"
#include "src/foundation/ServerResponse.h"

// ---- Crafting ----

bool RuneModel::RuneCraftingRecipeSatisfied(std::string_view id) const {
    const RuneBaseInfo* rune = FindRune(id);
    if (!rune) {
        ZVDebug::LogError("Rune base info not found for: " + std::string(id));
        return false;
    }
    // An empty recipe would pass the all_of test below, since all_of is true for an empty range,
    // so uncraftable runes have to be turned away first.
    if (!rune->IsCraftable()) {
        ZVDebug::LogError("Rune not a craftable item for: " + std::string(id));
        return false;
    }
    return std::all_of(rune->craftingRecipes.begin(), rune->craftingRecipes.end(),
                       [&](const auto& ingredient) { return GetRuneCount(ingredient.first) >= ingredient.second; });
}

bool RuneModel::CraftItem(std::string_view itemID, int32_t diamondsToSpend) {
    // An uncraftable rune has an empty recipe, which would otherwise make one from nothing.
    const RuneBaseInfo* rune = FindRune(itemID);
    if (!rune || !rune->IsCraftable()) return RuneCraftingRecipeSatisfied(itemID);  // logs why

    // Shortages are gathered over the whole recipe before anything is logged, so one message names
    // them all. A kind with no count entry gets the first wording; a kind whose entry is too low,
    // even 0, gets the second.
    std::string shortages;
    for (const auto& [ingredient, count] : rune->craftingRecipes) {
        if (!runeCount_.contains(ingredient))
            shortages += "You don't have " + ingredient + "\n";
        else if (GetRuneCount(ingredient) < count)
            shortages += "You don't have enough shards of " + ingredient + "\n";
    }
    if (!shortages.empty()) {
        ZVDebug::LogError(shortages);
        return false;
    }

    // A craft the player cannot pay is not sent: the server would refuse it.
    const PlayerModel* player = PlayerModel::instance();
    // Looked up after the recipe checks, when the rune is known to exist, so a result of 0 here
    // can only come from the price table.
    const int32_t gold = GetCraftRuneGoldRequirements(itemID);
    if (!player || diamondsToSpend < 0 || player->Gold() < gold || player->Diamond() < diamondsToSpend) {
        ZVDebug::LogError(ZVTool::Format("[RuneModel] Cannot pay for crafting {0}: {1} gold and {2} diamonds", itemID,
                                         gold, diamondsToSpend));
        return false;
    }

    // The reply finds the model anew: a restart may have replaced it meanwhile.
    ModelRequests::Get().craftRune(std::string(itemID), diamondsToSpend, [](const ServerResponse& response) {
        // Runs when the reply arrives, which may be long after CraftItem has returned, so it must
        // not capture this or the string views passed in.
        if (RuneModel* runes = RuneModel::instance()) runes->CraftItemCallbackHandler(response);
    });
    // True means that the request was handed over, not that the rune exists. No count has been
    // changed at this point.
    return true;
}

void RuneModel::CraftItemCallbackHandler(const ServerResponse& response) {
    const engine::Dictionary* data = response.Data();
    if (!response.IsSuccess() || !data || !data->Contains(ZVConst::SERVER_TRANSACTION)) {
        ZVDebug::LogError("Crafting Failed: " + response.ErrorCode().LocalizationId());
        return;
    }
    // The counts are not edited here. The whole reply goes to the handler with which the
    // constructor registered this model for ItemType::Rune.
    if (InventoryResponseHandler* inventories = InventoryResponseHandler::instance()) inventories->Process(*data);
}

// ---- Needs of heroes ----

void RuneModel::AddNeeded(const RuneBaseInfo& rune, bool breakDownCraftables,
                          std::vector<const RuneBaseInfo*>& needed) const {
    // Comparing pointers is enough to spot duplicates because each kind has a single stored
    // record. The linear search keeps the order of first need, and a null from a failed ingredient
    // lookup is dropped.
    auto add = [&](const RuneBaseInfo* need) {
        if (need && std::find(needed.begin(), needed.end(), need) == needed.end()) needed.push_back(need);
    };
    if (!breakDownCraftables || !rune.IsCraftable()) {
        add(&rune);
        return;
    }
    // Goes one level deep: an ingredient that is itself craftable is added as it is, not split
    // again. Recipe counts are not carried over.
    for (const auto& ingredient : rune.craftingRecipes) add(GetRuneBaseInfo(ingredient.first));
}

std::vector<const RuneBaseInfo*> RuneModel::GetAllCurrentlyNeededRunesForHero(const HeroData& heroData,
                                                                              bool breakDownCraftables) const {
    std::vector<const RuneBaseInfo*> needed;
    if (!heroData.HeroBaseInfo().ShowHero()) return needed;
    for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot) {
        // Filled slots are passed over before their requirement is read, so the result shrinks as
        // the hero is equipped.
        if (heroData.IsRuneSlotFilled(slot)) continue;
        std::string runeId = heroData.GetRuneRequirement(slot);
        if (runeId.empty()) continue;  // no rune asked for (logged by the hero's static data)
        if (const RuneBaseInfo* rune = GetRuneBaseInfo(runeId)) AddNeeded(*rune, breakDownCraftables, needed);
    }
    return needed;
}

// Merges the lists of the heroes in the order given. If one hero needs X and Y and the next Y and
// Z, the result is X, Y, Z. The span must hold no null, as each entry is dereferenced.
std::vector<const RuneBaseInfo*> RuneModel::GetAllCurrentlyNeededRunes(std::span<HeroData* const> heroes) const {
    std::vector<const RuneBaseInfo*> needed;
    for (const HeroData* hero : heroes)
        for (const RuneBaseInfo* rune : GetAllCurrentlyNeededRunesForHero(*hero, true))
            if (std::find(needed.begin(), needed.end(), rune) == needed.end()) needed.push_back(rune);
    return needed;
}
