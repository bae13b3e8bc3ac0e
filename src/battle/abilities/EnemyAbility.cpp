/*
 * Provides the life cycle that enemy abilities share, from registration by name to the cooldown
 * between uses. Start-up fills the registry, AddByName puts an ability on an enemy's object, and
 * Init must then bind it to its owner and parameters before use. An activation runs from
 * CallActivateDelegate to Complete, with completed_ guarding against a second end. Complete also
 * restarts the timer, which ProcessCooldown counts down until CanActivate holds again.
 */
#include "src/battle/abilities/EnemyAbility.h"

#include <algorithm>

#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/ChargingBullAbilities.h"
#include "src/battle/abilities/DeathFamilyAbilities.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MagicCasterBossAbilities.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/abilities/MovementAbilities.h"
#include "src/battle/abilities/OgreAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/abilities/PreHitArmour.h"
#include "src/battle/abilities/SpawnerBossAbilities.h"
#include "src/battle/abilities/PusherBossAbilities.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/abilities/SupportAbilityCatalogue.h"
#include "src/battle/abilities/TurtleBossAbilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

AbilityDisplayInfo AbilityDisplayInfo::Make(std::string infoIcon, std::string description, bool isShortInfo,
                                            float cooldown, bool isShownInUi) {
    AbilityDisplayInfo row;
    row.InfoIcon = std::move(infoIcon);
    row.IsShownInUi = isShownInUi;
    row.Description = std::move(description);
    row.IsShortInfo = isShortInfo;
    // One is added because the turn of use is not counted. With a cooldown of 2, the end of that
    // turn only clears the skip mark and the next two bring the timer to 0, so the ability is
    // ready every 3 turns. A cooldown of 0 leaves the string empty.
    if (cooldown != 0) row.CooldownString = ZVTool::GetShortStringCeil(cooldown + 1, 10);
    return row;
}

// Abilities listed here can be created from design data; the family functions add their own
// classes to the same registry.
void RegisterEnemyAbilityClasses() {
    EnemyAbility::RegisterClass<EnemyAbility>();
    EnemyAbility::RegisterClass<EnemyAttackAbility>();
    EnemyAbility::RegisterClass<OnPreHitAbility>();
    EnemyAbility::RegisterClass<OnHitAbility>();
    EnemyAbility::RegisterClass<EnemyArmouredAbility>();
    EnemyAbility::RegisterClass<BottomArmourAbility>();
    EnemyAbility::RegisterClass<FrontBlockerPreHitAbility>();
    EnemyAbility::RegisterClass<RotatingShieldAbility>();
    EnemyAbility::RegisterClass<AbsorbBallAbility>();
    EnemyAbility::RegisterClass<ClumsySwordfighterHitAbility>();
    EnemyAbility::RegisterClass<DamageOnHitAbility>();
    EnemyAbility::RegisterClass<HotNecromancerDamageOnHitAbility>();
    EnemyAbility::RegisterClass<EnemyMovementAbility>();
    EnemyAbility::RegisterClass<ChargeMovementAbility>();
    EnemyAbility::RegisterClass<EnemyPathAbility>();
    EnemyAbility::RegisterClass<ClumsySwordfighterPathAbility>();
    EnemyAbility::RegisterClass<EnemyPathToBelowTargetAbility>();
    EnemyAbility::RegisterClass<EnemyDestructAttackAbility>();
    EnemyAbility::RegisterClass<PawnDestructAttackAbility>();
    EnemyAbility::RegisterClass<RangedEnemyAttackAbility>();
    EnemyAbility::RegisterClass<RangedEnemyDestructAttackAbility>();
    EnemyAbility::RegisterClass<MeleeAttackAbility>();
    EnemyAbility::RegisterClass<SwordsmanAttackAbility>();
    EnemyAbility::RegisterClass<MeleeEffectAttackAbility>();
    EnemyAbility::RegisterClass<FrontBlockerAttackAbility>();
    EnemyAbility::RegisterClass<ArcherAttackAbility>();
    EnemyAbility::RegisterClass<BallistaAttackAbility>();
    EnemyAbility::RegisterClass<MultiBallistaAttackAbility>();
    EnemyAbility::RegisterClass<MultiBallistaTargetingAbility>();
    RegisterSpawnFamilyAbilities();
    RegisterDeathFamilyAbilities();
    RegisterSupportAbilityClasses();
    RegisterMeleeKindAbilities();
    RegisterOgreAbilityClasses();
    RegisterBossSharedAbilityClasses();
    RegisterSpawnerBossAbilityClasses();
    RegisterMagicCasterBossAbilities();
    RegisterTurtleBossAbilityClasses();
    RegisterPusherBossAbilityClasses();
    RegisterChargingBullAbilities();
}

