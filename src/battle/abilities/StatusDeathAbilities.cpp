/*
 * Applies the area effects of enemies that burst on death. Activate in the common base runs the
 * enemy effect, then the grid effect, then Complete; the kinds override one of the two hooks and
 * share the helpers that afflict or damage the enemies around the owner. Init of the base must
 * come first in each override, since the kinds build on the duration, status and range it reads.
 * The hooks use Owner without a check, because Activate calls them only when there is one. Damage
 * is a share of the owner's maximum HP.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/abilities/StatusDeathAbilities.h"

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/terrain/FloorTerrainKinds.h"
#include "src/battle/terrain/GroundTerrainScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
// Scale of the poison and acid bursts; the arctic burst takes its scale from the data instead.
constexpr float kBurstScale = 1.5f;

std::string StatusName(EffectType type) {
    return LocalizationModel::GetLocalizedString("EFFECT_NAME_" + ZVTool::GetEnumString(type));
}

// Only a StatusDeathEnemyScript can carry the flag. Any other owner, or none, counts as not
// disabled.
bool DeathAbilityDisabled(const EnemyScript* owner) {
    const auto* bomber = dynamic_cast<const StatusDeathEnemyScript*>(owner);
    return bomber && bomber->IsDeathAbilityDisabled;
}

/// Every cell within `reach` of the owner's footprint, its own included.
std::vector<StageCell*> CellsAround(const EnemyScript* owner, int reach) {
    std::vector<StageCell*> cells;
    // The owner's own cells are asked for explicitly, and untargetable ones too, so the ground
    // also covers the place where the owner died. The cast drops whatever is not a stage cell.
    for (ITarget* target : Targeting::GetSurroundingTargets(owner ? BattleLink::Of(*owner) : nullptr, owner, reach, TargetGroup::StageCell, nullptr, {.includeSelf = true, .overrideUntargetable = true}))
        if (auto* cell = dynamic_cast<StageCell*>(target)) cells.push_back(cell);
    return cells;
}

}  // namespace

// ---- the common death ------------------------------------------------------------------------

void StatusDeathOnDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    statusDuration = GetValueOrDefault("Duration", 1);
    // DefaultStatus is virtual, so this base Init already picks up the kind's own status when the
    // data names none.
    statusEffectType = GetValueOrDefault("StatusEffect", DefaultStatus());
    range = GetValueOrDefault("Range", int(DefaultRange));
    // Side of the affected square for the description: a range of 2 reaches two cells to each side
    // of the centre, 2 * 2 + 1 = 5.
    squareRange = 2 * range + 1;
    cachedStatusString = StatusName(statusEffectType);
}

void StatusDeathOnDeathAbility::Activate() {
    CallActivateDelegate();
    if (Owner && !Owner->IsDestructing) {
        ApplyEffectToEnemies();
        ApplyEffectToGrid();
    }
    // Reached on every path, also without an owner or after a self-destruction, so that the
    // activation is closed even when nothing was applied.
    Complete();
}

std::vector<AbilityDisplayInfo> StatusDeathOnDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + abilityName),
                       WrapColorTags(std::to_string(statusDuration)), cachedStatusString,
                       WrapColorTags(std::to_string(squareRange))),
        false, 0)};
}

void StatusDeathOnDeathAbility::AfflictAround(int reach, EffectType effectType, int duration, bool refresh,
                                              const EffectParameters& parameters) {
    // Targets that are not enemy scripts, or are already null, are passed over; each remaining
    // enemy gets its own source object.
    for (ITarget* target : Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, reach, TargetGroup::Enemies, nullptr))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && !enemy->isNull())
            enemy->StatusEffects().AddStatusEffect(std::make_shared<EnemyAbilitySource>(this), duration, effectType, {.refreshEffect = refresh}, parameters);
}

void StatusDeathOnDeathAbility::DamageAround(int reach, float damage) {
    // A multiplier of 0 switches the impact off altogether, so nobody receives a hit of 0.
    if (damage <= 0) return;
    // The null check is made at each target's turn, because an earlier hit in this loop may have
    // removed a later target.
    for (ITarget* target : Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, reach, TargetGroup::Enemies, nullptr))
        if (!target->isNull()) target->Damage({.amount = damage, .source = std::make_shared<EnemyAbilitySource>(this)});
}

// ---- poison, root, silence, stun -------------------------------------------------------------

void StatusDeathPoisonAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathOnDeathAbility::Init(owner, parameters);
    dotDamageMult = GetValueOrDefault("DotDamageMult", dotDamageMult);
    impactDamageMult = GetValueOrDefault("ImpactDamageMult", impactDamageMult);
}

void StatusDeathPoisonAbility::ApplyEffectToEnemies() {
    // Impact and poison are both shares of the owner's maximum HP, not of the victim's. With 500
    // HP and the default multipliers the impact deals 0.2 * 500 = 100 and the poison's Damage is
    // 0.6 * 500 = 300.
    const float maxHP = Owner->MaxHP();
    auto poison = std::make_shared<engine::Dictionary>(engine::Dictionary{{"Damage", dotDamageMult * maxHP}});
    for (ITarget* target : Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, range, TargetGroup::Enemies, nullptr)) {
        auto* enemy = dynamic_cast<EnemyScript*>(target);
        if (!enemy || enemy->isNull()) continue;
        enemy->Damage({.amount = impactDamageMult * maxHP, .source = std::make_shared<EnemyAbilitySource>(this)});
        // Checked a second time because the impact just dealt may have finished the enemy; a
        // status goes only to one that is still there.
        if (!enemy->isNull())
            enemy->StatusEffects().AddStatusEffect(std::make_shared<EnemyAbilitySource>(this), statusDuration,
                                                   statusEffectType, {.refreshEffect = false}, poison);
    }
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     PoisonPath, Owner->Position(), 2, {}, kBurstScale, kBurstScale);
}

void StatusDeathRootAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathOnDeathAbility::Init(owner, parameters);
    // Reads the same key as the base's statusDuration but keeps it in a field of its own, which is
    // the one the root is applied with.
    rootDuration = GetValueOrDefault("Duration", int(defaultRootDuration));
}

void StatusDeathRootAbility::ApplyEffectToEnemies() {
    // The type is fixed here and not taken from statusEffectType, so the data cannot turn the root
    // into another status.
    AfflictAround(range, EffectType::Root, rootDuration, true, nullptr);
}

void StatusDeathSilenceAbility::ApplyEffectToEnemies() {
    // The row query can return the owner itself, hence the comparison with Owner below. The
    // ability's range has no influence here.
    for (ITarget* target : Targeting::GetTargetsInRow(BattleLink::Of(*this), Owner->BoardPosition().Row(), TargetGroup::Enemies, nullptr, -1, -1))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && enemy != Owner && !enemy->isNull())
            enemy->StatusEffects().AddStatusEffect(std::make_shared<EnemyAbilitySource>(this), statusDuration,
                                                   statusEffectType, {}, nullptr);
}

void StatusDeathStunAbility::ApplyEffectToEnemies() {
    AfflictAround(range, statusEffectType, statusDuration, true, nullptr);
}

// ---- acid and frost grounds ------------------------------------------------------------------

void AcidBomberAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathOnDeathAbility::Init(owner, parameters);
    dotDamageMult = GetValueOrDefault("DotDamageMult", dotDamageMult);
    impactDamageMult = GetValueOrDefault("ImpactDamageMult", impactDamageMult);
}

std::vector<AbilityDisplayInfo> AcidBomberAbility::GetAbilityDisplayInfos() const {
    // The text is looked up by ABILITY_NAME, which differs from the class name; renaming the
    // constant would lose the localized sentence.
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + ABILITY_NAME),
                       WrapColorTags(std::to_string(statusDuration)), cachedStatusString,
                       WrapColorTags(std::to_string(squareRange))),
        false, 0)};
}

void AcidBomberAbility::ApplyEffectToGrid() {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     PS_PATH, Owner->Position(), 2, {}, kBurstScale, kBurstScale);
    AudioManager::PlayRandomPitchSound(SoundEnum::ActiveSkillTidalWaveSplashes);
    // Comes after the burst and the sound, which therefore play in either case, and before
    // everything that changes the board.
    if (DeathAbilityDisabled(Owner)) return;
    DamageAround(range, impactDamageMult * Owner->MaxHP());
    // Filled at the death, so the acid uses the maximum HP of that moment: 400 HP and the default
    // 0.5 give a Damage of 200. The same dictionary is passed for every cell and must be complete
    // before the loop.
    acidTerrainParameters.Set("Damage", dotDamageMult * Owner->MaxHP());
    acidTerrainParameters.Set("Duration", statusDuration);
    for (StageCell* cell : CellsAround(Owner, range))
        GroundTerrainScript::TrySpawnGroundTerrain<AcidTerrainScript>(cell, Source, acidTerrainParameters);
}

void ArcticBomberPostDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathOnDeathAbility::Init(owner, parameters);
    chilledDamageMultAdd = GetValueOrDefault("ChilledDamageMultAdd", chilledDamageMultAdd);
    impactDamageMult = GetValueOrDefault("ImpactDamageMult", impactDamageMult);
    chilledRange = GetValueOrDefault("ChilledRange", chilledRange);
    scalePS = GetValueOrDefault("ScalePS", scalePS);
    // Can be built once in Init, as nothing in it depends on the owner's HP. It needs
    // statusDuration, which the base Init has just read.
    chilledTerrainParameters = engine::Dictionary{{"Amount", chilledDamageMultAdd}, {"Duration", statusDuration}};
    // Replaces the side the base computed from the plain range, because this kind works with
    // chilledRange: 1 gives 3, and the default 0 gives 1, the owner's own footprint only for a
    // single-cell owner.
    squareRange = 2 * chilledRange + 1;
}

std::vector<AbilityDisplayInfo> ArcticBomberPostDeathAbility::GetAbilityDisplayInfos() const {
    const std::string side = std::to_string(squareRange);
    // The argument order differs from the acid's: status, width, height, duration. The square's
    // side fills both measures.
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + ABILITY_NAME), cachedStatusString,
                       side, side, std::to_string(statusDuration)),
        false, 0)};
}

void ArcticBomberPostDeathAbility::ApplyEffectToGrid() {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     PS_PATH, Owner->Position(), 2, {}, scalePS, scalePS);
    AudioManager::PlayRandomPitchSound(SoundEnum::ActiveSkillTidalWaveSplashes);
    if (DeathAbilityDisabled(Owner)) return;
    // Impact and ground share chilledRange, so the enemies hit are those around the same area that
    // freezes.
    DamageAround(chilledRange, impactDamageMult * Owner->MaxHP());
    for (StageCell* cell : CellsAround(Owner, chilledRange))
        GroundTerrainScript::TrySpawnGroundTerrain<ArcticTerrainScript>(cell, Source, chilledTerrainParameters);
}
