#pragma once
// Small visual behaviours that templates attach to objects: mirroring a layout, jittering
// and pulsing scales, a scroll position indicator and a flashing text. Per-frame work runs
// in Update on scaled game time.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

/// Mirrors rectangles horizontally and swaps sprites between a normal and a flipped look.
class HorizontalFlipSpacingScript : public engine::Component {
public:
    /// A sprite with its two looks (sprite names in the renderer's collection).
    struct SpriteFlipper {
        engine::Handle<engine::SpriteRenderer> sprite;
        std::string normalSpriteId, flippedSpriteId;
    };

    bool isFlipped = false;
    std::vector<engine::Handle<engine::RectTransform>> affectedRectTransforms;
    std::vector<SpriteFlipper> affectedSprites;
    bool wasFlipped = false;

    /// Stores the flag and applies it; the rectangles mirror only on a change of state.
    void SetFlipped(bool flipped);

protected:
    void OnEnable() override { Apply(); }

private:
    void Apply();
};

/// Shakes the local scale around its value at start by up to jitterAmount on every axis.
class ScaleJitterScript : public engine::Component {
public:
    engine::Vec3 startScale;
    float jitterAmount = 1;
    engine::Vec3 newScale;

protected:
    void Start() override { startScale = transform().LocalScale(); }
    void Update() override;
};

/// Pulses the local scale on a sine between scaleMin and scaleMax, per axis with a phase.
class ScalePulseAnimationScript : public engine::Component {
public:
    bool pulseEnabled = true;
    float xScaleOffsetStartTime = 0, yScaleOffsetStartTime = 0, zScaleOffsetStartTime = 0;
    float scaleSpeed = 1, scaleMin = 0, scaleMax = 1;
    bool xAxis = true, yAxis = true, zAxis = true;
    engine::Vec3 originalScale;
    engine::Vec3 tmpVec;
    float newScale = 0;  ///< the last pulse value
    bool isScaleReset = false;

    void SetScaleSpeed(float speed) { scaleSpeed = speed; }
    /// Switches the pulse (not the component): enabling pulses at once, disabling restores
    /// originalScale at once.
    void SetEnabled(bool enable);

protected:
    void Awake() override { originalScale = transform().LocalScale(); }
    void Update() override;

private:
    float PulseValue(float offset);
    void ApplyPulse();
};

/// Moves an indicator between two local positions as a scroll view scrolls.
class ScrollIndicatorScript : public engine::Component {
public:
    engine::Handle<engine::GameObject> scrollListIndicator;
    engine::Vec3 indicatorTopPos, indicatorBotPos;
    engine::Handle<engine::ScrollRect> scrollRect;

protected:
    void Update() override;
};

/// Flashes a text's alpha between two values on a triangle wave.
class FlashingText : public engine::Component {
public:
    float minFlashAlpha = 0.8f, maxFlashAlpha = 1, flashPeriod = 2;
    engine::Handle<engine::TextRenderer> text;
    bool isIncreasing = false;
    float time = 0;
    float halfPeriod = 1;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float alpha);
};
