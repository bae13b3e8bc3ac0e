/*
 * Runs a boss's attack and its entrance as chains of animation callbacks, timers and one
 * coroutine. In the attack the boss first kills enemies of a given id, waits for their souls to
 * arrive, then fires a volley that is stronger for each one; with none to consume it fires at
 * once. The entrance drops the boss from above the stage, roars, returns to idle and summons
 * enemies. Later steps reach the ability through a handle and test whether the boss still lives,
 * because either may be gone by then. Complete ends both chains, and in the attack it also
 * releases the battle's wait.
 */
#include "src/battle/abilities/MagicCasterBossAbilities.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/SoulFlareCapture.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr const char* kInfoIcon = "iconCoreEnemySkillMagicAttack";
/// The souls land a little left of the boss's centre, in cells of its width.
constexpr float kSoulLandingShift = 0.45f;
constexpr float kMissileShake = 0.5f;
constexpr float kMissileDestroyDelay = 0.4f;
constexpr float kExplosionLifetime = 2;
constexpr float kImpactPitchLow = 0.98f, kImpactPitchHigh = 1.02f;
constexpr float kSoulSoundPause = 0.1f;
constexpr float kPercentThreshold = 10;

// Keyed by the same constants that the volley and the landing spawn their effects by, so a path
// changed in one place has to keep its entry here.
const BurstTemplate kBossEffects[] = {
    {MagicCasterBossActionAbility::LaunchPs,
     {"SpawnDust", {0.8f, 0.5f, 1, 1}, {0.5f, 0.2f, 0.9f, 0}, 1.6f, 0.25f, 0.4f, 14}},
    {MagicCasterBossActionAbility::MissilePs,
     {"TeleportTrail", {0.85f, 0.6f, 1, 1}, {0.5f, 0.3f, 1, 0}, 0.3f, 0.35f, 0.3f, 12}},
    {MagicCasterBossActionAbility::ExplosionPs,
     {"TeleportArrival", {1, 0.75f, 1, 1}, {0.6f, 0.3f, 1, 0}, 2.6f, 0.3f, 0.5f, 24}},
};

}  // namespace

// ---- set-up -----------------------------------------------------------------------------------

void MagicCasterBossActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    RangedEnemyAttackAbility::Init(owner, parameters);
    // Null when the owner is of another class; the attack still works then, and only ReportAttack
    // does nothing.
    bossOwner = dynamic_cast<MagicCasterBossEnemyScript*>(owner);
    enemyAbilitySource = std::make_shared<EnemyAbilitySource>(this);
    // Each field is its own default, so a missing parameter leaves the value set in the class.
    targets = GetValueOrDefault("NumTargets", targets);
    statusEffectType = GetValueOrDefault("StatusEffect", statusEffectType);
    statusDuration = GetValueOrDefault("Duration", statusDuration);
    consumedEnemyId = GetValueOrDefault("ConsumedEnemyId", consumedEnemyId);
    consumedDamageMult = GetValueOrDefault("ConsumedDamageMult", consumedDamageMult);
}

// ---- damage -----------------------------------------------------------------------------------

float MagicCasterBossActionAbility::GetBaseDamage() const { return EnemyAttackAbility::GetCurrentDamage(); }

// The bonus adds up linearly: base 100 with a multiplier of 0.5 and 3 consumed enemies gives 100 x
// (1 + 1.5) = 250. The result depends on the running count, so it has to be read before the count
// is reset.
float MagicCasterBossActionAbility::GetCurrentDamage() const {
    return GetBaseDamage() * (1 + consumedDamageMult * float(consumedEnemyCount));
}

// ---- the cast ---------------------------------------------------------------------------------

bool MagicCasterBossActionAbility::OwnerIsGone() const {
    return !Owner || Owner->IsDead || Owner->IsDestroyRequested();
}

