/*
 * Runs the floating texts' presets: Init stores a handle to the text or its object and resets the
 * state for one life, then UpdateAnim advances it. Fades and fountains add up the frame times, the
 * wobble reads the game clock, and the scale preset hands its work to the tween engine in Init.
 * Overriding Inits call their base first, because the later steps rely on the handle it stores.
 */
#include "src/battle/presentation/AnimTextPresets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

// Progress through a span, held to 0..1. An empty span counts as finished, which avoids dividing
// by zero when a fade-out starts exactly at the end of the life.
float Blend01(float elapsed, float span) { return span > 0 ? std::clamp(elapsed / span, 0.0f, 1.0f) : 1.0f; }

engine::Random& CosmeticRandom() { return engine::Engine::Current().cosmeticRandom(); }

}  // namespace

// ---- bases ---------------------------------------------------------------------------------

void AnimTextColorSO::Init(ZVText& zvText, float /*duration*/) { text = engine::Handle<ZVText>(&zvText); }

void AnimTextMovementSO::Init(engine::GameObject& object, float /*duration*/) { transformObject = object.handle(); }

// Works on the world position and leaves x and y alone; does nothing once the object is gone.
void AnimTextMovementSO::PushDepth(float dz) const {
    engine::GameObject* object = transformObject.Get();
    if (!object) return;
    engine::Transform& t = object->transform();
    const engine::Vec3 at = t.Position();
    t.SetPosition({at.x, at.y, at.z + dz});
}

void AnimTextScaleSO::Init(engine::GameObject& object, float /*duration*/) { transformObject = object.handle(); }

// ---- colours -------------------------------------------------------------------------------

void ATColor_ColorSO::Init(ZVText& zvText, float duration) {
    AnimTextColorSO::Init(zvText, duration);
    zvText.EnableVertexGradient(false);
    zvText.SetColour(color);
}

void ATColor_FadeInOutSO::Init(ZVText& zvText, float duration) {
    AnimTextColorSO::Init(zvText, duration);
    if (fadeInTime > fadeOutTime) {
        ZVDebug::LogWarning("fadeInPoint can not be greater then fadeOutPoint");
        // Changes this preset's own field, so a later Init of the same copy finds the two equal
        // and logs nothing.
        fadeInTime = fadeOutTime;
    }
    elapsedTime = 0;
    maxDuration = duration;
    timeTillFadeIn = fadeInTime * duration;
    timeTillFadeOut = fadeOutTime * duration;
    zvText.SetColour(engine::Color::White());
    zvText.EnableVertexGradient(true);
    // Shows the starting colours at once, so a reused text doesn't appear in the faded-out colours
    // of its last life before the first UpdateAnim.
    zvText.SetGradient(engine::VertexGradient::Vertical(fadeInColorTop, fadeInColorBottom));
}

// With a life of 0.9 s and times 0.1 and 0.65, the blend in ends at 0.09 s and the blend out
// starts at 0.585 s; at 0.7425 s it is halfway, (0.7425 - 0.585) / 0.315 = 0.5.
std::pair<engine::Color, engine::Color> ATColor_FadeInOutSO::ColorsAt(float elapsed) const {
    using engine::Color;
    if (elapsed < timeTillFadeIn) {
        const float t = Blend01(elapsed, timeTillFadeIn);
        return {Color::Lerp(fadeInColorTop, colorTop, t), Color::Lerp(fadeInColorBottom, colorBottom, t)};
    }
    if (elapsed <= timeTillFadeOut) return {colorTop, colorBottom};
    const float t = Blend01(elapsed - timeTillFadeOut, maxDuration - timeTillFadeOut);
    return {Color::Lerp(colorTop, fadeOutColorTop, t), Color::Lerp(colorBottom, fadeOutColorBottom, t)};
}

void ATColor_FadeInOutSO::UpdateAnim(float deltaTime) {
    elapsedTime += deltaTime;
    ZVText* zvText = text.Get();
    if (!zvText) return;
    const auto [top, bottom] = ColorsAt(elapsedTime);
    zvText->SetGradient(engine::VertexGradient::Vertical(top, bottom));
}

// ---- movements -----------------------------------------------------------------------------

void ATMovement_FountainSO::Init(engine::GameObject& object, float duration) {
    AnimTextMovementSO::Init(object, duration);
    currVelocity = {CosmeticRandom().Range(-horizontalOffset, horizontalOffset), verticalVelocity};
    PushDepth(zOffset);
}

void ATMovement_FountainSO::UpdateAnim(float deltaTime) {
    // Velocity changes before position, so the first step already includes gravity: from 3.2 with
    // gravity -9, a 1/60 s frame moves the text at 3.05.
    currVelocity = currVelocity + gravity * deltaTime;
    if (engine::GameObject* object = transformObject.Get()) {
        engine::Transform& t = object->transform();
        const engine::Vec3 at = t.Position();
        t.SetPosition({at.x + currVelocity.x * deltaTime, at.y + currVelocity.y * deltaTime, at.z});
    }
    // One step per frame, not scaled by deltaTime.
    PushDepth(SMALL_NUMBER);
}

void ATMovement_GravitySO::Init(engine::GameObject& object, float duration) {
    ATMovement_FountainSO::Init(object, duration);
    // Must follow the fountain's Init, which sets a random sideways velocity; this overwrites it.
    // UpdateAnim is inherited unchanged.
    currVelocity = startVelocity;
}

void ATMovement_WobbleSO::Init(engine::GameObject& object, float duration) {
    AnimTextMovementSO::Init(object, duration);
    // Added to the time before the frequency multiplies it: at frequency 4 the phase is spread
    // over 0 to 8 pi, four whole swings.
    wobbleOffset = isOffsetWobble ? CosmeticRandom().Range(0.0f, 2 * std::numbers::pi_v<float>) : 0.0f;
    PushDepth(zOffset);
}

void ATMovement_WobbleSO::UpdateAnim(float /*deltaTime*/) {
    const float now = float(engine::Time::Current().GameTime());
    if (engine::GameObject* object = transformObject.Get())
        object->transform().SetLocalRotation(wobbleMagnitude * std::sin((now + wobbleOffset) * wobbleFrequency));
    PushDepth(SMALL_NUMBER);
}

// ---- scale ---------------------------------------------------------------------------------

void ATScale_DoubleScaleSO::Init(engine::GameObject& object, float duration) {
    AnimTextScaleSO::Init(object, duration);
    startToMidDuration = scaleSwitchTime * duration;
    midToEndDuration = duration - startToMidDuration;
    object.transform().SetLocalScale({startScale, startScale, 1});
    // Stops tweens left from an earlier life, which would otherwise fight over the scale with the
    // new ones.
    engine::TweenEngine::Current().KillTarget(&object);
    // The callback runs later, so it captures a handle and plain values rather than `this` or the
    // object, either of which may be gone by then.
    const engine::Handle<engine::GameObject> self = object.handle();
    const engine::Vec3 mid{midScale, midScale, 1}, end{endScale, endScale, 1};
    const float secondSpan = midToEndDuration;
    const engine::Ease secondEase = midToEndTweenType;
    ZVTool::ScaleTo(&object, mid, startToMidDuration, startToMidTweenType, {}, [self, mid, end, secondSpan, secondEase] {
        if (engine::GameObject* text = self.Get()) ZVTool::Scale(text, mid, end, secondSpan, secondEase);
    });
}
