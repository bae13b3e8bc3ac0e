/*
 * Runs small visual effects on sprites, rectangles, scales and text. Apart from the horizontal
 * flip, which acts when enabled or told to, they recompute their output in Update. The scale
 * effects work from a scale recorded at startup instead of the current one, so their changes do
 * not accumulate. The flip does transform current values, so it tracks the state it last applied.
 */
#include "src/foundation/VisualScripts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

// --- HorizontalFlipSpacingScript -------------------------------------------------------

void HorizontalFlipSpacingScript::SetFlipped(bool flipped) {
    isFlipped = flipped;
    Apply();
}

void HorizontalFlipSpacingScript::Apply() {
    for (SpriteFlipper& flipper : affectedSprites)
        if (auto* sprite = flipper.sprite.Get())
            sprite->SetSprite(sprite->Collection(), isFlipped ? flipper.flippedSpriteId : flipper.normalSpriteId);
    // Setting a sprite twice is harmless, but mirroring twice would undo itself. Apply also runs
    // on each enable, so the rectangles are left alone unless the state differs from the last one
    // applied.
    if (isFlipped == wasFlipped) return;
    for (auto& handle : affectedRectTransforms) {
        engine::RectTransform* rect = handle.Get();
        if (!rect) continue;
        engine::Vec2 pivot = rect->Pivot(), min = rect->AnchorMin(), max = rect->AnchorMax();
        engine::Vec2 offsetMin = rect->OffsetMin(), offsetMax = rect->OffsetMax();
        rect->SetPivot({1 - pivot.x, pivot.y});
        // Mirroring swaps the roles of min and max: anchors 0 to 0.25 become 0.75 to 1, and
        // offsets 10 and 30 become -30 and -10. Hence the old values are all read before the first
        // write.
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetOffsetMin({-offsetMax.x, offsetMin.y});
        rect->SetOffsetMax({-offsetMin.x, offsetMax.y});
    }
    wasFlipped = isFlipped;
}

// --- ScaleJitterScript -----------------------------------------------------------------

void ScaleJitterScript::Update() {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    // Measured from startScale, so the scale stays within jitterAmount of it however long this
    // runs.
    newScale = {startScale.x + random.Range(-jitterAmount, jitterAmount), startScale.y + random.Range(-jitterAmount, jitterAmount),
                startScale.z + random.Range(-jitterAmount, jitterAmount)};
    transform().SetLocalScale(newScale);
}

// --- ScalePulseAnimationScript ---------------------------------------------------------

float ScalePulseAnimationScript::PulseValue(float offset) {
    float t = float(engine::Time::Current().GameTime()) + offset;
    // The sine is moved from -1..1 to 0..1 first: with limits 1 and 3, a sine of 0 gives 2.
    newScale = scaleMin + (scaleMax - scaleMin) * (std::sin(t * scaleSpeed) + 1) * 0.5f;
    return newScale;
}

void ScalePulseAnimationScript::ApplyPulse() {
    // An axis whose phase equals the previous axis's reuses its value: one sine per frame
    // when all phases match.
    tmpVec = originalScale;
    // An axis that is switched off keeps its originalScale component.
    if (xAxis) tmpVec.x = PulseValue(xScaleOffsetStartTime);
    if (yAxis) tmpVec.y = xAxis && yScaleOffsetStartTime == xScaleOffsetStartTime ? newScale : PulseValue(yScaleOffsetStartTime);
    // newScale holds the y value here, whether y computed it or reused it from x. With y off it
    // may be stale, so z computes its own.
    if (zAxis) tmpVec.z = yAxis && zScaleOffsetStartTime == yScaleOffsetStartTime ? newScale : PulseValue(zScaleOffsetStartTime);
    transform().SetLocalScale(tmpVec);
}

void ScalePulseAnimationScript::SetEnabled(bool enable) {
    pulseEnabled = enable;
    if (enable) {
        ApplyPulse();
        isScaleReset = false;
    } else {
        transform().SetLocalScale(originalScale);
        isScaleReset = true;
    }
}

void ScalePulseAnimationScript::Update() {
    if (pulseEnabled) {
        ApplyPulse();
        isScaleReset = false;
    } else if (!isScaleReset) {
        // Reached when pulseEnabled was cleared directly instead of through SetEnabled. The scale
        // is restored once and then left free for other code to set.
        transform().SetLocalScale(originalScale);
        isScaleReset = true;
    }
}

// --- ScrollIndicatorScript -------------------------------------------------------------

void ScrollIndicatorScript::Update() {
    engine::GameObject* indicator = scrollListIndicator.Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!indicator || !scroll) return;
    // The clamp keeps the indicator between its end points if the scroll position runs past them;
    // 1 is the top and 0 the bottom.
    float t = std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f);
    indicator->transform().SetLocalPosition(indicatorBotPos + (indicatorTopPos - indicatorBotPos) * t);
}

// --- FlashingText ----------------------------------------------------------------------

void FlashingText::Awake() {
    if (!text) text = engine::Handle<engine::TextRenderer>(gameObject().GetComponent<engine::TextRenderer>());
    SetAlpha(minFlashAlpha);
    // The maximum is clamped first, to a value just above 0 at least, because it then serves as
    // the upper limit for the minimum.
    maxFlashAlpha = std::clamp(maxFlashAlpha, std::numeric_limits<float>::min(), 1.0f);
    minFlashAlpha = std::clamp(minFlashAlpha, 0.0f, maxFlashAlpha);
    // Derived once, so a later change to flashPeriod has no effect on the wave.
    halfPeriod = flashPeriod / 2;
}

void FlashingText::Update() {
    float dt = float(engine::Time::Current().DeltaTime());
    // time runs up to halfPeriod and back to 0. It may overshoot either end by part of a frame
    // before turning, which the clamp below hides.
    if (isIncreasing) {
        time += dt;
        if (time >= halfPeriod) isIncreasing = false;
    } else {
        time -= dt;
        if (time <= 0) isIncreasing = true;
    }
    // With a half period of 1 and alphas 0.8 and 1, time 0.25 gives 0.85. A period of 0 or less
    // avoids the division and holds the maximum alpha.
    float a = halfPeriod > 0 ? std::clamp(time / halfPeriod, 0.0f, 1.0f) : 1.0f;
    SetAlpha(maxFlashAlpha * a + minFlashAlpha * (1 - a));
}

void FlashingText::SetAlpha(float alpha) {
    if (auto* t = text.Get()) t->color = t->color.WithAlpha(alpha);
}
