#pragma once
// Hibernate: the hero puts itself to sleep for "Duration" turns (a tap on the hero row
// confirms), and every hero loses its pain effects. While it sleeps, the other heroes are
// healed at each player turn start (heal with "HealMult"). Damage above 0 wakes it: the
// others get the heal with "SecondaryHealMult", and a second later up to "TargetCount" of the
// strongest (by base damage) single-cell enemies are destroyed, never bosses, totems,
// "NonEssential", untargetable or intangible ones. The battle waits from the waking until
// ENEMY_DESTROY_PS_DURATION after the destructions. A poisoned hero is never healed by it,
// nor is the sleeper. A refused sleep still completes the use, with no heals to follow.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class HeroSleepEffect;

class ActiveSkillHibernate : public ActiveSkill {
public:
    static constexpr float ENEMY_DESTROY_PS_DURATION = 0.5f;
    static constexpr float WOKEN_UP_DESTROY_ENEMIES_OFFSET = 1;
    static constexpr float WOKEN_UP_PS_DURATION = 3;
    static constexpr float WOKEN_UP_CAMERA_SHAKE_AMOUNT = 0.1f;
    static constexpr float WOKEN_UP_CAMERA_SHAKE_DURATION = 2;
    static constexpr const char* WakeUpHitPath = "ParticleSystem/Heroes/Skills/ActiveSkillHibernate/HibernateWakeUpHit";
    static constexpr const char* WakeUpPath = "ParticleSystem/Heroes/Skills/ActiveSkillHibernate/HibernateWakeUp";

    /// The base Init and the destruction filter.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The cooldown step, then the others' heal while the hero sleeps.
    void OnTurnStartPlayer() override;
    bool IsHeroTargetSkill() const override { return true; }
    /// Every hero of the battle.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The heal of "BaseHealMult" x `multiplier` for the owner.
    float HealAmount(float multiplier) const;
    /// The enemies a waking destroys now, strongest first.
    std::vector<EnemyScript*> DestructionTargets() const;
    bool IsAsleep() const { return heroSleepEffect.Get() != nullptr; }

    TargetFilter enemyTargetFilter;
    float healingPerTurn = 0;

protected:
    /// The confirmation on the hero row.
    void Activate() override;
    /// A held wait of the waking is released first.
    void OnDestroy() override;

private:
    void OnConfirmed(const std::vector<ITarget*>& targets);
    void HealOthers(float amount);
    void OnWokenUp();
    void DestroyEnemies();
    void ReleaseWakeWait();

    engine::Handle<HeroSleepEffect> heroSleepEffect;
    engine::Subscription woken_;
    CoreGameController::WaitHandle waitAfterWokenUp;
};
