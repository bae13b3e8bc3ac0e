/*
 * Runs the last moves of enemies that die by attacking, in two shapes. Status divers fly onto a
 * hero, deal the self-destruct damage and add a status if the hit landed. The acid, arctic and
 * walking kinds go through WalkDownAndExplode, which moves vertically and hands the target to a
 * callback that decides on damage and visuals. Both shapes take a wait handle from the owner,
 * pause for a random stagger, tween, strike, kill the owner, and then release the wait and report
 * completion. Objects can vanish during the pause or tween, so the lambdas hold engine handles and
 * look them up again.
 */
#include "src/battle/abilities/BomberAttackAbilities.h"

#include <cstdlib>
#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr float kHeroEffectScaleX = 0.3f;
constexpr float kHeroEffectScaleY = 0.4f;

// Builds the localization key from the enum's own name, so a new EffectType needs a matching
// "EFFECT_NAME_" entry; Stun, for instance, looks up "EFFECT_NAME_" plus its enum string.
std::string StatusName(EffectType type) {
    return LocalizationModel::GetLocalizedString("EFFECT_NAME_" + ZVTool::GetEnumString(type));
}

// Random delay before a bomber moves, so that several acting in one turn do not all start
// together. With a maximum of 0.4 the result lies between 0 and 0.4; with 0 or less it is 0 and no
// number is drawn from the gameplay random generator.
float Stagger() {
    const float max = ServerVarsModel::EnemyAttackWaitMax;
    return max > 0 ? engine::Engine::Current().gameplayRandom().Range(0.0f, max) : 0;
}

}  // namespace

// ---- the walk down to the heroes' line --------------------------------------------------------

void BomberWalkAbility::WalkDownAndExplode(std::function<void(ITarget*)> onArrival) {
    // Raised before the owner check, so listeners hear of the activation even when there is no
    // owner and it completes at once.
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // Taken before the stagger rather than inside the lambda, so the wait also covers the delay
    // before the walk.
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<BomberWalkAbility> self(this);
    // Dropped with the owner, whose destruction releases the handle.
    Invoke(
        [self, wait, onArrival] {
            BomberWalkAbility* ability = self.Get();
            if (!ability || !ability->Owner) return;
            EnemyScript* owner = ability->Owner;
            // Set ahead of the target search, so it already holds on both paths that lead to Kill.
            owner->IsSelfKilled = true;
            ITarget* target = Targeting::GetRandomClosestHero(BattleLink::Of(*ability), owner->EnemyViewCenter(),
                                                              ability->Source);
            // Shared ending for the walk and for the case without a target. The order matters: the
            // owner is killed first, then the wait is released, then the activation completes, so
            // whoever waits resumes after the death has been issued.
            auto end = [self, wait] {
                BomberWalkAbility* done = self.Get();
                if (!done) return;
                if (done->Owner) done->Owner->Kill(done->Source);
                if (wait) wait();
                done->Complete();
            };
            // Without a target onArrival is never called, so nothing a subclass does there
            // (damage, explosion, flags) happens.
            if (!target) {
                end();
                return;
            }
            owner->ShowHPText(false);
            const engine::Vec3 view = owner->EnemyViewCenter();
            // Only y changes, which keeps the bomber in its column. The shift is measured from the
            // view centre but added to the transform position, so the two may differ: with the
            // centre at y 2 and the target at y -3, the transform moves by -5 and the centre ends
            // level with the target.
            const engine::Vec3 shift{0, target->Position().y - view.y, 0};
            // The raw ITarget pointer says nothing about the object's lifetime, so this handle is
            // kept beside it and tested on arrival before the pointer is used.
            const engine::Handle<engine::Object> targetLife(dynamic_cast<engine::Object*>(target));
            ZVTool::MoveTo(&owner->gameObject(), owner->transform().Position() + shift,
                           ServerVarsModel::EnemyAttackDuration, engine::Ease::Linear, {},
                           [self, target, targetLife, onArrival, end] {
                               if (!self.Get()) return;
                               AudioManager::PlayOneSound(SoundEnum::BomberExplosion);
                               ITarget* hit = targetLife ? target : nullptr;
                               // A hero that fell or was destroyed during the walk reaches the
                               // callback as null. The explosion still takes place, so each
                               // callback must cope with a null target.
                               if (hit && EnemyAttackAbility::IsFallenHero(hit)) hit = nullptr;
                               if (onArrival) onArrival(hit);
                               end();
                           });
        },
        Stagger());
}

// Damage of 0 or less is dropped before it reaches the target. The hit's result is not returned,
// so callers that add a status do so without knowing whether the hit landed.
void BomberWalkAbility::HitAtLine(ITarget* target, float damage) {
    if (!target || damage <= 0) return;
    target->Damage({.amount = damage, .source = Source, .ignoreEvasion = true});
}

