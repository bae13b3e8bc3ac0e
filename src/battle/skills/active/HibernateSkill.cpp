/*
 * Carries one use of the skill from its confirmation to the destruction of enemies after the
 * sleeper wakes. Activate offers the team to the targeting overlay; OnConfirmed adds the sleep
 * effect, subscribes to its waking and fixes the heal per turn. While the handle to that effect
 * resolves, OnTurnStartPlayer heals the others. OnWokenUp heals once more, makes the battle wait
 * and schedules DestroyEnemies, which in turn schedules the kills and ReleaseWakeWait.
 */
#include "src/battle/skills/active/HibernateSkill.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

void ActiveSkillHibernate::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The filter is assigned afresh before the tags go in, so a repeated Init starts from the
    // standard one; tags inserted earlier would be overwritten.
    enemyTargetFilter = Targeting::TargetableEnemiesFilter();
    for (const char* tag : {"Boss", "Totem", "NonEssential"}) enemyTargetFilter.ExcludeTags.insert(tag);
}

std::vector<ITarget*> ActiveSkillHibernate::GetTargets(ITarget* /*target*/) const {
    std::vector<ITarget*> heroes;
    if (CoreGameInstance)
        for (HeroScript* hero : CoreGameInstance->AllHeroes()) heroes.push_back(hero);
    return heroes;
}

float ActiveSkillHibernate::HealAmount(float multiplier) const {
    return GetSkillHealAmount(baseHealMult, multiplier, growthRate, nullptr, Owner);
}

void ActiveSkillHibernate::Activate() {
    const std::vector<ITarget*> pool = Targeting::GetHeroTargets(CoreGameInstance, Owner, HeroTarget::All, nullptr, nullptr);
    TargetingView* targeting = TargetingViewInstance.Get();
    if (!targeting) {
        OnConfirmed(pool);  // no overlay to confirm on: the team is the choice
        return;
    }
    targeting->TargetAllHeroes(
        [self = engine::Handle<ActiveSkillHibernate>(this)](const std::vector<ITarget*>& targets) {
            if (ActiveSkillHibernate* skill = self.Get()) skill->OnConfirmed(targets);
        },
        pool);
}

void ActiveSkillHibernate::OnConfirmed(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHibernateCast);
    for (ITarget* target : targets)
        if (auto* hero = dynamic_cast<HeroScript*>(target))
            for (Effect* pain : hero->AttachedEffects().GetAllEffects(EffectType::Pain)) hero->RemoveEffect(pain, false);
    // Old sleep state goes first: an earlier effect can no longer call OnWokenUp, and if the new
    // sleep is refused, IsAsleep stays false.
    woken_.Reset();
    heroSleepEffect = {};
    Effect* sleep = CoreGameUtilities::AddStatusEffectToTarget(Owner, Source, duration, EffectType::Sleep);
    if (auto* asleep = dynamic_cast<HeroSleepEffect*>(sleep)) {
        heroSleepEffect = engine::Handle<HeroSleepEffect>(asleep);
        // The lambda holds a bare `this`, so the subscription must not outlive the skill;
        // OnDestroy resets it.
        woken_ = asleep->WokenByDamageDelegate.Subscribe([this] { OnWokenUp(); });
    }
    // Fixed here for the whole sleep: a later change of the owner's MaxHP does not alter the heal
    // per turn, while the heal on waking is computed when it happens.
    healingPerTurn = HealAmount(healMult);
    FireActiveSkillCompleteDelegate();
}

void ActiveSkillHibernate::OnTurnStartPlayer() {
    ActiveSkill::OnTurnStartPlayer();
    if (IsAsleep()) HealOthers(healingPerTurn);
}

void ActiveSkillHibernate::HealOthers(float amount) {
    for (ITarget* target : Targeting::GetHeroTargets(CoreGameInstance, Owner, HeroTarget::Others, nullptr, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(target); hero && !hero->StatusEffects().IsPoisoned())
            hero->Heal(amount, Source);
}

void ActiveSkillHibernate::OnWokenUp() {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHibernateWakeUp);
    MainCameraScript::ShakeMainFor(WOKEN_UP_CAMERA_SHAKE_AMOUNT, WOKEN_UP_CAMERA_SHAKE_DURATION, 1);
    // A wait still held from an earlier waking is released before the member is overwritten, or
    // its release function would be lost.
    ReleaseWakeWait();
    if (CoreGameInstance) waitAfterWokenUp = CoreGameInstance->Wait();
    HealOthers(HealAmount(secondaryHealMult));
    if (Owner)
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, WakeUpPath,
                                                         Owner->Position() + ZVConst::ParticleSystemZOffset,
                                                         WOKEN_UP_PS_DURATION, {}, 1, 1, &Owner->transform());
    const engine::Handle<ActiveSkillHibernate> self(this);
    // Counted from the waking, DestroyEnemies shows the hits after 1 s, and the kills and the end
    // of the wait are due 0.5 s later, at 1.5 s.
    ZVTool::ScheduleCallback(WOKEN_UP_DESTROY_ENEMIES_OFFSET, [self] {
        if (ActiveSkillHibernate* skill = self.Get()) skill->DestroyEnemies();
    }, CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
    woken_.Reset();
    heroSleepEffect = {};
}

