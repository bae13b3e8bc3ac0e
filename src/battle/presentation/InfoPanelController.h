#pragma once
// The hero info panels of a battle: a first tap on a hero shows its info button (an icon, a
// burst and a pulsing square at the hero); a second tap on the same hero, or a tap on the icon,
// opens the hero's battle info panel (BattlePanelIds::kBattleHeroInfo). The icon fades
// by itself waitAndFadeDuration seconds after it appeared. Nothing opens before the first
// player turn, while the shot is under way or while an active skill picks its target.
//
// A tap is a touch pressed and released off the HUD without moving and without the aimer
// becoming ready to fire, as for the enemy info panel, so a tap never changes a shot.
// A component singleton for the run; it subscribes a battle's events as the game enters the
// battle and drops them as it leaves.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/battle/heroes/FiringScript.h"
#include "engine/scene/Component.h"
#include "src/foundation/TouchController.h"

class CoreGameController;
class HeroInfoPanelButtonScript;
class HeroScript;
class PanelScript;
enum class GameState : int;

class InfoPanelController : public engine::Component {
public:
    /// A touch that moves farther than this (world units) between press and release is no tap.
    static constexpr float MaxTapTravel = 0.4f;
    /// A tap this near a hero's position (world units, each way) is on the hero.
    static constexpr engine::Vec2 HeroTapHalfSize{0.7f, 0.8f};

    float growDuration = 0.3f;
    float waitAndFadeDuration = 4;
    float fadeDuration = 0.5f;

    /// A tap on a hero or on its info icon.
    void OpenInfoPanel(HeroScript* heroScript);
    /// Hides the shown button and ignores taps while a skill picks its target.
    void DisableInfoPanelController();
    void EnableInfoPanelController();
    /// A tap at this world point: on a shown icon, else on the hero there, else nothing.
    void OnTap(engine::Vec2 point);

    // ---- read-only state ----
    HeroInfoPanelButtonScript* ShownButton() const;
    PanelScript* OpenPanel() const;
    bool GameStarted() const { return gameStarted; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    void SubscribeBattle(CoreGameController& battle);
    void ShowInfoButton(HeroInfoPanelButtonScript& button);
    void ShowSelectionForOpening(HeroInfoPanelButtonScript& button);
    void HideShownButton();
    void StopWaitAndFade();
    void BeginWaitAndFade();
    void StartCurrentPulses();
    void HandleTouch(TouchType type, engine::Vec2 position, engine::Transform* hud);

    engine::Handle<HeroInfoPanelButtonScript> previousHerInfoPanelButtonScript;
    engine::Handle<engine::GameObject> currentInfoPanelIcon, currentsquareSelect;
    bool targetingViewEnabled = false;
    bool ballsFiring = false;
    bool gameStarted = false;
    engine::Handle<PanelScript> infoPanel;
    engine::RoutineHandle waitAndFade;

    bool tapCandidate = false;
    engine::Vec2 tapStart{};

    engine::Subscription stateChanged, panelClosed;
    std::vector<engine::Subscription> battleSubscriptions;
};
