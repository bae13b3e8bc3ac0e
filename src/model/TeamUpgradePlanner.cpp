/*
 * Simulates upgrades on hero copies and records each as a request action. A pass gives Sweep a key
 * and a step; the step rules first check everything they need, then claim gold and items in the
 * shared budget and change the copy. The item models are only read, so what is still available is
 * the held count less what the budget says is claimed; shards are the exception and come off the
 * copy itself. The calls go Reset, AddHero for each hero, PlanUpgrades, then Body.
 */
#include "src/model/TeamUpgradePlanner.h"

#include <algorithm>
#include <functional>

#include "src/model/ServerVarsModel.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"

namespace {

using Keys = TeamUpgradeKeys;

template <class Map>
int CountIn(const Map& map, std::string_view key) {
    auto found = map.find(key);
    return found == map.end() ? 0 : int(found->second);
}

// The sweep every pass shares: candidates ordered by key (team order among equal keys), each
// of the lowest key that can take a step takes one; a candidate that cannot lets the sweep go
// on to the next key; sweeps repeat while one upgraded anything.
template <class Candidate>
void Sweep(const std::vector<Candidate>& inTeamOrder, const std::function<int(const Candidate&)>& key,
           const std::function<bool(Candidate&)>& step) {
    bool upgraded = true;
    while (upgraded) {
        upgraded = false;
        // Sorted afresh from team order each sweep: equal keys go in team order, not in the
        // order an earlier sweep left them.
        std::vector<Candidate> candidates = inTeamOrder;
        // The comparator reads keys from the current copies, which is sound because no step runs
        // during the sort.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
        // The starting value is never compared: the test below needs `upgraded`, which turns true
        // only after a key has been stored here.
        int previousKey = 0;
        for (Candidate& candidate : candidates) {
            const int candidateKey = key(candidate);
            // Levels 3, 5, 3 sort to 3, 3, 5. If either 3 steps up, the 5 ends this sweep and
            // waits; if neither can, the 5 gets its turn. The key is read before the step because
            // the step raises it.
            if (upgraded && candidateKey > previousKey) break;
            previousKey = candidateKey;
            if (step(candidate)) upgraded = true;
        }
    }
}

// The heroes' positions 0 .. count - 1: the candidates of the hero passes.
std::vector<size_t> TeamOrder(size_t count) {
    // Positions instead of copies or pointers keep the per-sweep copy cheap and let the key read
    // the hero's current state.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    return order;
}

}  // namespace

bool TeamUpgradeBudget::AnyItemUsed() const {
    return !allUsedPotions.empty() || !allUsedShards.empty() || !allUsedScrolls.empty() || !allUsedRunes.empty();
}

// ---- LevelUpInfo ----------------------------------------------------------------------------

void TeamUpgradePlanner::LevelUpInfo::UpdateLevelUpInfo(const PotionModel::PotionCounts& usedPotions,
                                                        int targetLevel, int64_t goldCost) {
    // Potions and gold add up while the target is overwritten: a step to level 4 for 100 gold and
    // one to level 5 for 150 leave target 5 and cost 250.
    for (const auto& [potionID, count] : usedPotions) SetOrAddDictEntry(accumulatedUsedPotions, potionID, count);
    accumulatedTargetLevel = targetLevel;
    accumulatedGoldCost += goldCost;
}

engine::Dictionary TeamUpgradePlanner::LevelUpInfo::ToLevelUpDict() const {
    engine::Dictionary potions;
    const PotionModel* potionModel = PotionModel::instance();
    // The budget counts potions by id, but the request names them by UUID. Without a potion model
    // the dictionary goes out empty.
    for (const auto& [potionID, count] : accumulatedUsedPotions)
        if (const PotionData* data = potionModel ? potionModel->GetPotionData(potionID) : nullptr)
            potions.Set(data->UUID(), count);
    return engine::Dictionary{{std::string(Keys::POTIONS_KEY), std::move(potions)},
                              {std::string(Keys::TARGETlevel_KEY), accumulatedTargetLevel},
                              {std::string(Keys::SOFT_CURRENCY_COST_KEY), accumulatedGoldCost}};
}

// ---- the plan -------------------------------------------------------------------------------

void TeamUpgradePlanner::Reset(int64_t gold) {
    // Only the gold is given, so the used-item maps start empty. The copies keep the levels they
    // have reached, and planning again would go on from there.
    budget_ = TeamUpgradeBudget{gold};
    plan_.clear();
}

void TeamUpgradePlanner::AddHero(const HeroData& hero) { upgradedHeroes_.emplace_back(hero); }

