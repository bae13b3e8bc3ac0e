// The team upgrade: the server's side of the planner. The client changes nothing before the
// call, so the answer carries out the whole plan: it replays every action on a copy of its
// hero against the player's holdings, refuses the whole plan at the first action it cannot
// take, and otherwise spends the gold and items in its transaction and replaces the upgraded
// hero records, which the reply carries as "upgraded_heroes" for the client to take.

#include <algorithm>
#include <map>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/HeroSteps.h"
#include "src/rules/RuleSets.h"
#include "src/rules/TeamUpgradeKeys.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Keys = TeamUpgradeKeys;
using Hero = PlayerState::Hero;
using Counts = std::map<std::string, int, std::less<>>;

/// What the plan has claimed so far of the player's holdings.
struct Budget {
    int64_t gold = 0;  ///< still unspent
    Counts potions;
    Counts shards;  ///< by hero id
    Counts runes;   ///< equipped runes and crafting ingredients
    Counts scrolls;
};

int CountIn(const Counts& counts, std::string_view id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

void Claim(Counts& counts, std::string_view id, int count) { counts[std::string(id)] += count; }

/// One call's replay: the state and design it reads and what it has claimed.
struct Replay {
    const PlayerState& state;
    const RuleDesign& design;
    Budget budget;

    // A "level_up": the named potions, not yet claimed, give the xp that reaches the target
    // level within the cap, for exactly the gold of those levels.
    bool LevelUp(Hero& hero, const engine::Dictionary& parameters) {
        const int target = ZVTool::GetValueOrDefault<int>(Keys::TARGETlevel_KEY, &parameters, 0);
        const auto cost = ZVTool::GetValueOrDefault<int64_t>(Keys::SOFT_CURRENCY_COST_KEY, &parameters, -1);
        if (target <= hero.level || target > HeroSteps::LevelCap(state, design)) return false;
        const std::optional<int64_t> gold = HeroSteps::GoldToLevel(design, hero.level, target);
        if (!gold || cost != *gold || budget.gold < cost) return false;
        int64_t xp = 0;
        Counts used;
        for (const auto& [potionID, countValue] :
             ZVTool::GetValueOrEmpty<engine::Dictionary>(Keys::POTIONS_KEY, &parameters)) {
            int count = 0;
            const std::optional<int> each = design.PotionXp(potionID);
            if (!each || !ZVTool::TryConvert(countValue, count) || count <= 0) return false;
            if (state.PotionCount(potionID) - CountIn(budget.potions, potionID) < count) return false;
            xp += int64_t(count) * *each;
            used[potionID] = count;
        }
        Hero levelled = hero;
        HeroSteps::AddXp(levelled, xp, target, design);
        if (levelled.level != target) return false;
        hero = levelled;
        budget.gold -= cost;
        for (const auto& [potionID, count] : used) Claim(budget.potions, potionID, count);
        return true;
    }

    // A "star_up": the hero's own shards and the star's gold.
    bool StarUp(Hero& hero) {
        if (hero.stars + 1 > design.Constants().heroMaxStars) return false;
        const std::optional<RuleDesign::StarStep> step = design.Star(hero.id, hero.stars);
        if (!step || budget.gold < step->gold || hero.shards < step->shards) return false;
        budget.gold -= step->gold;
        hero.shards -= step->shards;
        hero.stars += 1;
        Claim(budget.shards, hero.id, step->shards);
        return true;
    }

    // An "equip_rune": the slot of the hero's rank asks for the named rune, which the hero's
    // level may wear; it is taken held, or crafted from held ingredients for its gold exactly
    // as the action says.
    bool EquipRune(Hero& hero, const engine::Dictionary& parameters) {
        const int slot = ZVTool::GetValueOrDefault<int>(Keys::SLOT_INDEX_KEY, &parameters, -1);
        const auto rune = ZVTool::GetValueOrEmpty<std::string>(Keys::RUNE_ID_KEY, &parameters);
        const bool craft = ZVTool::GetValueOrDefault<bool>(Keys::CRAFT_KEY, &parameters, false);
        if (slot < 0 || size_t(slot) >= hero.runeSlots.size() || hero.runeSlots[size_t(slot)] || rune.empty() ||
            design.RuneSlot(hero.id, hero.rank, slot) != rune)
            return false;
        const std::optional<int> heroLevel = design.RuneHeroLevel(rune);
        if (!heroLevel || hero.level < *heroLevel) return false;
        const bool held = state.RuneCount(rune) - CountIn(budget.runes, rune) >= 1;
        if (held == craft) return false;
        if (held) {
            Claim(budget.runes, rune, 1);
        } else {
            const std::optional<RuleDesign::Recipe> recipe = design.RuneRecipe(rune);
            if (!recipe || budget.gold < recipe->gold) return false;
            for (const auto& [ingredient, count] : recipe->ingredients)
                if (state.RuneCount(ingredient) - CountIn(budget.runes, ingredient) < count) return false;
            budget.gold -= recipe->gold;
            for (const auto& [ingredient, count] : recipe->ingredients) Claim(budget.runes, ingredient, count);
        }
        hero.runeSlots[size_t(slot)] = true;
        return true;
    }

    // A "rank_up": the slots empty for the new rank, and the skills it allows unlock.
    bool RankUp(Hero& hero) {
        const std::optional<RuleDesign::RankStep> next = HeroSteps::NextRank(hero, design);
        if (!next || budget.gold < next->gold) return false;
        budget.gold -= next->gold;
        std::fill(hero.runeSlots.begin(), hero.runeSlots.end(), false);
        hero.rank += 1;
        for (auto& [skillID, level] : hero.skills) {
            const std::optional<RuleDesign::SkillStep> unlock = design.SkillLevel(skillID, 1);
            if (level < 1 && hero.rank >= (unlock ? unlock->rank : 0)) level = 1;
        }
        return true;
    }

    // A "level_up_skill": an unlocked skill's next level, which the hero's level meets, for its
    // gold and scrolls not yet claimed.
    bool SkillUp(Hero& hero, const engine::Dictionary& parameters) {
        const auto skill = hero.skills.find(ZVTool::GetValueOrEmpty<std::string>(Keys::SKILL_ID_KEY, &parameters));
        if (skill == hero.skills.end() || skill->second < 1) return false;
        const std::optional<RuleDesign::SkillStep> next = design.SkillLevel(skill->first, skill->second + 1);
        if (!next || hero.level < next->heroLevel || budget.gold < next->gold) return false;
        for (const auto& [scrollID, count] : next->scrolls)
            if (state.ScrollCount(scrollID) - CountIn(budget.scrolls, scrollID) < count) return false;
        budget.gold -= next->gold;
        for (const auto& [scrollID, count] : next->scrolls) Claim(budget.scrolls, scrollID, count);
        skill->second += 1;
        return true;
    }

    bool Apply(Hero& hero, const engine::Value& actionValue) {
        const auto* action = actionValue.TryGet<engine::Dictionary>();
        if (!action || action->Size() != 1) return false;
        const auto& [key, value] = *action->begin();
        const auto* parameters = value.TryGet<engine::Dictionary>();
        if (!parameters) return false;
        if (key == Keys::LEVEL_ACTION_KEY) return LevelUp(hero, *parameters);
        if (key == Keys::STAR_ACTION_KEY) return StarUp(hero);
        if (key == Keys::EQUIP_ACTION_KEY) return EquipRune(hero, *parameters);
        if (key == Keys::RANK_ACTION_KEY) return RankUp(hero);
        if (key == Keys::SKILL_ACTION_KEY) return SkillUp(hero, *parameters);
        return false;
    }

    // Everything the plan claimed, as the transaction's spent list.
    engine::List Consumed() const {
        engine::List consumed;
        const int64_t spent = state.Balance(ItemTypeServerTags::SoftCurrency) - budget.gold;
        if (spent > 0) consumed.emplace_back(ServerItem(ItemTypeServerTags::SoftCurrency, int(spent), std::nullopt));
        auto add = [&](std::string_view type, std::string_view idKey, const Counts& counts) {
            for (const auto& [id, count] : counts)
                consumed.emplace_back(ServerItem(type, count, engine::Dictionary{{std::string(idKey), id}}));
        };
        add(ItemTypeServerTags::Potion, ZVConst::SERVER_POTION_ID, budget.potions);
        add(ItemTypeServerTags::HeroShards, ZVConst::SERVER_HERO_ID, budget.shards);
        add(ItemTypeServerTags::Rune, RuneSyncTags::RuneID, budget.runes);
        add(ItemTypeServerTags::Scroll, ZVConst::SERVER_SCROLL_ID, budget.scrolls);
        return consumed;
    }
};

// Each member of the body names an owned hero by record id and its non-empty list of actions.
RuleReply TeamUpgrade(const RuleCall& call) {
    if (!call.body || call.body->Empty()) return Invalid("EmptyUpgrade");
    Replay replay{call.state, call.design, Budget{call.state.Balance(ItemTypeServerTags::SoftCurrency)}};
    std::vector<Hero> upgraded;
    for (const auto& [heroKey, actionsValue] : *call.body) {
        std::optional<Hero> owned = call.state.OwnedHeroByUuid(heroKey);
        if (!owned) return Invalid("HeroNotOwned");
        const auto* actions = actionsValue.TryGet<engine::List>();
        if (!actions || actions->empty()) return Invalid("InvalidUpgrade");
        Hero& hero = upgraded.emplace_back(std::move(*owned));
        for (const engine::Value& action : *actions)
            if (!replay.Apply(hero, action)) return Invalid("InvalidUpgrade");
    }
    // Only the spent list: the transaction code reads an empty reward list as malformed.
    engine::Dictionary data{{std::string(ZVConst::SERVER_TRANSACTION),
                             engine::Dictionary{{std::string(ZVConst::SERVER_CONSUMED), replay.Consumed()}}}};
    engine::List records;
    for (const Hero& hero : upgraded) records.emplace_back(call.state.HeroRecord(hero));
    data.Set("upgraded_heroes", std::move(records));
    RuleReply reply = Success(std::move(data));
    reply.replaced.Set(HeroSyncTags::Hero, call.state.HeroSection(upgraded));
    return reply;
}

}  // namespace

std::vector<Rule> TeamUpgradeRules() { return {{HttpVerb::POST, "/heroes/team_upgrade", &TeamUpgrade}}; }

}  // namespace RuleSets
