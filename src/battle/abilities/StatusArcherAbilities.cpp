/*
 * Turns an archer's shot into a volley that leaves a status effect on the heroes its arrows hit.
 * The shared base picks the targets, spawns one arrow for each and calls ApplyEffect from the
 * arrow's hit callback; the acid, poison and chill kinds supply only the arrow, the effect type
 * and the effect's parameters. Init must run before the volley, because it sets statusEffectType,
 * by which the targets are picked, and arrowPrefab. Callbacks hold handles instead of plain
 * pointers, as shooter or hero may be gone when an arrow lands.
 */
#include "src/battle/abilities/StatusArcherAbilities.h"

#include <memory>

#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr const char* kRangeIcon = "iconCoreEnemySkillRangeAttack";

/// The arrow template at `path`, empty when none is registered.
std::string ArrowAt(const char* path) { return engine::Templates::Expect(path) ? std::string(path) : std::string(); }

}  // namespace

// ---- the volley -------------------------------------------------------------------------------

EnemyAttackAbility::Action StatusEffectArcherAttackAbility::GetOnHitAction() {
    // The returned action outlives this call and may run after the ability is destroyed; the
    // handle then yields null and the volley is dropped.
    const engine::Handle<StatusEffectArcherAttackAbility> self(this);
    return [self] {
        StatusEffectArcherAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        // Damage and prefab are read once, when the volley is released, so its arrows all carry
        // the same damage even if the owner's changes while they fly.
        const float damage = ability->GetRangedDamage();
        const std::string prefab = ability->GetAttackPrefab();
        auto source = std::make_shared<EnemyAbilitySource>(ability);
        const Targeting::TargetSet picked = Targeting::TryGetHeroesWithoutStatusEffect(
            BattleLink::Of(*ability), ability->targets, ability->statusEffectType, ability->Owner->EnemyViewCenter(),
            source);
        for (ITarget* target : picked) {
            if (!target) continue;
            // An ITarget pointer cannot tell whether its object still exists, so a handle on the
            // same object travels with the arrow. A target that is no engine::Object gives a null
            // handle and never receives the effect.
            const engine::Handle<engine::Object> targetLife(dynamic_cast<engine::Object*>(target));
            EnemyAttackScript* arrow =
                ability->SpawnAttackObject(prefab, damage, [self, target, targetLife](const TargetHitInfo& hit) {
                    // Looked up again at the hit: an arrow still in flight when its shooter
                    // disappears leaves no effect.
                    StatusEffectArcherAttackAbility* shooter = self.Get();
                    if (shooter && hit.DidHit() && targetLife) shooter->ApplyEffect(target);
                });
            // Without an arrow object the damage is dealt directly and silently. This path does
            // not go through the hit callback, so it applies no status effect.
            if (arrow)
                arrow->Activate(target, -1);
            else
                target->Damage({.amount = damage, .source = source, .playSound = false});
        }
    };
}

// Built from the virtual class name, so each kind finds its own text without overriding this.
std::string StatusEffectArcherAttackAbility::InfoId() const { return std::string(kInfoPrefix) + GetClassName(); }

std::vector<AbilityDisplayInfo> StatusEffectArcherAttackAbility::StatusRows(std::string_view icon,
                                                                            const std::string& sentence) const {
    std::vector<AbilityDisplayInfo> rows = {
        AbilityDisplayInfo::Make(kRangeIcon, ZVTool::GetShortStringEnemyDamage(GetRangedDamage()), true, 0),
        AbilityDisplayInfo::Make(std::string(icon), sentence, false, 0)};
    // The self-destruct row appears only for a positive damage, so an archer without one shows two
    // rows.
    if (const float destruct = GetDestructDamage(); destruct > 0)
        rows.push_back(AbilityDisplayInfo::Make("iconSelfdestruct", ZVTool::GetShortStringEnemyDamage(destruct), true, 0));
    return rows;
}

