/*
 * Runs a thief's turn from choosing a hero to landing the loot. A normal activation picks a
 * target, plays the attack animation, calls the subclass's Steal at the hit and sends a trail to
 * the thief; OnLootArrived then drops a power-up or fires the plain attack. Row zero instead walks
 * the thief to a hero, strikes, and walks it back or kills it. The steps share `target`,
 * `didSteal` and `powerUpParameters`, so Steal must fill these before the trail lands. Delayed
 * callbacks hold handles and check them again, because thief, hero or power-up may vanish between
 * steps.
 */
#include "src/battle/abilities/ThiefAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

// Draws from the gameplay random stream, the same one that picks victims, so adding, removing or
// reordering calls shifts the later gameplay draws too.
float Uniform(float low, float high) { return engine::Engine::Current().gameplayRandom().Range(low, high); }

/// The rows of every thief: the ranged damage, then the self-destruct.
std::vector<AbilityDisplayInfo> ThiefRows(float ranged, float destruct) {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAbility", ZVTool::GetShortStringEnemyDamage(ranged), true, 0),
            AbilityDisplayInfo::Make("iconSelfdestruct", ZVTool::GetShortStringEnemyDamage(destruct), true, 0)};
}

}  // namespace

// ---- the common thief -------------------------------------------------------------------------

void ThiefAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The base must read the parameters first. The dictionary is then replaced as a whole, so a
    // subclass can add its own power-up keys only after this Init has returned; keys set earlier
    // would be lost.
    RangedEnemyDestructAttackAbility::Init(owner, parameters);
    IsRangedAttack = true;
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
    // The member's present value is the fallback, so a missing key keeps the header's default of 1
    // and the power-up gets an ExpiryTurnCount of 1.
    powerUpCooldown = GetValueOrDefault("PowerUpCooldown", powerUpCooldown);
    powerUpParameters = engine::Dictionary{{"ExpiryTurnCount", powerUpCooldown}};
}

// Being able to act from row zero overrides the cooldown: with 2 turns left on the timer a thief
// may still activate there, while elsewhere it waits until the timer is 0 or less.
bool ThiefAttackAbility::CanActivate() { return Owner && (CooldownTimer() <= 0 || Owner->CanActivateRowZero()); }

std::vector<AbilityDisplayInfo> ThiefAttackAbility::GetAbilityDisplayInfos() const {
    return ThiefRows(GetRangedDamage(), GetDestructDamage());
}

// Keeps the raw pointer and a lifetime handle in step. Assigning `target` directly would leave the
// handle watching the former target, and LiveTarget would then judge the wrong object. A target
// that is not an engine::Object gets an empty handle and so counts as gone.
void ThiefAttackAbility::SetTarget(ITarget* newTarget) {
    target = newTarget;
    targetLife_ = engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(newTarget));
}

// Anything that runs after a delay should ask here rather than read `target`, since the raw
// pointer stays non-null after its object is destroyed.
ITarget* ThiefAttackAbility::LiveTarget() const { return target && targetLife_ ? target : nullptr; }

void ThiefAttackAbility::SendToOwner(ThiefEnemyEvents event) { OnOwnerEvent.Invoke(event); }

void ThiefAttackAbility::ActivateNormal(Action onComplete) {
    // ActivateRowZero leaves this flag false, so a normal activation has to set it again.
    IsRangedAttack = true;
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    const engine::Handle<ThiefAttackAbility> self(this);
    // GetStealAction is evaluated here, before the animation starts, so the first target is chosen
    // now while the returned action runs at the hit. The completion callback does not wait for the
    // trail or the drop; those are held by the wait handle that the action takes.
    PlayAttackAnimation(GetStealAction(), [self, onComplete] {
        if (ThiefAttackAbility* ability = self.Get()) ability->SendToOwner(ThiefEnemyEvents::Steal);
        if (onComplete) onComplete();
    });
}

// Falls back in steps: the living victim's position, then the thief's own centre, then the origin
// when there is no owner.
engine::Vec3 ThiefAttackAbility::GetTrailStartPosition() const {
    ITarget* victim = LiveTarget();
    return victim ? victim->Position() : (Owner ? Owner->EnemyViewCenter() : engine::Vec3{});
}