bool EnemyAbility::IsRegistered(std::string_view className) { return Classes().Contains(className); }

// Only attaches the component: the caller still has to call Init, as Owner and Source are null
// until then.
EnemyAbility* EnemyAbility::AddByName(engine::GameObject& host, std::string_view className) {
    if (!Classes().Contains(className)) {
        ZVDebug::LogError("No enemy ability class found for: " + std::string(className));
        return nullptr;
    }
    return Classes().Create(className)->AddTo(host);
}

void EnemyAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    Owner = owner;
    Source = std::make_shared<EnemyAbilitySource>(this);
    // Must come before the reads below, which look in this copy. A null pointer gives an empty
    // dictionary and so the defaults.
    Parameters = parameters ? *parameters : engine::Dictionary();
    Cooldown = GetValueOrDefault("Cooldown", 0);
    // Without "InitialCooldown" an ability with a cooldown of 3 starts at 3 and has to count down
    // before its first use; an initial value of 0 makes it ready at once.
    cooldownTimer_ = GetValueOrDefault("InitialCooldown", float(Cooldown));
    Duration = GetValueOrDefault("Duration", Duration);
    completed_ = false;
}

// Points at the owner's live parameters, not a copy, so ParseFromParameters sees the values the
// enemy holds at that moment.
const engine::Dictionary* EnemyAbility::OwnerParameters() const { return Owner ? &Owner->Parameters() : nullptr; }

bool EnemyAbility::CanActivate() { return cooldownTimer_ <= 0; }

void EnemyAbility::Activate() {
    CallActivateDelegate();
    Complete();
}

void EnemyAbility::Complete() {
    if (completed_) return;
    // Set before the events below, so a listener that calls Complete again returns at once. The
    // cooldown restarts before the completion event, so its listeners already see the new timer.
    completed_ = true;
    ResetCooldown();
    CallCompleteDelegate();
}

void EnemyAbility::CallActivateDelegate() {
    // Cleared before the event: if a listener completes the ability right here, that counts as
    // this activation's end and a later Complete does nothing.
    completed_ = false;
    OnAbilityActivated.Invoke(this);
}

void EnemyAbility::CallCompleteDelegate() { OnAbilityComplete.Invoke(this); }

void EnemyAbility::ResetCooldown() {
    // Marked before the timer is set, so listeners to the cooldown change find both in their new
    // state.
    cooldownSkipMark_ = true;
    SetCooldownTimer(float(Cooldown));
}

void EnemyAbility::ProcessCooldown(float timeElapsed, bool isTurnEnd) {
    // Calls in the middle of a turn leave the mark alone; only the turn's end uses it up, without
    // also counting down.
    if (cooldownSkipMark_) {
        if (isTurnEnd) cooldownSkipMark_ = false;
        return;
    }
    // The cap matters when the initial cooldown is longer than the regular one: with a timer of 5,
    // a Cooldown of 2 and 1 elapsed, the result is 2, not 4. The lower bound stops the timer at 0.
    SetCooldownTimer(std::max(0.0f, std::min(cooldownTimer_ - timeElapsed, float(Cooldown))));
}

void EnemyAbility::ZeroOutCooldown(float minCooldownTimer) {
    Cooldown = 0;
    // An ability that is ready stays ready: with a minimum of 1, a timer of 3 becomes 1 but a
    // timer of 0 is not raised. As Cooldown is now 0, the next countdown without a skip mark ends
    // at 0.
    if (cooldownTimer_ > 0) SetCooldownTimer(minCooldownTimer);
}

void EnemyAbility::SetCooldownTimer(float value) {
    // Compared before the old value is overwritten, and raised after the new one is stored, so
    // listeners read the current timer.
    const bool changed = !engine::Approximately(value, cooldownTimer_);
    cooldownTimer_ = value;
    if (changed) OnAbilityCooldownChanged.Invoke(this);
}

std::string EnemyAbility::WrapColorTags(std::string_view input) { return ZVTool::WrapColorTags(input); }

// Forwarding keeps one set of number rules: a change in HeroSkill alters the enemy texts too.
std::string EnemyAbility::FormatSkillValueForDisplay(float input, bool addColorTags) {
    return HeroSkill::FormatSkillValueForDisplay(input, addColorTags);
}

std::string EnemyAbility::FormatSkillValueAsPercentageForDisplay(float input, bool addColorTags, float threshold) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(input, addColorTags, threshold);
}
