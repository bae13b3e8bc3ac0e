#pragma once
// The dwarf's machine skills:
// - ActiveSkillIronDwarf: the player confirms on the hero; for "Duration" turns it takes less
//   damage ("DamageReductionMult"), has more HP ("HPMult"), looks armoured (IronDwarfEffect),
//   and at each of "Duration" turn ends, the first being the one of the use, it throws
//   "SpawnObjectExplosive" plain satchels onto the free cells with the most enemies around.
// - ActiveSkillScatterBot: scatter bots ("PowerUpScatterBot") on the free cells of a line of
//   "SpawnObjectBot" cells around a tapped cell, the line shifted inward at the edges; a bot
//   shoots each ball that touches it off again, buffed.
// - ActiveSkillOreMine: an ore mine ("PowerUpOreMine") on a tapped free cell; it swallows balls
//   and throws mana satchels, and when it expires it blasts and shortens cooldowns.

#include <optional>
#include <string>

#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/model/EnemyBaseInfo.h"

class IronDwarfEffect;

class ActiveSkillIronDwarf : public ActiveSkill {
public:
    static constexpr double SOUND_PAUSE_DURATION = 2.5;
    static constexpr const char* MINING_CHARGE_ENEMY_ID = "MiningCharge";
    static constexpr const char* LandingPs = "ParticleSystem/Enemies/Movement/LandPoof";
    static constexpr int AREA_X = 3, AREA_Y = 3, DURATION = 3;
    static constexpr float HP_MULT = 0.2f;
    /// Seconds from the confirmation to the completion: the armour is on by then.
    static constexpr double CompleteDelay = 2.35;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The throw of the turn end, while turns remain.
    void OnTurnEnd() override;
    std::string GetToolTipDesc() const override;
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }
    bool IsHeroTargetSkill() const override { return true; }

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    EffectParameters damageReductionEffectParams = std::make_shared<engine::Dictionary>();
    EffectParameters hpBuffEffectParams = std::make_shared<engine::Dictionary>();
    engine::Handle<IronDwarfEffect> ironDwarfVisuals;
    int remainingTurns = 0;
    TargetFilter targetFilter;
    std::optional<EnemyBaseInfo> enemyBaseInfo;
    engine::Dictionary createdEnemyParameters;

protected:
    /// The pick of the owner alone.
    void Activate() override;

private:
    void OnHeroConfirmed();
};

class ActiveSkillScatterBot : public ActiveSkill {
public:
    static constexpr const char* PowerUpId = "PowerUpScatterBot";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    std::string GetToolTipDesc() const override;
    bool CanUseActiveSkill() const override;
    /// The cells of the tapped row's line; none without a board position.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A cell below the top row whose line has a free cell.
    bool IsValidTarget(ITarget* target) const override;
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    engine::Dictionary createdPowerUpParameters;

protected:
    void Activate() override;

private:
    void OnCellSelected(const std::vector<ITarget*>& targets);
};

class ActiveSkillOreMine : public ActiveSkill {
public:
    static constexpr const char* POWER_UP_ORE_MINE = "PowerUpOreMine";
    static constexpr int AREA_X = 3, AREA_Y = 3;
    static constexpr float HP_MULT = 0.2f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    bool CanUseActiveSkill() const override;
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A free cell below the top row.
    bool IsValidTarget(ITarget* target) const override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    engine::Dictionary createdPowerUpParameters;

protected:
    void Activate() override;

private:
    void OnCellSelected(const std::vector<ITarget*>& targets);
};

/// Registers the three.
void RegisterMachineSkillClasses();
