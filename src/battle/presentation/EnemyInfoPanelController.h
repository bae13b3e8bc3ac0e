#pragma once
// The enemy info panel's owner: a tap on a board cell during the player's turn opens the panel
// of the cell's enemy (Core::EnemyInfoPanelScript) with a pulsing square over the enemy's
// footprint and an icon burst on it; a second tap on the same enemy, a tap on a cell without
// one, firing, the start of manual targeting or a tutorial closes it, and it hides by itself
// after waitAndFadeDuration seconds unless its effect list is being dragged.
//
// A tap is a touch that is pressed and released on the board without the aimer becoming
// ready to fire: the firing input sees the same touch as before and cancels it, so the panel
// never blocks or changes a shot. The panel only reads the battle.
//
// A component singleton for the run; each change of the game state to CoreGame builds the
// panel, the square and the burst under the battle's root, so they go with the battle, and
// subscribes the battle's events; hiding only parks them at hiddenPosition.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/battle/heroes/FiringScript.h"
#include "engine/scene/Component.h"
#include "src/foundation/TouchController.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Core {
class EnemyInfoPanelScript;
}

class CoreGameController;
class EnemyScript;
class PulseScaleScript;
class StageCell;
enum class GameState : int;

class EnemyInfoPanelController : public engine::Component {
public:
    static constexpr const char* SquareSelectPath = "Prefabs/CoreGame/SquareSelect";
    static constexpr const char* InfoPanelIconPSPath = "Prefabs/CoreGame/InfoPanelIconPS";
    /// A touch that moves farther than this (world units) between press and release is no tap.
    static constexpr float MaxTapTravel = 0.4f;

    float waitAndFadeDuration = 4;
    engine::Vec3 hiddenPosition{100, 0, 0};
    float zPosition = -30;

    /// The one entry point of taps: the panel of `enemy`, closed again by a second tap on it;
    /// null closes the panel. Nothing changes while a skill is aimed or balls fly.
    void ToggleInfoPanel(EnemyScript* enemy);
    /// A tap on `cell`: its first enemy over the blocking layers, or none.
    void OnCellTapped(const StageCell* cell);
    void HideAndResetPanel();
    /// Hides, forgets the enemy and ignores taps as during manual targeting.
    void DisableInfoPanelController();
    void EnableInfoPanelController();
    /// Restarts the hide timer from 0.
    void StartHideTimer();
    void StopHideTimer();

    // ---- battle handlers ----
    void OnBallsReadyHandler();
    void OnTurnStartPlayerHandler();
    void OnAimerStatusChangedHandler(FiringScript::FiringStatus current, FiringScript::FiringStatus previous);
    void OnGameStateChanged(GameState state);

    // ---- read-only state ----
    EnemyScript* ShownEnemy() const;
    Core::EnemyInfoPanelScript* Panel() const;
    engine::GameObject* SquareSelect() const { return squareSelectGO.Get(); }
    engine::GameObject* InfoPanelIconPS() const { return infoPanelIconPS.Get(); }
    bool TargetingViewEnabled() const { return targetingViewEnabled; }
    bool BallsFiring() const { return ballsFiring; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init();
    void SubscribeBattle();
    void ShowInfoPanel(EnemyScript* enemy);
    void HidePanel();
    void RepositionIcons(const EnemyScript& enemy);
    void HandleTouch(int index, TouchType type, engine::Vec2 position, engine::Transform* hud);

    CoreGameController* cgc = nullptr;
    engine::Handle<EnemyScript> previousEnemyScript;
    engine::Handle<engine::GameObject> enemyInfoPanelGO;
    engine::Handle<engine::GameObject> squareSelectGO;
    engine::Handle<engine::SpriteRenderer> squareSelectSprite;
    std::vector<engine::Handle<PulseScaleScript>> pulseScaleScripts;
    engine::Handle<engine::GameObject> infoPanelIconPS;
    engine::RoutineHandle hideTimer, openRoutine;
    bool targetingViewEnabled = false;
    bool ballsFiring = false;

    // The touch being watched for a tap.
    bool tapCandidate = false;
    bool tapScrolls = false;
    engine::Vec2 tapStart{};

    engine::Subscription stateChanged, newGameSubscription;
    std::vector<engine::Subscription> battleSubscriptions;
};

/// The panel's, the square's and the burst's templates, for the run's registry.
void RegisterEnemyInfoPanelTemplates();
