#pragma once
// The board half of the skill toolbox (SkillUtils): skill damage to a target or to all around
// it, board geometry (the distance, an area's centre kept on the board), counts of heroes by
// tag, the enemy tests, the active skill furthest from ready and per-level value tables.
// Skills, abilities and power-ups rely on the orders and tie-breaks stated here. Nothing is
// kept between calls: every answer is read from the running battle.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/board/Source.h"

class ActiveSkill;
class CoreGameController;
class EnemyScript;
class HeroScript;
class HeroSkill;
class ITarget;

namespace SkillUtils {

/// How a skill's hit looks and sounds.
struct SkillHit {
    float amount = 0;
    /// The hitting skill; may be absent.
    HeroSkill* skill = nullptr;
    /// The hit's origin; a new record of `skill` when absent and a skill is given.
    std::shared_ptr<Source> source;
    bool playSkillParticle = true;
    bool playHitSound = true;
    bool playHitAnimation = true;
};

/// The enemy behind `target` (itself, or the one on a target cell; not one tagged
/// "Untargetable") takes the hit as skill damage; nothing without such an enemy.
void DealDamage(ITarget* target, const SkillHit& hit);
/// DealDamage for an enemy; an empty cell only shows the skill's hit; a hero or the team
/// nothing.
void DamageEnemyOrEmpty(ITarget* target, const SkillHit& hit);

/// What DamageSurroundingTargets covers around its target.
struct SurroundingArea {
    int columnRange = 1;
    int rowRange = 1;
    /// The target's own cells are hit too.
    bool includeSelf = false;
    /// The centre is first moved so that the area fits the board (GetInclusiveBoardPosition).
    bool inclusivePosition = false;
};
/// Every enemy in the box around `target` (an enemy's whole footprint is the centre) takes the
/// hit once; empty cells in it only show the skill's hit.
void DamageSurroundingTargets(ITarget* target, const SurroundingArea& area, const SkillHit& hit);

/// The centre moved so that an area of the ranges fits a board of `rows` x `columns`: rows
/// within rowRange + 1 .. rows - rowRange - 1 (the area never reaches row 0), columns within
/// columnRange .. columns - columnRange - 1, each then clamped to the position's maxima.
::BoardPosition GetInclusiveBoardPosition(::BoardPosition position, int columnRange, int rowRange, int rows,
                                          int columns);
/// The larger of the row and the column difference: a diagonal neighbour is at 1.
int GetDistance(const ::BoardPosition& a, const ::BoardPosition& b);

/// The heroes of the owner's battle (none without an owner; the owner only with
/// `includeSelf`) carrying at least one of `tags`, or with `mustSatisfyEveryTag` each
/// distinct tag of the list (an empty list: every hero; a tag listed twice: none).
struct HeroTagCount {
    bool includeSelf = false;
    bool mustSatisfyEveryTag = false;
};
int GetHeroTagCount(const std::vector<std::string>& tags, const HeroScript* owner, HeroTagCount options = {});
int GetHeroTagCount(const std::string& tag, const HeroScript* owner, bool includeSelf);
/// The list form over the parameters' "BonusHitTags" (absent: an empty list).
int GetHeroTagCount(const engine::Dictionary& parameters, const HeroScript* owner, HeroTagCount options = {});

/// The enemy exists, lives and is not "Intangible".
bool CanAffectEnemy(const EnemyScript* enemy);
/// The target (or the enemy on a target cell) is an enemy carrying "Enemy" and none of
/// "ImmuneAll", "Intangible" and "Untargetable".
bool IsTargetableEnemy(ITarget* target);
/// The kill or hit came from an enemy's self-destructing attack.
bool SourceComesFromEnemyDestructAbility(const Source* source);
/// The column of `battle`'s board whose row-0 cell is nearest `x` horizontally, the lower one
/// on a tie; 0 without a board. O(columns).
int GetClosestColumn(const CoreGameController* battle, float x);

/// Of `battle`'s living heroes' active skills not ready (cooldown above 0), the one with the
/// highest cooldown, equal ones in a gameplay-random order; null when every skill is ready.
ActiveSkill* GetHighestCooldownActiveSkill(const CoreGameController* battle);
/// The hero's slot among the battle's hero slots, or -1.
int GetHeroPosition(const HeroScript* hero);

/// The element at `level`, clamped to the first and the last; the table is not empty.
float GetValues(int level, std::span<const float> values);
/// What level `skillLevel` (from 1) adds over the one before: the first element for levels
/// below 2.
float GetDifferenceVal(int skillLevel, std::span<const float> values);

}  // namespace SkillUtils