// ---- acid -------------------------------------------------------------------------------------

void DOTArcherAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusEffectArcherAttackAbility::Init(owner, parameters);
    // An unregistered path leaves arrowPrefab empty instead of naming a template that cannot be
    // spawned.
    arrowPrefab = ArrowAt(ArrowPath);
    dotDamageMult = GetValueOrDefault(DotDamageMultTag, dotDamageMult);
    dotDuration = GetValueOrDefault(DotDurationTag, dotDuration);
    statusEffectType = ::EffectType::ArcherAcid;
    // One source is made here and shared by every acid effect this archer applies.
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
}

// With a current damage of 40 and a multiplier of 0.5 the acid deals 20; without an owner it deals
// 0.
float DOTArcherAttackAbility::GetDotDamage() const { return Owner ? Owner->CurrentDamage() * dotDamageMult : 0; }

void DOTArcherAttackAbility::ApplyEffect(ITarget* target) {
    // A new dictionary for each hit, filled when the arrow lands: the acid follows the owner's
    // damage at that moment, while the arrow's own damage was fixed at the release.
    auto parameters = std::make_shared<engine::Dictionary>();
    parameters->Set("Damage", GetDotDamage());
    CoreGameUtilities::AddStatusEffectToTarget(target, enemyAbilitySource, dotDuration, ::EffectType::ArcherAcid, {.refreshEffect = false}, parameters);
}

std::vector<AbilityDisplayInfo> DOTArcherAttackAbility::GetAbilityDisplayInfos() const {
    return StatusRows("iconCoreEnemySkillAcid",
                      LocalizationModel::GetFormattedString(
                          InfoId(), WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetDotDamage())),
                          WrapColorTags(std::to_string(dotDuration))));
}

// ---- poison -----------------------------------------------------------------------------------

void PoisonArcherAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusEffectArcherAttackAbility::Init(owner, parameters);
    arrowPrefab = ArrowAt(ArrowPath);
    // Must match the type that ApplyEffect adds, or the volley would prefer heroes by the wrong
    // effect.
    statusEffectType = ::EffectType::Poison;
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
}

void PoisonArcherAttackAbility::ApplyEffect(ITarget* target) {
    CoreGameUtilities::AddStatusEffectToTarget(target, enemyAbilitySource, Duration, ::EffectType::Poison);
}

std::vector<AbilityDisplayInfo> PoisonArcherAttackAbility::GetAbilityDisplayInfos() const {
    return StatusRows("iconCoreEnemySkillPoison",
                      LocalizationModel::GetFormattedString(InfoId(), WrapColorTags(std::to_string(Duration))));
}

// ---- chill ------------------------------------------------------------------------------------

void StunArcherAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusEffectArcherAttackAbility::Init(owner, parameters);
    arrowPrefab = ArrowAt(ArrowPath);
    // The field's own value serves as the default, so data without the key leaves it unchanged.
    damageTakenMultAdd = GetValueOrDefault("DamageTakenMultAdd", damageTakenMultAdd);
    statusEffectType = ::EffectType::ArcherChilled;
}

void StunArcherAttackAbility::ApplyEffect(ITarget* target) {
    // Each chill gets its own parameters: the status manager writes into them.
    auto chilledParams = std::make_shared<engine::Dictionary>();
    chilledParams->Set("Amount", damageTakenMultAdd);
    CoreGameUtilities::AddStatusEffectToTarget(target, Source, Duration, ::EffectType::ArcherChilled, {},
                                               chilledParams);
}

std::vector<AbilityDisplayInfo> StunArcherAttackAbility::GetAbilityDisplayInfos() const {
    return StatusRows("iconCoreEnemySkillChilled",
                      LocalizationModel::GetFormattedString(
                          InfoId(), WrapColorTags(FormatSkillValueAsPercentageForDisplay(damageTakenMultAdd, false, 10)),
                          WrapColorTags(std::to_string(Duration))));
}
