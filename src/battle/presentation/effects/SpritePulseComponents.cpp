// Flash, colour pulse, sparse scale pulse and jitter fade of effect sprites.

#include "src/battle/presentation/effects/SpritePulseComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Noise.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

// Read by both the pulser and the jitter fade, so the two run on the same game clock. It stays a
// double until each caller narrows it.
double Now() { return engine::Time::Current().GameTime(); }

}  // namespace

// ---- FlashSpriteWhenEnabled ---------------------------------------------------------------

void FlashSpriteWhenEnabled::OnEnable() {
    // Taken at each enable: a template adds the sprite after this component as often as before.
    ZVTool::FadeAdditiveColor(GetComponent<engine::SpriteRenderer>(), color, {0, 0, 0, 1}, time);
}

// ---- SpriteColorPulser --------------------------------------------------------------------

float SpriteColorPulser::PulseFactor(double now, double startTime, float offsetTime, float fadeSpeed) {
    // The phase counts from the pulser's own start. The subtraction is done in double, so a
    // long-running clock costs no precision. At the start with no offset the phase is 0 and the
    // factor 0.5, half-way between the two colours. With fadeSpeed 2 it reaches 1 after about 0.79
    // s, and a full cycle takes about 3.14 s.
    const double phase = (now - startTime + double(offsetTime)) * double(fadeSpeed);
    return std::clamp(float((std::sin(phase) + 1) / 2), 0.0f, 1.0f);
}

void SpriteColorPulser::Start() {
    sprite_ = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    startTime_ = Now();
}

// A colour whose flag is off is never written here, so other code may drive it. An enabled one is
// overwritten each frame, alpha included.
void SpriteColorPulser::Update() {
    engine::SpriteRenderer* sprite = sprite_.Get();
    if (!sprite || !(enableSubColorPulse || enableAddColorPulse)) return;
    const float t = PulseFactor(Now(), startTime_, offsetTime, fadeSpeed);
    if (enableSubColorPulse) sprite->color = engine::Color::Lerp(colorSubA, colorSubB, t);
    if (enableAddColorPulse) sprite->addColor = engine::Color::Lerp(colorAddA, colorAddB, t);
}

// ---- AnimatedPerlinGenerator --------------------------------------------------------------

AnimatedPerlinGenerator::AnimatedPerlinGenerator() {
    // Each default construction takes two draws from the shared generator, x first. The differing
    // offsets keep several wobbles from moving alike.
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    xOffset = random.Value();
    yOffset = random.Value();
}

AnimatedPerlinGenerator::AnimatedPerlinGenerator(float xStartOffset, float yStartOffset, float xSpeed, float ySpeed) {
    SetValues(xStartOffset, yStartOffset, xSpeed, ySpeed);
}

void AnimatedPerlinGenerator::SetValues(float xStartOffset, float yStartOffset, float xSpeedValue, float ySpeedValue) {
    xOffset = xStartOffset;
    yOffset = yStartOffset;
    SetSpeed(xSpeedValue, ySpeedValue);
}

void AnimatedPerlinGenerator::SetSpeed(float xSpeedValue, float ySpeedValue) {
    xSpeed = xSpeedValue;
    ySpeed = ySpeedValue;
}

// The sample point depends on time alone and nothing accumulates, so the same time and settings
// give the same value.
float AnimatedPerlinGenerator::GetAnimatedValue(float time) const {
    return engine::PerlinNoise(xOffset + xSpeed * time, yOffset + ySpeed * time);
}

// ---- JitterFadeScript ---------------------------------------------------------------------

void JitterFadeScript::Start() {
    perlin_.emplace();
    perlin_->SetSpeed(speed, speed * 0.5f);
    sprite_ = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (const engine::SpriteRenderer* sprite = sprite_.Get())
        tmpColor_ = sprite->color;
    else
        ZVDebug::LogWarning("Could not find sprite color. Defaulting to white.", this);
    // Recorded at Start, so a baseValue set before then counts as the initial one and later
    // changes leave it alone.
    initialBaseValue_ = baseValue;
    prevSpeed_ = speed;
}

void JitterFadeScript::Update() {
    if (!perlin_) return;
    // Speed can be changed at any moment, so it is compared each frame. prevSpeed_ moves only when
    // a change is applied, so tiny steps add up until they pass the threshold.
    if (std::fabs(speed - prevSpeed_) > 0.0001f) {
        perlin_->SetSpeed(speed, speed * 0.5f);
        prevSpeed_ = speed;
    }
    engine::SpriteRenderer* sprite = sprite_.Get();
    if (!sprite) return;
    const float noise = perlin_->GetAnimatedValue(float(Now()));
    engine::Color colour = tmpColor_;
    // Noise of 0.5 leaves baseValue as it is. With the defaults, 0.25 gives 1 - 0.25 x 0.2 = 0.95.
    colour.a = baseValue + (noise - 0.5f) * magnitude;
    sprite->color = colour;
}
