/*
 * Runs the turn actions of three kinds of enemy. Two build on the melee attack: they strike while
 * the owner stands in row 0, and away from it the healer plays a two-part animation whose first
 * callback treats a freshly chosen list of enemies. The third moves its owner onto a hero and
 * kills both on landing. Work that outlasts the call copies a battle wait handle into its
 * callbacks and reaches its objects through handles that may have gone empty, so each callback
 * looks them up again before touching them.
 */
#include "src/battle/abilities/SupportActionAbilities.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr const char* kEffectFolder = "ParticleSystem/Enemies/Effect/";
constexpr float kHealEffectSeconds = 3;
using PlayType = EnemyScript::PlayType;

// A null enemy counts as not being in row 0.
bool InRowZero(const EnemyScript* enemy) { return enemy && enemy->BoardPosition().Row() == 0; }

}  // namespace

// ---- splitter ---------------------------------------------------------------------------------

bool SplitterActionAbility::CanActivate() { return InRowZero(Owner) && MeleeAttackAbility::CanActivate(); }

void SplitterActionAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    FakeAttackAnimation(std::move(onHitAction), std::move(onCompleteAction));
}

// ---- strong healer ----------------------------------------------------------------------------

void StrongHealerHealAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    MeleeAttackAbility::Init(owner, parameters);
    // Each key falls back to the field's present value, so the defaults live in the class's member
    // initialisers.
    healMult = ParseFromParameters("HealMult", healMult);
    targetCount = GetValueOrDefault("TargetCount", targetCount);
    isMaxHP = GetValueOrDefault("IsMaxHP", isMaxHP);
    // Built after "IsMaxHP" is read, because the form of the treatment picks the effect.
    healEffect = std::string(kEffectFolder) + (isMaxHP ? "HealMaxHP" : "Heal");
    // One source object serves every heal of this ability; Heal() passes it on, so Init has to run
    // first.
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
}

bool StrongHealerHealAbility::CanActivate() {
    if (!MeleeAttackAbility::CanActivate()) return false;
    // In row 0 the melee test alone decides. Elsewhere a targetCount of 0 or less ends the test
    // before the board is searched.
    return InRowZero(Owner) || (targetCount > 0 && !GetTargets().empty());
}

void StrongHealerHealAbility::PlayAttackAnimation(Action onHitAction, Action onCompleteAction) {
    FakeAttackAnimation(std::move(onHitAction), std::move(onCompleteAction));
}

void StrongHealerHealAbility::Activate() {
    // The row is read again here, so the branch follows where the owner stands at activation, not
    // where it stood when CanActivate was asked.
    if (!Owner || InRowZero(Owner)) {
        MeleeAttackAbility::Activate();
        return;
    }
    CallActivateDelegate();
    // The stagger and both animations run after this call has returned. The wait is released by
    // the early exit below or by the callback of "HealEnd".
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<StrongHealerHealAbility> self(this);
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self, wait] {
        StrongHealerHealAbility* ability = self.Get();
        if (!ability || !ability->Owner) {
            if (wait) wait();
            return;
        }
        EnemyScript* owner = ability->Owner;
        // Stays off through both animations; the callback of "HealEnd" turns it back on.
        owner->AllowHitAnimation = false;
        owner->PlayAnimation("HealStart", PlayType::PlayOnce, 0, 1, true, 1, [self] {
            if (StrongHealerHealAbility* healing = self.Get()) healing->Heal();
        });
        owner->QueueAnimation("HealEnd", PlayType::PlayOnce, 0, 1, true, 1, [self, wait] {
            // Released before the lookup, so the battle is let go even if the ability no longer
            // exists.
            if (wait) wait();
            StrongHealerHealAbility* done = self.Get();
            if (!done) return;
            if (done->Owner) done->Owner->AllowHitAnimation = true;
            done->Complete();
        });
    });
}

// With healMult 0.5 and an owner of 200 maximum HP, each target gets 100, whatever its own maximum
// is.
float StrongHealerHealAbility::GetHealAmount() const { return Owner ? healMult * Owner->MaxHP() : 0; }

std::vector<EnemyScript*> StrongHealerHealAbility::SelectTargetEnemyGroup() const {
    std::vector<EnemyScript*> group = Targeting::GetNonBossEnemies(BattleLink::Of(*this));
    std::erase_if(group, [this](EnemyScript* enemy) {
        if (enemy == Owner || enemy->HasAnyTag({"Healer"})) return true;
        // A tolerance is used because HP is fractional: a rounding remainder must not make a full
        // enemy look wounded. Raising maximum HP keeps full enemies in the group.
        return !isMaxHP && engine::Approximately(enemy->CurrentHP(), enemy->MaxHP());
    });
    return group;
}

