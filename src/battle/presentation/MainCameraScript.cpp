#include "src/battle/presentation/MainCameraScript.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The border picture is the UI collection's, two units a side, so the tint's scale of half the
// view fills the screen.
constexpr const char* kBorderCollection = "UI";
constexpr const char* kBorderSprite = "borderBlur";
constexpr float kBorderSide = 2;
// In front of the camera (which looks along +z) and over every picture of the battle.
constexpr float kBorderDistance = 1;
constexpr int kBorderSortingLayer = 1;

/// The live `reference`, else the T on the object tagged "MainCamera" (remembered), else null.
template <class T>
T* OnMainCamera(engine::Handle<T>& reference) {
    if (T* found = reference.Get(); found && !found->gameObject().IsDestroyRequested()) return found;
    reference = {};
    engine::Camera* camera = engine::Camera::Main();
    if (camera && camera->gameObject().Tag() == engine::Camera::kMainCameraTag)
        reference = engine::Handle<T>(camera->GetComponent<T>());
    return reference.Get();
}
}  // namespace

CameraShakeScript* MainCameraScript::ShakeScript() { return OnMainCamera(cameraShakeScript); }
CameraBlurBorderScript* MainCameraScript::BlurBorderScript() { return OnMainCamera(cameraBlurBorderScript); }

void MainCameraScript::ApplyCameraShakeTrauma(float impact, float max) {
    if (CameraShakeScript* shake = ShakeScript()) shake->ApplyCameraShakeTrauma(impact, max);
}

void MainCameraScript::ApplyCameraShakeDuration(float shakeAmount, float duration, float max,
                                                CameraShakeType shakeType) {
    if (CameraShakeScript* shake = ShakeScript()) shake->ApplyCameraShakeDuration(shakeAmount, duration, max, shakeType);
}

void MainCameraScript::ApplyCameraShakeFadeOut(float shakeAmount, float duration, float max) {
    if (CameraShakeScript* shake = ShakeScript()) shake->ApplyCameraShakeFadeOut(shakeAmount, duration, max);
}

void MainCameraScript::ApplyBorderBlur(float amount, engine::Color color) {
    if (CameraBlurBorderScript* blur = BlurBorderScript()) blur->ApplyBorderBlur(amount, color);
}

void AddCameraEffects(engine::GameObject& camera) {
    camera.AddComponent<CameraShakeScript>();
    engine::GameObject* picture = engine::GameObject::Create("BorderBlur", &camera.transform());
    picture->transform().SetLocalPosition({0, 0, kBorderDistance});
    auto* border = picture->AddComponent<engine::SpriteRenderer>(kBorderCollection, kBorderSprite);
    border->size = {kBorderSide, kBorderSide};
    border->sortingLayer = kBorderSortingLayer;
    border->color = engine::Color::Clear();
    camera.AddComponent<CameraBlurBorderScript>()->borderBlur = engine::Handle<engine::SpriteRenderer>(border);
}
