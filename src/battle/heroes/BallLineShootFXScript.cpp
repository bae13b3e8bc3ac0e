/*
 * Draws a short flash on a set of line renderers. playLightningBallFX stores the flash point,
 * starts the countdown and gives the bolts new points; Update then restyles them each frame from
 * the time left and hides them once it runs out. Awake has to come first, since Update moves the
 * middle key of the width curve built there.
 */
#include "src/battle/heroes/BallLineShootFXScript.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
// The width curve's ends and middle, in world units.
constexpr float kEndWidth = 0.02f, kMiddleWidth = 0.1f;
}  // namespace

void BallLineShootFXScript::Awake() {
    gradient.colorKeys = {{color, 0}, {color, 0.5f}, {color, 1}};
    gradient.alphaKeys = {{0, 0}, {1, 0.5f}, {0, 1}};
    widthCurve.keys = {{0, kEndWidth}, {0.5f, kMiddleWidth}, {1, kEndWidth}};
    for (const auto& handle : lightningBolts)
        if (engine::LineRenderer* bolt = handle.Get()) bolt->gameObject().SetActive(false);
}

void BallLineShootFXScript::playLightningBallFX(float ballPosValue) {
    ballPositionValue = ballPosValue;
    lightningTimeRemaining = lightningDuration;
    Rejag();
}

float BallLineShootFXScript::PositionValueOf(float x) const {
    const float left = transform().Position().x - halfLength;
    // With halfLength 3.5 and the object at x 0, a world x of 1.75 gives 5.25 / 7 = 0.75. Points
    // beyond the ends fall outside 0 to 1; Update clamps them.
    return halfLength > 0 ? (x - left) / (2 * halfLength) : 0.5f;
}

void BallLineShootFXScript::Rejag() {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    for (const auto& handle : lightningBolts) {
        engine::LineRenderer* bolt = handle.Get();
        // A single point would make the division by boltPoints - 1 below a division by zero.
        if (!bolt || boltPoints < 2) continue;
        bolt->useWorldSpace = false;
        bolt->points.clear();
        for (int i = 0; i < boltPoints; ++i) {
            const float along = float(i) / float(boltPoints - 1);
            // The ends stay on the line, so every bolt spans it whole.
            const float jag = i == 0 || i == boltPoints - 1 ? 0 : random.Range(-boltJag, boltJag);
            bolt->points.push_back({-halfLength + 2 * halfLength * along, jag});
        }
    }
}

void BallLineShootFXScript::Update() {
    if (lightningTimeRemaining <= 0) {
        for (const auto& handle : lightningBolts)
            if (engine::LineRenderer* bolt = handle.Get(); bolt && bolt->gameObject().ActiveSelf())
                bolt->gameObject().SetActive(false);
        return;
    }
    // Staying off 0 and 1 keeps the middle key strictly between the outer ones.
    const float p = std::clamp(ballPositionValue, MinPosition, MaxPosition);
    const float t = lightningDuration > 0 ? lightningTimeRemaining / lightningDuration : 0;
    const engine::Color white = engine::Color::White();
    const engine::Color bright{white.r + 0.55f * (color.r - white.r), white.g + 0.55f * (color.g - white.g),
                               white.b + 0.55f * (color.b - white.b), 1};
    gradient.colorKeys = {{color, 0.2f * p}, {bright, p}, {color, 1 + 0.2f * (p - 1)}};
    // The peak starts at 2 and drops below 1 only after half the duration.
    gradient.alphaKeys = {{-0.3f * t, 0}, {2 * t, p}, {-0.3f * t, 1}};
    widthCurve.keys[1].time = p;
    for (const auto& handle : lightningBolts) {
        engine::LineRenderer* bolt = handle.Get();
        if (!bolt) continue;
        bolt->gameObject().SetActive(true);
        bolt->width = 1;  // the curve holds the widths
        bolt->color = white;
        bolt->colorGradient = gradient;
        bolt->widthCurve = widthCurve;
    }
    // Subtracted after styling, so the first frame shows the flash at full strength.
    lightningTimeRemaining -= engine::Time::Current().DeltaTime();
}
