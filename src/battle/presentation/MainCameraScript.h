#pragma once
// The one entry point for camera shakes and border tints: battle code calls the instance,
// which forwards to the shake and tint components of the current main camera.
//
// The singleton lives on the persistent "Singletons" object while every scene makes its own
// camera, so the references are weak and found again on the object tagged "MainCamera"
// once the camera they named is gone. Without a main camera every call does nothing.

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/CameraBlurBorderScript.h"
#include "src/battle/presentation/CameraShakeScript.h"
#include "src/foundation/Singleton.h"

class MainCameraScript : public MonoSingleton<MainCameraScript> {
public:
    engine::Handle<CameraShakeScript> cameraShakeScript;
    engine::Handle<CameraBlurBorderScript> cameraBlurBorderScript;

    /// CameraShakeScript::ApplyCameraShakeTrauma on the main camera. O(objects) once per
    /// camera to find it, O(1) after.
    void ApplyCameraShakeTrauma(float impact, float max = 1.0f);
    /// ApplyCameraShakeTrauma on the main camera, when there is one.
    static void ShakeMain(float impact, float max = 1.0f) {
        if (MainCameraScript* camera = instance()) camera->ApplyCameraShakeTrauma(impact, max);
    }
    /// CameraShakeScript::ApplyCameraShakeDuration on the main camera.
    void ApplyCameraShakeDuration(float shakeAmount, float duration, float max = 1.0f,
                                  CameraShakeType shakeType = CameraShakeType::None);
    /// ApplyCameraShakeDuration on the main camera, when there is one.
    static void ShakeMainFor(float shakeAmount, float duration, float max = 1.0f,
                             CameraShakeType shakeType = CameraShakeType::None) {
        if (MainCameraScript* camera = instance()) camera->ApplyCameraShakeDuration(shakeAmount, duration, max, shakeType);
    }
    /// CameraShakeScript::ApplyCameraShakeFadeOut (a constant-strength shake) on the main camera.
    void ApplyCameraShakeFadeOut(float shakeAmount, float duration, float max = 1.0f);
    /// CameraBlurBorderScript::ApplyBorderBlur on the main camera.
    void ApplyBorderBlur(float amount, engine::Color color);

private:
    CameraShakeScript* ShakeScript();
    CameraBlurBorderScript* BlurBorderScript();
};

/// Gives a scene's main camera its shake, its border tint and the tint's border picture
/// (a child in front of the camera, transparent until a tint runs).
void AddCameraEffects(engine::GameObject& camera);
