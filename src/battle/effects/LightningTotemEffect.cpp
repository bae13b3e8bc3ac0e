/*
 * Makes a controlled totem fire a volley of bolts at the enemies around it. Activate schedules the
 * launches, FireProjectile draws a target for each, and the landing callback deals damage, fires a
 * replacement or reports to IndividualAttackComplete. projectilesRemaining counts the bolts not
 * yet finished and projectilesLive those in flight; the totem's wait is released once both have
 * run out. The volley number ties callbacks to the activation that made them.
 */
#include "src/battle/effects/LightningTotemEffect.h"

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/TotemAttackAbilities.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr float kBoltShake = 0.1f;
constexpr float kImpactLifetime = 2;

float Now() { return float(engine::Engine::Current().time().GameTime()); }

}  // namespace

void LightningTotemEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                const engine::Dictionary& parameters, bool showInUI) {
    ControlledTotemEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    growthRate = ZVTool::GetValueOrDefault("GrowthRate", Parameters(), float(ServerVarsModel::SkillGrowthRate));
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 0.0f);
    baseDamageMult = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 0.0f);
    areaX = ZVTool::GetValueOrDefault("AreaX", Parameters(), 0);
    areaY = ZVTool::GetValueOrDefault("AreaY", Parameters(), 0);
    // At least 1, so the division below never divides by zero when the parameter is missing or 0.
    // With 4 bolts the launches are a quarter of INITIAL_ATTACK_TIME apart before the random
    // extra.
    projectileCount = std::max(1, ZVTool::GetValueOrDefault("ProjectileCount", Parameters(), 0));
    attackDelay = INITIAL_ATTACK_TIME / float(projectileCount);
    const TotemEnemyScript* totem = TotemOwner();
    columnRange = Targeting::SideLengthToRange(areaX, totem ? totem->Width() : 1);
    rowRange = Targeting::SideLengthToRange(areaY, totem ? totem->Height() : 1);
    // The same filter serves the check in Activate and the draw in FireProjectile, so both agree
    // on who can be a target.
    targetFilter = TargetFilter({}, {"ImmuneAll"});
}

float LightningTotemEffect::GetCurrentDamage() const {
    return TotemSkillDamage(baseDamageMult, damageMult, growthRate);
}

void LightningTotemEffect::Activate() {
    if (activatedThisTurn) return;
    activatedThisTurn = true;
    ControlledTotemEffect::Activate();
    AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
    TotemEnemyScript* totem = TotemOwner();
    // With nobody in range no wait is taken and no bolt is scheduled, so the effect completes at
    // once.
    if (!totem || totemattack::EnemiesAround(totem, columnRange, rowRange, targetFilter).empty()) {
        Complete();
        return;
    }
    // A bolt of volley 3 that lands after volley 4 has begun sees the mismatch and returns,
    // leaving the fresh counters alone.
    ++volley;
    damageSource = TotemDamageSource();
    projectilesRemaining = projectileCount;
    projectilesLive = 0;
    waitComplete = totem->Wait();
    attackStartTime = Now();
    StopPendingProjectiles();
    const engine::Handle<LightningTotemEffect> self(this);
    const int thisVolley = volley;
    const float extraMax = float(ServerVarsModel::EnemyAttackWaitMax);
    for (int i = 0; i < projectileCount; ++i) {
        // The extra is drawn for each bolt, so a later bolt may leave before an earlier one when
        // the extra exceeds the spacing.
        const float delay = float(i) * attackDelay + engine::Engine::Current().gameplayRandom().Range(0.0f, extraMax);
        pendingProjectiles.push_back(Invoke([self, thisVolley] {
            LightningTotemEffect* effect = self.Get();
            if (effect && effect->volley == thisVolley) effect->FireProjectile();
        }, delay));
    }
}

void LightningTotemEffect::StopPendingProjectiles() {
    for (const engine::RoutineHandle& pending : pendingProjectiles) StopRoutine(pending);
    pendingProjectiles.clear();
}

