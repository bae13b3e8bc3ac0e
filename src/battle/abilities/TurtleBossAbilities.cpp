/*
 * Runs the turtle boss's attack cycle and decides which hits on it count. While plugs remain, the
 * attack ability plays its animations, fires one missile per ready plug and spawns enemies; with
 * none left, the attack fails and the boss becomes vulnerable for a number of activations. The hit
 * ability follows the same IsVulnerable flag: until it is set, ball hits go to the plugs and
 * active skills are weakened, and afterwards the contact angle decides. Both abilities share their
 * state through the boss's enemy script, which owns the plugs, the list of ready ones and the
 * dizzy countdown. The missile and burst templates must be registered before a volley can show
 * them.
 */
#include "src/battle/abilities/TurtleBossAbilities.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/battle/presentation/SkillEffectMarks.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

void RegisterTurtleBossAbilityClasses() {
    EnemyAbility::RegisterClass<TurtleBossAttackAbility>();
    EnemyAbility::RegisterClass<TurtleBossHitAbility>();
}

namespace {

using PlayType = MovraSprite::PlayType;

constexpr float kFirePitchLow = 0.75f;
constexpr float kFirePitchHigh = 1.5f;
constexpr float kPoofLifetime = 2;
constexpr engine::Vec3 kCurveRise{4, 4, 0};
constexpr float kMissileDepth = -15;
constexpr std::string_view kInfoPrefix = "ENEMY_ABILITY_INFO_";

void PlayWithRandomPitch(SoundEnum sound) {
    AudioManager::PlayRandomPitchSound(sound, AudioGroup::SFX, 1, kFirePitchLow, kFirePitchHigh);
}

/// "SpawnEnemyID" as a list of ids: a list of values (each as text) or one id on its own.
std::vector<std::string> ReadIdList(const engine::Dictionary& parameters, std::string_view key) {
    // A missing key and a value that is neither list nor text both give an empty list, so callers
    // need no check of their own.
    const engine::Value* value = parameters.Find(key);
    if (!value) return {};
    if (value->IsList()) return ZVTool::ConvertListObjectToListString(value->AsList());
    if (value->IsString()) return {value->AsString()};
    return {};
}

struct MissileLook {
    std::string_view path;
    std::string_view sprite;
    engine::Color colour;
    float size;
};
constexpr MissileLook kMissiles[] = {
    {TurtleBossAttackAbility::lightMissileString, "Burst", {1, 0.9f, 0.4f, 1}, 0.45f},
    {TurtleBossAttackAbility::heavyMissileString, "Burst", {1, 0.35f, 0.2f, 1}, 0.75f},
};

// Besides the attack's own bursts, the table holds the two plug effects of the boss's enemy
// script, so one registration covers both.
constexpr BurstTemplate kBursts[] = {
    {TurtleBossAttackAbility::lightMissileExplosionString,
     {"Blast", {1, 0.9f, 0.5f, 1}, {1, 0.6f, 0.2f, 0}, 2.2f, 0.35f, 0.5f, 16}},
    {TurtleBossAttackAbility::heavyMissileExplosionString,
     {"BombExplosion", {1, 0.5f, 0.2f, 1}, {0.7f, 0.1f, 0.05f, 0}, 3.2f, 0.5f, 0.6f, 24}},
    {TurtleBossAttackAbility::turtleBossPoofString,
     {"SpawnDust", {0.9f, 0.9f, 0.8f, 1}, {0.6f, 0.6f, 0.55f, 0}, 1.8f, 0.35f, 0.6f, 20}},
    {TurtleBossEnemyScript::plugExplodePrefab,
     {"DeathShard", {0.6f, 0.85f, 0.4f, 1}, {0.3f, 0.5f, 0.2f, 0}, 2.4f, 0.25f, 0.5f, 14}},
    {TurtleBossEnemyScript::plugMissileExplodePrefab,
     {"Blast", {1, 0.7f, 0.3f, 1}, {0.9f, 0.3f, 0.1f, 0}, 2.8f, 0.35f, 0.6f, 20}},
};

}  // namespace

