#pragma once
// The block shield shown in front of a hero while the hero blocks attacks. The hero raises it
// (Spawn) when its block roll at a player turn's end succeeds, flashes it (Block) on every hit
// it blocks and lowers it (FadeOut) at the next player turn's start or at its death.
//
// Every look is a scale tween of the shield sprite's object and a fade of the sprite's
// additive colour: white fading to black is a flash of light that dies away. A new animation
// replaces the one still running, so a block during the appearance starts cleanly from the
// normal size.

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class CritShieldScript : public engine::Component {
public:
    static constexpr const char* SpriteCollection = "Heroes";
    static constexpr const char* ShieldSprite = "critShield";

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<engine::ParticleSystem> spawnFX;
    engine::Handle<engine::ParticleSystem> blockFX;
    engine::Color clearWhite{1, 1, 1, 0};

    /// Appears: from twice the normal size to it over 0.6 s (bouncing), a 0.4 s flash.
    void Spawn();
    /// Appears at once for a single block: the same in 0.05 s.
    void Show();
    /// A blocked hit: a 0.6 s punch toward 1.3 times the normal size and a 0.5 s flash.
    void Block();
    /// Goes: shrinks to nothing over 0.5 s while its light fades to clear white.
    void FadeOut();

protected:
    void Awake() override;
    void Start() override;

private:
    /// Stops the running scale tween and puts the sprite at `scale` times its normal size.
    engine::GameObject* Restart(float scale);
    void Appear(float seconds, float flashSeconds);

    engine::Vec3 normalScale{1, 1, 1};
};

/// Adds the shield under `hero`, in front of it, with its placeholder sprite and particle
/// bursts; the hero keeps the returned component.
CritShieldScript* AddCritShield(engine::Transform& hero);
