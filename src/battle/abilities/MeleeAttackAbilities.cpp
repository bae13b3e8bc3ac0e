/*
 * Runs close-range enemy attacks as a chain of callbacks: a staggered start, a hop to a hero, a
 * strike at the hit frame, and a hop back that ends the activation. Activate drives the chain and
 * calls the virtual steps (start position, animation, hit action), so the derived abilities change
 * one step and inherit the rest. The picked hero and a handle to its object are kept between
 * steps, because the hero can fall while the enemy is in the air. Later steps reach the ability
 * through a handle and stop if it is gone. The wait taken from the owner at the start is released
 * before the activation completes, except when the enemy dies by its own attack.
 */
#include "src/battle/abilities/MeleeAttackAbilities.h"

#include <memory>
#include <string>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";

}  // namespace

// ---- melee ------------------------------------------------------------------------------------

void MeleeAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    // The current field value is the fallback, so a missing key leaves the flag as it was. The
    // base Init goes first because this lookup is given no dictionary of its own.
    fakeAttackAnimation = GetValueOrDefault("FakeAttackAnimation", fakeAttackAnimation);
}

void MeleeAttackAbility::Activate() {
    if (!Owner) {
        Complete();
        return;
    }
    CallActivateDelegate();
    // Taken before the stagger, so the wait already covers the delay and not just the hop.
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<MeleeAttackAbility> self(this);
    // The handle may be empty, so it is tested before the call. The action is copied into the
    // later callbacks, which keeps the handle reachable until the hop back ends.
    Action release = [wait] {
        if (wait) wait();
    };
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self, release] {
        MeleeAttackAbility* ability = self.Get();
        if (!ability) return;
        EnemyScript* owner = ability->Owner;
        owner->IsAttacking = true;
        // Read before the hop moves the owner and then carried by value through the callbacks;
        // read later, it would give the spot beside the hero.
        const engine::Vec3 start = ability->HopStartPosition();
        ability->target =
            Targeting::GetRandomClosestHero(BattleLink::Of(*ability), owner->EnemyViewCenter(), ability->Source);
        // The raw pointer cannot tell when its hero is destroyed, so a handle to the same object
        // is kept with it. StrikeTarget checks this handle before it touches the pointer.
        ability->targetLife = dynamic_cast<engine::Object*>(ability->target);
        // With no hero to hit, the attack ends here: the flag is cleared, the wait is released and
        // the activation completes, so the turn is not held up.
        if (!ability->target) {
            owner->IsAttacking = false;
            release();
            ability->Complete();
            return;
        }
        const engine::Vec3 at = ability->target->Position();
        // The x shift grows by half a unit for each extra unit of width. For a hero at x = 2, an
        // enemy of width 1 lands at x = 2, and one of width 3 at 2 - 0.5 * 2 = 1. The landing
        // point is also 1.25 above the hero and 1 further along z.
        const engine::Vec3 hop{at.x - 0.5f * float(owner->Width() - 1), at.y + 1.25f, at.z + 1};
        owner->PlayMovementAnimation(start, hop, HOP_DURATION, ability->AnimationSpeed, [self, start, release] {
            // All three calls are made on arrival, and the hit action and animation are virtual,
            // so an effect attack or a forced lunge enters the chain here.
            if (MeleeAttackAbility* striking = self.Get())
                striking->PlayAttackAnimation(striking->GetOnHitAction(), striking->GetOnHitComplete(start, release));
        }, {});
    });
}

void MeleeAttackAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    // Just one branch takes the two actions, so moving them in both is sound.
    if (fakeAttackAnimation)
        FakeAttackAnimation(std::move(onHitAction), std::move(onCompleteAction));
    else
        EnemyAttackAbility::PlayAttackAnimation(std::move(onHitAction), std::move(onCompleteAction));
}

engine::Vec3 MeleeAttackAbility::HopStartPosition() const { return Owner->transform().Position(); }

ITarget* MeleeAttackAbility::StrikeTarget() {
    // The order matters: the handle is tested before IsFallenHero reads the target, so a destroyed
    // hero is not dereferenced. A target that is no engine object has an empty handle and is
    // picked anew.
    if (target && targetLife && !IsFallenHero(target)) return target;
    target = Owner ? Targeting::GetRandomClosestHero(BattleLink::Of(*this), Owner->EnemyViewCenter(), Source) : nullptr;
    targetLife = dynamic_cast<engine::Object*>(target);
    return target;
}

void MeleeAttackAbility::Strike(ITarget* struck, const std::shared_ptr<EnemyAbilitySource>& from) {
    // The damage is computed at the moment of the hit, so a change to the owner's damage during
    // the hop counts.
    struck->Damage({.amount = GetCurrentDamage(), .source = from, .playSound = true});
}

EnemyAttackAbility::Action MeleeAttackAbility::GetOnHitAction() {
    const engine::Handle<MeleeAttackAbility> self(this);
    return [self] {
        MeleeAttackAbility* ability = self.Get();
        if (!ability) return;
        if (ITarget* struck = ability->StrikeTarget()) ability->Strike(struck, ability->Source);
    };
}

