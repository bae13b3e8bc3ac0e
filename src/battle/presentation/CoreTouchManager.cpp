/*
 * Forwards touches to the battle's listeners while the game state is CoreGame. The state change
 * opens or drops the touch subscription, and HandleTouch turns a touch into three independent
 * picks sent in one event. The picks differ in camera and layers, so one touch can report a HUD
 * element and an enemy together, and the listeners decide which counts.
 */
#include "src/battle/presentation/CoreTouchManager.h"

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVToolScreen.h"

namespace {

// A negative layer gives an empty mask, as shifting by it would be undefined; layer 5 gives 32.
uint32_t LayerBit(int layer) { return layer >= 0 ? 1u << layer : 0; }

engine::Transform* TransformOf(engine::Collider2D* collider) {
    return collider ? &collider->gameObject().transform() : nullptr;
}

}  // namespace

void CoreTouchManager::Awake() {
    if (GameController* spine = GameController::instance())
        gameStateSubscription_ =
            spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
    // If the battle state was entered before this component woke, no change event is coming, so
    // the current state is applied by hand.
    if (GameController::gameState() == GameState::CoreGame) OnGameStateChanged(GameState::CoreGame);
}

void CoreTouchManager::OnGameStateChanged(GameState state) {
    // Dropped first in every case, so leaving the battle stops the touches and entering it again
    // cannot deliver them twice.
    touchSubscription_.Reset();
    if (state != GameState::CoreGame) return;
    if (TouchController* touches = TouchController::instance())
        touchSubscription_ = touches->touchEvent.Subscribe(
            [this](int index, TouchType type, engine::Vec2 position) { HandleTouch(index, type, position); });
}

void CoreTouchManager::HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position) {
    // Spares the three physics queries when nobody listens.
    if (CoreTouchEvent.Count() == 0) return;
    const engine::Vec3 point{position, PickDepth};
    CoreTouchEvent.Invoke(touchIndex, touchType, position, TouchedScreenHUD(point), TouchedGameHUD(point),
                          TouchedGameElement(point));
}

engine::Transform* CoreTouchManager::TouchedScreenHUD(engine::Vec3 position) const {
    const engine::Camera* main = engine::Camera::Main();
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    if (!main || !hud) return nullptr;
    // The two cameras share the screen but not a world, so the point goes through screen
    // coordinates to land under the same pixel in the HUD's world.
    const engine::Vec3 screen = main->WorldToScreenPoint(position);
    const engine::Vec3 onHud = hud->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::Collider2D* hit = engine::Engine::Current().physics().PickRay(
        {onHud.x, onHud.y, hud->transform().Position().z},
        LayerBit(ZVDisplayConst::LAYER_HUD) | LayerBit(ZVDisplayConst::LAYER_BATTLE_HUD));
    if (!hit || hit->gameObject().Tag() == tagMask) return nullptr;
    return TransformOf(hit);
}

engine::Transform* CoreTouchManager::TouchedGameHUD(engine::Vec3 position) const {
    return TransformOf(engine::Engine::Current().physics().PickRay(position));
}

engine::Transform* CoreTouchManager::TouchedGameElement(engine::Vec3 position) const {
    const auto hits =
        engine::Engine::Current().physics().OverlapPoint(position.xy(), LayerBit(ZVDisplayConst::LAYER_ENEMY));
    return hits.empty() ? nullptr : TransformOf(hits.front());
}
