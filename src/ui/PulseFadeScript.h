#pragma once
// A sprite whose colour pulses between two colours on a sine of game time:
//   k = clamp((sin((t + pulseOffsetStartTime) x fadeSpeed) + 1) / 2, 0, 1)
//   colour = start + (fadeColor2 - start) x k, channel by channel,
// where the start is originalColor when replaceFadeColor1WithOriginalColor is set, else
// fadeColor1. With the pulse off the sprite is put back to originalColor once and then left
// alone while it matches.
//
// PulseFadeScript tints the sprite's main colour and reads originalColor when it is created;
// PulseFadeAdditiveScript tints its additive colour and reads it just before its first frame.

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

/// What both pulses share; a subclass names the colour channel it tints.
class PulseFadeBase : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> pulseSprite;
    bool pulseEnabled = true;
    float pulseOffsetStartTime = 0;  ///< game seconds added to the time
    float fadeSpeed = 1;
    bool replaceFadeColor1WithOriginalColor = false;
    engine::Color originalColor{};
    engine::Color fadeColor1{};
    engine::Color fadeColor2{};

    bool PulseEnabled() const { return pulseEnabled; }
    void SetPulseEnabled(bool enabled) { pulseEnabled = enabled; }
    /// Both fade colours become `color`, each keeping its own alpha.
    void SetColor(engine::Color color);
    /// The pulse's colour at game time `t`.
    engine::Color PulseColor(double t) const;

protected:
    void Update() override { Refresh(); }
    /// The pulse colour while enabled; else originalColor, when the sprite has drifted from it.
    void Refresh();
    virtual engine::Color Read(const engine::SpriteRenderer& sprite) const = 0;
    virtual void Write(engine::SpriteRenderer& sprite, engine::Color color) = 0;
};

class PulseFadeScript : public PulseFadeBase {
public:
    PulseFadeScript() { fadeColor1 = fadeColor2 = engine::Color::Clear(); }

protected:
    /// Takes the sprite of its own object when none is set, and its colour as originalColor.
    void Awake() override;
    void OnEnable() override { Refresh(); }
    engine::Color Read(const engine::SpriteRenderer& sprite) const override { return sprite.color; }
    void Write(engine::SpriteRenderer& sprite, engine::Color color) override { sprite.color = color; }
};

class PulseFadeAdditiveScript : public PulseFadeBase {
public:
    PulseFadeAdditiveScript() { fadeColor1 = fadeColor2 = engine::Color::Black(); }

protected:
    /// Reads the sprite's additive colour as originalColor.
    void Start() override;
    engine::Color Read(const engine::SpriteRenderer& sprite) const override { return sprite.addColor; }
    void Write(engine::SpriteRenderer& sprite, engine::Color color) override { sprite.addColor = color; }
};
