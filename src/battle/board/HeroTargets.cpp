// The redirect hooks and the hero picks of Targeting (see HeroTargets.h).

#include "src/battle/board/HeroTargets.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"

namespace Targeting {
namespace {

/// The horizontal window of the weighted pick: where it starts, how it grows, its limit.
constexpr float kWindowStart = 2.0f;
// The half-widths tried are 2, 4, 6 and so on up to the limit.
constexpr float kWindowStep = 2.0f;
constexpr float kWindowLimit = 20.0f;

// A null battle reads as no living heroes, so the picks built on this need no null check of their
// own.
std::vector<HeroScript*> LivingHeroes(const CoreGameController* battle) {
    return battle ? battle->AllLivingHeroes() : std::vector<HeroScript*>{};
}

engine::Random& Random() { return engine::Engine::Current().gameplayRandom(); }

// Needs a non-empty list, since there is no element to index otherwise; callers check first.
HeroScript* UniformHero(const std::vector<HeroScript*>& heroes) {
    return heroes[size_t(Random().Range(0, int(heroes.size())))];
}

/// The slot's weight; a slot past the table (a team larger than the table) weighs 1.
float WeightOf(const HeroScript& hero) {
    // A negative slot index weighs 1 as well, and is tested before the cast to size_t would turn
    // it into a huge number.
    const std::vector<float>& weights = ServerVarsModel::HeroTargetWeights;
    return hero.HeroSlotIndex >= 0 && size_t(hero.HeroSlotIndex) < weights.size() ? weights[size_t(hero.HeroSlotIndex)]
                                                                                   : 1.0f;
}

// Draws a point on the summed weights and returns the hero whose share holds it. With weights 1, 2
// and 1 the total is 4; a draw of 2.5 passes the first sum, 1, and stops at the second, 3. The
// list must not be empty, or back() has nothing to return.
HeroScript* WeightedHero(const std::vector<HeroScript*>& candidates) {
    float total = 0;
    for (const HeroScript* hero : candidates) total += WeightOf(*hero);
    const float drawn = Random().Range(0.0f, total);
    float sum = 0;
    for (HeroScript* hero : candidates) {
        sum += WeightOf(*hero);
        if (sum >= drawn) return hero;
    }
    return candidates.back();  // rounding left the sum a hair short of the draw
}

// The z of the first point is ignored, so depth does not affect who is nearest.
float Distance2D(engine::Vec3 a, engine::Vec2 b) { return engine::Vec2::Distance({a.x, a.y}, b); }

/// The living heroes by distance in x and y from `position`, nearest first, stable.
std::vector<HeroScript*> ByDistance(std::vector<HeroScript*> heroes, engine::Vec2 position) {
    std::stable_sort(heroes.begin(), heroes.end(), [position](const HeroScript* a, const HeroScript* b) {
        return Distance2D(a->Position(), position) < Distance2D(b->Position(), position);
    });
    return heroes;
}

/// The living hero whose x (as `xOf` reads it) is nearest `x`; the first on ties.
template <class XOf>
HeroScript* HorizontallyNearest(const CoreGameController* battle, float x, XOf xOf) {
    HeroScript* nearest = nullptr;
    float best = 0;
    for (HeroScript* hero : LivingHeroes(battle)) {
        const float distance = std::abs(xOf(*hero) - x);
        // The first hero is taken whatever its distance, as best means nothing until then; the
        // strict comparison keeps the earlier hero on ties.
        if (!nearest || distance < best) {
            nearest = hero;
            best = distance;
        }
    }
    return nearest;
}

}  // namespace

// ---- redirect hooks ----

void AddToTargetChangeSkillList(CoreGameController* battle, IChangeTarget* changeTargetSkill) {
    if (battle) battle->AddRedirectHook(changeTargetSkill);
}

void RemoveFromTargetChangeSkillList(CoreGameController* battle, IChangeTarget* changeTargetSkill) {
    if (battle) battle->RemoveRedirectHook(changeTargetSkill);
}

void ResetTargetChangeSkillList(CoreGameController* battle) {
    if (battle) battle->ClearRedirectHooks();
}

// Offers the target to the battle's redirect hooks in list order. The first hook that returns a
// target wins and later ones are not asked. A source that is not an enemy ability, an ability that
// no longer exists or a missing battle leaves the target as it is.
ITarget* TryChangeTargetFromEnemyAbility(ITarget* target, const SourcePtr& source) {
    const auto* abilitySource = source && source->SourceType() == SourceType::EnemyAbility
                                    ? dynamic_cast<const EnemyAbilitySource*>(source.get())
                                    : nullptr;
    EnemyAbility* ability = abilitySource ? abilitySource->EnemyAbility.Get() : nullptr;
    if (!target || !ability) return target;
    CoreGameController* battle = BattleLink::Of(*ability);
    if (!battle) return target;
    // A copy: a hook may leave while it is asked.
    const std::vector<InterfaceHandle<IChangeTarget>> asked = battle->State().targetChangeSkillList;
    for (const InterfaceHandle<IChangeTarget>& hook : asked) {
        IChangeTarget* live = hook.Get();
        // A hook whose object is gone counts as one that declines.
        ITarget* changed = live ? live->ChangeTargetByEnemyAbility(target, ability) : nullptr;
        if (!changed) continue;
        // Listeners get both the old and the new target, before the caller receives the new one.
        CoreGameController::FireEvent(battle->Events().OnTargetChanged, abilitySource->Enemy.Get(), ability, target, changed);
        return changed;
    }
    return target;
}

// ---- hero picks for enemy actions ----

ITarget* GetRandomHero(const CoreGameController* battle, const SourcePtr& source) {
    const std::vector<HeroScript*> living = LivingHeroes(battle);
    if (living.empty()) return nullptr;
    // The hooks have the last word, so the result need not be one of the living heroes gathered
    // here.
    return TryChangeTargetFromEnemyAbility(UniformHero(living), source);
}

// Widens a horizontal window around the position until it holds a living hero, then draws by
// weight among those inside. With heroes 3 and 9 away, window 2 is empty and window 4 holds only
// the first, so the second is never considered.
ITarget* GetRandomClosestHero(const CoreGameController* battle, engine::Vec3 position, const SourcePtr& source) {
    const std::vector<HeroScript*> living = LivingHeroes(battle);
    if (living.empty()) return nullptr;
    // A sole living hero is taken at any distance and without a random draw.
    HeroScript* pick = living.size() == 1 ? living.front() : nullptr;
    for (float window = kWindowStart; !pick; window += kWindowStep) {
        // Reached at 22, after 20 was still tried: with all heroes farther off, each is equally
        // likely and the slot weights do not count.
        if (window > kWindowLimit) {
            pick = UniformHero(living);
            break;
        }
        std::vector<HeroScript*> near;
        for (HeroScript* hero : living)
            if (std::abs(hero->Position().x - position.x) <= window) near.push_back(hero);
        // Inside the window only the slot weights matter, not who is nearer.
        if (!near.empty()) pick = WeightedHero(near);
    }
    return TryChangeTargetFromEnemyAbility(pick, source);
}

ITarget* GetClosestHero(const CoreGameController* battle, engine::Vec3 position, const SourcePtr& source) {
    HeroScript* nearest =
        HorizontallyNearest(battle, position.x, [](const HeroScript& hero) { return hero.Position().x; });
    return nearest ? TryChangeTargetFromEnemyAbility(nearest, source) : nullptr;
}

// Compares where the heroes stood before, by PreviousPosition, and asks no redirect hooks.
HeroScript* GetClosestPreviousHero(const CoreGameController* battle, engine::Vec3 position) {
    return HorizontallyNearest(battle, position.x, [](const HeroScript& hero) { return hero.PreviousPosition.x; });
}

// Makes one pick per round, nearest first, among living heroes that lack the effect and are not
// picked yet. When none is left, it falls back to the weighted window pick, which may name a hero
// that has the effect.
TargetSet TryGetHeroesWithoutStatusEffect(const CoreGameController* battle, int numTargets, EffectType statusEffectType,
                                          engine::Vec3 enemyCentre, const SourcePtr& enemyAbilitySource) {
    TargetSet picked;
    for (int i = 0; i < numTargets; ++i) {
        // Rebuilt each round so that the picks made so far are left out.
        std::vector<HeroScript*> candidates = LivingHeroes(battle);
        std::erase_if(candidates, [&](const HeroScript* hero) {
            return hero->StatusEffects().HasEffect(statusEffectType) ||
                   std::find(picked.begin(), picked.end(), hero) != picked.end();
        });
        candidates = ByDistance(std::move(candidates), {enemyCentre.x, enemyCentre.y});
        ITarget* pick =
            candidates.empty() ? GetRandomClosestHero(battle, enemyCentre, enemyAbilitySource) : candidates.front();
        pick = TryChangeTargetFromEnemyAbility(pick, enemyAbilitySource);
        // A fallback or a redirect can name a target already picked; that round then adds nothing,
        // so the result may hold fewer than numTargets.
        if (pick && std::find(picked.begin(), picked.end(), pick) == picked.end()) picked.push_back(pick);
    }
    return picked;
}

// Takes living heroes nearest first and, once they run out, goes on with the weighted window pick.
// Targets may repeat here: 3 targets with two living heroes and no redirect give both heroes and
// then one of them again.
TargetList GetClosestHeroes(const CoreGameController* battle, int numTargets, engine::Vec2 position,
                            const SourcePtr& enemyAbilitySource) {
    TargetList picked;
    std::vector<HeroScript*> sorted = GetClosestHeroes(battle, position);
    for (int i = 0; i < numTargets; ++i) {
        ITarget* pick = sorted.empty() ? GetRandomClosestHero(battle, {position.x, position.y, 0}, enemyAbilitySource)
                                       : sorted.front();
        pick = TryChangeTargetFromEnemyAbility(pick, enemyAbilitySource);
        // With no living hero there is no pick, and the result stays empty.
        if (!pick) continue;
        // The target actually hit is struck off, not the one first offered. If a hook turns hero A
        // into hero B, B leaves the list and A is offered again in the next round.
        if (auto found = std::find(sorted.begin(), sorted.end(), pick); found != sorted.end()) sorted.erase(found);
        picked.push_back(pick);
    }
    return picked;
}

// ---- other hero queries ----

HeroScript* GetClosestHero(const CoreGameController* battle, engine::Vec3 position, float lowestDistance) {
    // Unlike the picks above, this goes through AllHeroes and measures in x and y. lowestDistance
    // is an exclusive limit that shrinks with each find: with 3 passed in and distances 5, 2 and
    // 1, the first is refused, the second taken and the third returned. Nobody closer gives null.
    if (!battle) return nullptr;
    HeroScript* nearest = nullptr;
    for (HeroScript* hero : battle->AllHeroes())
        if (const float distance = Distance2D(hero->Position(), {position.x, position.y}); distance < lowestDistance) {
            nearest = hero;
            lowestDistance = distance;
        }
    return nearest;
}

std::vector<HeroScript*> GetClosestHeroes(const CoreGameController* battle, engine::Vec2 position) {
    return ByDistance(LivingHeroes(battle), position);
}

// Poisoned heroes are passed over. The first hero left is returned even at full health, and the
// earlier one wins a tie.
HeroScript* GetHeroWithMostHPLost(const CoreGameController* battle) {
    HeroScript* most = nullptr;
    int mostLost = 0;
    for (HeroScript* hero : LivingHeroes(battle)) {
        if (hero->StatusEffects().IsPoisoned()) continue;
        // The loss is cut to whole points, so heroes missing 3.2 and 3.9 count as equal.
        const int lost = int(hero->MaxHP() - hero->CurrentHP());
        if (!most || lost > mostLost) {
            most = hero;
            mostLost = lost;
        }
    }
    return most;
}

TargetList GetAdjacentHeroes(const CoreGameController* battle, int heroPosition, bool includeGivenHero,
                             const TargetFilter* filter) {
    TargetList heroes;
    if (!battle) return heroes;
    const std::vector<HeroScript*> slots = battle->AllHeroesPositions();
    for (int slot = heroPosition - 1; slot <= heroPosition + 1; ++slot) {
        // For position 0 the slots tried are -1, 0 and 1: the first is out of range, and 0 counts
        // only with includeGivenHero.
        if (slot < 0 || (slot == heroPosition && !includeGivenHero) || slot >= int(slots.size())) continue;
        // A null entry is a slot without a hero.
        if (HeroScript* hero = slots[size_t(slot)]) heroes.push_back(hero);
    }
    FilterTargets(filter, heroes, false);
    return heroes;
}

TargetList GetAdjacentHeroes(const HeroScript* hero, bool includeGivenHero, const TargetFilter* filter) {
    return hero ? GetAdjacentHeroes(BattleLink::Of(*hero), hero->HeroSlotIndex, includeGivenHero, filter)
                : TargetList{};
}

// First gathers the targetable heroes, then chooses by kind, then narrows to the wanted slots and
// last applies the caller's filter.
TargetList GetHeroTargets(const CoreGameController* battle, HeroScript* owner, HeroTarget targets,
                          const TargetFilter* filter, const std::set<int>* targetPositions) {
    TargetList heroes;
    TargetList targetable;  // the battle's heroes, the untargetable left out
    if (battle)
        for (HeroScript* hero : battle->AllHeroes()) targetable.push_back(hero);
    FilterTargets(nullptr, targetable, false);
    const auto isTargetable = [&targetable](ITarget* hero) {
        return std::find(targetable.begin(), targetable.end(), hero) != targetable.end();
    };
    switch (targets) {
        case HeroTarget::Adjacent:
            // Neighbours come from the slots, not from the targetable list, so each is checked
            // against it. A null owner has no neighbours.
            for (ITarget* hero : GetAdjacentHeroes(owner, false, nullptr))
                if (isTargetable(hero)) heroes.push_back(hero);
            break;
        case HeroTarget::All: heroes = targetable; break;
        case HeroTarget::Others:
            heroes = targetable;
            std::erase(heroes, static_cast<ITarget*>(owner));
            break;
        default:
            // Any other kind means the owner alone, added without a look at targetable; only the
            // slot limit and the last filter can still remove it.
            if (owner) heroes.push_back(owner);
            break;
    }
    // An empty set limits nothing, just like null.
    if (targetPositions && !targetPositions->empty())
        std::erase_if(heroes, [targetPositions](ITarget* target) {
            const auto* hero = dynamic_cast<const HeroScript*>(target);
            // A target that is no hero has no slot to match and is dropped.
            return !hero || !targetPositions->count(hero->HeroSlotIndex);
        });
    FilterTargets(filter, heroes, false);
    return heroes;
}

}  // namespace Targeting
