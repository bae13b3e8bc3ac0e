/*
 * Finds the enemies around an owner and either keeps buffs on them or heals them. The buffing
 * auras compare the current surroundings with a list of the effects they have laid: RemoveOutside
 * strips those that left, and AddEffectsToTarget, which the move aura overrides, supplies the
 * effects for newcomers. Init connects battle and owner events to that refresh, so it runs many
 * times in a battle and must not stack buffs. The healing aura derives straight from EnemyAbility,
 * so it keeps no such list and acts once per activation.
 */
#include "src/battle/abilities/AuraAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/model/BonusType.h"

void RegisterAuraAbilityClasses() {
    // Registration is per type, so a new aura class needs its own line here.
    EnemyAbility::RegisterClass<EnemyAuraAbility>();
    EnemyAbility::RegisterClass<EnemyMoveAuraAbility>();
    EnemyAbility::RegisterClass<EnemyHealingAuraAbility>();
}

namespace {

const std::string kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr std::string_view kMagicIcon = "iconCoreEnemySkillMagicAbility";
/// The heal's burst goes after this long, so a healer's bursts never pile up under it.
constexpr float kHealEffectLifetime = 2;

// The bonus type is stored as its enum name in text, under the keys that BuffEffectScript defines.
engine::Dictionary BuffParameters(BonusType type, float amount) {
    return engine::Dictionary{{std::string(BuffEffectScript::BonusTypeKey), ZVTool::GetEnumString(type)},
                              {std::string(BuffEffectScript::AmountKey), amount}};
}

// Death is tested apart from CanUseAbilities; either one is enough to stop a refresh.
bool IsDisabled(const EnemyScript& enemy) { return enemy.IsDead || !enemy.CanUseAbilities(); }

std::vector<EnemyScript*> EnemiesOf(const Targeting::TargetList& targets) {
    std::vector<EnemyScript*> enemies;
    // An enemy listed more than once is kept once, at its first place, so one activation can't
    // buff or heal it twice. Targets that are no enemies drop out.
    for (ITarget* target : targets)
        if (auto* enemy = dynamic_cast<EnemyScript*>(target);
            enemy && std::find(enemies.begin(), enemies.end(), enemy) == enemies.end())
            enemies.push_back(enemy);
    return enemies;
}

}  // namespace

// ---- aura -------------------------------------------------------------------------------------

void EnemyAuraAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    const int width = owner ? owner->Width() : 1;
    const int height = owner ? owner->Height() : 1;
    size = GetValueOrDefault("Size", 1);
    // Columns follow the width and rows the height, as the keys say.
    areaX = GetValueOrDefault("AreaX", Targeting::RangeToSideLength(size, width));
    areaY = GetValueOrDefault("AreaY", Targeting::RangeToSideLength(size, height));
    rangeX = Targeting::SideLengthToRange(areaX, 1);
    rangeY = Targeting::SideLengthToRange(areaY, 1);
    damageMult = GetValueOrDefault("DamageMult", 1.0f);
    damageTakenMult = GetValueOrDefault("DamageTakenMult", 1.0f);
    // The flag is read here and baked into the parameters, so changing it after Init has no effect
    // on the buffs.
    damageMultParams =
        BuffParameters(IsAdditiveDamageBonus ? BonusType::DamageMultAdd : BonusType::DamageMult, damageMult);
    damageTakenMultParams = BuffParameters(BonusType::DamageTakenMultAdd, damageTakenMult);

    // psResourcePath is virtual and the move aura's version looks at Owner, so this has to come
    // after the base Init.
    const std::string psPath = GetValueOrDefault("AuraPsPath", psResourcePath());
    if (owner && !psPath.empty())
        auraPs_ = engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
            psPath, owner->EnemyViewCenter(), 0, {}, float(areaX), float(areaY), &owner->transform()));

    // Without an owner the parameters are still read, but nothing is subscribed.
    if (!owner) return;
    if (CoreGameController* battle = BattleLink::Of(*this)) {
        subscriptions_.push_back(battle->Events().OnTurnStartPlayer.Subscribe([this] {
            // Set from the first player turn on. Until then cell changes, such as those while the
            // board is being filled, cause no refresh.
            isAfterGameStart = true;
            Activate();
        }));
        subscriptions_.push_back(battle->Events().OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill*) { Activate(); }));
    }
    subscriptions_.push_back(owner->OnBoardPositionChanged.Subscribe([this](GridObject*, ::BoardPosition, ::BoardPosition) {
        // Cells passed during a walk are skipped, which avoids adding and removing buffs at each
        // step.
        if (isAfterGameStart && Owner && !Owner->IsMoving) Activate();
    }));
    subscriptions_.push_back(owner->EffectAddedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectAdded(effect); }));
    subscriptions_.push_back(
        owner->EffectRemovedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectRemoved(effect); }));
}

