/*
 * Runs the blasts that bombers, explosive splitters, charges and satchels set off when they die,
 * as one fixed sequence with replaceable steps. Explode marks the blast as spent, damages what
 * GetTargets returns, calls TargetAction after each hit and SecondaryAction once, shows the
 * particles and completes. Subclasses replace the target shape, the amount, the extra effects or
 * the picture, and leave the order alone. Init prepares the amounts and ranges that these steps
 * read, so a subclass calls its parent's Init before adding its own values.
 */
#include "src/battle/abilities/ExplosionDeathAbilities.h"

#include <algorithm>
#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr float kExplosionLife = 2;

/// Each target once, in the order first met.
Targeting::TargetList Distinct(Targeting::TargetList targets) {
    // Compares pointers and keeps the first of each, so A, B, A becomes A, B.
    Targeting::TargetList out;
    for (ITarget* target : targets)
        if (std::find(out.begin(), out.end(), target) == out.end()) out.push_back(target);
    return out;
}

void Spawn(const CoreGameController* battle, const std::string& path, engine::Vec3 at, float scaleX, float scaleY) {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, path, at, kExplosionLife, {}, scaleX, scaleY);
}

}  // namespace

// ---- the walking bomber's blast -------------------------------------------------------------

void WalkingBomberDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    damageMult = ParseFromParameters("DamageMult", DEFAULT_DAMAGE_MULT);
    range = ParseFromParameters("Range", DEFAULT_RANGE);
    // Serves as the end of the description's text key, so enemies sharing this class can have
    // texts of their own. A base type "X" gives "XDeathAbility"; without an owner the class name
    // stands in.
    abilityName = owner ? owner->EnemyBaseInfo().BaseType() + "DeathAbility" : GetClassName();
    // A source of its own: bosses tell bomb damage by the ability it names.
    Source = std::make_shared<EnemyAbilitySource>(this);
    // Arms the blast again, so each Init allows one explosion.
    exploded_ = false;
}

// Null without an owner as well as for an owner of another kind, so a non-null result also proves
// that Owner is set. The SpawnExplosionPS methods rely on this when they read Owner after testing
// only the bomber.
WalkingBomberEnemyScript* WalkingBomberDeathAbility::Bomber() const {
    return dynamic_cast<WalkingBomberEnemyScript*>(Owner);
}

bool WalkingBomberDeathAbility::CanActivate() {
    const WalkingBomberEnemyScript* bomber = Bomber();
    return bomber && bomber->DetonateOnDeath;
}

// Uses the maximum HP, so damage taken before death does not weaken the blast: 200 HP with a
// multiplier of 0.5 gives 100.
float WalkingBomberDeathAbility::GetCurrentDamage() const { return Owner ? Owner->MaxHP() * damageMult : 0; }

Targeting::TargetList WalkingBomberDeathAbility::GetTargets() const {
    return Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, range, TargetGroup::Enemies, nullptr);
}

// The range is also the scale, which keeps the picture in step with the area hit: range 2 is drawn
// at twice the size of range 1.
void WalkingBomberDeathAbility::SpawnExplosionPS() {
    if (const WalkingBomberEnemyScript* bomber = Bomber())
        Spawn(BattleLink::Of(*this), bomber->ExplosionPrefab, Owner->Position(), float(range), float(range));
}

std::vector<AbilityDisplayInfo> WalkingBomberDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + abilityName),
                       WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()))),
        false, 0)};
}

// A repeated call still announces the activation and completes, but does no damage, so whoever
// waits for the completion gets it each time.
void WalkingBomberDeathAbility::Explode(bool skipOwner) {
    CallActivateDelegate();
    if (exploded_ || !Owner) {
        Complete();
        return;
    }
    // Set before the first hit, because the damage below can kill others whose blasts lead back
    // here. The inner call then only completes.
    exploded_ = true;
    AudioManager::PlayOneSound(SoundEnum::BomberExplosion);
    // Read once before the loop, so every target takes the same amount whatever the hits do to the
    // owner.
    const float damage = GetCurrentDamage();
    const engine::Handle<EnemyScript> self(Owner);
    for (ITarget* target : GetTargets()) {
        if (skipOwner && target == static_cast<ITarget*>(Owner)) continue;
        // Checked right before each hit, since an earlier hit in this loop can have removed a
        // target that was there when the list was made.
        if (target->isNull()) continue;
        target->Damage({.amount = damage, .source = Source, .playSound = true});
        // Comes after the damage, so the target may be dead by now; an override has to test it
        // again before adding effects.
        TargetAction(target);
    }
    // Runs once per blast, even when no target was found.
    SecondaryAction();
    SpawnExplosionPS();
    Complete();
}