EnemyAttackAbility::Action ThiefAttackAbility::GetStealAction() {
    if (!Owner) return {};
    // This target decides between the taunt branch and the steal. Steal may replace it through
    // DrawVictim; if it does not, this is the one a failed steal hits.
    SetTarget(Targeting::GetRandomClosestHero(BattleLink::Of(*this), Owner->Position(), enemyAbilitySource));
    const engine::Handle<ThiefAttackAbility> self(this);
    if (target && target->TargetGroup() == TargetGroup::Enemies) {
        // A board object that taunts for the heroes draws the plain attack; nothing is taken.
        CoreGameController::WaitHandle done = Owner->Wait();
        // The wait was taken when the action was built, not at the hit, so this lambda has to
        // release it even if the ability is gone by then. Attack takes over that duty otherwise.
        return [self, done] {
            if (ThiefAttackAbility* ability = self.Get())
                ability->Attack(done);
            else if (done)
                done();
        };
    }
    return [self] {
        ThiefAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        AudioManager::PlayOneSound(SoundEnum::ThiefSteal);
        CoreGameController::WaitHandle done = ability->Owner->Wait();
        // Effects play before the steal is tried, so they appear whether or not anything is taken.
        ability->PlayActivationEffects();
        ability->didSteal = ability->Steal();
        if (ability->didSteal) ability->OnGetStealAction.Invoke();
        // Steal may have changed the target, or its damage may have ended it. With no living
        // target no trail is fired, so the wait is released here.
        if (!ability->LiveTarget()) {
            if (done) done();
            return;
        }
        // The loot's trail flies from the victim to the thief; the drop follows its arrival.
        SkillUtils::Fire({.battle = BattleLink::Of(*ability),
                          .start = ability->GetTrailStartPosition(),
                          .end = ability->Owner->EnemyViewCenter(),
                          .projectilePs = ability->projectilePsPrefab,
                          .firePs = FirePs,
                          .duration = TRAIL_TIME,
                          .useWait = true,
                          .endAction =
                              [self, done] {
                                  if (ThiefAttackAbility* landed = self.Get())
                                      landed->OnLootArrived(done);
                                  else if (done)
                                      done();
                              },
                          .delay = -1,
                          .shakeAmount = 0.1f});
    };
}

// The default ending for loot that is dropped at once; a thief that carries its loot overrides
// this and must still call `done`.
void ThiefAttackAbility::OnLootArrived(Action done) { SpawnPowerUpOrDamageHeroes(std::move(done)); }

// Filters the living heroes through `hasLoot` and draws one index, so each accepted hero has the
// same chance: with three accepted, one in three. Both outcomes update the target, so callers must
// not rely on the one chosen before the call.
HeroScript* ThiefAttackAbility::DrawVictim(const std::function<bool(const HeroScript&)>& hasLoot) {
    CoreGameController* battle = BattleLink::Of(*this);
    std::vector<HeroScript*> victims;
    if (battle)
        for (HeroScript* hero : battle->AllLivingHeroes())
            if (hasLoot(*hero)) victims.push_back(hero);
    if (victims.empty()) {
        SetTarget(Owner ? Targeting::GetRandomClosestHero(battle, Owner->Position(), Source) : nullptr);
        return nullptr;
    }
    HeroScript* victim = victims[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(victims.size())))];
    SetTarget(victim);
    return victim;
}

// Every path hands `done` on or calls it, since the battle waits on it. Once a steal has
// succeeded, a blank name, no free cell or a failed creation calls ReturnLoot before finishing.
void ThiefAttackAbility::SpawnPowerUpOrDamageHeroes(Action done) {
    if (!Owner) {
        if (done) done();
        return;
    }
    // A failed steal took nothing, so there is nothing to return; Attack becomes responsible for
    // `done`.
    if (!didSteal) {
        Attack(std::move(done));
        return;
    }
    const std::string name = createPowerUpName();
    if (name.find_first_not_of(" \t") == std::string::npos) {
        ZVDebug::LogError("No name set for createPowerUpName");
        ReturnLoot();
        if (done) done();
        return;
    }
    // Only rows 2 to 5 are offered for the search. The cell is picked before the pause and just
    // its board position is kept, so the callback does not depend on the cell pointer.
    StageCell* cell = CoreGameUtilities::GetPowerUpSpawnCell(BattleLink::Of(*this), powerUpCooldown, SELECTION_INITIAL_ROW, SELECTION_FINAL_ROW);
    if (!cell) {
        ZVDebug::LogError("No empty cells");
        ReturnLoot();
        if (done) done();
        return;
    }
    const engine::Handle<ThiefAttackAbility> self(this);
    // The power-up lands after a short pause, as the loot reaches the thief.
    Invoke(
        [self, position = cell->BoardPosition(), done] {
            ThiefAttackAbility* ability = self.Get();
            if (!ability || !ability->Owner) {
                if (done) done();
                return;
            }
            // When creation fails the landing callback does not run, so the false branch must
            // release `done` itself. Calling it in both places for one drop would finish the step
            // twice.
            if (!ability->CreateAndLandPowerUp(position, false, [done](PowerUpScript*) {
                    if (done) done();
                })) {
                ability->ReturnLoot();
                if (done) done();
            }
        },
        DROP_DELAY);
}

