/*
 * Moves a dropped coin's sprite through a small state machine that Update steps: Idle, Arc, then
 * Bounce until the bounces run out and OnComplete is called. The component's own object stays put;
 * the sprite moves in its local space, where the origin is the resting place, so each landing sets
 * the sprite to zero. The ghost or solid look is kept apart from the motion and does not depend on
 * the phase.
 */
#include "src/battle/presentation/effects/CoinPickupAnimation.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

/// Past the copy's last particle.
constexpr float kCopyLinger = 0.1f;

/// A one-off burst at the world point `at` that looks like `from`, gone after its particles.
void LeaveCopy(const engine::ParticleSystem& from, engine::Vec3 at) {
    const BurstLook look{from.spriteName,     from.colorStart,    from.colorEnd,   from.startSpeed,
                         from.startSize,      from.startLifetime, from.maxParticles};
    // No parent, so the copy outlives the coin that is being destroyed.
    engine::GameObject* copy = BuildParticleBurst(look, true, nullptr);
    copy->transform().SetPosition(at);
    auto* ender = copy->AddComponent<ParticleSystemStopAndDestroy>();
    ender->particleDestroyTime = from.startLifetime + kCopyLinger;
    ender->particleStopTime = ender->particleDestroyTime;
}

}  // namespace

void CoinPickupAnimation::OnEnable() { SetSpriteTransparency(GHOST_ALPHA); }

// A drop cut short here does not call OnComplete, and the coin does not resume it when enabled
// again.
void CoinPickupAnimation::OnDisable() { phase_ = Phase::Idle; }

void CoinPickupAnimation::SpawnCoin(engine::Vec3 sourcePos) {
    // In local space the arc ends at zero wherever the cell lies.
    arcStart_ = transform().InverseTransformPoint(sourcePos);
    elapsed_ = 0;
    phase_ = Phase::Arc;
    SetSpritePosition(arcStart_);
}

void CoinPickupAnimation::Update() {
    const float dt = engine::Time::Current().DeltaTime();
    if (phase_ == Phase::Arc) {
        elapsed_ += dt;
        // At 0.3 of 0.6 seconds t is 0.5: the sprite is halfway to the origin and lifted by the
        // full ARC_HEIGHT, as sin(pi/2) is 1.
        if (elapsed_ < ARC_TIME) {
            const float t = elapsed_ / ARC_TIME;
            SetSpritePosition(engine::Vec3::Lerp(arcStart_, {}, t) +
                              engine::Vec3{0, ARC_HEIGHT * std::sin(t * std::numbers::pi_v<float>), 0});
            return;
        }
        SetSpritePosition({});
        // Rolled once per drop, from 3.5 to 5.5 with the defaults; the later bounces scale this
        // same roll.
        launchSpeed_ = initVel + engine::Engine::Current().cosmeticRandom().Range(-LAUNCH_SPREAD, LAUNCH_SPREAD);
        StartBounce(0);
        return;
    }
    if (phase_ != Phase::Bounce) return;
    speed_ += dt * gravity;
    height_ += dt * speed_;
    if (height_ > 0) {
        SetSpritePosition({0, height_, 0});
        return;
    }
    SetSpritePosition({});
    StartBounce(bounce_ + 1);
}

void CoinPickupAnimation::StartBounce(int index) {
    bounce_ = index;
    height_ = 0;
    // With a bounceCount of 0 the drop completes here at once, before the division below. The
    // phase turns Idle before the callback, so the callback may start a new drop.
    if (index >= bounceCount) {
        phase_ = Phase::Idle;
        if (OnComplete) OnComplete();
        return;
    }
    phase_ = Phase::Bounce;
    // A launch speed of 4.5 and three bounces give 4.5, 3 and 1.5, which peak near 0.56, 0.25 and
    // 0.06 units under the default gravity.
    speed_ = (1 - float(index) / float(bounceCount)) * launchSpeed_;
}

void CoinPickupAnimation::ShowCoin() {
    SetSpriteTransparency(1);
    ZVTool::FadeAdditiveColor(coinSprite.Get(), engine::Color::White(), engine::Color::Black(), SHOW_FLASH_TIME);
    if (engine::ParticleSystem* fx = coinSpawnFX.Get()) fx->Play();
    if (engine::ParticleSystem* sparkle = EnemyDropSparkle.Get()) sparkle->Play();
}

void CoinPickupAnimation::SetSpriteTransparency(float alpha) {
    if (engine::SpriteRenderer* sprite = coinSprite.Get()) sprite->color = sprite->color.WithAlpha(alpha);
}

void CoinPickupAnimation::SetSpritePosition(engine::Vec3 local) {
    if (engine::SpriteRenderer* sprite = coinSprite.Get()) sprite->transform().SetLocalPosition(local);
}

void CoinPickupAnimation::OnDestroy() {
    if (GameController::isGameQuitting()) return;
    if (const engine::ParticleSystem* fx = coinSpawnFX.Get()) LeaveCopy(*fx, transform().Position());
}