// The owner is not skipped, so it takes its own blast if GetTargets lists it.
void WalkingBomberDeathAbility::Activate() { Explode(false); }

// A separate hit for the hero under the owner, needed because the blast asks only for the Enemies
// group. It does nothing once the bomber's DamagedHero is set.
void WalkingBomberDeathAbility::HitHeroBelow() {
    WalkingBomberEnemyScript* bomber = Bomber();
    if (!bomber || bomber->DamagedHero) return;
    CoreGameController* battle = BattleLink::Of(*this);
    auto* hero = dynamic_cast<HeroScript*>(Targeting::GetRandomClosestHero(battle, Owner->EnemyViewCenter(), Source));
    if (!hero || hero->IsDead()) return;
    // The closest hero is hit only when its nearest column is the owner's: with the owner in
    // column 3 and the hero nearest to column 4, nothing happens.
    if (SkillUtils::GetClosestColumn(battle, hero->Position().x) != Owner->BoardPosition().Column()) return;
    // The amount is that of the bomber's own action, not of the blast. Without such an ability it
    // is 0 and the hero is left alone.
    const float damage = bomber->bomberActionAbility ? bomber->bomberActionAbility->GetCurrentDamage() : 0;
    if (damage > 0) hero->Damage({.amount = damage, .source = std::make_shared<EnemyAbilitySource>(this)});
}

// ---- row, column and cross ------------------------------------------------------------------

Targeting::TargetList HorizontalBomberDeathAbility::GetTargets() const {
    if (!Owner) return {};
    return Targeting::GetTargetsInRow(BattleLink::Of(*this), Owner->BoardPosition().Row(), TargetGroup::Enemies, nullptr, -1, -1);
}

// The picture stays at x 0 and takes only its height from the owner, since the blast covers the
// row and not the cells around the owner.
void HorizontalBomberDeathAbility::SpawnExplosionPS() {
    if (const WalkingBomberEnemyScript* bomber = Bomber())
        Spawn(BattleLink::Of(*this),
              bomber->ExplosionHorizontalPrefab, {0, Owner->Position().y, -3}, float(range), float(range));
}

Targeting::TargetList VerticalBomberDeathAbility::GetTargets() const {
    if (!Owner) return {};
    return Targeting::GetTargetsInColumn(BattleLink::Of(*this), Owner->BoardPosition().Column(), TargetGroup::Enemies, nullptr, 0, -1);
}

void VerticalBomberDeathAbility::Activate() {
    // Read before Explode, which sets the flag. Read afterwards it would be false every time and
    // the hero would never be hit; without it a repeated activation would hit the hero again.
    const bool first = !exploded_;
    Explode(true);
    // Owner needs its own test, because Explode also returns normally when there is none.
    if (first && Owner) HitHeroBelow();
}

// The mirror of the row picture: x comes from the owner and the height is fixed.
void VerticalBomberDeathAbility::SpawnExplosionPS() {
    if (const WalkingBomberEnemyScript* bomber = Bomber())
        Spawn(BattleLink::Of(*this), bomber->ExplosionVerticalPrefab, {Owner->Position().x, 0.5f, -3}, 1, 1.3f);
}

Targeting::TargetList HorizontalVerticalBomberDeathAbility::GetTargets() const {
    if (!Owner) return {};
    // The column comes first in the list, so its targets are hit before the rest of the row. The
    // owner stands in both lines and is left out by Explode(true) in Activate.
    Targeting::TargetList targets =
        Targeting::GetTargetsInColumn(BattleLink::Of(*this), Owner->BoardPosition().Column(), TargetGroup::Enemies, nullptr, 0, -1);
    const Targeting::TargetList row =
        Targeting::GetTargetsInRow(BattleLink::Of(*this), Owner->BoardPosition().Row(), TargetGroup::Enemies, nullptr, -1, -1);
    targets.insert(targets.end(), row.begin(), row.end());
    // An enemy standing in both lines is hit once.
    return Distinct(std::move(targets));
}