// The order matters beyond the first claim on gold. Runes and skills both test the hero's level,
// so level-ups must come first, and a rank-up can unlock skills that the last pass then raises.
// Each hero's action list follows the same order.
void TeamUpgradePlanner::PlanUpgrades() {
    SimulateLevelUpAllHeroes();
    SimulateStarUpAllHeroes();
    SimulateEquipAndCraftAllHeroes();
    SimulateSkillUpAllHeroes();
}

engine::Dictionary TeamUpgradePlanner::Action(std::string_view key, engine::Dictionary parameters) {
    return engine::Dictionary{{std::string(key), std::move(parameters)}};
}

void TeamUpgradePlanner::AddUpgradeAction(const std::string& heroUuid, engine::Dictionary action) {
    auto found = std::find_if(plan_.begin(), plan_.end(), [&](const auto& entry) { return entry.first == heroUuid; });
    // insert returns an iterator to the new entry, so `found` stays usable even if the vector
    // reallocates.
    if (found == plan_.end()) found = plan_.insert(plan_.end(), {heroUuid, ActionList{}});
    found->second.emplace_back(std::move(action));
}

bool TeamUpgradePlanner::IsPlanned(std::string_view heroUuid) const {
    return std::any_of(plan_.begin(), plan_.end(), [&](const auto& entry) { return entry.first == heroUuid; });
}

engine::Dictionary TeamUpgradePlanner::Body() const {
    engine::Dictionary body;
    for (const auto& [heroKey, actions] : plan_) body.Set(heroKey, actions);
    return body;
}

// ---- the passes -----------------------------------------------------------------------------

void TeamUpgradePlanner::SimulateLevelUpAllHeroes() {
    const int levelCap = FormulasModel::GetCurrentMaxHeroLevelPossible();
    // One hero's level-ups are interleaved with those of others, so they are gathered here by hero
    // and become actions only after the sweep has ended.
    std::vector<std::pair<size_t, LevelUpInfo>> levelled;  // in the order of the first level-up
    Sweep<size_t>(
        TeamOrder(upgradedHeroes_.size()), [&](const size_t& i) { return upgradedHeroes_[i].level(); },
        [&](size_t& i) {
            PotionModel::PotionCounts used;
            int64_t gold = 0;
            if (!LevelUpStep(upgradedHeroes_[i], budget_, levelCap, used, gold)) return false;
            auto info = std::find_if(levelled.begin(), levelled.end(), [&](const auto& e) { return e.first == i; });
            if (info == levelled.end()) info = levelled.insert(levelled.end(), {i, LevelUpInfo{}});
            // The step has already raised the copy, so level() is the new level.
            info->second.UpdateLevelUpInfo(used, upgradedHeroes_[i].level(), gold);
            return true;
        });
    for (const auto& [i, info] : levelled)
        AddUpgradeAction(upgradedHeroes_[i].uuid(), Action(Keys::LEVEL_ACTION_KEY, info.ToLevelUpDict()));
}

void TeamUpgradePlanner::SimulateStarUpAllHeroes() {
    Sweep<size_t>(
        TeamOrder(upgradedHeroes_.size()), [&](const size_t& i) { return upgradedHeroes_[i].stars(); },
        [&](size_t& i) {
            if (!StarUpStep(upgradedHeroes_[i], budget_)) return false;
            // Stars are not gathered as levels are: a hero that gains three stars gets three
            // actions.
            AddUpgradeAction(upgradedHeroes_[i].uuid(), Action(Keys::STAR_ACTION_KEY));
            return true;
        });
}

void TeamUpgradePlanner::SimulateEquipAndCraftAllHeroes() {
    Sweep<size_t>(
        TeamOrder(upgradedHeroes_.size()), [&](const size_t& i) { return upgradedHeroes_[i].rank(); },
        [&](size_t& i) {
            HeroData& hero = upgradedHeroes_[i];
            std::vector<int> filled;
            for (engine::Dictionary& action :
                 SimulateEquipAndCraftForCurrentRank(hero, budget_.effectiveGold, &budget_.allUsedRunes, false)) {
                // `parameters` points into `action`, so the slot must be read before the action is
                // moved into the plan.
                const auto* parameters = action.Find(Keys::EQUIP_ACTION_KEY)->TryGet<engine::Dictionary>();
                filled.push_back(int(parameters->Find(Keys::SLOT_INDEX_KEY)->AsInt()));
                AddUpgradeAction(hero.uuid(), std::move(action));
            }
            // EquipRuneStep leaves the slots unmarked. They are filled here so that the rank check
            // sees the runes, and so that a later sweep does not claim a second rune for the same
            // slot.
            hero.EquipRunes(filled);
            // Equipping alone does not count as a step, although its actions are already planned.
            // The key is the rank, so without a rank-up the sweep must be free to go on to heroes
            // of a higher rank.
            if (!RankUpStep(hero, budget_)) return false;
            AddUpgradeAction(hero.uuid(), Action(Keys::RANK_ACTION_KEY));
            return true;
        });
}

