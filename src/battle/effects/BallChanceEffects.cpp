/*
 * Turns a ball's contacts into chance rolls and acts on the enemy hit or on the ball itself. Init
 * reads the numbers from the effect's parameters, a subscription to the ball's delegates brings
 * each contact to OnEnemyHit, and that method counts, draws and applies the result. Effects built
 * on BallEffect get their subscriptions in RegisterHandlers, the others make their own in Init and
 * drop it in OnEffectRemoved. The draws come from one shared gameplay generator, so the number and
 * order of draws are part of the behaviour.
 */
#include "src/battle/effects/BallChanceEffects.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

// Each call advances the shared gameplay sequence, so an added, dropped or reordered draw changes
// the later results of a replayed seed.
float Draw() { return engine::Engine::Current().gameplayRandom().Value(); }

/// The enemy of a contact when it still stands, else null.
EnemyScript* LivingEnemy(const BallHitInfo& hitInfo) {
    return hitInfo.Enemy && !hitInfo.Enemy->IsDead ? hitInfo.Enemy : nullptr;
}

}  // namespace

void RegisterBallChanceEffectClasses() {
    Effect::RegisterClass<ActionReductionChanceBallEffect>();
    Effect::RegisterClass<PushbackChanceBallEffect>();
    Effect::RegisterClass<RootChanceBallEffect>();
    Effect::RegisterClass<StunChanceBallEffect>();
    Effect::RegisterClass<CritBounceBallEffect>();
    Effect::RegisterClass<CritBounceHeroEffect>();
}

// ---- base ---------------------------------------------------------------------------------

void BallEffect::RegisterHandlers() {
    Effect::RegisterHandlers();
    // Old subscriptions go first, so registering a second time does not make one contact run the
    // hooks twice.
    ballSubscriptions_.clear();
    auto* ball = dynamic_cast<BallScript*>(Owner());
    // On a carrier that is not a ball just the base handlers stay registered, and none of the
    // hooks below is called.
    if (!ball) return;
    ballScript = ball;
    // The lambdas capture a bare `this`, so these subscriptions must not outlive the effect;
    // keeping them in its own member ties the two together.
    ballSubscriptions_.push_back(ball->BallShotDelegate.Subscribe([this](BallScript* b) { OnBallShot(b); }));
    ballSubscriptions_.push_back(ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); }));
    ballSubscriptions_.push_back(ball->BallCollidedDelegate.Subscribe([this](BallScript* b) { OnHit(b); }));
    ballSubscriptions_.push_back(
        ball->BallCollidedWallDelegate.Subscribe([this](BallScript* b, WallScript* wall) { OnWallHit(b, wall); }));
    ballSubscriptions_.push_back(ball->BallDestroyedDelegate.Subscribe([this](BallScript* b) { OnBallDestroyed(b); }));
}

void BallEffect::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    ballSubscriptions_.clear();
}

void BallEffect::RemoveFromBall() {
    if (IEffectable* owner = Owner()) owner->RemoveEffect(this, false);
}

// ---- action reduction -----------------------------------------------------------------------

void ActionReductionChanceBallEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                           const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    amount = ZVTool::GetValueOrDefault("Amount", Parameters(), 0.0f);
    chance = ZVTool::GetValueOrDefault("Chance", Parameters(), 0.0f);
    triggers = ZVTool::GetValueOrDefault("Triggers", Parameters(), 1);
    if (auto* ball = dynamic_cast<BallScript*>(Owner()))
        enemyHit_ = ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); });
}

void ActionReductionChanceBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    enemyHit_.Reset();
}

// Counts differently from the charges of push-back and root: a dead or missing enemy costs no
// trigger, and a used-up effect is taken off at the next living contact, not at the last one it
// served. With triggers 1 the first living enemy gets the attempt and leaves 0; the second one
// only causes the removal.
void ActionReductionChanceBallEffect::OnEnemyHit(BallHitInfo& hitInfo) {
    EnemyScript* enemy = LivingEnemy(hitInfo);
    if (!enemy) return;
    if (triggers <= 0) {
        if (IEffectable* owner = Owner()) owner->RemoveEffect(this, false);
        return;
    }
    enemy->TryReduceActionBar(chance, amount);
    // Spent whatever TryReduceActionBar achieved, as its result is not looked at.
    --triggers;
}

// ---- push-back ------------------------------------------------------------------------------

std::string PushbackChanceBallEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_PushbackChance");
}

void PushbackChanceBallEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                    const engine::Dictionary& parameters, bool /*showInUI*/) {
    BallEffect::Init(owner, std::move(source), duration, parameters, true);
    pushbackChance = ZVTool::GetValueOrDefault("ActivateChance", Parameters(), 0.05f);
    pushbackEffectDuration = ZVTool::GetValueOrDefault("Duration", Parameters(), 1);
    charges = ZVTool::GetValueOrDefault("Charges", Parameters(), 1);
}

// The charge goes before the enemy is even checked, so a contact without an enemy uses one up too.
// With charges 2, the first contact leaves 1 and the effect stays; the second leaves 0, still
// rolls, and then the effect is removed. The first line turns away contacts that arrive when no
// charge is left.
void PushbackChanceBallEffect::OnEnemyHit(BallHitInfo& hitInfo) {
    if (charges-- < 1) return;
    // The enemy is tested before the draw, so a contact without one takes nothing from the random
    // sequence.
    if (hitInfo.Enemy && Draw() < pushbackChance)
        hitInfo.Enemy->StatusEffects().AddStatusEffect(GetSource(), pushbackEffectDuration, ::EffectType::EnemyPushback, {}, SharedParameters());
    // Kept as the last step because the effect may no longer be on its ball afterwards, and
    // nothing here should touch it then.
    if (charges < 1) RemoveFromBall();
}