void HorizontalVerticalBomberDeathAbility::Activate() {
    // Taken before the blast for the same reason as in the column version: the hero is hit by the
    // first activation only.
    const bool first = !exploded_;
    Explode(true);
    if (first && Owner) HitHeroBelow();
}

void HorizontalVerticalBomberDeathAbility::SpawnExplosionPS() {
    const WalkingBomberEnemyScript* bomber = Bomber();
    if (!bomber) return;
    Spawn(BattleLink::Of(*this),
          bomber->ExplosionHorizontalPrefab, {0, Owner->Position().y, -3}, float(range), float(range));
    Spawn(BattleLink::Of(*this), bomber->ExplosionVerticalPrefab, {Owner->Position().x, 0.5f, -3}, 1.1f, 1.3f);
}

// ---- explosive splitter ---------------------------------------------------------------------

bool ExplosiveSplitterDeathAbility::CanActivate() { return Owner && !Owner->IsSelfKilled; }

// Has its own path and needs just an owner, as Bomber() would give null for an enemy that is not a
// walking bomber.
void ExplosiveSplitterDeathAbility::SpawnExplosionPS() {
    if (Owner) Spawn(BattleLink::Of(*this), ExplosionPath, Owner->Position(), float(range), float(range));
}

// ---- charges and satchels -------------------------------------------------------------------

void MiningChargeDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    WalkingBomberDeathAbility::Init(owner, parameters);
    // Read as a whole number from the enemy's parameters, not from the ability's. A missing value
    // becomes 0, which GetCurrentDamage takes as "use the maximum HP".
    damage = owner ? float(ZVTool::GetValueOrDefault<int>("Damage", owner->Parameters(), 0)) : 0;
    areaX = ParseFromParameters("AreaX", 0);
    areaY = ParseFromParameters("AreaY", 0);
    // The owner's size enters the conversion from side length to range. Both ranges are worked out
    // here once, and the targets and the picture use the same pair.
    columnRange = Targeting::SideLengthToRange(areaX, owner ? owner->Width() : 1);
    rowRange = Targeting::SideLengthToRange(areaY, owner ? owner->Height() : 1);
}

// A fixed damage of 50 is dealt as 50. With 0 and a maximum of 300 HP the blast deals 300;
// DamageMult plays no part in either case.
float MiningChargeDeathAbility::GetCurrentDamage() const {
    if (engine::Approximately(damage, 0.0f)) return Owner ? Owner->MaxHP() : 0;
    return damage;
}

// An enemy listed more than once, for instance for several of its cells, must take the blast only
// once.
Targeting::TargetList MiningChargeDeathAbility::GetTargets() const {
    return Distinct(
        Targeting::GetSurroundingTargets(BattleLink::Of(*this), Owner, columnRange, rowRange, TargetGroup::Enemies, nullptr));
}

// Columns and rows scale the picture separately, so a wide, low area gets a wide, low explosion.
void MiningChargeDeathAbility::SpawnExplosionPS() {
    if (const WalkingBomberEnemyScript* bomber = Bomber())
        Spawn(BattleLink::Of(*this), bomber->ExplosionPrefab, Owner->Position(), float(columnRange), float(rowRange));
}

// The text receives the damage and then the side lengths as configured, not the ranges derived
// from them. Its placeholders must keep this order.
std::vector<AbilityDisplayInfo> BigBoomSatchelDeathAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillDeath",
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + abilityName),
                       WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetCurrentDamage())),
                       WrapColorTags(std::to_string(areaX)), WrapColorTags(std::to_string(areaY))),
        false, 0)};
}

