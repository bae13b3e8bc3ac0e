// RuneModel's crafting and the runes heroes need (RuneModel.h).

#include <algorithm>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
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

    // The price is checked here rather than trusted to the caller: a craft the player cannot
    // pay would otherwise grant the rune and floor the currency at 0.
    PlayerModel* player = PlayerModel::instance();
    int32_t gold = GetCraftRuneGoldRequirements(itemID);
    if (!player || diamondsToSpend < 0 || player->Gold() < gold || player->Diamond() < diamondsToSpend) {
        ZVDebug::LogError(ZVTool::Format("[RuneModel] Cannot pay for crafting {0}: {1} gold and {2} diamonds", itemID,
                                         gold, diamondsToSpend));
        return false;
    }

    for (const auto& [ingredient, count] : rune->craftingRecipes) ConsumeRunes(count, ingredient);
    AddRune(1, itemID);
    // A zero amount is not spent: it would only report an empty diamond spend to analytics.
    if (gold > 0) player->SpendGold(gold);
    if (diamondsToSpend > 0) player->SpendDiamonds(diamondsToSpend);
    // The reply finds the model anew: a restart may have replaced it meanwhile.
    ModelRequests::Get().craftRune(std::string(itemID), diamondsToSpend, [](const ServerResponse& response) {
        if (RuneModel* runes = RuneModel::instance()) runes->CraftItemCallbackHandler(response);
    });
    return true;
}

void RuneModel::CraftItemCallbackHandler(const ServerResponse& response) {
    if (!response.IsSuccess()) {
        ZVDebug::LogError("Crafting Failed");
        return;
    }
    const engine::Dictionary* transaction = nullptr;
    if (const engine::Value* value = response.Item(ZVConst::SERVER_TRANSACTION))
        transaction = value->TryGet<engine::Dictionary>();
    if (!transaction) return;
    const engine::Value* rewards = transaction->Find(ZVConst::SERVER_REWARD);
    if (!rewards || !rewards->IsList()) {
        ZVDebug::LogError("Did not receive a reward");
        return;
    }
    for (const engine::Value& element : rewards->AsList()) {
        const auto* reward = element.TryGet<engine::Dictionary>();
        const engine::Value* modelObjectValue = reward ? reward->Find(ZVConst::SERVER_MODEL_OBJECT) : nullptr;
        if (!modelObjectValue) {
            ZVDebug::LogError("Bad format for given item. It must contain key model_object'");
            return;
        }
        const auto* modelObject = modelObjectValue->TryGet<engine::Dictionary>();
        if (!modelObject) {
            ZVDebug::LogError("Data (model_object) can not be null");
            continue;
        }
        if (!modelObject->Contains(RuneSyncTags::RuneUUID) || !modelObject->Contains(RuneSyncTags::RuneID)) {
            ZVDebug::LogError("Bad format for given item. It must contain both the keys 'type' or 'amount'");
            return;
        }
        RecordUuidIfMissing(ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneID, modelObject),
                            ZVTool::GetValueOrEmpty<std::string>(RuneSyncTags::RuneUUID, modelObject));
    }
}

// ---- Needs of heroes ----

void RuneModel::AddNeeded(const RuneBaseInfo& rune, bool breakDownCraftables,
                          std::vector<const RuneBaseInfo*>& needed) const {
    auto add = [&](const RuneBaseInfo* need) {
        if (need && std::find(needed.begin(), needed.end(), need) == needed.end()) needed.push_back(need);
    };
    if (!breakDownCraftables || !rune.IsCraftable()) {
        add(&rune);
        return;
    }
    for (const auto& ingredient : rune.craftingRecipes) add(GetRuneBaseInfo(ingredient.first));
}

std::vector<const RuneBaseInfo*> RuneModel::GetAllCurrentlyNeededRunesForHero(const HeroData& heroData,
                                                                              bool breakDownCraftables) const {
    std::vector<const RuneBaseInfo*> needed;
    if (!heroData.HeroBaseInfo().ShowHero()) return needed;
    for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot) {
        if (heroData.IsRuneSlotFilled(slot)) continue;
        std::string runeId = heroData.GetRuneRequirement(slot);
        if (runeId.empty()) continue;  // no rune asked for (logged by the hero's static data)
        if (const RuneBaseInfo* rune = GetRuneBaseInfo(runeId)) AddNeeded(*rune, breakDownCraftables, needed);
    }
    return needed;
}

std::vector<const RuneBaseInfo*> RuneModel::GetAllCurrentlyNeededRunes(std::span<HeroData* const> heroes) const {
    std::vector<const RuneBaseInfo*> needed;
    for (const HeroData* hero : heroes)
        for (const RuneBaseInfo* rune : GetAllCurrentlyNeededRunesForHero(*hero, true))
            if (std::find(needed.begin(), needed.end(), rune) == needed.end()) needed.push_back(rune);
    return needed;
}
