#pragma once
// A flash of lightning along the launch line when a shot leaves: the bolts run the whole
// line, brightest, widest and whitest at the point the balls leave from, and fade out over
// `lightningDuration`. The look is a gradient and a width curve whose middle keys move to that
// point; the bolts' jagged course is drawn afresh from the cosmetic generator at each flash.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LineStyle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class BallLineShootFXScript : public engine::Component {
public:
    static constexpr float MinPosition = 0.01f, MaxPosition = 0.99f;

    /// The bolts, in the object's space along x from -halfLength to halfLength.
    std::vector<engine::Handle<engine::LineRenderer>> lightningBolts;
    float halfLength = 3.5f;
    /// Points of each bolt, and the largest sideways jag of one.
    int boltPoints = 24;
    float boltJag = 0.08f;
    engine::Color color = engine::Color::White();
    float lightningDuration = 0.3f;
    float ballPositionValue = 0.5f;
    float lightningTimeRemaining = 0;
    engine::ColorGradient gradient;
    engine::WidthCurve widthCurve;

    /// Flashes the bolts for `lightningDuration`, centred at `ballPosValue` along the line
    /// (0 its left end, 1 its right), in `color`.
    void playLightningBallFX(float ballPosValue);
    /// The fraction along the line of the world x `x`, for playLightningBallFX.
    float PositionValueOf(float x) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Rejag();
};
