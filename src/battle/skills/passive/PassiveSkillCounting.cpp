/*
 * Three passives that count events and answer with an effect on their own hero.
 * PassiveSkillChainReaction stacks a buff for certain enemy deaths until the hero's first active
 * skill is used, PassiveSkillDestructiveForce stacks one for every few kills, and
 * PassiveSkillElfBounce gives a timed effect once a turn for enough ball hits. The two stacking
 * skills keep one buff and replace it through ReapplyStackBuff with the full amount for the new
 * stack count. Each remembers its effect by handle, since it can be removed from outside, and
 * shows on the hero's badge whether it is active.
 */
#include "src/battle/skills/passive/PassiveSkillCounting.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/controller/BattleEvents.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/ManaGainOverTimeEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillStacks.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"

using namespace PassiveSkillKit;

namespace {

float ValueOf(const engine::Dictionary& parameters, std::string_view key, float defaultValue = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, defaultValue);
}

std::string Shown(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }
std::string ShownName(const engine::Dictionary& parameters) {
    // Without a "BonusType" in the data this shows whatever name BonusName gives for None.
    return HeroSkill::FormatSkillValueForDisplay(
        BonusName(ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None)), true);
}

void ShowActive(HeroScript* owner, bool active) {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->SetSkillAsActive(active);
}

/// Replaces `current` by a standing stat buff of `parameters` on `owner`, with the skill's
/// source, ended by the death of an enemy source; the new buff or null.
Effect* ReapplyStackBuff(Effect* current, HeroScript* owner, std::shared_ptr<Source> source,
                         const engine::Dictionary& parameters) {
    if (!owner) return nullptr;
    // A buff that is no longer attached is passed as null, so a new one is made instead of a
    // detached one being replaced. The request gets a CopyOf the parameters because the callers go
    // on changing theirs with every stack.
    return Effect::ReapplyEffect(IsAttached(current) ? current : nullptr, BuffEffectScript::ClassName,
                                 EffectRequest{.target = owner,
                                               .source = std::move(source),
                                               .removeOnSourceKilled = true,
                                               .parameters = CopyOf(parameters)});
}

void RemoveFromCarrier(Effect* effect) {
    if (IsAttached(effect)) effect->Owner()->RemoveEffect(effect, true);
}

/// The elf bounce's damage types; any other names no effect.
bool IsElfBounceBuffType(BonusType type) {
    return type == BonusType::DamageMult || type == BonusType::SkillDamageMult || type == BonusType::DamageMultAdd ||
           type == BonusType::SkillDamageMultAdd;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillChainReaction

void PassiveSkillChainReaction::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Without an active skill there is nothing to cool down or to use up the stacks, so the skill
    // stays idle: firstActiveSkill remains empty and OnEnemyDestroyed stops on it.
    if (!owner || !owner->HasActiveSkills()) return;
    firstActiveSkill = engine::Handle<ActiveSkill>(owner->ActiveSkills().front());
    // The 0 only fills the place of the amount; AddStack writes the real value before the first
    // buff is made.
    buffParams = StatBuffParams(bonusType, 0);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    if (!CoreGameInstance) return;
    const engine::Handle<PassiveSkillChainReaction> self(this);
    skillComplete_ = CoreGameInstance->Events().OnActiveSkillComplete.Subscribe([self](HeroScript* hero, ActiveSkill* skill) {
        if (self) self->OnActiveSkillComplete(hero, skill);
    });
}

void PassiveSkillChainReaction::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillChainReaction::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    skillComplete_.Reset();
}

void PassiveSkillChainReaction::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    // Counts only enemies that carry WalkingBomberDeathAbility and did not kill themselves. Who
    // made the kill is not looked at.
    if (!firstActiveSkill || !enemy || enemy->IsSelfKilled || !enemy->HasAbility<WalkingBomberDeathAbility>()) return;
    const engine::Handle<PassiveSkillChainReaction> self(this);
    // The cooldown reduction is requested for every such death, even at full stacks, because the
    // stack limit is tested only in AddStack. The stack is added from the callback, which checks
    // the handle in case the skill has gone by then.
    SkillUtils::FireAndReduceCooldowns(
        SkillUtils::GetEffectPoint(*enemy), Owner, cooldownReduction, [self] {
            if (self) self->AddStack();
        },
        TrailSeconds, CooldownIcon, false);
}