std::vector<EnemyScript*> StrongHealerHealAbility::GetTargets() const {
    std::vector<EnemyScript*> group = SelectTargetEnemyGroup();
    if (!isMaxHP) {
        // Filtering here rather than in Heal() lets CanActivate see it too: if no wounded enemy
        // can be healed, the healer does not fire.
        std::erase_if(group, [](EnemyScript* enemy) { return !enemy->CanHeal(); });
        return group;
    }
    // For example, enemies at 50/50, 80/80 and 90/100 HP come out in that order.
    std::stable_sort(group.begin(), group.end(), [](EnemyScript* a, EnemyScript* b) {
        if (!engine::Approximately(a->PercentHP(), b->PercentHP())) return a->PercentHP() > b->PercentHP();
        return a->CurrentHP() < b->CurrentHP();
    });
    return group;
}

void StrongHealerHealAbility::Heal() {
    // Chosen anew, since enemies may have died, moved or been healed during the stagger and
    // "HealStart". An empty list only skips the treatment; "HealEnd" still closes the activation.
    std::vector<EnemyScript*> targets = GetTargets();
    if (targets.empty()) return;
    // Ordered by HP points lost, not by fraction: 300/500 (200 lost) goes before 10/100 (90 lost).
    // The maximum-HP form keeps the order GetTargets() gave.
    if (!isMaxHP)
        std::stable_sort(targets.begin(), targets.end(), [](EnemyScript* a, EnemyScript* b) {
            return a->MaxHP() - a->CurrentHP() > b->MaxHP() - b->CurrentHP();
        });
    // A negative count is raised to 0 before the cast; as a size_t, -1 would be huge and select
    // every target.
    const size_t count = std::min(size_t(std::max(targetCount, 0)), targets.size());
    const float amount = GetHealAmount();
    for (size_t i = 0; i < count; ++i) {
        EnemyScript* target = targets[i];
        AudioManager::PlayOneSound(SoundEnum::Heal);
        if (isMaxHP)
            target->AddBonus(BonusType::HPBase, amount);
        else
            target->Heal(amount, enemyAbilitySource);
        const engine::Vec3 at = target->EnemyViewCenter() + engine::Vec3{0.1f, 0.1f, -1};
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                         healEffect, at, kHealEffectSeconds, {}, 1, 1,
                                                         &target->transform());
    }
}

std::vector<AbilityDisplayInfo> StrongHealerHealAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = MeleeAttackAbility::GetAbilityDisplayInfos();
    const std::string id = std::string(kInfoPrefix) + GetClassName() + (isMaxHP ? "Dark" : "");
    // The localized text receives the target count first and the amount second, so its
    // placeholders depend on this order.
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillMagicAbility",
        LocalizationModel::GetFormattedString(id, WrapColorTags(std::to_string(targetCount)),
                                              WrapColorTags(ZVTool::GetShortStringEnemyHP(GetHealAmount()))),
        false, float(Cooldown)));
    return rows;
}

// ---- absorber ---------------------------------------------------------------------------------

void AbsorberActionAbility::Activate() {
    if (!Owner) {
        Complete();
        return;
    }
    CallActivateDelegate();
    CoreGameController::WaitHandle wait = Owner->Wait();
    auto source = std::make_shared<EnemyAbilitySource>(this);
    // The cast gives null for a target that is not a hero as well as for no target; both release
    // the wait and close the activation.
    auto* hero = dynamic_cast<HeroScript*>(
        Targeting::GetRandomClosestHero(BattleLink::Of(*this), Owner->EnemyViewCenter(), source));
    if (!hero) {
        if (wait) wait();
        Complete();
        return;
    }
    const engine::Handle<AbsorberActionAbility> self(this);
    const engine::Handle<HeroScript> prey(hero);
    ZVTool::Move(&Owner->gameObject(), Owner->transform().Position(), hero->transform().Position(), LEAP_DURATION,
                 engine::Ease::Linear, {}, [self, prey, source, wait] {
                     AbsorberActionAbility* ability = self.Get();
                     EnemyScript* owner = ability ? ability->Owner : nullptr;
                     // The two deaths are checked apart: the hero still dies if the absorber was
                     // lost on the way, and the absorber still dies if the hero was.
                     if (HeroScript* taken = prey.Get(); taken && !taken->IsDead()) taken->Kill(source);
                     if (owner && !owner->IsDead) {
                         // Spawned before the kill, while the owner's position and size can still
                         // be read.
                         CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*owner),
                                                                          AttackSlicePs, owner->transform().Position(),
                                                                          2, {}, float(owner->Width()),
                                                                          float(owner->Height()));
                         // Its own death: no hero is credited with it.
                         owner->IsSelfKilled = true;
                         owner->Kill(std::make_shared<EnemyAbilitySource>(ability));
                     }
                     // Released last, so both deaths have been dealt before the battle goes on.
                     if (wait) wait();
                 });
    Complete();
}
