#include "src/battle/presentation/HUD.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"

namespace {
constexpr float kHudCameraDepth = 10;
constexpr float kHudCameraZ = -10;

// The utilities find the HUD camera through ZVTool::GetHUDCamera; asked, never made: the HUD
// root is one of the start-up's singletons.
[[maybe_unused]] const bool kHudCameraLookupInstalled = (ZVTool::SetHUDCameraLookup([]() -> engine::Camera* {
    if (!InstanceManager::IsRegistered(typeid(HUD))) return nullptr;
    HUD* hud = HUD::instance();
    return hud ? hud->HUDCam : nullptr;
}), true);
}  // namespace

void HUD::Awake() {
    gameObject().DontDestroyOnLoad();
    engine::GameObject* eye = engine::GameObject::Create("HUDCamera", &transform());
    eye->transform().SetLocalPosition({0, 0, kHudCameraZ});
    HUDCam = eye->AddComponent<engine::Camera>();
    HUDCam->depth = kHudCameraDepth;
    HUDCam->clearFlags = engine::CameraClear::Nothing;
    HUDCam->cullingMask = (1u << ZVConst::LAYER_HUD) | (1u << ZVConst::LAYER_HORIZONTAL_SCROLL);
    ZVTool::ResizeCamera(HUDCam);
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
}

void HUD::OnGameStateChanged(GameState state) {
    TouchController* touches = TouchController::instance();
    if (!touches) return;
    touches->SetCamera(state == GameState::CoreGame ? engine::Camera::Main() : HUDCam);
}