void PassiveSkillChainReaction::AddStack() {
    if (stackCount >= maxStacks) return;
    ++stackCount;
    // The total, not the step, since the new buff replaces the old one: with amount 0.1 the third
    // stack writes 0.3.
    buffParams.Set(BuffEffectScript::AmountKey, amount * float(stackCount));
    buff = engine::Handle<Effect>(ReapplyStackBuff(buff.Get(), Owner, Source, buffParams));
    ShowActive(Owner, true);
}

void PassiveSkillChainReaction::OnActiveSkillComplete(HeroScript* hero, ActiveSkill* skill) {
    // Only the hero's first active skill uses up the stacks; other skills and other heroes leave
    // them alone.
    if (hero != Owner || !skill || skill != firstActiveSkill.Get()) return;
    RemoveFromCarrier(buff.Get());
    // Buff and count are cleared together. If the count were kept, the next death would start from
    // the old total instead of from one stack.
    buff = {};
    stackCount = 0;
    ShowActive(Owner, false);
}

std::string PassiveSkillChainReaction::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                              const HeroData*, const HeroScript*) {
    // Amount is a fraction and the text shows percent: 0.05 with MaxStacks 4 gives 5 per stack and
    // 20 at most.
    const float perStack = ValueOf(parameters, "Amount") * 100;
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), Shown(ValueOf(parameters, "CooldownReduction")),
                                                 Shown(perStack), ShownName(parameters),
                                                 Shown(perStack * ValueOf(parameters, "MaxStacks")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDestructiveForce

void PassiveSkillDestructiveForce::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    buffParams = StatBuffParams(bonusType, 0);
    if (!owner) return;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    const engine::Handle<PassiveSkillDestructiveForce> self(this);
    effectRemoved_ = owner->EffectRemovedDelegate().Subscribe([self](Effect* removed) {
        // Only the badge follows the removal here; the stack count is kept, so the next stack
        // builds on it. OnHeroDeath is what clears it.
        if (self && removed && removed == self->buff.Get()) ShowActive(self->Owner, false);
    });
}

void PassiveSkillDestructiveForce::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillDestructiveForce::OnTurnStartPlayer() {
    // Kills do not carry over to the next player turn, but the stacks already earned do.
    killCount = 0;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetProgressBar(0, activationCount);
}

void PassiveSkillDestructiveForce::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    effectRemoved_.Reset();
}

void PassiveSkillDestructiveForce::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    // At full stacks kills are no longer counted at all, so the ring stays where the last stack
    // left it. Enemies that killed themselves do not count either.
    if (!IsPassiveActive() || !enemy || enemy->IsSelfKilled || stackCount >= maxStacks) return;
    ++killCount;
    // A count of 0 or less in the data triggers on every kill.
    const int needed = std::max(1, activationCount);
    if (killCount >= needed) AddStack();
    // Comes after AddStack, which sets killCount to 0. With 3 kills needed the ring shows 1, 2 and
    // then 0 as the stack is added.
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetProgressBar(killCount, needed);
}

void PassiveSkillDestructiveForce::AddStack() {
    killCount = 0;
    ++stackCount;
    // Again the whole amount for all stacks, as the replaced buff takes its share with it: 0.2 at
    // two stacks gives 0.4.
    buffParams.Set(BuffEffectScript::AmountKey, amount * float(stackCount));
    buff = engine::Handle<Effect>(ReapplyStackBuff(buff.Get(), Owner, Source, buffParams));
    PlayBasicTrigger();
    // Must follow the reapplication: until buff holds the new effect, removing the old one matches
    // the subscription in Init and turns the badge off.
    ShowActive(Owner, true);
}

void PassiveSkillDestructiveForce::OnHeroDeath(HeroScript* hero) {
    PassiveSkill::OnHeroDeath(hero);
    // The base class is told of every hero's death, but only the owner's own clears the stacks.
    if (hero != Owner) return;
    // The death took the buff off with every other effect; the next stack starts afresh.
    stackCount = 0;
    killCount = 0;
    buff = {};
}