void LightningTotemEffect::FireProjectile() {
    TotemEnemyScript* totem = TotemOwner();
    if (!totem || totem->IsDead) {
        // Zero drops the bolts still to come; IndividualAttackComplete then lowers it to -1, which
        // still counts as run out. If bolts are in flight, the last one to land ends the volley.
        projectilesRemaining = 0;
        StopPendingProjectiles();
        IndividualAttackComplete();
        return;
    }
    // Drawn anew for each bolt, so several may strike the same enemy.
    const Targeting::TargetList drawn = Targeting::GetRandomSurrounding(BattleLink::Of(*this), 
        1, totem->BoardPosition(), columnRange, rowRange, TargetGroup::Enemies, nullptr, &targetFilter, totem);
    auto* pick = drawn.empty() ? nullptr : dynamic_cast<EnemyScript*>(drawn.front());
    // The totem itself and a dead enemy count as no target, and there is no second draw.
    if (pick == totem || (pick && pick->IsDead)) pick = nullptr;
    if (!pick) {
        // Nothing left to strike: the volley ends with this bolt.
        projectilesRemaining = 0;
        StopPendingProjectiles();
        IndividualAttackComplete();
        return;
    }
    // A redirect that answers anything but an enemy is ignored.
    if (auto* redirected = dynamic_cast<EnemyScript*>(Targeting::TryChangeTargetFromEnemyAbility(pick, damageSource)))
        pick = redirected;
    ++projectilesLive;
    const engine::Handle<EnemyScript> target(pick);
    const engine::Handle<LightningTotemEffect> self(this);
    const int thisVolley = volley;
    const engine::Vec3 end = pick->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    SkillUtils::Fire({.battle = BattleLink::Of(*this),
                      .start = totem->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                      .end = end,
                      .projectilePs = attackPrefabResource,
                      .duration = PROJECTILE_DURATION,
                      .useWait = true,
                      .endAction =
                          [self, target, thisVolley, end] {
                              LightningTotemEffect* effect = self.Get();
                              if (!effect || effect->volley != thisVolley) return;
                              AudioManager::PlayOneSound(SoundEnum::DamageAOE);
                              EnemyScript* enemy = target.Get();
                              CoreGameUtilities::SpawnParticleSystemInCoreGame(
                                  BattleLink::Of(*effect), attackImpactPrefabResource, end, kImpactLifetime, {},
                                  enemy ? float(enemy->Width()) : 1, enemy ? float(enemy->Height()) : 1);
                              // Has to come before the calls below: IndividualAttackComplete holds
                              // back while projectilesLive is above 0, so the last bolt would
                              // otherwise never end the volley.
                              --effect->projectilesLive;
                              // A target that died in flight gets a replacement bolt, without
                              // lowering projectilesRemaining, until MAX_ATTACK_TIME has passed
                              // since the volley began. After that the bolt counts as finished
                              // without damage.
                              if ((!enemy || enemy->IsDead) && effect->projectilesRemaining > 0 &&
                                  Now() - effect->attackStartTime < MAX_ATTACK_TIME) {
                                  effect->FireProjectile();  // a replacement, not a finished bolt
                                  return;
                              }
                              // The amount is worked out on landing, while the source was fixed
                              // when the volley began.
                              if (enemy && !enemy->IsDead)
                                  enemy->Damage({.amount = effect->GetCurrentDamage(),
                                                 .source = effect->damageSource,
                                                 .playSound = false,
                                                 .playHitAnimation = true});
                              effect->IndividualAttackComplete();
                          },
                      .delay = 0,
                      .shakeAmount = kBoltShake});
}

void LightningTotemEffect::IndividualAttackComplete() {
    --projectilesRemaining;
    // With 2 bolts the first landing leaves 1 and returns; the second leaves 0 and goes on. An
    // empty waitComplete means that the end is already scheduled, so later calls stop here.
    if (projectilesRemaining > 0 || projectilesLive > 0 || !waitComplete) return;
    StopPendingProjectiles();
    std::function<void()> done = std::exchange(waitComplete, {});
    // The wait is released before the effect completes, and Complete is left out if the effect is
    // gone or no longer triggering.
    Invoke([self = engine::Handle<LightningTotemEffect>(this), done] {
        if (done) done();
        if (LightningTotemEffect* effect = self.Get(); effect && effect->isTriggeringEffect) effect->Complete();
    }, POST_ATTACK_DELAY);
}

// The count is the one raised in Init, so a "ProjectileCount" of 0 reaches the text as 1.
std::string LightningTotemEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + std::string(ClassName),
                                                 projectileCount, ZVTool::GetShortStringHeroDamage(GetCurrentDamage(), 10),
                                                 areaX, areaY);
}