// ---- root -----------------------------------------------------------------------------------

void RootChanceBallEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                                bool showInUI) {
    BallEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    rootChance = ZVTool::GetValueOrDefault("Chance", Parameters(), 0.05f);
    rootDuration = ZVTool::GetValueOrDefault("Duration", Parameters(), 1);
    charges = ZVTool::GetValueOrDefault("Charges", Parameters(), 2);
    // The chance is handed on as the amount of a RootChance bonus. OnEnemyHit rolls against the
    // ball's bonus and not against rootChance, so changing that field after Init does not change
    // the roll.
    rootChanceEffectParams->Set(BuffEffectScript::AmountKey, rootChance);
    rootChanceEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::RootChance));
    auto* ball = dynamic_cast<BallScript*>(Owner());
    if (!ball) return;
    // `source` was moved into the base Init above, so the source has to be read back through
    // GetSource().
    Effect::CreateEffect<BuffEffectScript>(
        {.target = ball, .source = GetSource(), .duration = 1, .parameters = rootChanceEffectParams});
    ballOwner = ball;
}

void RootChanceBallEffect::OnEnemyHit(BallHitInfo& hitInfo) {
    if (charges-- < 1) return;
    const BallScript* ball = ballOwner.Get();
    // The same strict comparison as elsewhere, written the other way round: a bonus of 0 never
    // succeeds and a bonus of 1 always does, since a draw stays below 1. Ball and enemy are
    // checked first, so no draw is spent without them.
    if (ball && hitInfo.Enemy && ball->GetBonus(BonusType::RootChance) > Draw())
        hitInfo.Enemy->StatusEffects().AddStatusEffect(GetSource(), rootDuration, ::EffectType::Root, {}, nullptr);
    if (charges < 1) RemoveFromBall();
}

// ---- stun -----------------------------------------------------------------------------------

std::string StunChanceBallEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_Stunned");
}

void StunChanceBallEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                                bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    chance = ZVTool::GetValueOrDefault("Chance", Parameters(), 0.0f);
    // A fraction, as every chance: read whole it would round 0.5 to no extension at all.
    extendChance = ZVTool::GetValueOrDefault("ExtendChance", Parameters(), 0.0f);
    stunDuration = ZVTool::GetValueOrDefault("Duration", Parameters(), 0);
    // Forgets the enemies of an earlier Init, so that they can be rolled for again.
    enemiesHit.clear();
    if (auto* ball = dynamic_cast<BallScript*>(Owner()))
        enemyHit_ = ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); });
}

void StunChanceBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    enemyHit_.Reset();
}

// Takes one draw for the stun and a second one for the extra turn, the latter only when the first
// succeeded. With chance 0.5, duration 1 and extendChance 0.2, draws of 0.3 and 0.1 stun for 2
// turns, draws of 0.3 and 0.7 for 1 turn, and a first draw of 0.6 ends the matter after a single
// draw.
void StunChanceBallEffect::OnEnemyHit(BallHitInfo& hitInfo) {
    EnemyScript* enemy = LivingEnemy(hitInfo);
    if (!enemy) return;
    if (std::any_of(enemiesHit.begin(), enemiesHit.end(), [enemy](const auto& each) { return each.Get() == enemy; }))
        return;
    // Noted before the roll, so that a miss also counts and touching the same enemy again gives no
    // second chance.
    enemiesHit.emplace_back(enemy);
    if (Draw() >= chance) return;
    const int turns = stunDuration + (Draw() < extendChance ? 1 : 0);
    enemy->StatusEffects().AddStatusEffect(GetSource(), turns, ::EffectType::Stun, {}, nullptr);
}

// ---- crit bounce ----------------------------------------------------------------------------

void CritBounceBallEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                                bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* ball = dynamic_cast<BallScript*>(Owner());
    if (!ball) return;
    ballOwner = ball;
    enemyHit_ = ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); });
    critChance = ZVTool::GetValueOrDefault("CritChance", Parameters(), 0.0f);
    critChanceMax = ZVTool::GetValueOrDefault("CritChanceMax", Parameters(), 0.0f);
    baseCritChance = ball->CritChance;
}

void CritBounceBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    enemyHit_.Reset();
}

// Works the chance out afresh from the base and the bounce count, so the cap applies to the whole
// gain and not to each step. With a base of 0.10, critChance 0.05 and critChanceMax 0.12, the
// contacts give 0.15, 0.20, then 0.22, where it stays. The hit details are not read, so any
// contact reported by the delegate counts.
void CritBounceBallEffect::OnEnemyHit(BallHitInfo& /*hitInfo*/) {
    BallScript* ball = ballOwner.Get();
    if (!ball) return;
    ++bounceCount;
    ball->CritChance = baseCritChance + std::min(critChance * float(bounceCount), critChanceMax);
}

std::string CritBounceBallEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_CritBounceBallEffect");
}

std::string CritBounceHeroEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_CritBounceHeroEffect");
}

void CritBounceHeroEffect::OnBallsLaunched(engine::Vec2 /*launchAngle*/) { GiveEveryBall(); }

void CritBounceHeroEffect::OnAdditionalBallsLaunched() { GiveEveryBall(); }

// Passes the hero effect's own parameters on, so the "CritChance" and "CritChanceMax" set on the
// hero effect are what each ball's effect reads in its Init. Without a battle it does nothing.
void CritBounceHeroEffect::GiveEveryBall() {
    const CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    for (BallScript* ball : battle->State().AllBalls.Live())
        Effect::CreateEffect<CritBounceBallEffect>({.target = ball,
                                                    .source = GetSource(),
                                                    .duration = 1,
                                                    .removeOnSourceKilled = true,
                                                    .parameters = SharedParameters()});
}
