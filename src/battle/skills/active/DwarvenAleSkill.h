#pragma once
// The dwarven ale: the hero throws "SpawnObjectCask" ale casks onto empty cells (the
// preferred rows follow "Duration", never the top row), where each lands as a cask power-up
// (CaskPowerUpScript) lasting "Duration" player turns. Once per turn a ball that touches a
// cask sends a draught to the most wounded hero: the use's heal and "BuffDamageMult" more
// damage, up to "DamageMax" from casks. The player confirms the throw with one tap on the
// board; the use completes a second after the throw, and the battle waits for the casks still
// in flight. The heal is the hero's at the moment of use.

#include <string>
#include <vector>

#include "src/battle/skills/active/ActiveSkill.h"

class HeroData;

class ActiveSkillDwarvenAle : public ActiveSkill {
public:
    static constexpr const char* PowerUpId = "PowerUpCask";
    static constexpr const char* FirePsTemplate = "ParticleSystem/Heroes/Attack/ArrowShoot";
    static constexpr const char* ProjectilePsTemplate = "ParticleSystem/DwarvenAleTrail";
    /// Seconds of a cask's flight, and from the throw to the completion.
    static constexpr float FlightSeconds = 1;
    static constexpr float CompleteDelay = 1;
    static constexpr float ThrowShake = 0.1f;

    /// The base's test and some empty cell on the board.
    bool CanUseActiveSkill() const override;
    /// Every empty cell, whatever the argument (shown while aiming).
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }
    /// The localized tooltip with the cask count.
    std::string GetToolTipDesc() const override;

    /// "SKILL_DESC_ActiveSkillDwarvenAle": SpawnObjectCask, Duration, the heal, BuffDamageMult
    /// and DamageMax in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    /// The board-wide confirmation; the throw follows it.
    void Activate() override;

private:
    void Throw();
    /// The power-up parameters of one use: expiry, heal, damage step and cap.
    engine::Dictionary CaskParameters() const;
};

/// Registers the skill with the skill registry and the description look-up.
void RegisterDwarvenAleSkillClass();
