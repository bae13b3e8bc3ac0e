#pragma once
// The bolt of the lightning conductor effect: a jagged line from the bolt's object to a start
// point, flashing and fading with a flicker, after which its auto-destroy removes it.

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "src/foundation/AutoDestroy.h"
#include "src/battle/presentation/BoltFlash.h"

class LightningConductorBolt : public engine::Component {
public:
    static constexpr const char* TemplatePath =
        "ParticleSystem/Heroes/Skills/ActiveSkillLightningConductor/LightningConductorBolt";
    /// The fade step on which the bolt turns thin.
    static constexpr int ThinStep = 3;

    // ---- set by the template ----
    engine::Handle<engine::LineRenderer> bolt;
    float lineWidth = 0.05f;      ///< the line's width at a width multiplier of 1
    float boltWidth = 0.2f;       ///< the width multiplier once thin
    float boltWidthMult = 6;      ///< the width multiplier of the flash
    engine::Vec2 amplitude{};     ///< x: the largest sideways offset of a point
    engine::Handle<AutoDestroy> autoDestroy;  ///< disabled until the bolt fires
    engine::Color boltColor = engine::Color::White();
    float alphaReductionAmount = 1;
    float scaleReductionAmount = 0.03f;
    float boltRotation = 0;       ///< degrees about z of the running bolt

    BoltFlash flash;
    int loopCount = 0;

    /// Draws the bolt from its object to `startPosition`, starts the fade and the auto-destroy.
    void ActivateBolt(engine::Vec3 startPosition);

protected:
    void Update() override;

private:
    bool fading_ = false;
};
