#pragma once
// The active skills whose damage is dealt by effects that stay on enemies for several turns,
// each used through a manual pick of one enemy:
// - Plague: an EnemyPlagueEffect ("Damage" per tick, "SpreadCount") on an enemy without one,
//   then a token hit and a first spread; it completes 1.5 s after the pick.
// - Poison: a bolt to the enemy, then a PoisonAreaEffect whose zone grows with the skill's
//   level (tier 2 from "Tier2PoisonLevel", tier 3 from "Tier3PoisonLevel"); it completes when
//   the bolt lands.
// - DeathCurse: executes an enemy (no boss, no pawn) whose HP is at most the skill damage of
//   "DestroyDamageMult", the hero paying "HealthCost" of its HP when the curse ends, and
//   covers the enemies around it (taken when the curse starts) with acid once it has died.
// Every effect and damage names the skill's source. The parameter dictionary each hands its
// effects is one object per skill, its own, rewritten by every use.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class HeroData;

/// Registers the three classes with their descriptions (through the shot skills' function).
void RegisterDamageOverTimeSkillClasses();

class ActiveSkillPlague : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillPlague";
    static constexpr const char* plagueSummonPS = "ParticleSystem/Heroes/Skills/ActiveSkillPlague/PlagueSummon";
    static constexpr float InfectDelay = 1, CompleteDelay = 0.5f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The target is, or is a cell holding, an enemy without a plague.
    bool IsValidTarget(ITarget* target) const override;
    /// The target when valid, else nothing.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// The base test, and some targetable enemy is without a plague.
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    TargetFilter targetFilter;
    std::shared_ptr<engine::Dictionary> dotParams = std::make_shared<engine::Dictionary>();

protected:
    void Activate() override;

private:
    void OnPicked(const std::vector<ITarget*>& cells);
    void Infect(engine::Handle<EnemyScript> target);
};

class ActiveSkillPoison : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillPoison";
    struct PoisonTags {
        static constexpr std::string_view BaseDamageMult = "BaseDamageMult";
        static constexpr std::string_view Duration = "Duration";
        static constexpr std::string_view Tier1PoisonLevel = "Tier1PoisonLevel";
        static constexpr std::string_view Tier2PoisonLevel = "Tier2PoisonLevel";
        static constexpr std::string_view Tier3PoisonLevel = "Tier3PoisonLevel";
    };
    static constexpr const char* ps_PoisonFirePS = "ParticleSystem/Heroes/Skills/ActiveSkillPoison/AS_PoisonFire";
    static constexpr const char* ps_PoisonTrailPS = "ParticleSystem/Heroes/Skills/ActiveSkillPoison/AS_PoisonTrail";

    /// The base Init, then the poison's own numbers, its tier from the skill's level and the
    /// dictionary its zones get.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The target is an enemy or a cell holding one.
    bool IsValidTarget(ITarget* target) const override;
    /// The poison zone around the target's cell.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    float poisonMain = -1, poisonOthers = -1;
    int poisonTier2Level = 5, poisonTier3Level = 8;
    int poisonLevel = 0;
    int poisonTier = 1;
    std::shared_ptr<engine::Dictionary> effectParams = std::make_shared<engine::Dictionary>();

protected:
    void Activate() override;

private:
    void OnPicked(const std::vector<ITarget*>& cells);
};

class ActiveSkillDeathCurse : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillDeathCurse";
    static constexpr const char* executeTemplate = "Prefabs/CoreGame/ActiveSkill/DeathCurse";
    static constexpr const char* curseTemplate = "ParticleSystem/Enemies/Effect/AttackSlice";
    /// Seconds before the execution when the curse circle cannot be shown; shown, its own
    /// phases time it (DeathCurse.h).
    static constexpr float CurseSeconds = 4;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The HP at or under which an enemy can be executed: the skill damage of DestroyDamageMult.
    float ExecutionThreshold() const;
    /// The enemy passes the executable filter and its HP is at most the threshold.
    bool IsExecutable(const EnemyScript* enemy) const;
    bool IsValidTarget(ITarget* target) const override;
    /// For an executable enemy its acid rectangle with itself, else the target alone.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// The base test, and an executable enemy by the whole part of its HP.
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int columnRange = 0, rowRange = 0;
    TargetFilter executableTargetFilter;
    TargetFilter dotTargetFilter;
    std::shared_ptr<engine::Dictionary> dotParameters = std::make_shared<engine::Dictionary>();

protected:
    void Activate() override;

private:
    void OnPicked(const std::vector<ITarget*>& cells);
    /// The end of the curse: the health cost, then the kill.
    void Execute();
    /// The executed enemy's post-death: acid on the rectangle taken at the start, completion.
    void OnExecuted();

    engine::Handle<EnemyScript> enemyTarget;
    std::vector<engine::Handle<EnemyScript>> surroundingTargets;
    engine::Handle<engine::GameObject> curseCircle;
    engine::Subscription postDeath_;
};