std::string PassiveSkillDestructiveForce::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                 const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), Shown(ValueOf(parameters, "ActivationCount")),
                                                 Shown(ValueOf(parameters, "Amount") * 100), ShownName(parameters),
                                                 Shown(ValueOf(parameters, "MaxStacks")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillElfBounce

void PassiveSkillElfBounce::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The effect is given one more than the field held after the base initialisation, while the
    // level text shows "Duration" as it stands in the data. Init must therefore run once only, or
    // the duration grows again.
    ++duration;
    // No bonus type means mana: the amount becomes the gain of a ManaGainOverTimeEffect. One of
    // the four damage types gives a stat buff instead, and any other type is logged and sets no
    // effect class.
    if (bonusType == BonusType::None) {
        effectParams.Set("ManaGainAmount", amount);
        effectClass = ManaGainOverTimeEffect::ClassName;
    } else if (IsElfBounceBuffType(bonusType)) {
        effectParams = StatBuffParams(bonusType, amount);
        effectClass = BuffEffectScript::ClassName;
    } else {
        ZVDebug::LogError("PassiveSkillElfBounce gives no effect for the bonus type " + ZVTool::GetEnumString(bonusType));
    }
    if (!owner) return;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    const engine::Handle<PassiveSkillElfBounce> self(this);
    subscriptions_.push_back(owner->EffectRemovedDelegate().Subscribe([self](Effect* removed) {
        // The delegate reports every effect taken off the hero, so only the one this skill created
        // may clear the handle and the badge.
        if (!self || !removed || removed != self->effect.Get()) return;
        self->effect = {};
        ShowActive(self->Owner, false);
    }));
    if (CoreGameInstance)
        subscriptions_.push_back(CoreGameInstance->Events().OnBallCollidedEnemy.Subscribe([self](BallHitInfo&) {
            if (self) self->OnBallHitEnemy();
        }));
}

void PassiveSkillElfBounce::OnGameStart() { ApplyPassiveEffect(); }

// Also makes the skill ready again, since OnBallHitEnemy fires only at the exact count.
void PassiveSkillElfBounce::OnTurnStartPlayer() { hitCount = 0; }

void PassiveSkillElfBounce::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    subscriptions_.clear();
}

void PassiveSkillElfBounce::OnBallHitEnemy() {
    // Equality, not "at least", limits this to one trigger a turn: with activationCount 30 the
    // 30th hit triggers, and the 31st or 60th does nothing. A count of 0 or less never triggers,
    // as the first hit already makes it 1. Hits by any ball on any enemy are counted.
    if (++hitCount == activationCount) Trigger();
}

void PassiveSkillElfBounce::Trigger() {
    if (!GivesAnEffect() || !Owner) return;
    ShowActive(Owner, true);
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillBasicTrigger, 1, 1, 1, TriggerSoundPause);
    // An effect still running is renewed instead of joined by a second one, so the bonus does not
    // add up over several turns.
    if (Effect* current = effect.Get(); IsAttached(current)) {
        current->RefreshDuration();
        return;
    }
    effect = engine::Handle<Effect>(Effect::CreateEffect(
        effectClass, EffectRequest{.target = Owner, .source = Source, .duration = duration, .parameters = CopyOf(effectParams)}));
}

std::string PassiveSkillElfBounce::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    // Here a missing "ActivationCount" is shown as 100, whereas the other values fall back to 0.
    const std::string count = Shown(ValueOf(parameters, "ActivationCount", 100));
    const std::string turns = Shown(ValueOf(parameters, "Duration"));
    // The mana text shows the amount as it is, the damage text in percent: 0.25 reads as 25. The
    // choice mirrors the one in Init, except that a type Init rejects still gets the damage text.
    if (ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None) == BonusType::None)
        return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillElfBounce_ManaRegen", count,
                                                     Shown(ValueOf(parameters, "Amount")), turns);
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillElfBounce_Damage", count,
                                                 Shown(ValueOf(parameters, "Amount") * 100), ShownName(parameters), turns);
}
