#include "src/battle/presentation/HUD.h"

#include <optional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HUDCamera.h"
#include "src/battle/presentation/HUDDebugTexts.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/PlayerModel.h"

namespace {
constexpr float kHudCameraDepth = 10;
constexpr float kHudCameraZ = -10;
/// The battle's bar has a camera of its own between the board's and the HUD's: it stays put
/// while the board's camera zooms, over the board and under the panels, as it always drew.
constexpr const char* kBattleHudCameraName = "BattleHUDCamera";
constexpr float kBattleHudCameraDepth = kHudCameraDepth - 1;

engine::Camera* AddHudCamera(engine::Transform& parent, const char* name, float depth, uint32_t layers) {
    engine::GameObject* eye = engine::GameObject::Create(name, &parent);
    eye->transform().SetLocalPosition({0, 0, kHudCameraZ});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->depth = depth;
    camera->clearFlags = engine::CameraClear::Nothing;
    camera->cullingMask = layers;
    return camera;
}

/// A developer read-out under the HUD: a label on its own object, hidden when it first runs.
template <class ReadOut>
void AddReadOut(engine::Transform& parent, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    ZVText::AddLabel(*object, "")->skipLocalization = true;
    object->AddComponent<ReadOut>();
}

/// The main camera back to the screen's fit, any zoom on it stopped.
void ResetMainCamera() {
    // A battle fits the main camera to its board and a boss zooms it (a zoom may still run):
    // the menus get the screen's own fit back.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::TweenEngine::Current().KillTarget(&camera->gameObject(), true);
    ZVTool::ResizeCamera(camera);
}
}  // namespace

void RegisterHudCameraLookup() {
    // Asked, never made: the HUD root is one of the start-up's singletons.
    ZVTool::SetHUDCameraLookup([]() -> engine::Camera* {
        if (!InstanceManager::IsRegistered(typeid(HUD))) return nullptr;
        HUD* hud = HUD::instance();
        return hud ? hud->HUDCam : nullptr;
    });
}

void RegisterHudTransitionRoot() {
    TransitionAnimation::SetParentLookup([]() -> engine::Transform* {
        if (!InstanceManager::IsRegistered(typeid(HUD))) return nullptr;
        HUD* hud = HUD::instance();
        return hud ? &hud->transform() : nullptr;
    });
}

void HUD::Awake() {
    AddHudCamera(transform(), kBattleHudCameraName, kBattleHudCameraDepth, kBattleBarLayers);
    HUDCam = AddHudCamera(transform(), HUDCamera::ObjectName, kHudCameraDepth, kCameraLayers);
    AddReadOut<HUDFPS>(transform(), "HUDFPS");
    AddReadOut<HUDServer>(transform(), "HUDServer");
    // The battle HUD (the controller's) is made before the HUD root; the chrome is handed over
    // by the spine.
    const CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
    if (CoreGameHUD* battleHud = battle ? battle->Machinery().Hud() : nullptr)
        coreGameGO = engine::Handle<engine::GameObject>(battleHud->Root());
    if (GameController* spine = GameController::instance()) {
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
        // The player model is made after the HUD: its score is heard once every model exists.
        gameLoaded = GameController::WhenGameLoaded([this] {
            if (auto* player = InstanceManager::GetInstance<PlayerModel>())
                scoreChanged = player->PlayerScoreChangedDelegate.Subscribe([this](int) { ShowPlayerScore(); });
            ShowPlayerScore();
        });
    }
    ToggleMenu(GameController::gameState() == GameState::Menu);
    lastOpenedTab = HERO_INFO_TAB::Skill;
    ZVTool::ResizeAllCameras();
}

void HUD::TakeMenuParts(MenuParts parts) {
    metaGameGO = parts.chrome ? parts.chrome->handle() : engine::Handle<engine::GameObject>();
    playerScoreText = engine::Handle<ZVText>(parts.playerScoreText);
    horizontalScrollView = std::move(parts.pager);
    ToggleMenu(GameController::gameState() == GameState::Menu);
    if (GameController::isGameLoaded()) ShowPlayerScore();
}

void HUD::ScrollTo(Tab tabID) {
    if (horizontalScrollView) horizontalScrollView(tabID);
}

void HUD::ToggleMenu(bool showMetaHUD) {
    isShowingMetaHUD = showMetaHUD;
    if (engine::GameObject* chrome = metaGameGO.Get()) chrome->SetActive(showMetaHUD);
    engine::GameObject* battleHud = coreGameGO.Get();
    if (!battleHud) return;
    // The battle bar's widgets first wake here, as the first battle begins: they hear every battle.
    std::optional<BattleEventGate::RunLong> runLong;
    if (CoreGameController* controller = BattleLink::Of(*battleHud)) runLong.emplace(controller->Events().gate);
    battleHud->SetActive(!showMetaHUD);
}

void HUD::OnGameStateChanged(GameState state) {
    ToggleMenu(state == GameState::Menu);
    if (state == GameState::Menu) ResetMainCamera();
    TouchController* touches = TouchController::instance();
    if (!touches) return;
    touches->SetCamera(state == GameState::CoreGame ? engine::Camera::Main() : HUDCam);
}

void HUD::ShowPlayerScore() {
    ZVText* label = playerScoreText.Get();
    if (!label) return;
    const PlayerModel* player = InstanceManager::GetInstance<PlayerModel>();
    label->SetText(std::to_string(player ? player->Score() : 0));
}
