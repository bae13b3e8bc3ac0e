/*
 * Turns an enemy's attack into projectiles and gives the victim a status once the hit has counted.
 * Init reads the parameters and makes the ability source that target picking, damage and statuses
 * share; GetOnHitAction then returns a closure that picks heroes without the status and launches
 * at them. Animation and flight outlast the call that starts them, so the closures hold a handle
 * to the ability and look it up again at each stage, doing nothing once it is gone. The caster
 * deals its damage in its own landing callback, while the hatchling hands the damage to the
 * fireball and reacts to the hit record it gets back.
 */
#include "src/battle/abilities/CasterAttackAbilities.h"

#include <cmath>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// Joined with GetClassName() to form the localization key, so a change to the class name needs a
// matching text entry.
constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";

/// Damages `target` with `amount` from `source` unless it is a hero that has fallen; the hit.
bool Strike(ITarget* target, engine::Object* life, float amount, const std::shared_ptr<EnemyAbilitySource>& source) {
    // `life` is tested before `target` is used: the raw pointer stays non-null after its object is
    // gone, and only the handle's result tells. A target that is no engine::Object has a null
    // `life` too and is never struck.
    if (!target || !life || EnemyAttackAbility::IsFallenHero(target)) return false;
    return target->Damage({.amount = amount, .source = source, .playSound = true}).DidHit();
}

}  // namespace

// ---- magic caster -----------------------------------------------------------------------------

void MagicCasterAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The base Init comes first because it alone is handed the dictionary that the reads below
    // draw on. Each read passes the field itself as the fallback, so a missing key leaves the
    // field's value as it was, such as 2 targets.
    RangedEnemyAttackAbility::Init(owner, parameters);
    targets = GetValueOrDefault("NumTargets", targets);
    statusEffectType = GetValueOrDefault("StatusEffect", statusEffectType);
    statusDuration = GetValueOrDefault("Duration", statusDuration);
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
}

void MagicCasterAttackAbility::Activate() {
    CallActivateDelegate();
    const engine::Handle<MagicCasterAttackAbility> self(this);
    // GetOnHitAction() is evaluated here, before the animation call, so the fire sound it plays
    // belongs to the start of the attack; only the closure it returns waits for the hit frame.
    PlayAttackAnimation(GetOnHitAction(), [self] {
        if (MagicCasterAttackAbility* ability = self.Get()) ability->Complete();
    });
}

void MagicCasterAttackAbility::ApplyEffect(ITarget* target) {
    CoreGameUtilities::AddStatusEffectToTarget(target, enemyAbilitySource, statusDuration, statusEffectType, {}, nullptr);
}

EnemyAttackAbility::Action MagicCasterAttackAbility::GetOnHitAction() {
    AudioManager::PlayOneSound(SoundEnum::MagicCasterProjectileFire);
    const engine::Handle<MagicCasterAttackAbility> self(this);
    return [self] {
        MagicCasterAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        CoreGameController* battle = BattleLink::Of(*ability);
        AudioManager::PlayOneSound(SoundEnum::MagicCasterProjectileImpact);
        // Read once at the hit frame and copied into each bolt: a change to the owner's damage
        // during the flight does not alter bolts already under way. The status and its duration
        // are read on landing instead.
        const float damage = ability->GetCurrentDamage();
        const Targeting::TargetSet picked = Targeting::TryGetHeroesWithoutStatusEffect(
            battle, ability->targets, ability->statusEffectType, ability->Owner->EnemyViewCenter(),
            ability->enemyAbilitySource);
        for (ITarget* target : picked) {
            // The callback runs after the flight, so it carries this handle beside the raw pointer
            // to learn whether the target still exists.
            const engine::Handle<engine::Object> life(dynamic_cast<engine::Object*>(target));
            SkillUtils::Fire({.battle = battle,
                              .start = ability->Owner->transform().Position(),
                              .end = CoreGameUtilities::GetTargetCenterPosition(target) +
                                     ZVConst::ParticleSystemZOffset,
                              .projectilePs = ProjectilePs,
                              .firePs = FirePs,
                              .duration = BOLT_TIME,
                              .useWait = true,
                              .endAction =
                                  [self, target, life, damage] {
                                      MagicCasterAttackAbility* landed = self.Get();
                                      if (!landed) return;
                                      // The status depends on the strike: a target that is gone,
                                      // fallen or not hit gets none.
                                      if (Strike(target, life.Get(), damage, landed->enemyAbilitySource))
                                          landed->ApplyEffect(target);
                                  },
                              .index = 0,
                              .delay = -1,
                              .shakeAmount = 0.1f,
                              .destroyDelay = 0.4f});
        }
    };
}