void RegisterTurtleBossTemplates() {
    // The lambda keeps a reference to the table entry. That holds because kMissiles has static
    // storage and outlives every use of the template.
    for (const MissileLook& missile : kMissiles)
        engine::Templates::Register(std::string(missile.path), [&missile](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create(std::string(missile.path), parent);
            // MissileRoutine looks for this component on the fired object to pass on the flight
            // time.
            auto* mark = root->AddComponent<TurtleBossMissile>();
            engine::SpriteRenderer* sprite =
                viewparts::SpritePart(root->transform(), "Particles", missile.sprite, {missile.size, missile.size});
            sprite->color = missile.colour;
            mark->missileSprite = sprite;
            return root;
        });
    RegisterBurstTemplates(kBursts);
}

// ---- attack -----------------------------------------------------------------------------------

void TurtleBossAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    RangedEnemyAttackAbility::Init(owner, parameters);
    // Null when the owner is not a turtle boss; Activate then completes at once.
    turtleBossEnemyScript = dynamic_cast<TurtleBossEnemyScript*>(owner);
    // Its readiness knows no rows; the attack-ready cue of the player's turn follows it.
    Range = -1;
    spawnableEnemies = ReadIdList(Parameters, TurtleBossAbilityTags::SPAWN_ENEMY_ID);
    enemyCount = GetValueOrDefault(TurtleBossAbilityTags::ENEMY_COUNT, 0);
    // Falls back to enemyCount, which must therefore be read first: a count of 3 with no maximum
    // given also caps at 3.
    maxEnemyCount = GetValueOrDefault(TurtleBossAbilityTags::MAX_ENEMY_COUNT, enemyCount);
    MissileCount = GetValueOrDefault(TurtleBossAbilityTags::MISSILE_COUNT, DEFAULT_MISSILE_COUNT);
    secondaryDamageMult =
        GetValueOrDefault(TurtleBossAbilityTags::SECONDARY_DAMAGE_MULT, DEFAULT_SECONDARY_DAMAGE_MULT);
}

bool TurtleBossAttackAbility::CanActivate() {
    // Before the entrance has built the plugs there is nothing to fire and nothing to fail.
    return Owner && CooldownTimer() <= 0 && (!turtleBossEnemyScript || turtleBossEnemyScript->HasPlugs());
}

void TurtleBossAttackAbility::ResetCooldown() {
    // The dizzy countdown completes its activation with the timer left at 0, so the ability
    // runs again at the next action pass.
    if (keepReady_) return;
    RangedEnemyAttackAbility::ResetCooldown();
}

// One activation takes one of three paths: a step of the dizzy countdown, a failed attack when no
// plug is left, or a real attack. Only the last two take a wait handle, and each must reach
// Complete to release it.
void TurtleBossAttackAbility::Activate() {
    CallActivateDelegate();
    TurtleBossEnemyScript* turtle = turtleBossEnemyScript;
    if (!turtle || turtle->IsDead) {
        Complete();
        return;
    }
    if (turtle->IsVulnerable) {
        // With 2 left, two activations merely count down and the third, finding 0, restores the
        // boss and its plugs. That activation still returns below, so the next attack belongs to a
        // later one.
        if (turtle->RemainingDizzyCooldown == 0) {
            turtle->ResetBossAndPlugs();
            turtle->SetNextMissilesToShoot();
            turtle->PlayDefaultAnimation();
        }
        turtle->RemainingDizzyCooldown -= 1;
        // The flag is up only around this one Complete, where it keeps ResetCooldown from
        // restarting the timer. Left up, it would stop later attacks from getting their cooldown.
        keepReady_ = true;
        Complete();
        keepReady_ = false;
        return;
    }
    // Taken before the paths split, as both end in Complete, which gives it back.
    animComplete = turtle->Wait();
    if (turtle->RemainingPlugs.empty()) {
        PlayFailedAttack();
        return;
    }
    PlayAttack();
    // Spawning starts right away, alongside the pop-out animation, and does not wait for the
    // missiles.
    SpawnEnemies();
}

