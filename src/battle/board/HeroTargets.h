#pragma once
// The hero side of Targeting: which hero an enemy's attack hits, which heroes a hero skill
// affects, chains that jump from enemy to enemy, and the redirect hooks through which taunts
// and guarding skills take over an enemy ability's attack.
//
// Every pick of a hero for an enemy action ends in TryChangeTargetFromEnemyAbility: the hooks
// are asked newest first, and the first that answers takes the hit (OnTargetChanged tells the
// battle). The hooks are the battle's (BattleState::targetChangeSkillList): a new battle
// starts without any, and a hook destroyed without leaving is skipped. Every query takes the
// battle it picks in (a caller's owner hands it); the redirect reaches the battle of the
// enemy ability that attacks. Picks weigh heroes by
// their slot (ServerVarsModel::HeroTargetWeights, read on every pick) and draw on the
// engine's gameplay generator, so seeded battles replay them.
//
// Implementation: HeroTargets.cpp (hooks and hero picks), TargetChains.cpp (chains).

#include <functional>
#include <memory>
#include <set>

#include "engine/core/Math.h"
#include "src/battle/board/Targeting.h"
#include "src/foundation/ZVEnum.h"

class CoreGameController;
class EnemyAbility;
class HeroScript;
class Source;

/// Which heroes a hero skill affects.
ZV_ENUM(HeroTarget, int, Self = 0, Adjacent = 1, All = 2, Others = 3)

/// A redirect hook: a taunt or a guard that may take an enemy ability's attack.
class IChangeTarget {
public:
    virtual ~IChangeTarget() = default;
    /// The target that takes the attack instead of `target`, or null to leave it alone.
    virtual ITarget* ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) = 0;
};

namespace Targeting {

using SourcePtr = std::shared_ptr<Source>;

// ---- redirect hooks ----

/// Puts the hook first, so the newest is asked first; a hook may stand in the list twice.
void AddToTargetChangeSkillList(CoreGameController* battle, IChangeTarget* changeTargetSkill);
/// Removes the hook's first entry; nothing when absent.
void RemoveFromTargetChangeSkillList(CoreGameController* battle, IChangeTarget* changeTargetSkill);
/// Forgets every hook (the battle's clean-up).
void ResetTargetChangeSkillList(CoreGameController* battle);
/// `target` after the hooks had their say, for an action whose source is an enemy ability;
/// any other source leaves it alone and asks no hook. A hook that answers (even with the
/// same target) wins and raises OnTargetChanged(enemy, ability, old, new). Null for null.
ITarget* TryChangeTargetFromEnemyAbility(ITarget* target, const SourcePtr& source);

// ---- hero picks for enemy actions (each offered to the hooks unless said otherwise) ----

/// A living hero drawn uniformly; null when none lives.
ITarget* GetRandomHero(const CoreGameController* battle, const SourcePtr& source);
/// A draw weighted by slot among the living heroes within a horizontal window of `position`
/// (2 units, growing by 2 up to 20; past that a uniform draw); the only living hero however
/// far; null when none lives (no hook asked).
ITarget* GetRandomClosestHero(const CoreGameController* battle, engine::Vec3 position, const SourcePtr& source);
/// The living hero horizontally nearest `position` (the first in team order on ties).
ITarget* GetClosestHero(const CoreGameController* battle, engine::Vec3 position, const SourcePtr& source);
/// The living hero whose previous position is horizontally nearest; no hook is asked.
HeroScript* GetClosestPreviousHero(const CoreGameController* battle, engine::Vec3 position);
/// Up to `numTargets` heroes, nearest first among those without the status effect, else a
/// weighted pick; each offered to the hooks. Fewer when picks repeat.
TargetSet TryGetHeroesWithoutStatusEffect(const CoreGameController* battle, int numTargets, EffectType statusEffectType, engine::Vec3 enemyCentre,
                                          const SourcePtr& enemyAbilitySource);
/// `numTargets` picks, nearest first (in x and y), each offered to the hooks; once every
/// living hero was picked, weighted picks that may repeat.
TargetList GetClosestHeroes(const CoreGameController* battle, int numTargets, engine::Vec2 position,
                            const SourcePtr& enemyAbilitySource);

// ---- other hero queries (no hooks) ----

/// The hero, dead or alive, nearest `position` in x and y and strictly nearer than
/// `lowestDistance`; null when none is.
HeroScript* GetClosestHero(const CoreGameController* battle, engine::Vec3 position, float lowestDistance);
/// The living heroes by distance from `position` in x and y, nearest first (team order on ties).
std::vector<HeroScript*> GetClosestHeroes(const CoreGameController* battle, engine::Vec2 position);
/// The living, unpoisoned hero missing the most HP (the first in team order on ties).
HeroScript* GetHeroWithMostHPLost(const CoreGameController* battle);
/// The heroes in the slots beside the hero's, in slot order, the hero itself among them when
/// `includeGivenHero`; filtered. The hero's own battle, or `battle`'s slots.
TargetList GetAdjacentHeroes(const HeroScript* hero, bool includeGivenHero, const TargetFilter* filter);
TargetList GetAdjacentHeroes(const CoreGameController* battle, int heroPosition, bool includeGivenHero,
                             const TargetFilter* filter);
/// The heroes a hero skill affects: the owner, its targetable neighbours, every targetable
/// hero or every other one; only the slots in `targetPositions` when given; filtered.
TargetList GetHeroTargets(const CoreGameController* battle, HeroScript* owner, HeroTarget targets, const TargetFilter* filter,
                          const std::set<int>* targetPositions);

// ---- chains of enemies (TargetChains.cpp); every chain starts with the given target ----

/// Keeps the chain it returns: (new chain, best so far).
using ChainCompare = std::function<TargetList(const TargetList& newChain, const TargetList& bestChain)>;

/// From `target`, up to `numTargets` jumps, each to a random enemy within `range` of the
/// last one's footprint and not yet in the chain: at most numTargets + 1 entries.
TargetList GetRandomChain(ITarget* target, int numTargets, int range, const TargetFilter* filter);
/// The best of `maxAttemptCount` random chains (the first of equals; empty for none): the
/// greatest HP sum, unfiltered.
TargetList GetHighestHpChain(ITarget* target, int numTargets, int range, int maxAttemptCount);
/// ... the strongest last enemy.
TargetList GetChainWithHighestHpEnemy(ITarget* target, int numTargets, int range, int maxAttemptCount,
                                      const TargetFilter* filter);
/// ... the most entries.
TargetList GetLongestChain(ITarget* target, int numTargets, int range, int maxAttemptCount,
                           const TargetFilter* filter);
/// One chain, then `maxAttemptCount` - 1 more, each kept or not by `compare`.
TargetList GetCustomChain(const ChainCompare& compare, ITarget* target, int numTargets, int range,
                          int maxAttemptCount, const TargetFilter* filter);

}  // namespace Targeting