void BomberWalkAbility::ShowExplosion(const std::string& path, float scale) {
    if (Owner) CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                                path, Owner->Position(), 2, {}, scale, scale);
}

// Compares board columns, not distances. For an owner in column 3 and a target nearest column 5
// the difference is 2, so range 1 fails and range 2 passes; range 0 demands the same column. A
// null target is out of reach, which lets callbacks skip their own null test.
bool BomberWalkAbility::InReach(const ITarget* target, int range) const {
    if (!target || !Owner) return false;
    const int column = SkillUtils::GetClosestColumn(BattleLink::Of(*this), target->Position().x);
    return std::abs(column - Owner->BoardPosition().Column()) <= range;
}

// ---- status divers ----------------------------------------------------------------------------

void StatusDeathAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    BomberWalkAbility::Init(owner, parameters);
    // Each field is passed as its own fallback, so the initial values in the class declaration are
    // the defaults when a parameter is absent.
    statusEffectType = GetValueOrDefault("StatusEffect", statusEffectType);
    statusDuration = GetValueOrDefault("Duration", statusDuration);
    // Must follow the read of statusEffectType. The name is cached, so changing the type later
    // without another Init leaves the old text in the panel row.
    cachedStatusString = StatusName(statusEffectType);
}

void StatusDeathAttackAbility::Activate() {
    if (Owner) Owner->IsDestructing = true;
    BomberWalkAbility::Activate();
}

// With the default abilityName the text key is "ENEMY_ABILITY_INFO_StatusDeathAttackAbility"; its
// placeholders receive the duration first and the status name second.
std::vector<AbilityDisplayInfo> StatusDeathAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = EnemyDestructAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        attackIcon,
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + abilityName),
                       WrapColorTags(std::to_string(statusDuration)), cachedStatusString),
        false, 0));
    return rows;
}

void StatusDeathAttackAbility::ActivateRowZero(Action onComplete) {
    if (!Owner) {
        // The caller is still told of completion when there is no owner, so its sequence can go
        // on.
        if (onComplete) onComplete();
        return;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<StatusDeathAttackAbility> self(this);
    Invoke(
        [self, wait, onComplete] {
            StatusDeathAttackAbility* ability = self.Get();
            if (!ability || !ability->Owner) return;
            EnemyScript* owner = ability->Owner;
            // One source object serves both the target search and the later hit, so both name the
            // same ability.
            auto dive = std::make_shared<EnemyAbilitySource>(ability);
            auto* hero = dynamic_cast<HeroScript*>(
                Targeting::GetRandomClosestHero(BattleLink::Of(*ability), owner->EnemyViewCenter(), dive));
            // A dead hero, or a target that is not a HeroScript, counts as no hero: the owner then
            // dies where it stands.
            if (hero && hero->IsDead()) hero = nullptr;
            // Read before the flight and captured by value, so changes to the owner's damage
            // during the dive do not alter the hit.
            const float damage = ability->GetDestructDamage();
            owner->IsSelfKilled = true;
            auto end = [self, wait, onComplete] {
                StatusDeathAttackAbility* done = self.Get();
                if (!done || !done->Owner) return;
                done->Owner->Kill(std::make_shared<EnemyAbilitySource>(done));
                CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*done),
                                                                 done->deathVisuals, done->Owner->Position(), 2);
                if (wait) wait();
                if (onComplete) onComplete();
            };
            if (!hero) {
                end();
                return;
            }
            owner->ShowHPText(false);
            const engine::Handle<HeroScript> heroLife(hero);
            // The destination is the hero's position at launch; the tween does not follow a hero
            // that moves afterwards.
            ZVTool::MoveTo(&owner->gameObject(), hero->Position(), ServerVarsModel::EnemyAttackDuration,
                           engine::Ease::Linear, {}, [self, heroLife, dive, damage, end] {
                               StatusDeathAttackAbility* landed = self.Get();
                               if (!landed) return;
                               // If the hero was destroyed or died during the flight the strike is
                               // skipped, but end() still runs so that the owner dies and the wait
                               // is released.
                               if (HeroScript* struck = heroLife.Get(); struck && !struck->IsDead()) {
                                   // Unlike HitAtLine, this hit does not ask to ignore evasion,
                                   // which is why the status depends on DidHit.
                                   const TargetHitInfo hit = struck->Damage({.amount = damage, .source = dive});
                                   if (hit.DidHit()) landed->ApplyStatusEffectToHero(struck);
                               }
                               end();
                           });
        },
        Stagger());
}

// Hook for the subclasses: this version passes no effect parameters, while the overrides add a
// dictionary with the strength of their status.
void StatusDeathAttackAbility::ApplyStatusEffectToHero(HeroScript* hero) {
    if (hero)
        hero->StatusEffects().AddStatusEffect(std::make_shared<EnemyAbilitySource>(this), statusDuration,
                                              statusEffectType, {}, nullptr);
}

