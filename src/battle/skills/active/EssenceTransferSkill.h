#pragma once
// Essence transfer: the hero pays "HealthCost" of its current HP to heal the most wounded of
// its team mates, up to "TargetCount" of them, and brings back any that are dead.
//
// The player confirms with one tap on the heroes' row; while the confirmation is open a mark
// stands on each hero that will be reached. The heal is fixed before the cost is paid and
// scales with how healthy the caster is (current / maximum HP x the skill heal). A dead hero
// reached is cleansed of its cleansable effects, comes back with the heal as its HP and takes
// 1 - "DamageReductionMult" of its damage for "Duration" turns. A poisoned hero is reached but
// not healed. The use completes when the first heal lands.

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/ActiveSkill.h"

class ActiveSkillEssenceTransfer : public ActiveSkill {
public:
    static constexpr float HealFlightSeconds = 0.8f;
    static constexpr float ImpactSeconds = 2;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    std::string GetToolTipDesc() const override;
    /// The base's test, and some team mate is wounded or dead.
    bool CanUseActiveSkill() const override;
    /// The base cancel, then the marks go.
    void FireActiveSkillCancelledDelegate() override;
    /// Every hero of the battle (the highlight covers the team).
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }
    bool IsHeroTargetSkill() const override { return true; }

    /// The team mates below their maximum HP, lowest HP first (the dead first), ties in team
    /// order, at most "TargetCount".
    std::vector<HeroScript*> GetHeroesToTarget() const;
    /// Every team mate at its maximum HP (a dead one is not).
    bool IsTeamFullHealth() const;
    int MarkerCount() const;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    EffectParameters damageReductionEffectParams = std::make_shared<engine::Dictionary>();

protected:
    void Activate() override;

private:
    void OnTargetsSelected();
    void OnHealArrived(HeroScript* hero, float heal);
    void ClearMarkers();

    std::vector<engine::Handle<engine::GameObject>> markers_;
    bool completed_ = false;
};
