#pragma once
// The bosses' damaged abilities: each holds when its boss enrages and how much one kind of
// damage it takes is scaled. A boss binds its damaged ability to a trigger no life event
// raises (None; the ogre None2) and asks it itself at its turn start and turn end
// (BossEnemyScript::CheckEnrage): CanActivate is true while the boss is not enraged and its HP
// fraction is strictly below "EnragedHealthPercentage" (a threshold of 0 or below never
// enrages), and the activation only raises OnAbilityActivated, which the boss's enrage handler
// hears. The cooldown is never asked: the boss's direct call ignores it, and stuns and
// silences do not stop it.
//
// ScaleHit multiplies a hit's damage by the multiplier when the hit comes from the class's
// kind of source. The magic caster's and the ogre's abilities subscribe it to their boss's
// pre-hit event themselves; the other bosses call it from their own pre-hit handler. A
// multiplier of exactly 1 shows no row in the boss's panel; the ogre's never shows one.
//
// The owner must be a boss (a BossEnemyScript): another enemy leaves the ability inert, never
// enraging and scaling nothing.

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/abilities/EnemyAbility.h"

class BossEnemyScript;
class Source;
class TargetHitInfo;

/// Registers the damaged and the post-move abilities of the bosses (BossPostMoveAbilities.h).
void RegisterBossSharedAbilityClasses();

class BossDamagedAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "BossDamagedAbility";
    static constexpr std::string_view EnragedHealthPercentageKey = "EnragedHealthPercentage";
    static constexpr float DEFAULT_ENRAGED_HEALTH_PERCENTAGE = 0.3f;
    static constexpr std::string_view DisplayIcon = "iconCoreEnemySkillSpawn";

    /// The base's, the multiplier (1), the threshold, the boss; the pre-hit handler when
    /// SubscribesPreHit.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Not enraged and the HP fraction strictly below the threshold; false without a boss.
    bool CanActivate() override;
    /// None when the multiplier is exactly 1; else the localized row with it as a percentage.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// `hit`'s damage times the multiplier when `source` is of the scaled kind.
    void ScaleHit(TargetHitInfo& hit, const ::Source* source) const;
    /// Whether the class scales damage from `source`.
    virtual bool ScalesSource(const ::Source* source) const = 0;

    float EnragedHealthPercentage = DEFAULT_ENRAGED_HEALTH_PERCENTAGE;
    /// The multiplier of the scaled damage, read from MultiplierKey().
    float DamageMult = 1;
    BossEnemyScript* bossOwner = nullptr;

protected:
    virtual std::string_view MultiplierKey() const = 0;
    virtual float DefaultEnragedHealthPercentage() const { return DEFAULT_ENRAGED_HEALTH_PERCENTAGE; }
    /// The magic caster's and the ogre's abilities apply their multiplier themselves.
    virtual bool SubscribesPreHit() const { return false; }
    virtual bool ShowsRow() const { return true; }
    /// The HP fraction the threshold is compared with.
    virtual float HealthFraction() const;

private:
    engine::Subscription preHit_;
};

/// Hero-skill damage x "SkillDamageMult"; applies it itself.
class MagicCasterBossDamagedAbility : public BossDamagedAbility {
public:
    static constexpr std::string_view ClassName = "MagicCasterBossDamagedAbility";
    bool ScalesSource(const ::Source* source) const override;
    float SkillDamageMult() const { return DamageMult; }

protected:
    std::string_view MultiplierKey() const override { return "SkillDamageMult"; }
    bool SubscribesPreHit() const override { return true; }
};

/// Critical ball hits x "CritDamageMult"; the ninja boss applies it.
class NinjaBossDamagedAbility : public BossDamagedAbility {
public:
    static constexpr std::string_view ClassName = "NinjaBossDamagedAbility";
    bool ScalesSource(const ::Source* source) const override;
    float CritDamageMult() const { return DamageMult; }

protected:
    std::string_view MultiplierKey() const override { return "CritDamageMult"; }
};

/// Hero-skill damage x "SkillDamageMult", applied itself; compares the boss's PercentHP and
/// shows no row.
class OgreBossDamagedAbility : public MagicCasterBossDamagedAbility {
public:
    static constexpr std::string_view ClassName = "OgreBossDamagedAbility";

protected:
    bool ShowsRow() const override { return false; }
    float HealthFraction() const override;
};

/// Walking bombers' death blasts x "BombDamageMult"; the boss applies it.
class BombDamagedAbility : public BossDamagedAbility {
public:
    bool ScalesSource(const ::Source* source) const override;
    float BombDamageMult() const { return DamageMult; }

protected:
    std::string_view MultiplierKey() const override { return "BombDamageMult"; }
};

class PusherBossDamagedAbility : public BombDamagedAbility {
public:
    static constexpr std::string_view ClassName = "PusherBossDamagedAbility";
};

class SpawnerBossDamagedAbility : public BombDamagedAbility {
public:
    static constexpr std::string_view ClassName = "SpawnerBossDamagedAbility";
};

/// Acid damage x "AcidDebuffDamageTakenMult"; the bull applies it; enrages below 10 %.
class ChargingBullBossDamagedAbility : public BossDamagedAbility {
public:
    static constexpr std::string_view ClassName = "ChargingBullBossDamagedAbility";
    static constexpr float DEFAULT_BULL_ENRAGED_HEALTH_PERCENTAGE = 0.1f;
    bool ScalesSource(const ::Source* source) const override;
    float AcidDebuffDamageTakenMult() const { return DamageMult; }

protected:
    std::string_view MultiplierKey() const override { return "AcidDebuffDamageTakenMult"; }
    float DefaultEnragedHealthPercentage() const override { return DEFAULT_BULL_ENRAGED_HEALTH_PERCENTAGE; }
};
