#pragma once
// Small components that make a sprite or an object catch the eye on their own: a flash of
// the added colour on every enable, a sine pulse between two colours and a wobble of the
// opacity along smooth noise. The double scale pulse on the whole multiples of a period is
// SparsePulseScript (src/ui), which the menus' badges carry too.
//
// "Time" below is game time since the engine started (Time::GameTime), shared by every
// component, which is what keeps pulses of objects made at different moments in step.

#include <optional>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class FlashSpriteWhenEnabled : public engine::Component {
public:
    float time = 1;
    engine::Color color = engine::Color::White();

protected:
    void OnEnable() override;
};

/// Each frame t = clamp((sin((time - start + offsetTime) x fadeSpeed) + 1) / 2): the tint runs
/// from colorSubA to colorSubB and the added colour from colorAddA to colorAddB by t.
class SpriteColorPulser : public engine::Component {
public:
    bool enableSubColorPulse = true;
    engine::Color colorSubA = engine::Color::White(), colorSubB = engine::Color::White();
    bool enableAddColorPulse = true;
    engine::Color colorAddA{0, 0, 0, 1}, colorAddB{0, 0, 0, 1};
    float offsetTime = 0, fadeSpeed = 1;

    /// The blend factor at game time `now` for a pulser started at `startTime`.
    static float PulseFactor(double now, double startTime, float offsetTime, float fadeSpeed);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::SpriteRenderer> sprite_;
    double startTime_ = 0;
};

/// Smooth noise over time: 2-D Perlin noise (about 0..1) at (xOffset + xSpeed t,
/// yOffset + ySpeed t). Offsets are drawn from the cosmetic generator unless given.
class AnimatedPerlinGenerator {
public:
    AnimatedPerlinGenerator();
    AnimatedPerlinGenerator(float xStartOffset, float yStartOffset, float xSpeed, float ySpeed);
    void SetValues(float xStartOffset, float yStartOffset, float xSpeed, float ySpeed);
    void SetSpeed(float xSpeed, float ySpeed);
    float GetAnimatedValue(float time) const;

    float xOffset = 0, yOffset = 0, xSpeed = 1, ySpeed = 1;
};

/// From its first frame on, the sprite's alpha = baseValue + (noise - 0.5) x magnitude each frame, its colour kept.
class JitterFadeScript : public engine::Component {
public:
    float baseValue = 1, speed = 1, magnitude = 0.2f;

    float BaseValue() const { return baseValue; }
    void SetBaseValue(float value) { baseValue = value; }
    /// baseValue as it was when the fader was created.
    float InitialBaseValue() const { return initialBaseValue_; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float Magnitude() const { return magnitude; }
    void SetMagnitude(float value) { magnitude = value; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::SpriteRenderer> sprite_;
    std::optional<AnimatedPerlinGenerator> perlin_;
    float initialBaseValue_ = 1, prevSpeed_ = 1;
    engine::Color tmpColor_ = engine::Color::White();
};
