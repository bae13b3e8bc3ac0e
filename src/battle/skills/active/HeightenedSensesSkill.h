#pragma once
// Heightened senses: a chosen hero and its slot neighbours, up to "TargetCount" heroes, get for
// "Duration" turns a chance ("ActivationChance") to dodge ranged enemy attacks and a
// critical-rate bonus ("BuffDamageMult"). While any of them carries the dodge, every critical
// hit of their balls shows a burst on the struck enemy, sized to it.
//
// The group: from the hero left of the target, the target and the one right of it, the living
// ones, the target first. The skill counts the dodge effects it laid per hero and hears the
// battle's critical hits exactly while some hero holds one.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/skills/active/ActiveSkill.h"

class BallScript;
class EnemyScript;

class ActiveSkillHeightenedSenses : public ActiveSkill {
public:
    static constexpr float BurstSeconds = 2;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    std::string GetToolTipDesc() const override;
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    bool IsHeroTargetSkill() const override { return true; }
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override {
        return GetCellSelectorPropertiesForAdjacentHeroes(target);
    }

    /// The dodge effects of this skill still on `hero`.
    int ActiveEffectCount(const HeroScript* hero) const;
    /// Whether the critical-hit listener is on.
    bool HearsCriticalHits() const { return critHeard_.IsActive(); }

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    EffectParameters dodgeParams = std::make_shared<engine::Dictionary>();
    EffectParameters critParams = std::make_shared<engine::Dictionary>();

protected:
    void Activate() override;

private:
    struct Count {
        engine::Handle<HeroScript> hero;
        int count = 0;
        engine::Subscription removed;
    };
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
    void RecordApplication(HeroScript* hero);
    void OnEffectRemoved(HeroScript* hero, Effect* effect);
    void OnBallCrit(BallScript* ball, EnemyScript* enemy);

    std::vector<Count> activeEffectCount;
    engine::Subscription critHeard_;
};
