#pragma once
// The lava field: while the skill is in force, every ball of every shot carries a
// LavaFieldChanceBallEffect (src/battle/effects/LavaFieldEffects.h) with the skill's
// parameters: "Amount" the chance, "NumRows" a whole row, "Duration" the lava's turns,
// "EffectDuration" and "Damage" the burns it gives. Switched off (its hero stunned, silenced
// or dead), the balls lose the effect at once; switched on again, the next shot has it.

#include <string>

#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"

class PassiveSkillLavaField final : public StandingPassiveSkill {
public:
    static constexpr int lavaFieldDefaultDuration = 2;

    /// The PassiveSkill initialisation and "Duration" (default 2).
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Forgets the last shot's effects; while in force, one on every ball of the battle.
    void OnBallsReady() override;

    /// "SKILL_DESC_PassiveSkillLavaField": {0} Amount x 100, {1} Duration, {2} Damage,
    /// {3} EffectDuration, each highlighted.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int lavaTurnCount = lavaFieldDefaultDuration;

protected:
    void TakeEffectOutOfForce() override { ballEffects.RemoveAll(); }

private:
    SkillEffects ballEffects;
};