void TurtleBossAttackAbility::Complete() {
    // The base completes first, so the ability is already finished when the released wait lets the
    // battle go on. Resetting the handle makes a second Complete harmless to it, and the dizzy
    // path arrives here with none.
    RangedEnemyAttackAbility::Complete();
    if (animComplete) {
        (*animComplete)();
        animComplete.reset();
    }
}

float TurtleBossAttackAbility::GetCurrentDamage() const { return Owner ? Owner->CurrentDamage() * DamageMult : 0; }

float TurtleBossAttackAbility::GetHeavyMissileDamage() const {
    // Light missiles use DamageMult and heavy ones this multiplier: at a current damage of 40 and
    // a multiplier of 1.5, a heavy hit deals 60.
    return Owner ? Owner->CurrentDamage() * secondaryDamageMult : 0;
}

void TurtleBossAttackAbility::SpawnEnemies() {
    if (turtleBossEnemyScript)
        turtleBossEnemyScript->SpawnEnemies(enemyCount, maxEnemyCount, STARTING_ROW, spawnableEnemies);
}

// Chains three animations: the missiles start when the second ends, and the ability completes when
// the third does. Completion does not wait for the volley, whose missiles may still be in the air.
void TurtleBossAttackAbility::PlayAttack() {
    TurtleBossEnemyScript* turtle = turtleBossEnemyScript;
    turtle->DestroyGridObjectWhereTailIs();
    const engine::Handle<TurtleBossAttackAbility> self(this);
    // Each step runs also when its animation is cut, and once only: the attack always ends.
    auto shoot = AbilityCallbacks::OnceOnly([self] {
        if (TurtleBossAttackAbility* ability = self.Get()) ability->ShootMissiles();
    });
    auto end = AbilityCallbacks::OnceOnly([self] {
        TurtleBossAttackAbility* ability = self.Get();
        if (!ability) return;
        ability->Complete();
        // The boss can die during its attack, and its default animation must not then replace
        // whatever is playing.
        if (ability->Owner && !ability->Owner->IsDead) ability->Owner->PlayDefaultAnimation();
    });
    turtle->PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::PopOut), PlayType::PlayOnce);
    turtle->QueueAnimation(ZVTool::GetEnumString(TurtleBossAnim::PopOutToAttack), PlayType::PlayOnce, 0, -1, true, 1,
                           shoot);
    turtle->QueueAnimation(ZVTool::GetEnumString(TurtleBossAnim::AttackEnd), PlayType::PlayOnce, 0, -1, true, 1, end);
}