std::vector<EnemyScript*> ActiveSkillHibernate::DestructionTargets() const {
    std::vector<EnemyScript*> candidates;
    for (EnemyScript* enemy : Targeting::GetEnemies(CoreGameInstance, &enemyTargetFilter, false))
        if (!enemy->IsDead && enemy->Width() == 1 && enemy->Height() == 1) candidates.push_back(enemy);
    // The stable sort keeps equal enemies in the order Targeting returned them. With base damages
    // 5, 9, 5, 7 and a targetCount of 3, the result is 9, 7 and the first 5.
    std::ranges::stable_sort(candidates, [](const EnemyScript* a, const EnemyScript* b) {
        return a->BaseDamage() > b->BaseDamage();
    });
    // A negative targetCount is raised to 0 before the cast, since size_t would turn it into a
    // huge size. When there are fewer candidates than targetCount, they are all kept.
    if (int(candidates.size()) > targetCount) candidates.resize(size_t(std::max(targetCount, 0)));
    return candidates;
}

void ActiveSkillHibernate::DestroyEnemies() {
    // Targets are picked now, not at the waking, so enemies that died in between do not use up a
    // place.
    for (EnemyScript* enemy : DestructionTargets()) {
        CoreGameUtilities::SpawnParticleSystemInCoreGame(
            CoreGameInstance, WakeUpHitPath, enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
            ENEMY_DESTROY_PS_DURATION, {}, 1, 1, &enemy->transform());
        const engine::Handle<EnemyScript> held(enemy);
        ZVTool::ScheduleCallback(ENEMY_DESTROY_PS_DURATION, [held, source = Source] {
            // The enemy can die or vanish while the hit effect plays, hence the second look.
            // Source is captured by itself, so the kill does not depend on the skill still
            // existing.
            if (EnemyScript* struck = held.Get(); struck && !struck->IsDead) struck->KillOrDestroy(source, false);
        }, CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
    }
    const engine::Handle<ActiveSkillHibernate> self(this);
    // Scheduled outside the loop, so the wait ends even when no enemy qualified.
    ZVTool::ScheduleCallback(ENEMY_DESTROY_PS_DURATION, [self] {
        if (ActiveSkillHibernate* skill = self.Get()) skill->ReleaseWakeWait();
    }, CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
}

void ActiveSkillHibernate::ReleaseWakeWait() {
    // std::exchange empties the member before the release function runs, so each wait is released
    // once and a further call does nothing.
    if (waitAfterWokenUp) std::exchange(waitAfterWokenUp, nullptr)();
}

void ActiveSkillHibernate::OnDestroy() {
    // The scheduled callbacks do nothing once the skill is gone, so a wait still held has to be
    // ended here.
    ReleaseWakeWait();
    woken_.Reset();
    ActiveSkill::OnDestroy();
}

std::string ActiveSkillHibernate::GetToolTipDesc() const {
    return ZVTool::Format(LocalizationModel::GetLocalizedString("SKILL_TOOLTIP_" + SkillID),
                          FormatSkillValueForDisplay(float(duration), true),
                          ZVTool::GetShortStringHeroHP(HealAmount(healMult), 10));
}

std::string ActiveSkillHibernate::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    const float base = ZVTool::GetValueOrDefault("BaseHealMult", params, 0.0f);
    const float growth = ZVTool::GetValueOrDefault("GrowthRate", params, float(ServerVarsModel::SkillGrowthRate));
    const auto heal = [&](std::string_view key) {
        return GetFormattedSkillHealAmount(base, ZVTool::GetValueOrDefault(key, params, 0.0f), growth, heroData,
                                           heroScript, false);
    };
    // A static method has no SkillID at hand, so the text key is written out. The arguments go in
    // the order duration, turn heal, waking heal and target count, which the localised text has to
    // match.
    return ZVTool::Format(LocalizationModel::GetLocalizedString("SKILL_DESC_ActiveSkillHibernate"),
                          FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("Duration", params, 0)), true),
                          heal("HealMult"), heal("SecondaryHealMult"),
                          FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("TargetCount", params, 0)), true));
}