// Takes one of two ways to the volley. Without prey it attacks directly. With prey it plays the
// attack animation twice, first to consume and then to fire, with the wait for the souls in
// between.
void MagicCasterBossActionAbility::Activate() {
    CallActivateDelegate();
    if (OwnerIsGone()) {
        Complete();
        return;
    }
    // Kept in a member because the cast spans several callbacks; Complete is what releases it, so
    // a way out that skips Complete would hold up the battle.
    wait = Owner->Wait();
    // Both counts start at zero, so a cast that was cut short leaves no bonus and no arrived souls
    // to this one.
    consumedEnemyCount = 0;
    soulsCapturedCount = 0;
    if (!IsConsumableEnemy()) {
        AttackHero();
        return;
    }
    const engine::Handle<MagicCasterBossActionAbility> self(this);
    PlayAttackAnimation(
        [self] {
            if (MagicCasterBossActionAbility* ability = self.Get()) ability->ConsumeEnemies();
        },
        [self] {
            MagicCasterBossActionAbility* ability = self.Get();
            if (!ability) return;
            ability->ReportAttack();
            ability->StartDelayedAttack();
        });
}

bool MagicCasterBossActionAbility::IsConsumableEnemy() const {
    const CoreGameController* battle = BattleLink::Of(*this);
    // An empty id turns consumption off altogether, here and in ConsumeEnemies.
    if (!battle || consumedEnemyId.empty()) return false;
    const std::vector<EnemyScript*> enemies = battle->AllEnemies();
    return std::any_of(enemies.begin(), enemies.end(), [this](const EnemyScript* e) { return IsConsumable(e); });
}

bool MagicCasterBossActionAbility::IsConsumable(const EnemyScript* enemy) const {
    // The boss is left out by identity, so it does not consume itself even when its own id is the
    // one configured.
    return enemy && enemy != Owner && !enemy->IsDead && enemy->EnemyBaseInfo().ID() == consumedEnemyId;
}

// Runs at the hit moment of the first animation. It raises consumedEnemyCount at once for each
// kill, while soulsCapturedCount follows as the souls land; DelayedAttack waits for the second to
// reach the first.
void MagicCasterBossActionAbility::ConsumeEnemies() {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle || OwnerIsGone() || consumedEnemyId.empty()) return;
    // A boss 2 cells wide receives the souls 0.45 x 2 = 0.9 to the left of its centre.
    const engine::Vec3 landing =
        Owner->EnemyViewCenter() - engine::Vec3{kSoulLandingShift * float(Owner->Width()), 0, 0};
    const engine::Handle<MagicCasterBossActionAbility> self(this);
    auto arrived = [self] {
        if (MagicCasterBossActionAbility* ability = self.Get()) ++ability->soulsCapturedCount;
    };
    // A snapshot of handles: each death may change the battle's list.
    std::vector<engine::Handle<EnemyScript>> consumed;
    for (EnemyScript* enemy : battle->AllEnemies())
        if (IsConsumable(enemy)) consumed.emplace_back(enemy);
    for (const engine::Handle<EnemyScript>& handle : consumed) {
        EnemyScript* enemy = handle.Get();
        // One death in this loop may bring about another, so an enemy already dead by its turn is
        // passed over and adds no bonus.
        if (!enemy || enemy->IsDead) continue;
        ++consumedEnemyCount;
        // The minimum pause keeps many kills in the same frame from stacking the same sound.
        AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillSoulStealFlying, 1, 1, 1, kSoulSoundPause);
        const engine::Vec3 start = enemy->EnemyViewCenter();
        engine::GameObject* soul =
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), SoulFlareCaptureScript::TemplatePath, start, 0);
        // Both branches report the arrival after the flight. Were it left out for a soul without
        // visuals, the counts would not meet and the volley would wait for its deadline.
        if (SoulFlareCaptureScript* capture = soul ? soul->GetComponent<SoulFlareCaptureScript>() : nullptr) {
            capture->CaptureSoul(start, landing, &Owner->ViewParent(), soulStealAnimationTime, arrived);
        } else {
            // No look for the soul: its arrival is still reported after the flight time.
            ZVTool::ScheduleCallback(soulStealAnimationTime, arrived, this);
        }
        // Comes last, because the soul's starting point is read from the living enemy.
        enemy->Kill(Source, true);
    }
}

void MagicCasterBossActionAbility::StartDelayedAttack() {
    // A routine still pending from before is stopped, so two volleys cannot be waiting at the same
    // time.
    if (delayedActivate) StopRoutine(*delayedActivate);
    delayedActivate = StartRoutine(DelayedAttack(this));
}