// Opens with the same two animations as a real attack, but a puff takes the place of the missiles
// and the boss ends up dizzy. No enemies are spawned, since Activate returns before that step.
void TurtleBossAttackAbility::PlayFailedAttack() {
    TurtleBossEnemyScript* turtle = turtleBossEnemyScript;
    turtle->DestroyGridObjectWhereTailIs();
    const engine::Handle<TurtleBossAttackAbility> self(this);
    auto poof = AbilityCallbacks::OnceOnly([self] {
        TurtleBossAttackAbility* ability = self.Get();
        TurtleBossEnemyScript* boss = ability ? ability->turtleBossEnemyScript : nullptr;
        if (!boss) return;
        // Moves from the boss's position to the middle of its footprint, counting from the centre
        // of its first cell: a width of 3 shifts by 1, a height of 2 by 0.5, and a single cell not
        // at all.
        const engine::Vec3 at = ability->transform().Position() +
                                engine::Vec3{float(boss->Width()) * 0.5f - 0.5f, float(boss->Height()) * 0.5f - 0.5f,
                                             kMissileDepth};
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability), std::string(turtleBossPoofString), at, kPoofLifetime, {},
                                                         float(boss->Width()), float(boss->Height()),
                                                         &boss->transform());
    });
    auto dizzy = AbilityCallbacks::OnceOnly([self] {
        TurtleBossAttackAbility* ability = self.Get();
        if (!ability) return;
        if (TurtleBossEnemyScript* boss = ability->turtleBossEnemyScript; boss && !boss->IsDead) {
            boss->MakeVulnerable();
            boss->PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::Dizzy), PlayType::Loop);
        }
        // Outside the check for a living boss, so that its death during the animation still
        // completes the ability and frees the wait.
        ability->Complete();
    });
    turtle->PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::PopOut), PlayType::PlayOnce);
    turtle->QueueAnimation(ZVTool::GetEnumString(TurtleBossAnim::PopOutToAttack), PlayType::PlayOnce, 0, -1, true, 1,
                           poof);
    turtle->QueueAnimation(ZVTool::GetEnumString(TurtleBossAnim::FailedAttackToDizzy), PlayType::PlayOnce, 0, -1, true,
                           1, dizzy);
    // Runs immediately, while the animations above are only starting, and not once the boss is
    // dizzy.
    turtle->SetNextMissilesToShoot();
}

void TurtleBossAttackAbility::ShootMissiles() {
    // The boss may have died between the start of the animation and this callback.
    if (!turtleBossEnemyScript || turtleBossEnemyScript->IsDead) return;
    StartRoutine(MissileRoutine());
}

engine::Routine TurtleBossAttackAbility::MissileRoutine() {
    // The volley is the list as it stood when it began.
    const std::vector<int> ready = turtleBossEnemyScript ? turtleBossEnemyScript->HitPlugsReadyToShoot
                                                         : std::vector<int>{};
    const int readyCount = int(ready.size());
    for (int i = 0; i < readyCount; ++i) {
        // Looked up anew for each missile, because the routine sleeps between shots and the boss
        // or the battle may end meanwhile.
        TurtleBossEnemyScript* turtle = turtleBossEnemyScript;
        CoreGameController* battle = BattleLink::Of(*this);
        if (!turtle || turtle->IsDead || !battle) co_return;
        HitPlug& plug = turtle->hitPlugs[size_t(ready[size_t(i)])];
        // Read before the plug's sprite is changed to None below, and handed to the callback by
        // value, so the landing uses the type the missile was fired with.
        const bool light = plug.CurrentPlugType == PlugType::LightAttack;
        // Drawn separately for each missile, so one volley can hit several heroes.
        auto* hero = dynamic_cast<HeroScript*>(Targeting::GetRandomHero(battle, Source));
        if (!hero) co_return;
        PlayWithRandomPitch(SoundEnum::BossTurtleFire);
        turtle->SetPlugSprite(plug, PlugType::None);

        const engine::Vec3 start = turtle->PlugWorldPosition(plug);
        // Missiles swing outwards on their plug's side: a plug at x = -1 rises by (-4, 4, 0),
        // while one at 0 or further right rises by (4, 4, 0).
        const engine::Vec3 rise =
            plug.Position.x >= 0 ? kCurveRise : engine::Vec3{-kCurveRise.x, kCurveRise.y, kCurveRise.z};
        const engine::Vec3 target = hero->Position();
        // The curve leaves the plug outwards and upwards and comes down on the hero from above.
        // The target is the hero's position at firing time.
        std::vector<engine::Vec3> points = {start, start + rise, target + engine::Vec3{0, BEZIER_UP_MAGNITUDE, 0},
                                            target};
        // The landing happens after the flight, so the callback holds handles: a vanished ability
        // is skipped, and a vanished hero is left to MissileLanded.
        const engine::Handle<TurtleBossAttackAbility> self(this);
        const engine::Handle<HeroScript> heroHandle(hero);
        engine::GameObject* missile = SkillUtils::FireBezier(
            {.battle = battle,
             .endAction =
                 [self, heroHandle, light, i, readyCount] {
                     if (TurtleBossAttackAbility* ability = self.Get())
                         ability->MissileLanded(heroHandle, light, i, readyCount);
                 },
             .projectilePs = std::string(light ? lightMissileString : heavyMissileString),
             .index = 0,
             .delay = BEZIER_DELAY,
             .duration = MISSILE_DURATION,
             .autoDestroyTime = AUTO_DESTROY_TIME,
             .useProjectileDepth = true},
            points);
        // Gives the missile's own component the same duration as the flight, so the two stay in
        // step.
        if (missile)
            if (auto* mark = missile->GetComponent<TurtleBossMissile>()) mark->SetMissileDuration(MISSILE_DURATION);
        co_await engine::WaitSeconds(missileFireOffset);
    }
    // Normally the last landing chooses the next missiles. An empty volley has no landing, so it
    // is done here; otherwise the next attack would find the same empty list.
    if (readyCount == 0 && turtleBossEnemyScript) turtleBossEnemyScript->SetNextMissilesToShoot();
}