// The first row shows the damage of one bolt. The second fills its text with status name, target
// count and duration, in that order, which the localized string's placeholders have to match; it
// also carries the cooldown.
std::vector<AbilityDisplayInfo> MagicCasterAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack",
                                     ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0),
            AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAttack",
                                     LocalizationModel::GetFormattedString(
                                         std::string(kInfoPrefix) + GetClassName(),
                                         ZVTool::GetEnumString(statusEffectType), std::to_string(targets),
                                         std::to_string(statusDuration)),
                                     false, float(Cooldown))};
}

// ---- hatchling --------------------------------------------------------------------------------

void HatchlingAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    RangedEnemyDestructAttackAbility::Init(owner, parameters);
    dotDamageMult = GetValueOrDefault("DotDamageMult", dotDamageMult);
    dotDuration = GetValueOrDefault("DotDuration", dotDuration);
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
}

float HatchlingAttackAbility::GetDotDamage() const { return Owner ? Owner->CurrentDamage() * dotDamageMult : 0; }

void HatchlingAttackAbility::BurnTarget(ITarget* target) {
    // A target that is not a hero skips the evasion check and burns. For an evading hero the
    // return comes before the particles, so neither flame nor status appears.
    if (auto* hero = dynamic_cast<HeroScript*>(target); hero && hero->IsEvadingAttacks()) return;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
        FlameOnHitPs, CoreGameUtilities::GetTargetCenterPosition(target) + ZVConst::ParticleSystemZOffset, 2);
    // A new dictionary for each burn, with the damage worked out at the moment of the hit; later
    // changes to the owner's damage do not reach it.
    auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"Damage", GetDotDamage()}});
    CoreGameUtilities::AddStatusEffectToTarget(target, enemyAbilitySource, dotDuration, ::EffectType::Burn, {.refreshEffect = false}, parameters);
}

EnemyAttackAbility::Action HatchlingAttackAbility::GetOnHitAction() {
    const engine::Handle<HatchlingAttackAbility> self(this);
    return [self] {
        HatchlingAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        CoreGameController* battle = BattleLink::Of(*ability);
        const Targeting::TargetSet picked = Targeting::TryGetHeroesWithoutStatusEffect(
            battle, 1, ::EffectType::Burn, ability->Owner->EnemyViewCenter(), ability->enemyAbilitySource);
        // With no hero picked the attack ends here, without a fireball or its sound.
        if (picked.empty()) return;
        ITarget* target = picked.front();
        // The ranged damage travels with the attack object, so the callback adds only the burn and
        // must not deal damage itself.
        auto* fireball = dynamic_cast<EnemyHatchlingProjectile*>(ability->SpawnAttackObject(
            FlamePrefab, ability->GetRangedDamage(), [self, target](const TargetHitInfo& hit) {
                // An empty record for a target gone during the flight: nothing to burn.
                if (HatchlingAttackAbility* landed = self.Get(); landed && hit.DidHit()) landed->BurnTarget(target);
            }));
        // Without a projectile nothing carries the ranged damage, so this path applies the burn
        // alone.
        if (!fireball) {
            ability->BurnTarget(target);
            return;
        }
        fireball->Activate(target, -1);
        AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
    };
}

std::vector<AbilityDisplayInfo> HatchlingAttackAbility::GetAbilityDisplayInfos() const {
    // Three rows: the fireball's damage, the self-destruct damage, and the burn with its damage
    // and duration. The figures come from the same getters the attack uses, so the display follows
    // the owner's damage.
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillRangeAttack",
                                     ZVTool::GetShortStringEnemyDamage(GetRangedDamage()), true, 0),
            AbilityDisplayInfo::Make("iconSelfdestruct", ZVTool::GetShortStringEnemyDamage(GetDestructDamage()), true,
                                     0),
            AbilityDisplayInfo::Make(
                "iconCoreEnemySkillMagicAbility",
                LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + GetClassName(),
                                                      WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetDotDamage())),
                                                      std::to_string(dotDuration)),
                false, 0)};
}