// Polls once a frame until the souls have landed: with 3 consumed and 2 arrived it goes on
// waiting. The deadline bounds that wait, so a soul that never reports cannot stall the battle.
// The two pauses follow in either case.
engine::Routine MagicCasterBossActionAbility::DelayedAttack(MagicCasterBossActionAbility* self) {
    const double deadline = engine::Time::Current().GameTime() + SOUL_WAIT_MAX;
    while (self->soulsCapturedCount < self->consumedEnemyCount && engine::Time::Current().GameTime() < deadline)
        co_await engine::WaitFrames(1);
    co_await engine::WaitSeconds(FIRST_PAUSE);
    co_await engine::WaitSeconds(SECOND_PAUSE);
    // Cleared before the attack, so a cast started from within AttackHero does not find this
    // routine, still running, and stop it.
    self->delayedActivate.reset();
    self->AttackHero();
}

void MagicCasterBossActionAbility::AttackHero() {
    // A boss killed between the consumption and the volley fires nothing.
    if (OwnerIsGone()) {
        Complete();
        return;
    }
    const engine::Handle<MagicCasterBossActionAbility> self(this);
    // GetOnHitAction is called right here, so the firing sound starts with the animation, while
    // the action it returns runs at the hit moment. The ability completes when the animation ends,
    // whether or not the missiles have landed.
    PlayAttackAnimation(GetOnHitAction(), [self] {
        MagicCasterBossActionAbility* ability = self.Get();
        if (!ability) return;
        ability->ReportAttack();
        ability->Complete();
    });
}

// A cast that consumes enemies reports twice, once after each of its two animations; a plain one
// reports once.
void MagicCasterBossActionAbility::ReportAttack() {
    if (bossOwner && !OwnerIsGone()) bossOwner->StateMachine(TeleportEnemyEvents::Attack);
}

EnemyAttackAbility::Action MagicCasterBossActionAbility::GetOnHitAction() {
    AudioManager::PlayOneSound(SoundEnum::MagicCasterProjectileFire);
    const engine::Handle<MagicCasterBossActionAbility> self(this);
    return [self] {
        MagicCasterBossActionAbility* ability = self.Get();
        if (!ability || ability->OwnerIsGone()) return;
        CoreGameController* battle = BattleLink::Of(*ability);
        AudioManager::PlayOneSound(SoundEnum::MagicCasterProjectileImpact);
        // Damage and scale are fixed here, before the counts are cleared, and travel with each
        // missile by value. All missiles of a volley therefore carry the same full damage.
        const float totalDamage = ability->GetCurrentDamage();
        const float scale = ability->consumedEnemyCount > 0 ? bonusPsScale : defaultPsScale;
        // The bonus is this volley's only.
        ability->consumedEnemyCount = 0;
        ability->soulsCapturedCount = 0;
        const Targeting::TargetSet picked = Targeting::TryGetHeroesWithoutStatusEffect(
            battle, ability->targets, ability->statusEffectType, ability->Owner->EnemyViewCenter(),
            ability->enemyAbilitySource);
        for (ITarget* target : picked) {
            if (!target) continue;
            // A bare ITarget pointer cannot tell whether its object still exists, so a handle to
            // the same object goes along with the missile. If the cast yields null, the missile
            // lands without dealing damage.
            const engine::Handle<engine::Object> life(dynamic_cast<engine::Object*>(target));
            // The end point is fixed at launch. A target that moves during the flight is still the
            // one damaged, though the explosion shows at the old place.
            const engine::Vec3 end = CoreGameUtilities::GetTargetCenterPosition(target) + ZVConst::ParticleSystemZOffset;
            // The end action goes through the ability's handle, so if the ability is destroyed
            // during the flight there is neither explosion nor damage.
            SkillUtils::Fire({.battle = battle,
                              .start = ability->transform().Position(),
                              .end = end,
                              .projectilePs = MissilePs,
                              .firePs = LaunchPs,
                              .duration = MISSILE_TIME,
                              .useWait = true,
                              .endAction =
                                  [self, target, life, end, totalDamage, scale] {
                                      if (MagicCasterBossActionAbility* landed = self.Get())
                                          landed->LandMissile(target, life, end, totalDamage, scale);
                                  },
                              .index = 0,
                              .delay = -1,
                              .scaleX = scale,
                              .scaleY = scale,
                              .shakeAmount = kMissileShake,
                              .shakeMax = 1,
                              .destroyDelay = kMissileDestroyDelay});
        }
    };
}

