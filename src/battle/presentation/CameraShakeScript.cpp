/*
 * Two sources move the camera's picture through PlaceShaken and PlaceCamera: Update, which spends
 * the stored trauma level, and the ShakeFor routines, which keep their progress in locals. Both
 * overwrite the one offset instead of adding to it, so the last write of a frame is the one that
 * counts.
 */
#include "src/battle/presentation/CameraShakeScript.h"

#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"

void CameraShakeScript::ApplyCameraShakeTrauma(float impact, float max) {
    isCameraShake = true;
    impactLevel = float(ZVTool::Clamp(impactLevel + impact, 0, max));
}

void CameraShakeScript::Update() {
    if (!isCameraShake) return;
    if (impactLevel >= 0) {
        // With maxOffset 0.4, trauma 0.5 gives at most 0.4 * 0.25 = 0.1 units along each axis.
        PlaceShaken(maxOffset * impactLevel * impactLevel);
        impactLevel -= shakeDecay;
        return;
    }
    impactLevel = 0;
    // The last random offset would otherwise remain after the trauma is spent.
    PlaceCamera(0, 0);
    isCameraShake = false;
}

void CameraShakeScript::ApplyCameraShakeDuration(float shakeAmount, float duration, float max,
                                                 CameraShakeType shakeType) {
    StartRoutine(ShakeFor(shakeAmount, duration, max, shakeType));
}

void CameraShakeScript::ApplyCameraShakeFadeOut(float shakeAmount, float duration, float max) {
    ApplyCameraShakeDuration(shakeAmount, duration, max, CameraShakeType::None);
}

engine::Routine CameraShakeScript::ShakeFor(float shakeAmount, float duration, float max,
                                            CameraShakeType shakeType) {
    const float startStrength = float(ZVTool::Clamp(shakeAmount, 0, max));
    float strength = startStrength;
    float multiplier = 1;
    // The loop only runs while time remains, so `duration` is positive wherever it divides.
    for (float timeRemaining = duration; timeRemaining > 0; timeRemaining -= engine::Time::Current().DeltaTime()) {
        const float elapsed = 1 - timeRemaining / duration;
        // Scales from startStrength, not from the running strength, which would compound the fall
        // from frame to frame.
        if (shakeType == CameraShakeType::FadeOut) strength = startStrength * timeRemaining / duration;
        // A quarter of the way through the cosine is 0 and the multiplier 0.5; at half time it is
        // -1 and the multiplier 1.
        if (shakeType == CameraShakeType::GrowThenShrink)
            multiplier = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * elapsed);
        PlaceShaken(strength * multiplier);
        co_await engine::WaitFrames(1);
    }
    // With a duration of 0 or less the loop is skipped and this is all the routine does.
    PlaceCamera(0, 0);
}

void CameraShakeScript::PlaceShaken(float strength) {
    // Looks only: the cosmetic generator, so a shake never shifts the draws of play.
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    const float r1 = random.Range(-1.0f, 1.0f);
    const float r2 = random.Range(-1.0f, 1.0f);
    PlaceCamera(strength * r1, strength * r2);
}

void CameraShakeScript::PlaceCamera(float x, float y) {
    offset = {x, y};
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera->pictureOffset = offset;
}
