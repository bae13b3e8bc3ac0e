#pragma once
// The passives that act on damage and on the enemies' arrival:
//
// PassiveSkillAbsorbDamage: its hero takes over "DamageMultAbsorbed" of every hit on the other
// heroes (the share flies to it and lands as a hit of its own) and every hero's maximum HP is
// "HPMult" times higher. Each time it comes into force it lays the HP buffs anew and heals
// every hero by the HP they add. A share is never shared again, so two such heroes do not pass
// a hit back and forth.
//
// PassiveSkillBlindRage: the damage its hero takes, counted in steps of "HealthThreshold" of
// its maximum HP, takes a cooldown turn off each of its active skills, at most once a player
// turn; the count starts again at each player turn.
//
// PassiveSkillBadLuck: an enemy that spawns (not a boss, a pawn or a non-essential one) gets,
// with the chance "ActivationChance", a "Duration"-turn damage debuff of "DamageReductionMult",
// and with half that chance a silence as long. An affected enemy gets the mark of the template
// BadLuckSpawnPath, parented to it, once a template of that path is registered.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class HeroSkillBaseInfo;
class TargetHitInfo;

class PassiveSkillAbsorbDamage final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillAbsorbDamage";
    static constexpr const char* FirePs = "ParticleSystem/Heroes/Attack/ArrowShoot";
    static constexpr float ShareFlightSeconds = 1;
    static constexpr float ShareShake = 0.1f;

    /// The PassiveSkill initialisation, the two parameter sets and the absorb marker on the
    /// owner (hidden from the effect list).
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;

    /// {0} the share and {1} the HP rise in percent, whole, green.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Levels 1, 4 and 7 tell the HP rise, the others the share.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    float absorbDamageMult = 0.2f;
    float teamHPMult = 1.1f;
    /// The HP buffs now laid.
    const SkillEffects& HPBoostEffects() const { return hpBoostEffects; }
    /// The owner's absorb marker; null once it is gone.
    Effect* Marker() const { return marker.Get(); }

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    void LayMarker();
    void ShareDamage(HeroScript* hero, TargetHitInfo& hit, const SourcePtr& source);

    engine::Dictionary ownerEffectParams;
    engine::Dictionary teamHPParams;
    SkillEffects hpBoostEffects;
    engine::Handle<Effect> marker;
    std::vector<engine::Subscription> shareSubscriptions_;
};

class PassiveSkillBlindRage final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillBlindRage";
    static constexpr const char* CooldownIcon = "HourglassGeneric";

    /// The PassiveSkill initialisation, the owner's damage listener and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    /// A new player turn counts from nothing and may trigger again.
    void OnTurnStartPlayer() override;
    void UnregisterHandlers() override;

    /// {0} "HealthThreshold" x 100, {1} "CooldownReduction".
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    float AccumulatedDamage() const { return accumulatedDamage; }
    bool TriggeredThisTurn() const { return triggeredThisTurn; }

private:
    void DamageDealt(HeroScript* hero, float dealt);
    void Trigger();

    float accumulatedDamage = 0;
    int coolDownFactor = 0;
    bool triggeredThisTurn = false;
    engine::Subscription damaged_;
};

class PassiveSkillBadLuck final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillBadLuck";
    static constexpr float SILENCE_MULT = 0.5f;
    static constexpr std::string_view ignoredTags[] = {"Pawn", "NonEssential", "Boss"};
    /// The mark left on an affected enemy, scaled to its size and destroyed after MarkSeconds.
    static constexpr const char* BadLuckSpawnPath = "ParticleSystem/Heroes/Skills/PassiveSkillBadLuck/BadLuckSpawn";
    static constexpr float MarkSeconds = 2;

    /// The PassiveSkill initialisation, the debuff's parameters and the badge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnEnemySpawned(EnemyScript* enemy) override;

    /// {0} the chance, {1} the damage cut, {2} the turns, {3} the silence chance, {4} the turns.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The debuff's "Amount": 1 - "DamageReductionMult", to hundredths.
    float DebuffAmount() const;

private:
    engine::Dictionary buffParams;
};