// Needs a non-null Owner, which the callers check. The power-up is created at its final position,
// then moved back to the thief and animated in, so on the board it already belongs to its cell
// while it is still flying.
bool ThiefAttackAbility::CreateAndLandPowerUp(::BoardPosition position, bool force, LandedAction done) {
    CoreGameController* battle = BattleLink::Of(*this);
    PowerUpScript* powerUp =
        battle ? battle->CreatePowerUp(createPowerUpName(), position, powerUpParameters, Source, force) : nullptr;
    if (!powerUp) return false;
    AudioManager::PlayOneSound(SoundEnum::ThiefSpawnPowerUp);
    engine::GameObject& object = powerUp->gameObject();
    // Read before the tween starts, because the tween moves the object to the thief at once and
    // the resting place could not be recovered afterwards.
    const engine::Vec3 rest = object.transform().Position();
    // The flight keeps this z from start to end, for example -35, and changes only x and y. The
    // landing callback then restores the full resting position, including its own z.
    const float z = Uniform(-38, -32);
    const float timeToMove = Uniform(0.5f, 1.1f);
    const engine::Vec3 from = Owner->EnemyViewCenter();
    const engine::Handle<PowerUpScript> landing(powerUp);
    ZVTool::Move(&object, {from.x, from.y, z}, {rest.x, rest.y, z}, timeToMove, engine::Ease::Linear, {},
                 [landing, rest, done] {
                     if (PowerUpScript* landed = landing.Get()) {
                         landed->transform().SetPosition(rest);
                         CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*landed), LandingPs, rest + ZVConst::ParticleSystemZOffset);
                     }
                     if (done) done(landing.Get());
                 });
    // The scale runs in two halves that together last as long as the flight. With a flight of 0.8
    // seconds it grows from 0.1 to 1.5 in 0.4 seconds, then shrinks to 1 in the remaining 0.4.
    ZVTool::Scale(&object, engine::Vec3{0.1f, 0.1f, 1}, engine::Vec3{SCALE_AMOUNT, SCALE_AMOUNT, 1}, timeToMove / 2,
                  engine::Ease::OutQuad, {}, [landing, timeToMove] {
                      if (PowerUpScript* grown = landing.Get())
                          ZVTool::ScaleTo(&grown->gameObject(), engine::Vec3{1, 1, 1}, timeToMove / 2, engine::Ease::InQuad);
                  });
    return true;
}

// Aims at the target's position at launch but looks the target up again on impact, so one that
// died or fell during the flight takes no damage and `done` still runs.
void ThiefAttackAbility::Attack(Action done) {
    ITarget* victim = LiveTarget();
    if (!victim || !Owner) {
        if (done) done();
        return;
    }
    // Fixed at launch: a change to the thief's damage during the 1.5 second flight does not alter
    // this hit.
    const float totalDamage = GetCurrentDamage();
    const engine::Handle<ThiefAttackAbility> self(this);
    SkillUtils::Fire({.battle = BattleLink::Of(*this),
                      .start = Owner->EnemyViewCenter(),
                      .end = victim->Position(),
                      .projectilePs = projectilePsPrefab,
                      .duration = PLAIN_ATTACK_TIME,
                      .useWait = true,
                      .endAction =
                          [self, totalDamage, done] {
                              ThiefAttackAbility* ability = self.Get();
                              if (ITarget* hit = ability ? ability->LiveTarget() : nullptr; hit && !IsFallenHero(hit))
                                  hit->Damage({.amount = totalDamage,
                                               .source = ability->enemyAbilitySource,
                                               .playSound = true,
                                               .ignoreShield = true});
                              if (done) done();
                          },
                      .delay = -1,
                      .shakeAmount = 0.1f});
}

