#pragma once
// The coin a defeated enemy drops. It arcs from the enemy to its cell (ARC_TIME, one unit high),
// bounces bounceCount times, each lower than the one before, and stays a ghost (GHOST_ALPHA)
// until the coin power-up calls ShowCoin; when it goes it leaves a sparkle behind. It only
// animates: the power-up decides when each call happens.

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class CoinPickupAnimation : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Moulds/PowerUps/CoinPickup";
    static constexpr float ARC_TIME = 0.6f;
    static constexpr float ARC_HEIGHT = 1;
    static constexpr float GHOST_ALPHA = 0.3f;
    static constexpr float SHOW_FLASH_TIME = 0.6f;
    /// The spread of the launch speed around initVel, either way.
    static constexpr float LAUNCH_SPREAD = 1;

    engine::Handle<engine::SpriteRenderer> coinSprite;
    float initVel = 4.5f;  ///< upward speed of the first bounce, units per second
    float gravity = -18;   ///< units per second squared
    int bounceCount = 3;
    engine::Handle<engine::ParticleSystem> coinSpawnFX;
    engine::Handle<engine::ParticleSystem> EnemyDropSparkle;
    /// Runs when the last bounce lands.
    std::function<void()> OnComplete;

    /// Starts the arc from the world point `sourcePos` (the enemy's) and the bounces after it,
    /// replacing a drop still running.
    void SpawnCoin(engine::Vec3 sourcePos);
    /// Solid: full alpha, a white flash that fades out, the spawn effect and the sparkle.
    void ShowCoin();
    /// The coin's alpha; its colour stays.
    void SetSpriteTransparency(float alpha);

    bool IsDropping() const { return phase_ != Phase::Idle; }
    /// The speed the bounces were launched at (initVel give or take LAUNCH_SPREAD); 0 before.
    float LaunchSpeed() const { return launchSpeed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Leaves a copy of the spawn effect where the coin was, unless the game is quitting.
    void OnDestroy() override;

private:
    enum class Phase { Idle, Arc, Bounce };

    void SetSpritePosition(engine::Vec3 local);
    void StartBounce(int index);

    Phase phase_ = Phase::Idle;
    engine::Vec3 arcStart_;  // the source point in the coin's local space
    float elapsed_ = 0;
    float launchSpeed_ = 0;
    int bounce_ = 0;
    float speed_ = 0, height_ = 0;
};