void TeamUpgradePlanner::SimulateSkillUpAllHeroes() {
    struct SkillCandidate {
        size_t hero;
        std::string serverSkillID;
    };
    // The skills of all heroes compete in one list: levels 2 and 1 on the first hero and 1 on the
    // second give the first hero's second skill, then the second hero's, then the 2. Locked skills
    // are listed too, and SkillUpStep turns them down.
    std::vector<SkillCandidate> candidates;
    for (size_t i = 0; i < upgradedHeroes_.size(); ++i)
        for (const HeroSkillData* skill : upgradedHeroes_[i].GetAllHeroSkills())
            candidates.push_back({i, skill->ServerSkillID()});
    // Callers dereference the result unchecked, which relies on each id having come from the same
    // hero's own skills.
    auto skillOf = [&](const SkillCandidate& c) {
        return upgradedHeroes_[c.hero].GetHeroSkillDataByServerID(c.serverSkillID);
    };
    Sweep<SkillCandidate>(
        candidates, [&](const SkillCandidate& c) { return skillOf(c)->Level(); },
        [&](SkillCandidate& c) {
            if (!SkillUpStep(upgradedHeroes_[c.hero], *skillOf(c), budget_)) return false;
            AddUpgradeAction(upgradedHeroes_[c.hero].uuid(),
                             Action(Keys::SKILL_ACTION_KEY,
                                    engine::Dictionary{{std::string(Keys::SKILL_ID_KEY), c.serverSkillID}}));
            return true;
        });
}

// ---- the one-step rules ---------------------------------------------------------------------

bool TeamUpgradePlanner::LevelUpStep(HeroData& hero, TeamUpgradeBudget& budget, int levelCap,
                                     PotionModel::PotionCounts& usedPotions, int64_t& goldCost) {
    const PotionModel* potions = PotionModel::instance();
    const int level = hero.level();
    if (!potions || level >= levelCap) return false;
    const int64_t gold = potions->GetSoftCurrencyNeededToLevel(level, level + 1);
    if (budget.effectiveGold < gold) return false;
    // Filled locally so that the caller's outputs and the budget stay untouched if the potions do
    // not suffice.
    PotionModel::PotionCounts used;
    int64_t leftOverXP = 0;
    if (!potions->GetPotionsToLevel(level, level + 1, hero.xp(), used, leftOverXP, &budget.allUsedPotions))
        return false;
    budget.effectiveGold -= gold;
    hero.SyncLevelXP(level + 1, int(leftOverXP));
    for (const auto& [potionID, count] : used) SetOrAddDictEntry(budget.allUsedPotions, potionID, count);
    usedPotions = std::move(used);
    goldCost = gold;
    return true;
}

bool TeamUpgradePlanner::StarUpStep(HeroData& hero, TeamUpgradeBudget& budget) {
    const HeroModel* heroModel = HeroModel::instance();
    if (!heroModel || hero.stars() + 1 > ServerVarsModel::HeroMaxStars) return false;
    // Both costs are read before AddStar, while the hero still has its present star count.
    const int gold = heroModel->GetAddStarGoldRequirements(hero);
    const int shards = heroModel->GetShardsRequirementForHero(hero);
    if (budget.effectiveGold < gold || hero.shards() < shards) return false;
    budget.effectiveGold -= gold;
    // Taking the shards off the copy is what stops them being spent twice; allUsedShards only
    // records the use and is not consulted here.
    hero.SetShards(hero.shards() - shards);
    hero.AddStar(1);
    SetOrAddDictEntry(budget.allUsedShards, hero.id(), shards);
    return true;
}

