#pragma once
// The passives that answer a kill by the owner's balls with damage on the board:
//
// PassiveSkillAimerLengthAndDamageOnKill lengthens its hero's aimer by "AimerLength" and, with
// the chance "ActivateChance" per kill, hurts every enemy within 2 cells of the killed one by
// "DamageMult" x the hero's damage.
//
// PassiveSkillBallKillCrossDamage raises its hero's damage by "DamageIncrease" and hurts the
// enemies next to a killed one (the plus of range 1) by "DamageMult" x the hero's damage.
//
// A key the data lacks takes the value of the skill's level in the class's default table. The
// buffs follow the passive rule (off while the hero is dead, stunned, asleep or silenced);
// the aimer skill's kill damage does not, the cross skill listens to kills only while in force.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class HeroSkillBaseInfo;

class PassiveSkillAimerLengthAndDamageOnKill final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillAimerLengthAndDamageOnKill";
    static constexpr const char* ps_DamagePS =
        "ParticleSystem/Heroes/Skills/PassiveSkillAimerLengthAndDamageOnKill/PaS_Damage";
    static constexpr int DamageRange = 2;
    /// Entry L - 1 for skill level L.
    struct PassiveDefault {
        static constexpr std::array<float, 10> ChanceValues{0.05f, 0.05f, 0.05f, 0.07f, 0.09f,
                                                            0.09f, 0.09f, 0.09f, 0.09f, 0.09f};
        static constexpr std::array<float, 10> DamageMultVals{0.1f, 0.1f, 0.1f, 0.1f, 0.1f,
                                                              0.1f, 0.1f, 0.2f, 0.3f, 0.3f};
        static constexpr std::array<float, 10> AimerValues{1, 2, 3, 3, 3, 4, 5, 5, 5, 5};
    };

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    float chanceToSpawn = 0;
    float damageMult = 0;
    float aimerLength = 0;
    engine::Dictionary aimerBuffEffect;

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    SkillEffects bonusEffect;
    std::shared_ptr<HeroSkillSource> heroSource;
};

class PassiveSkillBallKillCrossDamage final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillBallKillCrossDamage";
    static constexpr const char* ps_DamagePS = "ParticleSystem/Heroes/Skills/PassiveSkillBallKillCrossDamage/PaS_Damage";
    struct PassiveDefault {
        static constexpr std::array<float, 10> DamageVal{0.1f,  0.125f, 0.125f, 0.15f, 0.15f,
                                                         0.175f, 0.175f, 0.2f,  0.2f,  0.2f};
        static constexpr std::array<float, 10> DamageBuff{0.1f,   0.1f,  0.125f, 0.125f, 0.15f,
                                                          0.15f, 0.175f, 0.175f, 0.2f,   0.2f};
    };

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    /// The kill handler is subscribed.
    bool IsRegistered() const { return killSubscription_.IsActive(); }

    float damageMult = 0;
    float ballBuffMult = 0;
    engine::Dictionary damageBuffDict;

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    void OnKill(EnemyScript* enemy, const SourcePtr& source);

    SkillEffects damageBuffEffect;
    std::shared_ptr<HeroSkillSource> source;
    engine::Subscription killSubscription_;
};