// The explosion and its sound come before the target is tested, so a missile is seen to land even
// when its target has gone. The handle must be tested before the target pointer is used, as that
// pointer may no longer be valid.
void MagicCasterBossActionAbility::LandMissile(ITarget* target, const engine::Handle<engine::Object>& life,
                                               engine::Vec3 end, float damage, float scale) {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), ExplosionPs, end, kExplosionLifetime, {}, scale, scale);
    // The pitch is drawn from the cosmetic generator, which leaves the sequence of gameplay draws
    // untouched.
    AudioManager::PlaySoundWithDifferentPitch(
        SoundEnum::ActiveSkillSoulFlareImpact,
        engine::Engine::Current().cosmeticRandom().Range(kImpactPitchLow, kImpactPitchHigh));
    // A target gone by the landing takes nothing.
    if (!life.Get() || IsFallenHero(target)) return;
    const TargetHitInfo hit = target->Damage({.amount = damage,
                                              .source = enemyAbilitySource,
                                              .playSound = true,
                                              .playHitAnimation = true,
                                              .textType = AnimTextGenerator::TextType::DamageText,
                                              .ignoreImmuneTags = false,
                                              .showBlockedDamage = true,
                                              .ignoreShield = false,
                                              .ignoreEvasion = false});
    // The status effect depends on the hit: an attack that is evaded leaves none behind.
    if (hit.DidHit())
        CoreGameUtilities::AddStatusEffectToTarget(target, enemyAbilitySource, statusDuration, statusEffectType, {}, nullptr);
}

void MagicCasterBossActionAbility::Complete() {
    // The member is emptied before the handle is called, so if the release leads back into this
    // ability it finds no wait to release twice. The explicit reset is needed because a moved-from
    // handle is not sure to be empty. When no wait was taken, only the base completion runs.
    if (wait) {
        CoreGameController::WaitHandle release = std::move(wait);
        wait = {};
        release();
    }
    RangedEnemyAttackAbility::Complete();
}

// Shows the base damage, so the figure does not change while a cast is gathering its bonus. The
// bonus has its own row, per consumed enemy: a multiplier of 0.5 reads as 50%.
std::vector<AbilityDisplayInfo> MagicCasterBossActionAbility::GetAbilityDisplayInfos() const {
    const std::string id = std::string(kInfoPrefix) + GetClassName();
    return {AbilityDisplayInfo::Make(
                kInfoIcon,
                LocalizationModel::GetFormattedString(id + "1", FormatSkillValueForDisplay(GetBaseDamage(), true)),
                false, float(Cooldown)),
            AbilityDisplayInfo::Make(kInfoIcon,
                                     LocalizationModel::GetFormattedString(
                                         id + "2", FormatSkillValueAsPercentageForDisplay(consumedDamageMult, true,
                                                                                          kPercentThreshold)),
                                     false, 0)};
}

// ---- the entrance -----------------------------------------------------------------------------

bool MagicCasterBossEnterAbility::BossIsGone() const {
    return !bossOwner || bossOwner->IsDead || bossOwner->IsDestroyRequested();
}

// The boss already stands at its final place, which is read as the landing point before the body
// is lifted above the stage and dropped back to it.
void MagicCasterBossEnterAbility::Activate() {
    BeginActivation();
    if (BossIsGone()) {
        Complete();
        return;
    }
    const CoreGameController* battle = BattleLink::Of(*this);
    // Without a battle the bounds are empty, and the drop starts at DROP_HEIGHT itself.
    const engine::Rect bounds = battle ? battle->State().CurrentStageBounds : engine::Rect{};
    engine::GameObject& body = bossOwner->gameObject();
    // The view is hidden during the jump to the top, so the boss is not seen at its landing place
    // first.
    if (bossOwner->view) bossOwner->view->gameObject().SetActive(false);
    const engine::Vec3 landing = body.transform().Position();
    // With bounds starting at -5 and 10 high, the top edge is 5 and the boss starts at 5 +
    // DROP_HEIGHT.
    body.transform().SetPosition({landing.x, bounds.y + bounds.height + DROP_HEIGHT, landing.z});
    if (bossOwner->view) bossOwner->view->gameObject().SetActive(true);
    const engine::Handle<MagicCasterBossEnterAbility> self(this);
    ZVTool::MoveToY(&body, landing.y, BossEnemyScript::BOSS_ENTER_DELAY, engine::Ease::InExpo, {}, [self] {
        if (MagicCasterBossEnterAbility* ability = self.Get()) ability->EnterStartCompleted();
    });
}