void StatusDeathAttackAbility::ShowAtHero(const std::string& path, const HeroScript* hero) {
    if (hero)
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*hero), path, hero->Position(), 2, {},
                                                         kHeroEffectScaleX, kHeroEffectScaleY);
}

void StatusDeathPoisonAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathAttackAbility::Init(owner, parameters);
    dotDamageMult = GetValueOrDefault("DotDamageMult", dotDamageMult);
    // Set after the base Init. The kind of status is not chosen here; it comes from the
    // "StatusEffect" parameter alone, and without it the type stays Stun.
    attackIcon = "iconCoreEnemySkillPoison";
}

// This is the strength of the status, not of the dive, which uses GetDestructDamage. An owner with
// current damage 20 and a multiplier of 0.5 gives 10.
float StatusDeathPoisonAttackAbility::GetCurrentDamage() const {
    return Owner ? Owner->CurrentDamage() * dotDamageMult : 0;
}

void StatusDeathPoisonAttackAbility::ApplyStatusEffectToHero(HeroScript* hero) {
    if (!hero) return;
    // The damage is worked out now and stored in the dictionary, so the effect receives the
    // owner's value at the moment of the hit.
    hero->StatusEffects().AddStatusEffect(Source, statusDuration, statusEffectType, {.refreshEffect = false},
                                          std::make_shared<engine::Dictionary>(
                                              engine::Dictionary{{"Damage", GetCurrentDamage()}}));
    // The path goes through a virtual getter because EXPLOSION_PS_PATH is a static constant: the
    // burn version's constant would not be picked up from this method.
    ShowAtHero(GetPSEffectPath(), hero);
}

void StatusDeathBurnAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathPoisonAttackAbility::Init(owner, parameters);
    // Has to come after the poison Init, which writes its own icon into the same field.
    attackIcon = "iconCoreEnemySkillMagicAbility";
}

// ---- acid and arctic bombers ------------------------------------------------------------------

void AcidBomberAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathAttackAbility::Init(owner, parameters);
    dotDamageMult = GetValueOrDefault("DotDamageMult", dotDamageMult);
    dotRange = GetValueOrDefault("DoTRange", dotRange);
    scalePS = GetValueOrDefault("ScalePS", scalePS);
    attackIcon = "iconCoreEnemySkillAcid";
}

// Kept apart from GetCurrentDamage, which for this class is the plain explosion damage; the
// multiplier affects only the lasting part.
float AcidBomberAttackAbility::GetDoTDamage() const { return Owner ? Owner->CurrentDamage() * dotDamageMult : 0; }

std::vector<AbilityDisplayInfo> AcidBomberAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = EnemyDestructAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        attackIcon,
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + abilityName + "_Acid"),
                       FormatSkillValueForDisplay(GetDoTDamage(), true), WrapColorTags(std::to_string(statusDuration))),
        false, 0));
    return rows;
}

// Replaces the dive entirely. Reach, damage and status strength are evaluated on landing, not when
// the walk starts.
void AcidBomberAttackAbility::Activate() {
    const engine::Handle<AcidBomberAttackAbility> self(this);
    WalkDownAndExplode([self](ITarget* target) {
        AcidBomberAttackAbility* ability = self.Get();
        if (!ability) return;
        if (ability->InReach(target, ability->dotRange)) {
            ability->HitAtLine(target, ability->GetCurrentDamage());
            // A target that is not a hero still takes the damage; the cast then gives null and
            // ApplyStatusEffectToHero returns without doing anything.
            ability->ApplyStatusEffectToHero(dynamic_cast<HeroScript*>(target));
        }
        // Shown whether or not anyone was in reach.
        ability->ShowExplosion(PS_PATH, ability->scalePS);
        // WalkDownAndExplode kills the owner right after this callback, so the flag has to be set
        // here to be in place when the death is handled.
        if (auto* bomber = dynamic_cast<StatusDeathEnemyScript*>(ability->Owner)) bomber->IsDeathAbilityDisabled = true;
    });
}

void AcidBomberAttackAbility::ApplyStatusEffectToHero(HeroScript* hero) {
    if (!hero) return;
    hero->StatusEffects().AddStatusEffect(Source, statusDuration, statusEffectType, {.refreshEffect = false},
                                          std::make_shared<engine::Dictionary>(
                                              engine::Dictionary{{"Damage", GetDoTDamage()}}));
    ShowAtHero(PS_PATH, hero);
}

void ArcticBomberActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    StatusDeathAttackAbility::Init(owner, parameters);
    chilledDamageMultAdd = GetValueOrDefault("ChilledDamageMultAdd", chilledDamageMultAdd);
    chilledRange = GetValueOrDefault("ChilledRange", chilledRange);
    scalePS = GetValueOrDefault("ScalePS", scalePS);
    attackIcon = "iconCoreEnemySkillMagicAbility";
}