EnemyAttackAbility::Action MeleeAttackAbility::GetOnHitComplete(engine::Vec3 startPosition, Action onComplete) {
    const engine::Handle<MeleeAttackAbility> self(this);
    return [self, startPosition, onComplete] {
        MeleeAttackAbility* ability = self.Get();
        if (!ability) return;
        EnemyScript* owner = ability->Owner;
        owner->IsAttacking = true;
        // The start position and the release action are not used on this path. Complete comes
        // before Kill, so the activation is closed while the owner is still alive.
        if (ability->DestroyAfterAttack) {
            // It dies where it struck; its destruction releases its wait handle.
            owner->IsSelfKilled = true;
            owner->ShowHPText(false);
            ability->Complete();
            owner->Kill(ability->Source);
            return;
        }
        // Starts from where the owner stands now, not from the computed landing point, so the
        // return has no jump if the attack animation moved it.
        owner->PlayMovementAnimation(owner->transform().Position(), startPosition, HOP_DURATION, ability->AnimationSpeed,
                                     [self, onComplete] {
                                         MeleeAttackAbility* back = self.Get();
                                         if (!back) return;
                                         // The wait is released first, then the attacking flag is
                                         // cleared and the activation completed. The target is
                                         // forgotten last, so the next activation starts without
                                         // an old hero.
                                         if (onComplete) onComplete();
                                         back->Owner->IsAttacking = false;
                                         back->Complete();
                                         back->target = nullptr;
                                         back->targetLife = nullptr;
                                     },
                                     {});
    };
}

std::vector<AbilityDisplayInfo> MeleeAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(DestroyAfterAttack ? "iconSelfdestruct" : "iconCoreEnemySkillMeleeAttack",
                                     ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0)};
}

// ---- swordsman ---------------------------------------------------------------------------------

void SwordsmanAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    // Set after the base Init, which may have read true from the parameters; the other order would
    // let the design turn the lunge on.
    fakeAttackAnimation = false;
    swordsmanOwner = dynamic_cast<SwordsmanEnemyScript*>(owner);
}

engine::Vec3 SwordsmanAttackAbility::HopStartPosition() const {
    const StageScript* stage = StageScript::Of(*this);
    const StageCell* cell = stage ? stage->GetCell(Owner->BoardPosition()) : nullptr;
    // Using the cell brings the enemy back to its place on the board even if its object was
    // displaced when the attack began. Without a stage or cell, the object's own position serves.
    return cell ? cell->Position() : Owner->transform().Position();
}

// Unlike the base row, this keeps the melee icon even when DestroyAfterAttack is set.
std::vector<AbilityDisplayInfo> SwordsmanAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMeleeAttack", ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()),
                                     true, 0)};
}

// ---- melee with a status effect ---------------------------------------------------------------

void MeleeEffectAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    effectMult = GetValueOrDefault("EffectMult", effectMult);
    effectType = GetValueOrDefault("EffectType", effectType);
    // Separate from the inherited Source, which still serves for picking the hero. The effect and
    // the strike both carry this one.
    source = std::make_shared<EnemyAbilitySource>(this);
}

// With a current damage of 40 and an effectMult of 0.25, this gives 10. The acid effect and its
// panel row both use it, so the text matches what is applied.
float MeleeEffectAttackAbility::GetDotDamage() const { return Owner ? Owner->CurrentDamage() * effectMult : 0; }

void MeleeEffectAttackAbility::ApplyEffect(ITarget* struck) {
    // Each application gets its own parameters: the status manager writes into them.
    auto parameters = std::make_shared<engine::Dictionary>();
    switch (effectType) {
        case ::EffectType::Poison:
            // Poison is added with an empty dictionary; effectMult plays no part in it.
            break;
        case ::EffectType::ArcherChilled:
            parameters->Set("Amount", effectMult);
            break;
        case ::EffectType::ArcherAcid:
            parameters->Set("Damage", GetDotDamage());
            break;
        default:
            // Any other type adds no effect, but the strike that follows in the hit action still
            // lands.
            return;
    }
    CoreGameUtilities::AddStatusEffectToTarget(struck, source, Duration, effectType, {.refreshEffect = false}, parameters);
}

EnemyAttackAbility::Action MeleeEffectAttackAbility::GetOnHitAction() {
    const engine::Handle<MeleeEffectAttackAbility> self(this);
    return [self] {
        MeleeEffectAttackAbility* ability = self.Get();
        if (!ability) return;
        // Asked once, so the effect and the damage go to the same hero even when the first pick
        // has fallen and another is chosen.
        ITarget* struck = ability->StrikeTarget();
        if (!struck) return;
        ability->ApplyEffect(struck);
        ability->Strike(struck, ability->source);
    };
}

std::vector<AbilityDisplayInfo> MeleeEffectAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillMeleeAttack", ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0)};
    // The text key is the prefix, the class name and an effect suffix such as "_Poison". A new
    // effect needs a case both here and in ApplyEffect, or the panel and the hit disagree.
    const std::string id = std::string(kInfoPrefix) + GetClassName();
    const std::string turns = WrapColorTags(std::to_string(Duration));
    switch (effectType) {
        case ::EffectType::Poison:
            rows.push_back(AbilityDisplayInfo::Make("iconCoreEnemySkillPoison",
                                                    LocalizationModel::GetFormattedString(id + "_Poison", turns), false,
                                                    0));
            break;
        case ::EffectType::ArcherChilled:
            rows.push_back(AbilityDisplayInfo::Make(
                "iconCoreEnemySkillChilled",
                LocalizationModel::GetFormattedString(
                    id + "_Chilled", WrapColorTags(ZVTool::GetStringFromPercentage(effectMult, false, 10)), turns),
                false, 0));
            break;
        case ::EffectType::ArcherAcid:
            rows.push_back(AbilityDisplayInfo::Make(
                "iconCoreEnemySkillAcid",
                LocalizationModel::GetFormattedString(
                    id + "_Acid", WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetDotDamage())), turns),
                false, 0));
            break;
        default:
            break;
    }
    return rows;
}

// ---- front blocker ----------------------------------------------------------------------------

void FrontBlockerAttackAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    // Skips the base choice, so "FakeAttackAnimation" has no influence here. Hit and completion
    // still run through the inherited actions.
    FakeAttackAnimation(std::move(onHitAction), std::move(onCompleteAction));
}