void TurtleBossAttackAbility::MissileLanded(const engine::Handle<HeroScript>& hero, bool light, int index,
                                            int readyCount) {
    // A hero who is gone or has fallen takes no damage and shows no explosion, but the bookkeeping
    // below still runs for that missile.
    if (HeroScript* struck = hero.Get(); struck && !IsFallenHero(struck)) {
        struck->Damage({.amount = light ? GetCurrentDamage() : GetHeavyMissileDamage(),
                        .source = Source,
                        .playSound = false,
                        .playHitAnimation = true});
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
            std::string(light ? lightMissileExplosionString : heavyMissileExplosionString), struck->Position());
        PlayWithRandomPitch(light ? SoundEnum::BossTurtleImpactLight : SoundEnum::BossTurtleImpactHeavy);
    }
    // Only the last missile of the volley triggers the next choice: of 3 missiles, the one with
    // index 2. All share the same delay and flight time and are fired in order, so the last one
    // fired is also the last to land.
    if (index + 1 == readyCount && turtleBossEnemyScript && !turtleBossEnemyScript->IsDead)
        turtleBossEnemyScript->SetNextMissilesToShoot();
}

std::vector<AbilityDisplayInfo> TurtleBossAttackAbility::GetAbilityDisplayInfos() const {
    // The first entry shows the light missile's damage alone; the second puts both damages into
    // its text and carries the cooldown.
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAttack",
                                     ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0),
            AbilityDisplayInfo::Make("iconCoreEnemySkillSpawn",
                                     LocalizationModel::GetFormattedString(
                                         std::string(kInfoPrefix) + GetClassName(),
                                         GetCurrentDamage(),
                                         GetHeavyMissileDamage()),
                                     false, float(Cooldown))};
}

// ---- hit --------------------------------------------------------------------------------------

void TurtleBossHitAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    OnHitAbility::Init(owner, parameters);
    bossOwner = dynamic_cast<TurtleBossEnemyScript*>(owner);
    HitsPerPlug = GetValueOrDefault(TurtleBossEnemyScript::EnemyPlugTags::HITS_PER_PLUG, DEFAULT_HITS_PER_PLUG);
    activeSkillHitPlugIncrement =
        GetValueOrDefault(TurtleBossEnemyScript::EnemyPlugTags::ACTIVE_SKILL_INCREMENT, 0);
    // Without this parameter the multiplier is 0, so active skills deal no damage to the boss
    // until it is vulnerable.
    damageReductionMult = GetValueOrDefault("DamageReductionMult", 0.0f);
    if (!owner) return;
    // The handlers capture this, so their subscriptions are stored in members of the ability.
    // Without an owner neither is made.
    damageSubscription_ = owner->ModifyDamageTakenDelegate.Subscribe(
        [this](EnemyScript* enemy, TargetHitInfo& hit, const CoreGameController::SourcePtr& source) {
            ActiveSkillDamagedHandler(enemy, hit, source);
        });
    if (CoreGameController* battle = BattleLink::Of(*owner))
        skillCompleteSubscription_ = battle->Events().OnActiveSkillComplete.Subscribe(
            [this](HeroScript* hero, ActiveSkill* skill) { SkillCompleteHandler(hero, skill); });
}

