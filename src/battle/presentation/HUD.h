#pragma once
// The persistent HUD root: it holds the camera that draws the HUD and UI layers over the
// scene, and under it the one that draws the battle's bar (fixed on the screen while the
// board's camera zooms, under the panels), switches between the menus' chrome and the battle HUD with the game state, points the
// touch conversion at the battle camera during a battle and at the HUD camera elsewhere, and
// shows the player's score. The chrome (src/ui/TabMenuChrome.h) sits in the play scene and
// draws with this camera; the spine hands the HUD its parts once every singleton exists
// (`TakeMenuParts`), and the HUD holds its top bar, which panels reach through it.
//
// The menu chrome shows exactly in the Menu state; the battle HUD (the CoreGameHUD's object)
// in every other, so Init shows neither the chrome nor, until a battle, the battle's bar.

#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/app/GameController.h"
#include "src/foundation/MenuTabs.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVEnum.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class TopPlayerBarScript;
class ZVText;

/// The hero information tab to reopen.
ZV_ENUM(HERO_INFO_TAB, int, Stats = -1, Lore = 0, Skill = 1)

class HUD : public MonoSingleton<HUD> {
public:
    /// The layers the HUD camera draws, and the main camera leaves out: drawn by both, every
    /// interface record would go out twice a frame and a translucent one would darken twice.
    static constexpr uint32_t kCameraLayers = (1u << ZVConst::LAYER_HUD) | (1u << ZVConst::LAYER_HORIZONTAL_SCROLL);
    /// The battle's bar, drawn by its own camera of the HUD root alone.
    static constexpr uint32_t kBattleBarLayers = 1u << ZVConst::LAYER_BATTLE_HUD;

    /// The camera that draws the HUD layers (depth above the main camera, no clear), on the
    /// child object named HUDCamera::ObjectName.
    engine::Camera* HUDCam = nullptr;
    /// The menu chrome, shown in the Menu state only.
    engine::Handle<engine::GameObject> metaGameGO;
    /// The battle HUD, shown in every other state.
    engine::Handle<engine::GameObject> coreGameGO;
    /// The menus' top player bar, while the menu chrome exists.
    engine::Handle<TopPlayerBarScript> topPlayerBar;
    /// The player's score, a plain decimal number.
    engine::Handle<ZVText> playerScoreText;
    /// The hero information tab to reopen; Skill when the HUD is made.
    HERO_INFO_TAB lastOpenedTab = HERO_INFO_TAB::Skill;
    /// The menu chrome is shown.
    bool isShowingMetaHUD = false;

    /// Pages the bottom-tab pager to a tab.
    using TabPager = std::function<void(Tab)>;
    /// What the play scene holds of the menus that the HUD drives.
    struct MenuParts {
        engine::GameObject* chrome = nullptr;
        ZVText* playerScoreText = nullptr;
        TabPager pager;
    };
    /// Takes the chrome's parts and shows them as the game state asks; the score shows at once
    /// when the game has loaded.
    void TakeMenuParts(MenuParts parts);

    /// Pages the bottom-tab pager to `tabID`; nothing before the chrome is handed over.
    void ScrollTo(Tab tabID);
    /// Shows the menu chrome and hides the battle HUD, or the reverse.
    void ToggleMenu(bool showMetaHUD);

protected:
    void Awake() override;

private:
    void OnGameStateChanged(GameState state);
    void ShowPlayerScore();

    TabPager horizontalScrollView;
    engine::Subscription stateChanged;
    engine::Subscription gameLoaded;
    engine::Subscription scoreChanged;
};

/// Lets the utilities find the HUD camera (ZVTool::GetHUDCamera).
void RegisterHudCameraLookup();
/// Makes the screen transition under the HUD root (TransitionAnimation::SetParentLookup).
void RegisterHudTransitionRoot();
