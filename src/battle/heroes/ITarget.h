#pragma once
// What a skill, an ability, an effect or a power-up can aim at: enemies, heroes, board cells
// and power-ups. The target queries sort them by group and filter them by tags.

#include <memory>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/foundation/ZVEnum.h"

class EnemyScript;
class Source;
class StageCell;

/// The groups of targets. The hero-team record reports `Player` but is no target itself.
ZV_ENUM(TargetGroup, int, Any = 0, Enemies = 1, Heroes = 2, Player = 3, StageCell = 4, PowerUps = 5)

/// One hit asked of a target. The defaults are the common hit of a skill, an ability, an
/// effect or a power-up: no sound, the hit animation, the plain damage text, immunity
/// respected, a blocked hit shown, shields and evasion in force. A caller names what it
/// changes: `target->Damage({.amount = 10, .source = source, .playSound = true})`.
struct DamageRequest {
    float amount = 0;
    std::shared_ptr<Source> source;
    bool playSound = false;
    bool playHitAnimation = true;
    AnimTextGenerator::TextType textType = AnimTextGenerator::TextType::DamageText;
    /// Enemies: an "ImmuneAll" enemy takes the hit all the same.
    bool ignoreImmuneTags = false;
    /// Enemies: a hit that deals nothing still shows its blocked text.
    bool showBlockedDamage = true;
    /// Heroes: shield effects let the hit through (TargetHitInfo::IgnoreShield).
    bool ignoreShield = false;
    /// Heroes: neither the evasion roll nor the killing-blow roll can miss the hit.
    bool ignoreEvasion = false;
    /// Heroes: a hit on a dead hero passes to a living one.
    bool divertDamage = false;
};

class ITarget {
public:
    using TagSet = std::set<std::string, std::less<>>;
    using SourcePtr = std::shared_ptr<Source>;

    virtual ~ITarget() = default;

    virtual ::TargetGroup TargetGroup() const = 0;
    /// The target's tags ("Enemy", "Boss", "Untargetable", ...).
    virtual TagSet& Tags() = 0;
    /// The target's world position.
    virtual engine::Vec3 Position() const = 0;
    /// True once the target's object is gone (destroyed this frame or earlier).
    virtual bool isNull() const = 0;
    /// Deals the request's amount from its source; the result says whether it hit and how much
    /// it dealt. Each kind of target reads the fields that apply to it.
    virtual TargetHitInfo Damage(const DamageRequest& request) = 0;
    /// Heals `amount` from `source`; returns what was healed.
    virtual float Heal(float amount, const SourcePtr& source) = 0;
    /// This target as an enemy, or as a board cell, else nullptr: the target queries ask it of
    /// thousands of targets a turn, where a failed dynamic_cast walks the whole class tree.
    virtual EnemyScript* AsEnemy() { return nullptr; }
    virtual StageCell* AsCell() { return nullptr; }
};
