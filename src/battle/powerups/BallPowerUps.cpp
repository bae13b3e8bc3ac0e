/*
 * Sets up the power-ups that react to balls passing through them and carries out that reaction.
 * InitKind reads the tuning values and turns off collectImmediately; Trigger then does the kind's
 * own work on a contact and ends in PowerUpScript::Trigger. Handle lists of the balls already seen
 * decide what a repeated pass does: no second buff or laser shot, but changed odds for the random
 * angle. The laser base class handles damage and copying, while its subclasses supply the targets
 * and the effects.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/powerups/BallPowerUps.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpSource.h"
#include "src/model/BonusType.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr std::string_view kBuffEffect = "BuffEffectScript";
/// Directions shorter than this count as none.
constexpr float kMinDirection = 0.00001f;
constexpr engine::Color kOpaque = engine::Color::White();

// A single shared stream: adding, dropping or reordering a draw changes the results that later
// users of this generator get.
engine::Random& GameplayRandom() { return engine::Engine::Current().gameplayRandom(); }

void PlayContactSound(SoundEnum sound, float volume, float lowestPitch, float highestPitch) {
    AudioManager::PlayRandomPitchSound(sound, AudioGroup::SFX, volume, lowestPitch, highestPitch);
}

}  // namespace

// ---- damage boost -------------------------------------------------------------------------------

bool DamageBoostPowerUpScript::InitKind() {
    // Handed to the buff effect by Trigger. The amount goes to DamageMultAdd and is 0.5 when the
    // data holds no "DamageMult".
    parameters = engine::Dictionary{{"BonusType", ZVTool::GetEnumString(BonusType::DamageMultAdd)},
                                    {"Amount", ZVTool::GetValueOrDefault<float>(DamageMultKey, data, 0.5f)}};
    collectImmediately = false;
    UseWait = false;
    // One flash is spawned here, kept inactive and reused for each ball. The handle lets
    // PlayCollectEffects notice when the object no longer exists.
    triggerGO = engine::Handle<engine::GameObject>(SpawnEffect(TriggerPs, Position(), 0));
    if (engine::GameObject* effect = triggerGO.Get()) effect->SetActive(false);
    return true;
}

void DamageBoostPowerUpScript::Trigger(HeroScript* owner, BallScript* ball) {
    // A null or already buffed ball skips the buff and the flash, but the base Trigger below still
    // runs.
    if (ball && !triggeredBalls.Contains(ball)) {
        // The effect gets its own copy of the parameters, so a change made to one ball's buff
        // cannot reach another's or this power-up's own dictionary.
        Effect::CreateEffect(kBuffEffect, {.target = ball,
                                           .source = std::make_shared<PowerUpSource>(this),
                                           .duration = duration,
                                           .parameters = std::make_shared<engine::Dictionary>(parameters)});
        PlayCollectEffects();
        triggeredBalls.Add(ball);
    }
    PowerUpScript::Trigger(owner, ball);
}

void DamageBoostPowerUpScript::PlayCollectEffects() {
    PlayContactSound(SoundEnum::PowerUpLaserDamage, 1.0f, 0.75f, 1.5f);
    engine::GameObject* effect = triggerGO.Get();
    if (!effect) return;
    const engine::Vec3 at = Position();
    effect->transform().SetPosition({at.x, at.y, firePsZOffset});
    // Off and then on, so that a flash still active from an earlier ball is activated anew.
    effect->SetActive(false);
    effect->SetActive(true);
}

// ---- random angle -------------------------------------------------------------------------------

bool RandomAnglePowerUpScript::InitKind() {
    UseWait = false;
    collectImmediately = false;
    return true;
}

void RandomAnglePowerUpScript::Trigger(HeroScript* owner, BallScript* ball) {
    PlayCollectEffects();
    if (ball) {
        // Looked up before the ball is added below; the other way round, a first pass would count
        // as a repeated one.
        const bool passedBefore = triggeredBalls.Contains(ball);
        // With the probability of 0.75 a ball is sent upward in 75% of first passes and in 25% of
        // later ones, so a ball that keeps returning tends to be sent down.
        RandomizeShot(*ball, passedBefore ? 1 - randomDirectionProbability : randomDirectionProbability);
        triggeredBalls.Add(ball);
    }
    PowerUpScript::Trigger(owner, ball);
}

// The draws come in a fixed order: radius, angle, then up or down. A ball without physics returns
// before any of them, leaving the random stream untouched.
void RandomAnglePowerUpScript::RandomizeShot(BallScript& ball, float upwardsProbability) {
    BallPhysics* physics = ball.Physics();
    if (!physics) return;
    // A point in the unit disc, normalised.
    const float radius = std::sqrt(GameplayRandom().Range(0.0f, 1.0f));
    const float angle = GameplayRandom().Range(0.0f, 2 * std::numbers::pi_v<float>);
    engine::Vec2 direction{radius * std::cos(angle), radius * std::sin(angle)};
    // Normalising makes the length 1, so the radius drawn above has no influence on the speed. The
    // length check avoids dividing by a value near zero.
    direction = direction.Length() < kMinDirection ? engine::Vec2{} : direction.Normalized();
    const float speed = physics->Velocity().Length();
    const bool upward = GameplayRandom().Range(0.0f, 1.0f) < upwardsProbability;
    // The random direction sets the slant and the left or right side, while the separate draw
    // alone sets the vertical sign. Direction (0.6, -0.8) at speed 10 gives (6, 8) upward or (6,
    // -8) downward.
    physics->SetVelocity({direction.x * speed, std::fabs(direction.y) * speed * (upward ? 1.0f : -1.0f)});
}

void RandomAnglePowerUpScript::PlayCollectEffects() {
    PlayContactSound(SoundEnum::PowerUpRandomAngle, 0.6f, 0.9f, 1.05f);
    // The sound above plays on each contact. The flag keeps a second pulse from starting while the
    // first still changes the same scale and icon.
    if (currentlyScaling) return;
    currentlyScaling = true;
    // The power-up may be destroyed while a tween runs, so the callbacks hold a handle and resolve
    // it again instead of capturing this.
    const engine::Handle<RandomAnglePowerUpScript> self(this);
    // Grows to 1.2 over 0.1, then shrinks to 1 over another 0.1. Only the end of the second tween
    // clears currentlyScaling, so the pulse is guarded for its whole length.
    ZVTool::ScaleTo(&gameObject(), {scaleFactor, scaleFactor, 1}, duration, engine::Ease::Linear, {}, [self] {
        if (RandomAnglePowerUpScript* powerUp = self.Get())
            ZVTool::ScaleTo(&powerUp->gameObject(), {1, 1, 1}, powerUp->duration, engine::Ease::Linear, {}, [self] {
                if (RandomAnglePowerUpScript* done = self.Get()) done->currentlyScaling = false;
            });
    });
    if (engine::GameObject* icon = PowerUpIconObject()) {
        // The icon fades in step with the scaling. The duration is copied into the callback
        // because this may be gone by then.
        ZVTool::Fade(icon, kOpaque, semiClear, duration, 0, false, {},
                     [handle = engine::Handle<engine::GameObject>(icon), back = duration] {
                         if (engine::GameObject* live = handle.Get()) ZVTool::FadeTo(live, kOpaque, back);
                     });
    }
}

// ---- lasers -------------------------------------------------------------------------------------

bool LaserDamageBasePowerUpScript::InitKind() {
    using Tags = PowerUpLaserDamageBaseTags;
    collectImmediately = false;
    UseWait = false;
    ballDamageMult = ZVTool::GetValueOrDefault<float>(Tags::LaserDamageMult, data,
                                                      PowerUpLaserDamageBaseDefaultValues::DamageMult);
    duplicateOnKill = ZVTool::GetValueOrDefault(Tags::OnDeath, data, false);
    // The default chance of 0 means no copies: a draw from 0 to 1 is never below 0.
    duplicateChance = ZVTool::GetValueOrDefault<float>(Tags::Chance, data, PowerUpLaserDamageBaseDefaultValues::Chance);
    // A laser dropped by an enemy shows a faded icon until the next player turn starts.
    if (ZVTool::GetValueOrDefault(Tags::SpawnedFromEnemyDrop, data, false)) {
        createdThisTurn = true;
        if (engine::GameObject* icon = PowerUpIconObject()) ZVTool::FadeTo(icon, semiClear, FADE_DURATION);
    }
    if (cgc)
        turnStart_ = cgc->Events().OnTurnStartPlayer.Subscribe([this] {
            if (!createdThisTurn) return;
            createdThisTurn = false;
            if (engine::GameObject* icon = PowerUpIconObject()) ZVTool::FadeTo(icon, kOpaque, FADE_DURATION);
        });
    // A virtual call into the subclass, which is why the effects are made here and not in a base
    // constructor.
    CreateLaserEffects();
    return true;
}

void LaserDamageBasePowerUpScript::Trigger(HeroScript* owner, BallScript* ball) {
    // A contact without a ball cannot be remembered, so it fires each time.
    if (!ball || !balls.Contains(ball)) {
        PlayLaserEffects();
        // A ball's own hero supplies the damage; the owner argument counts only when there is no
        // ball.
        FireLaser(ball ? ball->Owner() : owner);
        if (ball) balls.Add(ball);
    }
    PowerUpScript::Trigger(owner, ball);
}

void LaserDamageBasePowerUpScript::FireLaser(HeroScript* owner) {
    if (!owner) return;
    // Computed once for the whole volley: a ball damage of 40 with the default multiplier of 0.5
    // deals 20 to each target.
    const float amount = owner->BallDamage() * ballDamageMult;
    const SourcePtr volley = std::make_shared<PowerUpSource>(this);
    // The target list is a copy built before the first hit, so deaths and new power-ups during the
    // loop do not change what is iterated.
    for (ITarget* target : LaserTargets()) {
        target->Damage({.amount = amount, .source = volley});
        // The draw comes after the damage but before the death check, so with duplicateOnKill set,
        // survivors use up a random number too.
        if (duplicateOnKill && GameplayRandom().Range(0.0f, 1.0f) < duplicateChance) Duplicate(target);
    }
}

void LaserDamageBasePowerUpScript::Duplicate(ITarget* target) {
    // Relies on Damage having already set IsDead. Targets that are not an EnemyScript leave no
    // copy.
    const auto* enemy = dynamic_cast<const EnemyScript*>(target);
    if (enemy && enemy->IsDead) CreatePowerUp(enemy->BoardPosition());
}

void LaserDamageBasePowerUpScript::CreateCopy(std::string_view powerUpID, ::BoardPosition boardPosition) {
    // The copy receives the same data, so it keeps the multiplier, the kill flag and the chance,
    // and can copy itself in turn.
    if (cgc) cgc->CreatePowerUp(std::string(powerUpID), boardPosition, data, source, false);
}

engine::GameObject* LaserDamageBasePowerUpScript::MakeLaserEffect(float scaleX, float scaleY) {
    // Parented to the power-up's transform, so it moves and scales with it. A failed spawn yields
    // null, which Play later ignores.
    engine::GameObject* effect = SpawnEffect(LaserPs, Position(), 0, &transform());
    if (!effect) return nullptr;
    effect->transform().SetLocalScale({scaleX, scaleY, 1});
    effect->SetActive(false);
    return effect;
}

void LaserDamageBasePowerUpScript::Play(const engine::Handle<engine::GameObject>& effect) {
    if (engine::GameObject* laser = effect.Get()) {
        laser->SetActive(false);
        laser->SetActive(true);
    }
}

std::vector<ITarget*> LaserDamageHorizontalPowerUpScript::LaserTargets() const {
    return Targeting::GetTargetsInRow(BattleLink::Of(*this), BoardPosition().Row(), TargetGroup::Enemies, nullptr, -1, -1);
}

void LaserDamageHorizontalPowerUpScript::CreateLaserEffects() {
    horizontalLaser = engine::Handle<engine::GameObject>(MakeLaserEffect(float(ServerVarsModel::StageWidth), 1));
}

void LaserDamageHorizontalPowerUpScript::PlayLaserEffects() {
    PlayContactSound(SoundEnum::PowerUpLaserDamage, 1.0f, 0.75f, 1.5f);
    Play(horizontalLaser);
}

std::vector<ITarget*> LaserDamageCrossPowerUpScript::LaserTargets() const {
    std::vector<ITarget*> targets =
        Targeting::GetTargetsInRow(BattleLink::Of(*this), BoardPosition().Row(), TargetGroup::Enemies, nullptr, -1, -1);
    const std::vector<ITarget*> column =
        Targeting::GetTargetsInColumn(BattleLink::Of(*this), BoardPosition().Column(), TargetGroup::Enemies, nullptr, 0, -1);
    // The lists are joined without removing duplicates: a target found in both the row and the
    // column is hit twice.
    targets.insert(targets.end(), column.begin(), column.end());
    return targets;
}

void LaserDamageCrossPowerUpScript::CreateLaserEffects() {
    // The same effect is stretched along one axis for each beam, x for the row and y for the
    // column.
    horizontalLaser = engine::Handle<engine::GameObject>(MakeLaserEffect(float(ServerVarsModel::StageWidth), 1));
    verticalLaser = engine::Handle<engine::GameObject>(MakeLaserEffect(1, float(ServerVarsModel::StageHeight)));
}

void LaserDamageCrossPowerUpScript::PlayLaserEffects() {
    PlayContactSound(SoundEnum::PowerUpLaserDamage, 1.0f, 0.75f, 1.5f);
    Play(horizontalLaser);
    Play(verticalLaser);
}
