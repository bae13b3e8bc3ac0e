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

class Source;

/// The groups of targets. The hero-team record reports `Player` but is no target itself.
ZV_ENUM(TargetGroup, int, Any = 0, Enemies = 1, Heroes = 2, Player = 3, StageCell = 4, PowerUps = 5)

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
    /// Deals `amount` from `source`; the result says whether it hit and how much it dealt.
    virtual TargetHitInfo Damage(float amount, const SourcePtr& source, bool playSound, bool playHitAnimation,
                                 AnimTextGenerator::TextType textType, bool ignoreImmuneTags, bool showBlockedDamage,
                                 bool ignoreShield, bool ignoreEvasion) = 0;
    /// Heals `amount` from `source`; returns what was healed.
    virtual float Heal(float amount, const SourcePtr& source) = 0;
};
