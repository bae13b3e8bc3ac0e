/*
 * ActivateBolt aims, sizes and starts the bolt, and Update then fades it each frame until
 * BoltFlash::Fade reports that it is over.
 */
#include "src/battle/presentation/LightningConductorBolt.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void LightningConductorBolt::ActivateBolt(engine::Vec3 startPosition) {
    engine::LineRenderer* line = bolt.Get();
    if (!line) return;
    const engine::Vec2 toStart = startPosition.xy() - transform().Position().xy();
    // A start point at the bolt's own position has no direction, so the angle falls back to 0.
    boltRotation = toStart.LengthSquared() > 0 ? engine::Vec2::SignedAngle({0, 1}, toStart) : 0;
    line->transform().SetLocalRotation(boltRotation);
    flash.Start(*line, boltColor, toStart.Length(), amplitude.x);
    line->width = lineWidth * boltWidthMult;
    loopCount = 0;
    if (AutoDestroy* destroy = autoDestroy.Get()) destroy->SetEnabled(true);
    fading_ = true;
}

void LightningConductorBolt::Update() {
    engine::LineRenderer* line = bolt.Get();
    if (!fading_ || !line) return;
    fading_ = flash.Fade(*line, engine::Time::Current().DeltaTime(), alphaReductionAmount, scaleReductionAmount);
    // With the default widths, the third step that is still fading takes the line from 0.3 to
    // 0.01.
    if (fading_ && ++loopCount == ThinStep) line->width = lineWidth * boltWidth;
}