std::vector<EnemyScript*> EnemyAuraAbility::CurrentTargets() const {
    if (!Owner) return {};
    // The owner is included and so gets its own buffs, provided targetFilter lets it through.
    return EnemiesOf(Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, rangeX, rangeY, TargetGroup::Enemies, &targetFilter, {.includeSelf = true}));
}

void EnemyAuraAbility::RemoveOutside(const std::vector<EnemyScript*>& targets) {
    // The predicate also does the removal: returning true drops the entry after its effects have
    // been taken off.
    std::erase_if(currentlyAppliedEffects, [&](AppliedEntry& entry) {
        EnemyScript* enemy = entry.enemy.Get();
        // The enemy is gone, so there is nothing to take off and just the entry is cleared.
        if (!enemy) return true;
        if (std::find(targets.begin(), targets.end(), enemy) != targets.end()) return false;
        for (const engine::Handle<Effect>& effect : entry.effects)
            if (Effect* laid = effect.Get(); laid && !laid->IsDestroyRequested()) enemy->RemoveEffect(laid, false);
        return true;
    });
}

void EnemyAuraAbility::ShowParticles(bool show) {
    if (engine::GameObject* ps = auraPs_.Get()) ps->SetActive(show);
}

void EnemyAuraAbility::Activate() {
    if (!Owner || IsDisabled(*Owner)) {
        // Nothing refreshes; whoever waits on the activation hears its end, the cooldown runs on.
        CallCompleteDelegate();
        return;
    }
    // Taken before any listener or buff runs and released on the last line, after Complete. A new
    // early return in between would have to release it too.
    CoreGameController::WaitHandle wait = Owner->Wait();
    CallActivateDelegate();
    const std::vector<EnemyScript*> targets = CurrentTargets();
    ShowParticles(false);
    // Leavers go first, then newcomers are added. If the list holds enemies one and two and the
    // area now holds two and three, one loses its buffs, two is left untouched and three gets new
    // ones.
    RemoveOutside(targets);
    // Besides following the refresh, this shows the particles again after OnOwnerEffectAdded has
    // hidden them.
    ShowParticles(true);
    for (EnemyScript* enemy : targets) {
        const bool kept = std::any_of(currentlyAppliedEffects.begin(), currentlyAppliedEffects.end(),
                                      [enemy](const AppliedEntry& entry) { return entry.enemy == enemy; });
        // An enemy that already has an entry is passed over, otherwise each refresh would lay
        // another set of buffs on it.
        if (kept) continue;
        std::vector<Effect*> laid = AddEffectsToTarget(enemy);
        // No entry is made for an enemy that received nothing, so the next refresh asks again.
        if (laid.empty()) continue;
        AppliedEntry entry{engine::Handle<EnemyScript>(enemy), {}};
        for (Effect* effect : laid) entry.effects.emplace_back(effect);
        currentlyAppliedEffects.push_back(std::move(entry));
    }
    Complete();
    if (wait) wait();
}

Effect* EnemyAuraAbility::AddBuff(EnemyScript* enemy, const engine::Dictionary& buffParameters) {
    // Each effect gets its own copy of the parameters, so the aura's dictionaries can serve for
    // many enemies. The source link ends the buff when the source is killed.
    return Effect::CreateEffect<BuffEffectScript>({.target = enemy,
                                                   .source = Source,
                                                   .removeOnSourceKilled = true,
                                                   .parameters = std::make_shared<engine::Dictionary>(buffParameters)});
}

std::vector<Effect*> EnemyAuraAbility::AddEffectsToTarget(EnemyScript* enemy) {
    std::vector<Effect*> laid;
    for (const engine::Dictionary* buff : {&damageMultParams, &damageTakenMultParams})
        if (Effect* effect = AddBuff(enemy, *buff)) laid.push_back(effect);
    return laid;
}

void EnemyAuraAbility::OnOwnerEffectAdded(Effect* effect) {
    if (!effect || !::StatusEffects::IsStunOrSilenceEffect(effect->EffectType())) return;
    // While the owner is disabled, enemies inside keep their buffs; those outside lose them.
    ShowParticles(false);
    // The area is measured anew, and newcomers get nothing here; they wait for the next full
    // refresh.
    RemoveOutside(CurrentTargets());
}

void EnemyAuraAbility::OnOwnerEffectRemoved(Effect* effect) {
    if (!effect || !::StatusEffects::IsStunOrSilenceEffect(effect->EffectType())) return;
    // Activate checks the owner's state itself. If a stun leaves while another effect still blocks
    // its abilities, the call just ends and the particles stay hidden.
    Activate();
}

std::vector<AbilityDisplayInfo> EnemyAuraAbility::GetAbilityDisplayInfos() const {
    // The text key is built from the class name, so a subclass that keeps this method needs a text
    // under its own name.
    return {AbilityDisplayInfo::Make(std::string(kMagicIcon),
                                     LocalizationModel::GetLocalizedString(kInfoPrefix + GetClassName()), false, 0)};
}