// Adds a second set of victims wherever they are on the board: enemies in the Block layer of a
// cell with water terrain. Distance to the charge does not matter.
void DepthChargeDeathAbility::SecondaryAction() {
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = battle ? battle->State().CurrentStage.Get() : nullptr;
    if (!stage) return;
    for (TerrainScript* terrain : battle->AllTerrainList()) {
        if (!dynamic_cast<WaterTerrainScript*>(terrain)) continue;
        StageCell* cell = stage->GetCell(terrain->BoardPosition());
        auto* enemy = cell ? dynamic_cast<EnemyScript*>(cell->GetGridObject(GridLayer::Block)) : nullptr;
        // The charge itself is left out, as are enemies tagged "NonEssential".
        if (!enemy || enemy == Owner || enemy->HasAnyTag({"NonEssential"})) continue;
        enemy->Damage({.amount = damage,
                       .source = Source,
                       .playHitAnimation = false,
                       .textType = AnimTextGenerator::TextType::SkillDamageText,
                       .ignoreImmuneTags = true});
    }
}

void MagicSatchelDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MiningChargeDeathAbility::Init(owner, parameters);
    // The present values serve as defaults, so a missing key keeps what the member already holds.
    // Both must be read before the dictionaries below, which store the amount.
    buffAmount = ParseFromParameters("Amount", buffAmount);
    duration = ParseFromParameters("Duration", duration);
    skillBuffParams = engine::Dictionary{{"BonusType", "SkillDamageMultAdd"}, {"Amount", buffAmount}};
    ballBuffParams = engine::Dictionary{{"BonusType", "DamageMultAdd"}, {"Amount", buffAmount}};
}

void MagicSatchelDeathAbility::SecondaryAction() {
    CoreGameController* battle = BattleLink::Of(*this);
    // A duration of 0 means no buff at all, so no effects are created.
    if (!battle || duration == 0) return;
    // Each living hero gets two effects, one per bonus type: three heroes make six. They are not
    // removed with their source, because the satchel is dying as it grants them.
    for (HeroScript* hero : battle->AllLivingHeroes())
        for (const engine::Dictionary* buff : {&ballBuffParams, &skillBuffParams})
            Effect::CreateEffect<BuffEffectScript>({.target = hero,
                                                    .source = Source,
                                                    .duration = duration,
                                                    .removeOnSourceKilled = false,
                                                    .parameters = std::make_shared<engine::Dictionary>(*buff)});
}

void SpellSatchelDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MiningChargeDeathAbility::Init(owner, parameters);
    manaRecover = ParseFromParameters("ManaRecover", manaRecover);
}

// The hit comes first, so only enemies that survived it are silenced; a target that is not an
// enemy fails the cast.
void SpellSatchelDeathAbility::TargetAction(ITarget* target) {
    if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && !enemy->isNull())
        enemy->StatusEffects().AddStatusEffect(Source, statusDuration, EffectType::Silence, {}, nullptr);
}

void SpellSatchelDeathAbility::SecondaryAction() {
    if (!Owner) return;
    AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
    // The battle's own wait holds the turn until the mana lands; it outlives the satchel.
    SkillUtils::FireAndGainMana(BattleLink::Of(*this), Owner->EnemyViewCenter(), true, manaRecover, {}, ManaFlightTime);
}

void TrapSatchelDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MiningChargeDeathAbility::Init(owner, parameters);
    // One dictionary per effect, as each holds a single "BonusType" and "Amount".
    damageMultParams = engine::Dictionary{{"BonusType", "DamageMult"}, {"Amount", ParseFromParameters("DamageMultBonus", 1.0f)}};
    damageTakenMultParams =
        engine::Dictionary{{"BonusType", "DamageTakenMultAdd"}, {"Amount", ParseFromParameters("DamageTakenMult", 0.0f)}};
}

// Both debuffs go only to enemies still there after the hit. They stay when the source is killed,
// which they must since the satchel is dying, and are given EFFECT_DURATION as their limit.
void TrapSatchelDeathAbility::TargetAction(ITarget* target) {
    auto* enemy = dynamic_cast<EnemyScript*>(target);
    if (!enemy || enemy->isNull()) return;
    for (const engine::Dictionary* debuff : {&damageMultParams, &damageTakenMultParams})
        Effect::CreateEffect<BuffEffectScript>({.target = enemy,
                                                .source = Source,
                                                .duration = EFFECT_DURATION,
                                                .removeOnSourceKilled = false,
                                                .parameters = std::make_shared<engine::Dictionary>(*debuff)});
}
