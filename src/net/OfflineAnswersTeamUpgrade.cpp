// The offline answer of the team upgrade: the server's side of the planner. The client
// changes nothing before the call, so the answer carries out the whole plan: it replays
// every action on a copy of its hero against the player's holdings with the planner's own
// one-step rules, refuses the whole plan at the first action they refuse, and otherwise
// answers the gold and items spent and the upgraded hero records.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/net/ModelRules.h"
#include "src/net/OfflineAnswers.h"
#include "src/model/TeamUpgradePlanner.h"

namespace OfflineAnswers {

namespace {

using Keys = TeamUpgradeKeys;

// The owned record whose key (HeroData::uuid) is `heroKey`, or null.
const HeroData* OwnedHeroByKey(std::string_view heroKey) {
    const HeroModel* heroes = HeroModel::instance();
    if (!heroes) return nullptr;
    for (const auto& [id, hero] : heroes->AllHeroData())
        if (hero->uuid() == heroKey) return hero->IsUnlocked() ? hero.get() : nullptr;
    return nullptr;
}

// A "level_up": the named potions, not yet claimed, give the xp that reaches the target level
// from the hero's level and xp, within the level cap, for exactly the gold of those levels.
bool ApplyLevelUp(HeroData& hero, const engine::Dictionary& parameters, TeamUpgradeBudget& budget) {
    const PotionModel* potions = PotionModel::instance();
    const HeroModel* heroes = HeroModel::instance();
    const int target = ZVTool::GetValueOrDefault<int>(Keys::TARGETlevel_KEY, &parameters, 0);
    const auto cost = ZVTool::GetValueOrDefault<int64_t>(Keys::SOFT_CURRENCY_COST_KEY, &parameters, -1);
    if (!potions || !heroes || target <= hero.level() || target > FormulasModel::GetCurrentMaxHeroLevelPossible())
        return false;
    if (cost != potions->GetSoftCurrencyNeededToLevel(hero.level(), target) || budget.effectiveGold < cost)
        return false;
    int64_t xp = 0;
    PotionModel::PotionCounts used;
    for (const auto& [potionUUID, countValue] :
         ZVTool::GetValueOrEmpty<engine::Dictionary>(Keys::POTIONS_KEY, &parameters)) {
        int count = 0;
        const PotionData* held = potions->GetPotionData(potionUUID);
        if (!held || !ZVTool::TryConvert(countValue, count) || count <= 0) return false;
        const auto claimed = budget.allUsedPotions.find(held->PotionID());
        if (held->Amount - (claimed == budget.allUsedPotions.end() ? 0 : claimed->second) < count) return false;
        xp += int64_t(count) * held->XpAmount();
        used[held->PotionID()] += count;
    }
    const auto [level, leftOver] = heroes->GetNewLevelXP(hero.level(), hero.xp(), int(xp), target);
    if (level != target) return false;
    budget.effectiveGold -= cost;
    for (const auto& [potionID, count] : used) TeamUpgradePlanner::SetOrAddDictEntry(budget.allUsedPotions, potionID, count);
    hero.SyncLevelXP(level, leftOver);
    return true;
}

// An "equip_rune": the slot asks for the named rune, and the planner's rule takes it held or
// crafts it exactly as the action says.
bool ApplyEquipRune(HeroData& hero, const engine::Dictionary& parameters, TeamUpgradeBudget& budget) {
    const int slot = ZVTool::GetValueOrDefault<int>(Keys::SLOT_INDEX_KEY, &parameters, -1);
    const auto rune = ZVTool::GetValueOrEmpty<std::string>(Keys::RUNE_ID_KEY, &parameters);
    const bool craft = ZVTool::GetValueOrDefault<bool>(Keys::CRAFT_KEY, &parameters, false);
    if (slot < 0 || slot >= int(hero.runeSlots().size()) || hero.GetRuneRequirement(slot) != rune) return false;
    const std::optional<bool> crafted =
        TeamUpgradePlanner::EquipRuneStep(hero, slot, budget.effectiveGold, budget.allUsedRunes, false);
    if (!crafted || *crafted != craft) return false;
    const int slots[] = {slot};
    hero.EquipRunes(slots);
    return true;
}

bool ApplyAction(HeroData& hero, const engine::Value& actionValue, TeamUpgradeBudget& budget) {
    const auto* action = actionValue.TryGet<engine::Dictionary>();
    if (!action || action->Size() != 1) return false;
    const auto& [key, value] = *action->begin();
    const auto* parameters = value.TryGet<engine::Dictionary>();
    if (!parameters) return false;
    if (key == Keys::LEVEL_ACTION_KEY) return ApplyLevelUp(hero, *parameters, budget);
    if (key == Keys::STAR_ACTION_KEY) return TeamUpgradePlanner::StarUpStep(hero, budget);
    if (key == Keys::EQUIP_ACTION_KEY) return ApplyEquipRune(hero, *parameters, budget);
    if (key == Keys::RANK_ACTION_KEY) return TeamUpgradePlanner::RankUpStep(hero, budget);
    if (key == Keys::SKILL_ACTION_KEY) {
        HeroSkillData* skill =
            hero.GetHeroSkillDataByServerID(ZVTool::GetValueOrEmpty<std::string>(Keys::SKILL_ID_KEY, parameters));
        return skill && TeamUpgradePlanner::SkillUpStep(hero, *skill, budget);
    }
    return false;
}

// Everything the plan claimed, as the transaction's spent list.
engine::List Consumed(const TeamUpgradeBudget& budget, int64_t goldBefore) {
    engine::List consumed;
    if (goldBefore > budget.effectiveGold)
        consumed.emplace_back(ServerItem(ItemTypeServerTags::SoftCurrency, int(goldBefore - budget.effectiveGold), {}));
    auto add = [&](std::string_view type, std::string_view idKey, const auto& counts) {
        for (const auto& [id, count] : counts)
            consumed.emplace_back(ServerItem(type, int(count), engine::Dictionary{{std::string(idKey), id}}));
    };
    add(ItemTypeServerTags::Potion, ZVConst::SERVER_POTION_ID, budget.allUsedPotions);
    add(ItemTypeServerTags::HeroShards, ZVConst::SERVER_HERO_ID, budget.allUsedShards);
    add(ItemTypeServerTags::Rune, RuneSyncTags::RuneID, budget.allUsedRunes);
    add(ItemTypeServerTags::Scroll, ZVConst::SERVER_SCROLL_ID, budget.allUsedScrolls);
    return consumed;
}

Reply TeamUpgrade(const Request& request) {
    const PlayerModel* player = PlayerModel::instance();
    if (!request.body || request.body->Empty() || !player) return Invalid("EmptyUpgrade");
    TeamUpgradeBudget budget{player->Gold()};
    std::vector<HeroData> upgraded;
    for (const auto& [heroKey, actionsValue] : *request.body) {
        const HeroData* owned = OwnedHeroByKey(heroKey);
        if (!owned) return Invalid("HeroNotOwned");
        const auto* actions = actionsValue.TryGet<engine::List>();
        if (!actions || actions->empty()) return Invalid("InvalidUpgrade");
        HeroData& hero = upgraded.emplace_back(*owned);
        for (const engine::Value& action : *actions)
            if (!ApplyAction(hero, action, budget)) return Invalid("InvalidUpgrade");
    }
    // Only the spent list: the transaction code reads an empty reward list as malformed.
    engine::Dictionary data{{std::string(ZVConst::SERVER_TRANSACTION),
                             engine::Dictionary{{std::string(ZVConst::SERVER_CONSUMED), Consumed(budget, player->Gold())}}}};
    engine::List heroes;
    for (const HeroData& hero : upgraded) heroes.emplace_back(ModelRules::HeroRecord(hero));
    data.Set("upgraded_heroes", std::move(heroes));
    return Success(std::move(data));
}

}  // namespace

std::vector<Rule> TeamUpgradeRules() { return {{HttpVerb::POST, "/heroes/team_upgrade", &TeamUpgrade}}; }

}  // namespace OfflineAnswers