// ---- move aura --------------------------------------------------------------------------------

void EnemyMoveAuraAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAuraAbility::Init(owner, parameters);
    // The base has already connected the listeners, but it does not activate the aura during Init,
    // so the step buff is ready before the first refresh asks for it.
    extraSteps = GetValueOrDefault(ExtraStepsTag, 0);
    includeNonEssentialTags = GetValueOrDefault(AffectsNonEssentialTag, false);
    buffEffectParameters = BuffParameters(BonusType::ExtraStep, float(extraSteps));
}

std::string EnemyMoveAuraAbility::psResourcePath() const {
    // A null owner fails the cast as well and gets the second template.
    return dynamic_cast<const SpeedAuraEnemyScript*>(Owner) ? "ParticleSystem/Enemies/Effect/SpeedAura"
                                                            : "ParticleSystem/Enemies/Effect/HotNecroAura";
}

std::vector<Effect*> EnemyMoveAuraAbility::AddEffectsToTarget(EnemyScript* enemy) {
    if (!enemy) return {};
    // The empty result makes the base's refresh treat the enemy as one without buffs.
    if (!includeNonEssentialTags && enemy->HasAnyTag({"NonEssential", "Totem"})) return {};
    Effect* effect = AddBuff(enemy, buffEffectParameters);
    if (!effect) return {};
    return {effect};
}

std::vector<AbilityDisplayInfo> EnemyMoveAuraAbility::GetAbilityDisplayInfos() const {
    // The step count is used twice: first to choose the plural form, then as the number put into
    // that text.
    const std::string text = ZVTool::Format(
        LocalizationModel::GetPluralizedString("ENEMY_ABILITY_INFO_EnemyMoveAuraAbility", extraSteps),
        FormatSkillValueForDisplay(float(extraSteps), true));
    return {AbilityDisplayInfo::Make(std::string(kMagicIcon), text, false, 0)};
}

// ---- healing aura -----------------------------------------------------------------------------

void EnemyHealingAuraAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // Goes to EnemyAbility directly, so none of the aura's refresh listeners are connected for a
    // healer.
    EnemyAbility::Init(owner, parameters);
    size = GetValueOrDefault("Size", 1);
    healMult = GetValueOrDefault("HealMult", 1.0f);
    if (owner)
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                         "ParticleSystem/Enemies/Effect/HealingAura",
                                                         owner->transform().Position(), 0, {}, float(2 * size + 1),
                                                         float(2 * size + 1), &owner->transform());
}

// Based on current HP, so a wounded healer heals less: 200 HP with a multiplier of 0.25 gives 50,
// and at 80 HP the same healer gives 20.
float EnemyHealingAuraAbility::HealAmount() const { return Owner ? Owner->CurrentHP() * healMult : 0; }

void EnemyHealingAuraAbility::Activate() {
    CallActivateDelegate();
    if (Owner && !Owner->IsDead) {
        // Played once per use, before the neighbours are known, so it is heard even when nobody is
        // healed.
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact, AudioGroup::SFX, 0.8f);
        const auto source = std::make_shared<EnemySource>(Owner);
        // Computed once ahead of the loop, so all neighbours are offered the same amount.
        const float amount = HealAmount();
        for (EnemyScript* enemy : EnemiesOf(Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, size, size, TargetGroup::Enemies,
                                                                             nullptr))) {
            // CanHeal is asked for each neighbour at this moment, so one that can't be healed gets
            // neither the heal nor the burst.
            if (enemy == Owner || enemy->IsDead || !enemy->CanHeal()) continue;
            // Healers pass each other over, so two standing side by side can't keep restoring one
            // another.
            if (dynamic_cast<HealingAuraEnemyScript*>(enemy) || dynamic_cast<StrongHealerEnemyScript*>(enemy)) continue;
            enemy->Heal(amount, source);
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                             "ParticleSystem/Enemies/Effect/Heal",
                                                             enemy->transform().Position() + engine::Vec3{0, 0, -10},
                                                             kHealEffectLifetime,
                                                             {}, float(size), float(size), &Owner->transform());
        }
    }
    // Reached for a missing or dead owner too, so the activation that was announced at the top
    // also ends.
    Complete();
}

std::vector<AbilityDisplayInfo> EnemyHealingAuraAbility::GetAbilityDisplayInfos() const {
    // The amount is worked out when the text is asked for, so it follows the owner's HP and reads
    // as zero without an owner.
    const std::string text = LocalizationModel::GetFormattedString(
        kInfoPrefix + GetClassName(), WrapColorTags(ZVTool::GetShortStringEnemyHP(HealAmount())));
    return {AbilityDisplayInfo::Make(std::string(kMagicIcon), text, false, 0)};
}
