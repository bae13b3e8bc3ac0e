#pragma once
// The animation presets of the floating texts: how a text moves, scales and colours itself
// over its life. A pool holds one preset of each slot as its settings; every text made from
// the pool keeps its own copy (Clone), so the state a preset keeps while it runs (a
// velocity, a blend clock) is never shared between texts. The numbers are data: the pool
// table of the generator sets them, and the defaults are those of a freshly made preset.
//
// Init starts a preset for one life of `duration` seconds; UpdateAnim advances it by the
// frame's time. Movement presets push the text a tiny step away from the camera each frame,
// so older texts sink behind newer ones without any sorting.

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "src/foundation/ZVText.h"

/// Base of the colour presets; the base itself leaves the colour alone.
class AnimTextColorSO {
public:
    virtual ~AnimTextColorSO() = default;
    virtual std::unique_ptr<AnimTextColorSO> Clone() const = 0;
    virtual void Init(ZVText& zvText, float duration);
    virtual void UpdateAnim(float /*deltaTime*/) {}

protected:
    engine::Handle<ZVText> text;
};

/// Base of the movement presets.
class AnimTextMovementSO {
public:
    virtual ~AnimTextMovementSO() = default;
    virtual std::unique_ptr<AnimTextMovementSO> Clone() const = 0;
    virtual void Init(engine::GameObject& object, float duration);
    virtual void UpdateAnim(float deltaTime) = 0;

protected:
    /// Moves the text `dz` along the depth axis (positive: away from the camera).
    void PushDepth(float dz) const;
    engine::Handle<engine::GameObject> transformObject;
};

/// Base of the scale presets; the base itself leaves the scale alone.
class AnimTextScaleSO {
public:
    virtual ~AnimTextScaleSO() = default;
    virtual std::unique_ptr<AnimTextScaleSO> Clone() const = 0;
    virtual void Init(engine::GameObject& object, float duration);
    virtual void UpdateAnim(float /*deltaTime*/) {}

protected:
    engine::Handle<engine::GameObject> transformObject;
};

/// One colour for the whole life.
class ATColor_ColorSO : public AnimTextColorSO {
public:
    engine::Color color = engine::Color::White();

    std::unique_ptr<AnimTextColorSO> Clone() const override { return std::make_unique<ATColor_ColorSO>(*this); }
    void Init(ZVText& zvText, float duration) override;
};

/// A vertical two-colour gradient that blends in from the fade-in colours by `fadeInTime`
/// (a fraction of the life), holds the middle colours and blends out to the fade-out colours
/// from `fadeOutTime` to the end. Every blend covers all four channels, alpha included.
class ATColor_FadeInOutSO : public AnimTextColorSO {
public:
    engine::Color fadeInColorTop = engine::Color::White(), fadeInColorBottom = engine::Color::White();
    engine::Color colorTop = engine::Color::White(), colorBottom = engine::Color::White();
    engine::Color fadeOutColorTop = engine::Color::White(), fadeOutColorBottom = engine::Color::White();
    float fadeInTime = 0, fadeOutTime = 1;

    std::unique_ptr<AnimTextColorSO> Clone() const override { return std::make_unique<ATColor_FadeInOutSO>(*this); }
    /// A fade-in after the fade-out logs a warning and is cut to the fade-out point.
    void Init(ZVText& zvText, float duration) override;
    void UpdateAnim(float deltaTime) override;
    /// The top and bottom colours at `elapsed` seconds of the life Init started. O(1).
    std::pair<engine::Color, engine::Color> ColorsAt(float elapsed) const;

private:
    float timeTillFadeIn = 0, timeTillFadeOut = 0, maxDuration = 0, elapsedTime = 0;
};

/// Thrown up with a random sideways speed, then pulled by gravity.
class ATMovement_FountainSO : public AnimTextMovementSO {
public:
    static constexpr float SMALL_NUMBER = 0.0001f;
    float verticalVelocity = 0, horizontalOffset = 0;
    engine::Vec2 gravity;
    float zOffset = 0;

    std::unique_ptr<AnimTextMovementSO> Clone() const override { return std::make_unique<ATMovement_FountainSO>(*this); }
    void Init(engine::GameObject& object, float duration) override;
    void UpdateAnim(float deltaTime) override;

protected:
    engine::Vec2 currVelocity;
};

/// The fountain with a fixed start velocity.
class ATMovement_GravitySO : public ATMovement_FountainSO {
public:
    engine::Vec2 startVelocity;

    std::unique_ptr<AnimTextMovementSO> Clone() const override { return std::make_unique<ATMovement_GravitySO>(*this); }
    void Init(engine::GameObject& object, float duration) override;
};

/// Rocks about its centre on the game clock; `isOffsetWobble` starts each text at a random
/// phase.
class ATMovement_WobbleSO : public AnimTextMovementSO {
public:
    static constexpr float SMALL_NUMBER = 0.01f;
    float wobbleFrequency = 0, wobbleMagnitude = 0;  ///< magnitude in degrees
    bool isOffsetWobble = false;
    float zOffset = 0;

    std::unique_ptr<AnimTextMovementSO> Clone() const override { return std::make_unique<ATMovement_WobbleSO>(*this); }
    void Init(engine::GameObject& object, float duration) override;
    void UpdateAnim(float deltaTime) override;

private:
    float wobbleOffset = 0;
};

/// Scales from `startScale` to `midScale` over the first `scaleSwitchTime` of the life, then
/// to `endScale` over the rest, each step a tween with its own ease.
class ATScale_DoubleScaleSO : public AnimTextScaleSO {
public:
    float startScale = 1, midScale = 1, endScale = 1;
    float scaleSwitchTime = 0.5f;
    engine::Ease startToMidTweenType = engine::Ease::Linear, midToEndTweenType = engine::Ease::Linear;

    std::unique_ptr<AnimTextScaleSO> Clone() const override { return std::make_unique<ATScale_DoubleScaleSO>(*this); }
    void Init(engine::GameObject& object, float duration) override;
    float StartToMidDuration() const { return startToMidDuration; }
    float MidToEndDuration() const { return midToEndDuration; }

private:
    float startToMidDuration = 0, midToEndDuration = 0;
};