void TurtleBossHitAbility::Activate() {
    // Activation has no effect of its own; the ability works through OnHit and the two handlers,
    // and completes at once so that nothing waits for it.
    CallActivateDelegate();
    Complete();
}

void TurtleBossHitAbility::OnHit(BallHitInfo& hitInfo) {
    TurtleBossEnemyScript* boss = bossOwner;
    if (!boss) return;
    const engine::Vec2 point = hitInfo.Hit.point;
    // Until the boss is vulnerable, a ball deals it no damage, and the contact point goes to the
    // plugs instead.
    if (!boss->IsVulnerable) {
        hitInfo.DamageMult = 0;
        boss->TryDamagePlugs(point);
        return;
    }
    // A vulnerable boss can still shrug off a ball: the wrong angle sets the multiplier to 0,
    // while a right one leaves it as it came.
    if (!CheckDamageAngle(point)) hitInfo.DamageMult = 0;
}

bool TurtleBossHitAbility::CheckDamageAngle(engine::Vec2 point) const {
    if (!bossOwner) return true;
    const engine::Vec3 centre = bossOwner->EnemyViewCenter();
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    const float length = std::hypot(dx, dy);
    // A contact at the centre has no direction, and dividing by its length would fail, so it
    // counts as a hit.
    if (length < 0.00001f) return true;
    // The angle between the contact's direction and straight up.
    const float angle = std::acos(std::clamp(dy / length, -1.0f, 1.0f)) * 180.0f / float(M_PI);
    // The angle runs from 0 straight above the centre through 90 at either side to 180 straight
    // below; left and right are alike, since only dy enters the cosine. Damage counts near both
    // ends, and the band between the two limits, borders included, blocks it.
    return angle < TAIL_DAMAGE_ANGLE || angle > MIN_DAMAGE_ANGLE;
}

void TurtleBossHitAbility::ActiveSkillDamagedHandler(EnemyScript* /*enemy*/, TargetHitInfo& targetHitInfo,
                                                     const CoreGameController::SourcePtr& damageSource) {
    if (!bossOwner || bossOwner->IsVulnerable) return;
    const auto* skillSource = dynamic_cast<const HeroSkillSource*>(damageSource.get());
    // Only damage from a hero's active skill goes on from here. Other sources, and a missing one,
    // keep their full damage.
    if (!skillSource || !dynamic_cast<const ActiveSkill*>(skillSource->HeroSkill.Get())) return;
    // Scales every hit of the skill, before the once-only check: with a multiplier of 0.2, a hit
    // of 50 becomes 10.
    targetHitInfo.SetDamageDealt(targetHitInfo.DamageDealt() * damageReductionMult);
    // The plugs are charged once per skill, however often it strikes. A skill with five hits has
    // all five reduced but raises the hit count a single time.
    if (hasActiveSkillPlugDamageApplied) return;
    hasActiveSkillPlugDamageApplied = true;
    bossOwner->IncrementHitCount(activeSkillHitPlugIncrement);
}

void TurtleBossHitAbility::SkillCompleteHandler(HeroScript* /*hero*/, ActiveSkill* /*activeSkill*/) {
    // Any active skill's completion lifts the block, whichever hero used it and whether or not it
    // struck the boss.
    hasActiveSkillPlugDamageApplied = false;
}
