#pragma once
// The persistent HUD root: it holds the camera that draws the HUD and UI layers over the
// scene, and points the touch conversion at the battle camera during a battle and at the HUD
// camera elsewhere. The menus' chrome (src/ui/TabMenuChrome.h) sits in the play scene and
// draws with this camera; the HUD holds its top bar, which panels reach through it.

#include "engine/core/Event.h"
#include "src/app/GameController.h"
#include "src/foundation/Singleton.h"

namespace engine {
class Camera;
}
class TopPlayerBarScript;

class HUD : public MonoSingleton<HUD> {
public:
    /// The camera that draws the HUD layers (depth above the main camera, no clear).
    engine::Camera* HUDCam = nullptr;
    /// The menus' top player bar, while the menu chrome exists.
    engine::Handle<TopPlayerBarScript> topPlayerBar;

protected:
    void Awake() override;

private:
    void OnGameStateChanged(GameState state);
    engine::Subscription stateChanged;
};