// Plays the landing and the roar, then starts three timers that all count from this moment: the
// banner, the release of the turn and the end of the roar. None waits for another, so their order
// depends on the delays alone.
void MagicCasterBossEnterAbility::EnterStartCompleted() {
    if (BossIsGone()) {
        Complete();
        return;
    }
    AudioController::PlaySound(SoundEnum::BossEnters);
    MainCameraScript::ShakeMain(LANDING_SHAKE);
    AudioController::PlaySound(SoundEnum::BossRoars);
    MainCameraScript::ShakeMain(ROAR_SHAKE);
    bossOwner->PlayAnimation("IdleToAttackReady", EnemyScript::PlayType::PlayOnce);
    // The looping pose is queued behind the single one and holds until RoarLoopCompleted ends it,
    // however long that delay is.
    bossOwner->QueueAnimation("AttackReady", EnemyScript::PlayType::Loop);

    // The banner is the battle's: it shows even when the boss is gone by then.
    CoreGameController* battle = BattleLink::Of(*this);
    // Scheduled on the battle's own object instead of this ability, so the banner does not depend
    // on the ability still being there.
    if (battle && battle->State().CoreGameGO)
        ZVTool::ScheduleCallback(BANNER_DELAY, [held = engine::Handle<CoreGameController>(battle)] {
            if (CoreGameController* shown = held.Get()) shown->ShowBossFightBanner();
        }, battle->State().CoreGameGO.Get());
    const engine::Handle<MagicCasterBossEnterAbility> self(this);
    // The turn goes on while the roar still plays.
    ZVTool::ScheduleCallback(RELEASE_DELAY, [self] {
        MagicCasterBossEnterAbility* ability = self.Get();
        if (!ability) return;
        // Takes the handle out of the member before calling it, so a later step finds it empty and
        // cannot release it again. The ability itself is not complete yet; that comes after the
        // summoning.
        if (auto release = std::exchange(ability->wait, {})) release();
    }, this);
    ZVTool::ScheduleCallback(ROAR_CHAIN_DELAY, [self] {
        if (MagicCasterBossEnterAbility* ability = self.Get()) ability->RoarLoopCompleted();
    }, this);
}

void MagicCasterBossEnterAbility::RoarLoopCompleted() {
    if (BossIsGone()) {
        Complete();
        return;
    }
    const engine::Handle<MagicCasterBossEnterAbility> self(this);
    auto closed = [self] {
        if (MagicCasterBossEnterAbility* ability = self.Get()) ability->RoarToIdleCompleted();
    };
    // Only this boss class has the closing animation chain. For another boss the next step is
    // called directly, so the entrance still reaches its end.
    if (auto* caster = dynamic_cast<MagicCasterBossEnemyScript*>(bossOwner))
        caster->PlayAttackReadyToIdleChain(closed);
    else
        closed();
}

void MagicCasterBossEnterAbility::RoarToIdleCompleted() {
    // A boss killed during its entrance summons nothing.
    if (BossIsGone()) {
        Complete();
        return;
    }
    bossOwner->PlayDefaultAnimation();
    const engine::Handle<MagicCasterBossEnterAbility> self(this);
    // The ability completes from the spawn's callback, so the entrance counts as finished only
    // after the summoning has reported back.
    PostMoveSpawn(GetSpawnCount(), [self] {
        if (MagicCasterBossEnterAbility* ability = self.Get()) ability->Complete();
    });
}

// ---- registration -----------------------------------------------------------------------------

void RegisterMagicCasterBossAbilities() {
    EnemyAbility::RegisterClass<MagicCasterBossActionAbility>();
    EnemyAbility::RegisterClass<MagicCasterBossEnterAbility>();
}

void RegisterMagicCasterBossTemplates() {
    RegisterBurstTemplates(kBossEffects);
}
