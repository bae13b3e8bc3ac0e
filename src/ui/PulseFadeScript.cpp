/*
 * Each update computes a colour from game time alone and writes it through the subclass's Read and
 * Write, so no phase is stored between frames. originalColor has to be captured before the first
 * write, or the pulse's own tint would be taken for the original.
 */
#include "src/ui/PulseFadeScript.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
constexpr float kSameColour = 1e-10f;

float SquaredDifference(engine::Color p, engine::Color q) {
    const float r = p.r - q.r, g = p.g - q.g, b = p.b - q.b, a = p.a - q.a;
    return r * r + g * g + b * b + a * a;
}
}  // namespace

void PulseFadeBase::SetColor(engine::Color color) {
    fadeColor1 = color.WithAlpha(fadeColor1.a);
    fadeColor2 = color.WithAlpha(fadeColor2.a);
}

engine::Color PulseFadeBase::PulseColor(double t) const {
    // With speed 1 and no offset, time 0 gives k = 0.5, halfway between the colours, and
    // fadeColor2 is reached at about 1.57 s.
    const float k = std::clamp(float((std::sin((t + pulseOffsetStartTime) * fadeSpeed) + 1) / 2), 0.0f, 1.0f);
    const engine::Color start = replaceFadeColor1WithOriginalColor ? originalColor : fadeColor1;
    return engine::Color::Lerp(start, fadeColor2, k);
}

void PulseFadeBase::Refresh() {
    engine::SpriteRenderer* sprite = pulseSprite.Get();
    if (!sprite) return;
    if (pulseEnabled)
        Write(*sprite, PulseColor(engine::Time::Current().GameTime()));
    else if (SquaredDifference(Read(*sprite), originalColor) >= kSameColour)
        Write(*sprite, originalColor);
}

void PulseFadeScript::Awake() {
    if (!pulseSprite) pulseSprite = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (const engine::SpriteRenderer* sprite = pulseSprite.Get()) originalColor = sprite->color;
}

// Does not search for a sprite as PulseFadeScript::Awake does: pulseSprite has to be set by now
// for the original to be read.
void PulseFadeAdditiveScript::Start() {
    if (const engine::SpriteRenderer* sprite = pulseSprite.Get()) originalColor = sprite->addColor;
}