// The chill is shown as a percentage taken straight from the parameter, so unlike the acid row it
// does not depend on the owner's damage.
std::vector<AbilityDisplayInfo> ArcticBomberActionAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = EnemyDestructAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        attackIcon,
        ZVTool::Format(LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + abilityName + "_Chilled"),
                       FormatSkillValueAsPercentageForDisplay(chilledDamageMultAdd, true, 10),
                       WrapColorTags(std::to_string(statusDuration))),
        false, 0));
    return rows;
}

// Same course as the acid bomber's, with chilledRange as the reach; the default of 0 touches only
// a hero in the bomber's own column.
void ArcticBomberActionAbility::Activate() {
    const engine::Handle<ArcticBomberActionAbility> self(this);
    WalkDownAndExplode([self](ITarget* target) {
        ArcticBomberActionAbility* ability = self.Get();
        if (!ability) return;
        if (ability->InReach(target, ability->chilledRange)) {
            ability->HitAtLine(target, ability->GetCurrentDamage());
            ability->ApplyStatusEffectToHero(dynamic_cast<HeroScript*>(target));
        }
        ability->ShowExplosion(PS_PATH, ability->scalePS);
        if (auto* bomber = dynamic_cast<StatusDeathEnemyScript*>(ability->Owner)) bomber->IsDeathAbilityDisabled = true;
    });
}

void ArcticBomberActionAbility::ApplyStatusEffectToHero(HeroScript* hero) {
    if (!hero) return;
    // The strength travels under "Amount" and is the raw parameter: 0.25 is passed on as 0.25,
    // without the owner's damage mixed in.
    hero->StatusEffects().AddStatusEffect(Source, statusDuration, statusEffectType, {.refreshEffect = false},
                                          std::make_shared<engine::Dictionary>(
                                              engine::Dictionary{{"Amount", chilledDamageMultAdd}}));
    ShowAtHero(PS_PATH, hero);
}

// ---- walking bombers --------------------------------------------------------------------------

void WalkingBomberActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    BomberWalkAbility::Init(owner, parameters);
    DamageRange = GetValueOrDefault("DamageRange", DamageRange);
}

// Does not call the base, so the rows of the self-destruct base do not appear.
std::vector<AbilityDisplayInfo> WalkingBomberActionAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconSelfdestruct", ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0)};
}

void WalkingBomberActionAbility::Activate() {
    auto* bomber = dynamic_cast<WalkingBomberEnemyScript*>(Owner);
    // Cleared before the walk begins, so it already holds during the stagger and the walk and when
    // the ability kills its owner. The modes that want the death ability activate it explicitly on
    // landing.
    if (bomber) bomber->DetonateOnDeath = false;
    if (Owner) Owner->IsDestructing = true;
    const engine::Handle<WalkingBomberActionAbility> self(this);
    WalkDownAndExplode([self](ITarget* target) {
        WalkingBomberActionAbility* ability = self.Get();
        if (!ability) return;
        auto* owner = dynamic_cast<WalkingBomberEnemyScript*>(ability->Owner);
        const float damage = ability->GetCurrentDamage();
        // Row and column together: the target is hit whatever its column, since the row part
        // reaches across the board. DamagedHero is set before the death ability is activated, so
        // the flag is in place while that ability runs.
        if (ability->hitRow && ability->hitCol) {
            if (owner && target) owner->DamagedHero = true;
            ability->HitAtLine(target, damage);
            if (owner && owner->bomberDeathAbility) owner->bomberDeathAbility->Activate();
        } else if (ability->hitRow) {
            // Row only: no reach test here either, and the effect is placed at x 0 at the owner's
            // height instead of at the owner.
            ability->HitAtLine(target, damage);
            if (owner && ability->Owner)
                CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability),
                                                                 owner->ExplosionHorizontalPrefab,
                                                                 {0, ability->Owner->Position().y, -3}, 2);
        } else if (ability->hitCol) {
            // Column only: range 0 limits the hit to a target in the bomber's own column, but the
            // death ability is activated even when nobody is hit.
            if (ability->InReach(target, 0)) {
                if (owner) owner->DamagedHero = true;
                ability->HitAtLine(target, damage);
            }
            if (owner && owner->bomberDeathAbility) owner->bomberDeathAbility->Activate();
        } else {
            // Neither flag: an ordinary blast. With the default DamageRange of 1, a bomber in
            // column 3 hurts a target nearest column 2, 3 or 4.
            if (ability->InReach(target, ability->DamageRange)) ability->HitAtLine(target, damage);
            if (owner) ability->ShowExplosion(owner->ExplosionPrefab, 1);
        }
    });
}