void ThiefAttackAbility::ActivateRowZero(Action onComplete) {
    // Sent before the owner check and before the stagger delay, so listeners hear of the strike
    // ahead of any movement.
    SendToOwner(ThiefEnemyEvents::Destruct);
    IsRangedAttack = false;
    if (!Owner) {
        if (onComplete) onComplete();
        return;
    }
    CoreGameController::WaitHandle wait = Owner->Wait();
    const engine::Handle<ThiefAttackAbility> self(this);
    AfterStagger(ServerVarsModel::EnemyAttackWaitMax, [self, wait, onComplete] {
        ThiefAttackAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        EnemyScript* owner = ability->Owner;
        owner->IsAttacking = true;
        const engine::Vec3 start = owner->transform().Position();
        // Chosen after the stagger, so the thief walks towards a hero picked from the board as it
        // is now, not as it was when the activation began.
        ability->SetTarget(Targeting::GetRandomClosestHero(BattleLink::Of(*ability), owner->EnemyViewCenter(),
                                                           ability->Source));
        // Releases the battle's wait before reporting completion. Each branch that ends the strike
        // with a living owner calls this once.
        auto finish = [wait, onComplete] {
            if (wait) wait();
            if (onComplete) onComplete();
        };
        if (!ability->target) {
            owner->IsAttacking = false;
            finish();
            return;
        }
        const engine::Vec3 at = ability->target->Position();
        // Shifts x by half of the width beyond one cell: a thief of width 1 stops at the hero's x,
        // one of width 3 stops 1 unit to its left.
        const engine::Vec3 strikeFrom{at.x + float(owner->Width() - 1) * -0.5f, at.y + 1.25f, at.z + 1};
        // The approach scales with the animation speed, so a speed of 2 makes it 0.125 seconds;
        // the walk back keeps the full 0.25.
        ZVTool::MoveTo(&owner->gameObject(), strikeFrom, STRIKE_WALK_TIME / ability->AnimationSpeed,
                       engine::Ease::Linear, {}, [self, start, finish] {
                           ThiefAttackAbility* arrived = self.Get();
                           if (!arrived) return;
                           arrived->FakeAttackAnimation(arrived->GetOnHitAction(), [self, start, finish] {
                               ThiefAttackAbility* struck = self.Get();
                               if (!struck || !struck->Owner) return;
                               EnemyScript* thief = struck->Owner;
                               struck->SetTarget(nullptr);
                               // The wait is released before Kill, while the thief still exists,
                               // and nothing touches the thief after it. IsSelfKilled is set first
                               // so that it already holds when the kill is processed.
                               if (struck->DestroyAfterAttack) {
                                   thief->IsSelfKilled = true;
                                   thief->ShowHPText(false);
                                   finish();
                                   thief->Kill(struck->Source);
                                   return;
                               }
                               ZVTool::MoveTo(&thief->gameObject(), start, STRIKE_WALK_TIME, engine::Ease::Linear, {},
                                              [self, finish] {
                                                  if (ThiefAttackAbility* back = self.Get(); back && back->Owner)
                                                      back->Owner->IsAttacking = false;
                                                  finish();
                                              });
                           });
                       });
    });
}

// Unlike Attack, this reads the damage at the moment of the hit and leaves shields in play. The
// target is looked up then as well, so a hero that has fallen during the walk is not struck.
EnemyAttackAbility::Action ThiefAttackAbility::GetOnHitAction() {
    const engine::Handle<ThiefAttackAbility> self(this);
    return [self] {
        ThiefAttackAbility* ability = self.Get();
        ITarget* victim = ability ? ability->LiveTarget() : nullptr;
        if (!victim || IsFallenHero(victim)) return;
        victim->Damage({.amount = ability->GetCurrentDamage(), .source = ability->Source, .playSound = true});
    };
}

void ThiefAttackAbility::DropPowerUp() {
    if (createPowerUpName().empty()) {
        ZVDebug::LogError("createPowerUpName is not set");
        return;
    }
    if (!Owner) return;
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    // The wait comes from the battle rather than from the owner, because the dying thief may be
    // gone before its loot lands.
    CoreGameController::WaitHandle wait = battle->Wait();
    // The dying thief gives its cell up to its loot; nobody else is displaced for it.
    Owner->ClearFromBoard();
    // Sampled when the thief dies, not when the loot lands, so a turn change during the flight
    // does not affect whether the collider is switched on.
    const bool ballsMayFly = battle->State().CurrentTurnType == BattleState::TurnType::PlayerTurn;
    auto landed = [wait, ballsMayFly, battle = engine::Handle<CoreGameController>(battle)](PowerUpScript* powerUp) {
        // Balls still in flight may collect it: its collider is on from the next frame.
        if (ballsMayFly && powerUp)
            if (CoreGameController* controller = battle.Get())
                controller->Invoke([life = engine::Handle<PowerUpScript>(powerUp)] {
                    if (PowerUpScript* ready = life.Get()) ready->ActivateCollider();
                }, 0);
        if (wait) wait();
    };
    // Reuses the thief's own position, which is why the cell had to be cleared first. On failure
    // `landed` has not run and will not, so the wait is released here.
    if (!CreateAndLandPowerUp(Owner->BoardPosition(), false, landed)) {
        ZVDebug::LogError("powerUpCreated is null");
        if (wait) wait();
    }
}