bool TeamUpgradePlanner::RankUpStep(HeroData& hero, TeamUpgradeBudget& budget) {
    const HeroModel* heroModel = HeroModel::instance();
    const HeroRankInfo* next = heroModel ? heroModel->GetHeroRankInfo(hero.rank() + 1) : nullptr;
    // Some gold must be left over: a cost of 500 is refused with 500 in the budget and accepted
    // with 501.
    if (!next || !heroModel->CanRankUp(hero, true) || budget.effectiveGold - next->SoftCurrencyCost <= 0) return false;
    budget.effectiveGold -= next->SoftCurrencyCost;
    // The slots are emptied so that the next sweep can fill them with the new rank's runes. The
    // unlock check comes after AddRank because it has to see the new rank.
    hero.ClearAllRuneSlots();
    hero.AddRank();
    hero.CheckForSkillUnlock();
    return true;
}

std::optional<bool> TeamUpgradePlanner::EquipRuneStep(const HeroData& hero, int slot, int64_t& effectiveGold,
                                                      Counts& allUsedRunes, bool allowGoldDebt) {
    const RuneModel* runes = RuneModel::instance();
    if (!runes || hero.IsRuneSlotFilled(slot)) return std::nullopt;
    const std::string rune = hero.GetRuneRequirement(slot);
    const RuneBaseInfo* info = rune.empty() ? nullptr : runes->GetRuneBaseInfo(rune, false);
    if (!info || hero.level() < info->MinHeroLevel()) return std::nullopt;
    // With 3 held and 2 claimed, one is left and is taken; the next slot asking for the same rune
    // finds none and falls through to crafting.
    if (runes->GetRuneCount(rune) - CountIn(allUsedRunes, rune) >= 1) {
        SetOrAddDictEntry(allUsedRunes, rune, 1);
        // False is still a success: the slot gets a held rune, and no gold is spent.
        return false;
    }
    if (!info->IsCraftable()) return std::nullopt;
    const int gold = runes->GetCraftRuneGoldRequirements(rune);
    if (!allowGoldDebt && effectiveGold < gold) return std::nullopt;
    // All ingredients are checked before any is claimed, so a shortage leaves gold and counts as
    // they were.
    for (const auto& [ingredient, count] : info->craftingRecipes)
        if (runes->GetRuneCount(ingredient) - CountIn(allUsedRunes, ingredient) < count) return std::nullopt;
    // With `allowGoldDebt` the gold check above is skipped, and this can go below zero.
    effectiveGold -= gold;
    for (const auto& [ingredient, count] : info->craftingRecipes) SetOrAddDictEntry(allUsedRunes, ingredient, count);
    return true;
}

std::vector<engine::Dictionary> TeamUpgradePlanner::SimulateEquipAndCraftForCurrentRank(const HeroData& heroData,
                                                                                         int64_t& effectiveGold,
                                                                                         Counts* allUsedRunes,
                                                                                         bool allowGoldDebt) {
    // Even without a caller's map, claims are counted within this call, so two slots cannot take
    // the same held rune. The gold is still taken from the caller's variable.
    Counts none;
    Counts& used = allUsedRunes ? *allUsedRunes : none;
    std::vector<engine::Dictionary> actions;
    for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot) {
        std::optional<bool> crafted = EquipRuneStep(heroData, slot, effectiveGold, used, allowGoldDebt);
        if (!crafted) continue;
        engine::Dictionary parameters{{std::string(Keys::SLOT_INDEX_KEY), slot},
                                      {std::string(Keys::RUNE_ID_KEY), heroData.GetRuneRequirement(slot)}};
        if (*crafted) parameters.Set(Keys::CRAFT_KEY, true);
        actions.push_back(Action(Keys::EQUIP_ACTION_KEY, std::move(parameters)));
    }
    return actions;
}

bool TeamUpgradePlanner::SkillUpStep(const HeroData& hero, HeroSkillData& skill, TeamUpgradeBudget& budget) {
    const HeroSkillUnlockRequirements* next = skill.GetNextLevelHeroSkillUnlockRequirements();
    if (!next || !skill.IsUnlocked() || budget.effectiveGold < next->SoftCurrencyCost ||
        hero.level() < next->HeroLevelReq)
        return false;
    const ScrollModel* scrolls = ScrollModel::instance();
    // The scroll model is tested inside the loop, so a level that costs no scrolls does not need
    // one.
    for (const auto& [scrollID, count] : next->ScrollCost)
        if (!scrolls || scrolls->GetScrollAmount(scrollID) - CountIn(budget.allUsedScrolls, scrollID) < count)
            return false;
    budget.effectiveGold -= next->SoftCurrencyCost;
    for (const auto& [scrollID, count] : next->ScrollCost) SetOrAddDictEntry(budget.allUsedScrolls, scrollID, count);
    skill.SetLevel(skill.Level() + 1);
    return true;
}
