#include "src/battle/skills/passive/PassiveSkill.h"

#include "src/battle/effects/Effect.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/foundation/TweenHelpers.h"

namespace {

/// Seconds between one hero slot's entrance and the next one's.
constexpr float kEntranceDelayPerSlot = 0.25f;
/// How far above the owner the skill-unlocked card shows.
constexpr float kCardRise = 1.5f;

}  // namespace

void PassiveSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    HeroSkill::Init(heroSkillData, owner);
    RegisterHeroScriptHandlers();
    PlayEntranceAnimations();
}

void PassiveSkill::RegisterHeroScriptHandlers() {
    if (!Owner) return;
    heroSubscriptions_.push_back(Owner->EffectAddedDelegate().Subscribe([this](Effect* effect) {
        if (IsDisablingEffect(effect)) OnHeroPassiveSkillDisabled();
    }));
    // The hero raises this after the effect has left it, so a second disabling effect still
    // attached keeps the skill off.
    heroSubscriptions_.push_back(Owner->EffectRemovedDelegate().Subscribe([this](Effect* effect) {
        if (IsDisablingEffect(effect)) TryEnablePassiveSkill();
    }));
    heroSubscriptions_.push_back(Owner->HeroDiedDelegate.Subscribe([this](HeroScript* hero) { OnHeroDeath(hero); }));
    if (CoreGameInstance)
        heroSubscriptions_.push_back(
            CoreGameInstance->Events().OnHeroResurrected.Subscribe([this](HeroScript* hero) { OnHeroResurrected(hero); }));
}

void PassiveSkill::UnregisterHandlers() {
    HeroSkill::UnregisterHandlers();
    heroSubscriptions_.clear();
}

void PassiveSkill::ApplyPassiveEffect() {
    if (isPassiveActive) return;
    isPassiveActive = true;
    PutEffectInForce();
}

void PassiveSkill::RemovePassiveEffect() {
    if (!isPassiveActive) return;
    isPassiveActive = false;
    TakeEffectOutOfForce();
}

bool PassiveSkill::CanUsePassiveSkill() const {
    return !Owner || (!Owner->IsDead() && !Owner->IsStunned() && !Owner->IsSilenced());
}

void PassiveSkill::TryEnablePassiveSkill() {
    if (CanUsePassiveSkill()) ApplyPassiveEffect();
}

bool PassiveSkill::IsDisablingEffect(const Effect* effect) {
    return effect && StatusEffects::IsStunOrSilenceEffect(effect->EffectType());
}

void PassiveSkill::OnHeroPassiveSkillDisabled() { RemovePassiveEffect(); }

void PassiveSkill::OnHeroDeath(HeroScript* hero) {
    if (hero == Owner) OnHeroPassiveSkillDisabled();
}

void PassiveSkill::OnHeroResurrected(HeroScript* hero) {
    if (hero == Owner) TryEnablePassiveSkill();
}

// The skill-unlocked card above the owner, and the activation burst with the owner's
// charge-up, each 0.25 s per hero slot after the skill is made, so the heroes' cards come one
// after another. Looks only: nothing of the battle waits for them.
void PassiveSkill::PlayEntranceAnimations() {
    if (!Owner) return;
    const float delay = kEntranceDelayPerSlot * float(Owner->HeroSlotIndex);
    const engine::Handle<PassiveSkill> self(this);
    ZVTool::ScheduleCallback(
        delay,
        [self] {
            PassiveSkill* skill = self.Get();
            if (!skill || !skill->Owner || !skill->view) return;
            skill->view->PlaySkillUnlockedCard(skill->Owner->Position() + engine::Vec3{0, kCardRise, 0});
            skill->view->Activate(skill->Owner->Position());
            skill->Owner->DoSkillActivateAnimation();
        },
        &gameObject());
}
