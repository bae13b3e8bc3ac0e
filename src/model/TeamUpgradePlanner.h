#pragma once
// The team upgrade planner: given some heroes, it plans every upgrade the player's gold,
// potions, shards, runes and scrolls afford for them, on working copies of the records, and
// gives the plan as the body of the team upgrade request.
//
// Four passes run in order from the same budget, so level-ups have first claim on the gold,
// then star-ups, then runes and rank-ups, then skills. Each pass hands out one step at a time
// to the candidates of the lowest key (level, stars, rank, skill level), team order breaking
// ties, so the weakest are raised first; a pass ends when no candidate can take a step.
//
// The one-step rules (the `...Step` functions) take no more than the rulebook's team upgrade
// (src/rules) accepts of each action when it carries a plan out, so the client never plans
// what the answer would refuse.
//
// A plan is an ordered list of heroes (by hero key, HeroData::uuid), each with an ordered
// list of actions; an action is a dictionary of one entry, action key -> parameters.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/HeroData.h"
#include "src/model/PotionModel.h"
#include "src/rules/TeamUpgradeKeys.h"

/// What a plan has claimed so far of the player's holdings.
struct TeamUpgradeBudget {
    using Counts = std::map<std::string, int, std::less<>>;

    int64_t effectiveGold = 0;  ///< gold still unplanned
    PotionModel::PotionCounts allUsedPotions;
    Counts allUsedShards;  ///< by hero id
    Counts allUsedScrolls;
    Counts allUsedRunes;  ///< equipped runes and crafting ingredients

    /// Any of the four used-item maps holds an entry.
    bool AnyItemUsed() const;
};

class TeamUpgradePlanner {
public:
    using Counts = TeamUpgradeBudget::Counts;
    using ActionList = engine::List;
    /// The plan: hero key -> its actions, heroes in the order of their first action.
    using Plan = std::vector<std::pair<std::string, ActionList>>;

    /// The levels one hero gained: all of them become one "level_up" action.
    struct LevelUpInfo {
        PotionModel::PotionCounts accumulatedUsedPotions;
        int accumulatedTargetLevel = 0;
        int64_t accumulatedGoldCost = 0;

        /// Adds the potions and the gold; the target becomes `targetLevel`.
        void UpdateLevelUpInfo(const PotionModel::PotionCounts& usedPotions, int targetLevel, int64_t goldCost);
        /// The "level_up" parameters; potions without held data are left out.
        engine::Dictionary ToLevelUpDict() const;
    };

    /// The budget starts again from `gold` and the plan empties; the copies stay as they are.
    void Reset(int64_t gold);
    /// Adds a working copy of the hero (the live record is never changed).
    void AddHero(const HeroData& hero);
    /// Runs the four passes over the copies. Call once after the heroes are added.
    /// O(steps x heroes log heroes).
    void PlanUpgrades();

    void SimulateLevelUpAllHeroes();
    void SimulateStarUpAllHeroes();
    void SimulateEquipAndCraftAllHeroes();
    void SimulateSkillUpAllHeroes();

    /// Appends the action to the hero's list, adding the hero at the end of the plan first.
    void AddUpgradeAction(const std::string& heroUuid, engine::Dictionary action);

    std::vector<HeroData>& UpgradedHeroes() { return upgradedHeroes_; }
    const std::vector<HeroData>& UpgradedHeroes() const { return upgradedHeroes_; }
    const TeamUpgradeBudget& Budget() const { return budget_; }
    const Plan& Actions() const { return plan_; }
    bool WereAnyHeroesUpgraded() const { return !plan_.empty(); }
    bool WereAnyInventoryItemsUsed() const { return budget_.AnyItemUsed(); }
    bool IsPlanned(std::string_view heroUuid) const;
    /// The request body: hero key -> its action list, in plan order.
    engine::Dictionary Body() const;

    // ---- the one-step rules ----
    /// One level up with potions not yet claimed and the level's gold, up to `levelCap`:
    /// syncs the hero's level and xp and claims both; false, with nothing changed, when
    /// either is lacking. `usedPotions` and `goldCost` receive what the step took.
    static bool LevelUpStep(HeroData& hero, TeamUpgradeBudget& budget, int levelCap,
                            PotionModel::PotionCounts& usedPotions, int64_t& goldCost);
    /// One star for the hero's own shards and the star's gold.
    static bool StarUpStep(HeroData& hero, TeamUpgradeBudget& budget);
    /// One rank, when the next rank exists, the hero meets it and the gold exceeds its cost
    /// (equality is not enough); the rune slots empty and the skills the rank allows unlock.
    static bool RankUpStep(HeroData& hero, TeamUpgradeBudget& budget);
    /// Claims the rune slot `slot` of the hero's rank asks for: a held rune, else a craft
    /// from held ingredients (one level deep) for its gold, unless `allowGoldDebt`. Nothing
    /// when the slot is filled, the hero's level is below the rune's, or neither is possible;
    /// else whether the rune is crafted. The slot itself is not marked.
    static std::optional<bool> EquipRuneStep(const HeroData& hero, int slot, int64_t& effectiveGold,
                                             Counts& allUsedRunes, bool allowGoldDebt);
    /// EquipRuneStep of every slot of the hero's rank in slot order: the "equip_rune"
    /// actions. A missing `allUsedRunes` counts as empty.
    static std::vector<engine::Dictionary> SimulateEquipAndCraftForCurrentRank(const HeroData& heroData,
                                                                               int64_t& effectiveGold,
                                                                               Counts* allUsedRunes,
                                                                               bool allowGoldDebt);
    /// One level of an unlocked skill whose next level the hero's level meets, for its gold
    /// and scrolls not yet claimed (the level's rank requirement plays no part).
    static bool SkillUpStep(const HeroData& hero, HeroSkillData& skill, TeamUpgradeBudget& budget);
    /// Adds `value` to the key's count, creating the entry.
    template <class Map>
    static void SetOrAddDictEntry(Map& map, std::string_view key, int value) {
        auto found = map.find(key);
        if (found == map.end()) map.emplace(std::string(key), value);
        else found->second += value;
    }
    /// An action of one entry.
    static engine::Dictionary Action(std::string_view key, engine::Dictionary parameters = {});

private:
    std::vector<HeroData> upgradedHeroes_;
    TeamUpgradeBudget budget_;
    Plan plan_;
};
