#pragma once
// The falling comets of the fire skills and the small pieces of the molten rain's show. None of
// them deals damage or changes the board: each reports its impact through a callback and the
// caller strikes there. None destroys its own object either; the caller that made it does.
//
// - CometDrop: a comet that falls onto its object's position (the impact point), with a light
//   shake while it falls, a screen tint that deepens and flashes orange at impact, a hard shake
//   at impact, and smaller sub-comets beside it that land around the point. The area strike and
//   the comet effect drop one each.
// - MoltenRainCometDrop: one comet of the molten rain; it tilts, waits, then falls, landing
//   WAIT_DURATION + DURATION seconds after Fire.
// - MoltenRainScreenDimmerScript: the orange tint over the screen while a volley falls.
// - MoltenRainAoeFadeScript: the fade of the burning zone's sprite when a zone's show ends.
//
// The engine has no trail renderer: trails are particle systems whose emission stops at impact.
// Tilts, sub-comet landings and shakes are looks: they draw from the cosmetic generator.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

class StopPSEmissions;

class CometDrop : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/CometDrop";
    /// Height above the impact point where the fall starts.
    static constexpr float StartHeight = 14;
    /// Whole degrees of the tilt, drawn from [MinTilt, MaxTilt).
    static constexpr int MinTilt = 10, MaxTilt = 30;
    static constexpr float FallShake = 0.04f, ImpactShake = 0.5f, ImpactShakeDuration = 1;
    /// The tint's alpha as the fall begins and as it lands, the flash colour and its fade.
    static constexpr float TintStartAlpha = 0.1f, TintEndAlpha = 0.4f, FlashFade = 0.7f;
    static constexpr engine::Color FlashColour{1, 0.6f, 0.16f, 0.67f};
    /// How far from the impact point a sub-comet may land, and how much longer it may fall.
    static constexpr float SubCometSpread = 3, SubCometSlowest = 1.2f;

    /// Plays the fall; `onComplete` (may be empty) runs at impact, `duration` seconds later.
    void Fire(std::function<void()> onComplete);
    /// Hides the rock, stops the particle effects and the trails.
    void HideComet();

    /// Fall seconds and easing of this comet.
    float duration = 1.0f;
    engine::Ease fallTweenType = engine::Ease::InQuad;
    /// The falling part (moved in its parent's space) and the rock sprite's object.
    engine::Handle<engine::GameObject> comet, rock;
    engine::Handle<engine::SpriteRenderer> screenDimmer;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems, trailRenderers, subComets;
    /// Degrees about (0, 0, -1) of the last Fire: negative at x >= 0.
    float tiltAngle = 0;
};

class MoltenRainCometDrop : public engine::Component {
public:
    static constexpr float DURATION = 2.0f;
    static constexpr float MIN_Z_POSITIVE_RANGE = -10, MAX_Z_POSITIVE_RANGE = -30;
    static constexpr float MIN_Z_NEGATIVE_RANGE = 10, MAX_Z_NEGATIVE_RANGE = 30;
    static constexpr float CAMERA_SHAKE_AMOUNT = 0.04f, IMPACT_CAMERA_SHAKE_AMOUNT = 0.5f, SHAKE_DURATION = 1.0f;
    static constexpr float WAIT_DURATION = 0.5f;
    static constexpr float STARTING_POSITION = 14;
    static constexpr engine::Vec3 startPosition{0, STARTING_POSITION, 0};

    /// Tilts, shakes lightly, and after WAIT_DURATION lets the comet fall for DURATION;
    /// `onComplete` (may be empty) runs at impact. A comet destroyed while it waits never falls
    /// and never calls back.
    void Fire(std::function<void()> onComplete);

    engine::Handle<engine::GameObject> comet;
    engine::Handle<StopPSEmissions> stopPSEmissionsScript;
    /// Degrees about (0, 0, -1) of the last Fire: negative at x >= 0.
    float tiltAngle = 0;
};

class MoltenRainScreenDimmerScript : public engine::Component {
public:
    static constexpr float START_DIM_COLOR_ALPHA = 0.1f, MID_DIM_COLOR_ALPHA = 0.4f;
    static constexpr float START_SCREEN_FADE_DURATION = 0.7f, WAIT_TO_FADE_DURATION = 1.6f,
                           END_SCREEN_FADE_DURATION = 0.7f;
    static constexpr engine::Color screenDimmerColour{1, 0.6f, 0.16f, 0.67f};

    /// Tints the screen in, holds it `extraCometsWaitTime` + WAIT_TO_FADE_DURATION seconds,
    /// then flashes orange and clears. The hold ends with the object.
    void DimScreen(float extraCometsWaitTime);

    engine::Handle<engine::SpriteRenderer> screenDimmer;
};

class MoltenRainAoeFadeScript : public engine::Component {
public:
    static constexpr float FADE_DURATION = 0.3f;

    /// Fades the zone's sprite from opaque white to clear white over FADE_DURATION.
    void FadeSprite();

    engine::Handle<engine::SpriteRenderer> sprite;
};

/// Registers the comet's template and the molten rain's (its comet, clouds, burning zone,
/// ignite flame, fireball trail, explosion, screen dimmer and the burn it leaves); start-up calls
/// it with the other strike templates.
void RegisterCometDropTemplates();
