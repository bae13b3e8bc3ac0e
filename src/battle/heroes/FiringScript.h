#pragma once
// The battle's one aiming and firing input. It turns the battle's touches into an aim
// vector, keeps the aimer view in step with every touch and, when the player lets go of a
// valid aim, hands one fire vector to the fire action the player turn installed. While balls
// fly it watches for a downward swipe that recalls them; at a player turn's start it can
// show a hint arrow along the best trial shot.
//
// The aim vector points from the finger side toward the launcher side (its y is never
// positive); the balls fly along its negation. The shot follows a vector from a small ring
// of recent aims, not the finger's very last position, so the jitter of lifting a finger
// does not turn the shot.
//
// Every status change goes through ChangeState, which does nothing while aiming is not
// allowed (AimerCanAim false): after a release the input stays released until the next
// turn's SetFireAction.
//
// Implementation: FiringScript.cpp (touches, the ring, the battle's events), FiringHintAimer.cpp
// (the hint aimer), FiringTemplates.cpp (the display objects' templates).

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/heroes/BallPhysics.h"
#include "engine/scene/Component.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/ZVEnum.h"
#include "src/ui/OptionsController.h"

class AimerScript;
class CoreGameController;
class HintAimerVisuals;

/// The player's aiming gesture option.

class FiringScript : public engine::Component {
public:
    ZV_NESTED_ENUM(FiringStatus, int, None = 0, AimerActivated = 1, AimerReadyToFire = 2, AimerReleased = 3,
                   AimerCanceled = 4)
    ZV_NESTED_ENUM(HintAimerStates, int, Ready = 0, Started = 1, Active = 2)

    using FireAction = std::function<void(engine::Vec2)>;

    /// The aimer and launcher of the running battle `part` belongs to (its session's); null
    /// while none runs.
    static FiringScript* Of(const engine::Component& part);

    static constexpr float MIN_DRAG_DISTANCE = 1;
    static constexpr float SWIPE_DOWN_THRESHOLD = 3;
    static constexpr float MIN_BALLS_LIVE_SWIPE_TIME = 0.1f;
    /// Seconds a touch must last to fire; compared with the game clock's doubles as a double, so
    /// a touch of 0.12 s or shorter cancels (the float nearest 0.12 lies below it).
    static constexpr double MIN_FIRE_DURATION = 0.12;
    static constexpr float MIN_SIMPLE_AIMER_FIRE_DURATION = 0.2f;
    static constexpr int FIRE_VECTOR_SIZE = 5;
    static constexpr float FIRE_VECTOR_GAP = 0.02f;
    static constexpr float SNAP_THRESHOLD_MAG = 0.08f;
    static constexpr float ANGLE_GRANUARITY = 0.5f;
    static constexpr float HINT_AIMER_INITIAL_DELAY = 0.2f;
    static constexpr float HINT_AIMER_FADE_IN_TIME = 1;
    static constexpr float HINT_AIMER_MIN_WALL_DIST = 0.5f;
    static constexpr float HINT_AIMER_DISTANCE = 1000;
    static constexpr int HINT_AIMER_BOUNCES = 100;
    static constexpr bool DRAW_HINT_AIMER = false;
    /// Where the launch indicator waits while no battle runs.
    static constexpr engine::Vec3 LauncherParkPosition{20, 0, 0};

    static constexpr const char* AimerTemplatePath = "Prefabs/CoreGame/Aimer";
    static constexpr const char* LaunchIndicatorTemplatePath = "Prefabs/CoreGame/LaunchIndicator";
    static constexpr const char* BallAttackLineTemplatePath = "Prefabs/CoreGame/BallAttackLine";
    static constexpr const char* BallLineShootFXTemplatePath = "Prefabs/CoreGame/BallLineShootFX";
    static constexpr const char* HintAimerTemplatePath = "Prefabs/CoreGame/HintAimer";

    // ---- events ----
    /// Raised on every status change: new status, previous status.
    engine::Event<FiringStatus, FiringStatus> FiringAimerStatusDelegate;
    engine::Event<> SnapEnteredDelegate;
    engine::Event<> SnapExitDelegate;

    // ---- calls of the battle ----
    /// Stores the one-shot fire callback of this player turn and allows aiming.
    void SetFireAction(FireAction action);
    /// Shows the ball attack line, allows aiming, and takes the lowest valid Finger aim
    /// height from the aimer's height.
    void EnableAimer();
    /// Forbids aiming, hides the ball attack line and stops a pending delayed enable.
    void DisableAimer();
    /// Puts the aimer at (x, y, -10) and the launch indicator at (x, y, 0).
    void UpdateFiringPosition(engine::Vec2 firePosition);
    /// The point the aim snaps to within `differential` (0 or less: no snapping).
    void SetSnapPosition(engine::Vec2 position, float differential);
    /// Shows or hides the aimer view.
    void SetActive(bool active);
    /// The touch handler; positions are world positions. O(1).
    void HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position);
    /// The best trial shot from the aimer: the smallest angle of the highest score, every
    /// ANGLE_GRANUARITY degrees between the flattest allowed slopes; (0, 1) when none is
    /// tried. About 300 casts of up to HINT_AIMER_BOUNCES bounces.
    engine::Vec2 GetBestShot();

    // ---- state ----
    FiringStatus currentFiringStatus = FiringStatus::None;
    FiringStatus previousFiringStatus = FiringStatus::None;
    bool AimerCanAim = false;
    AimerScript* Aimer = nullptr;
    engine::GameObject* aimerGO = nullptr;
    engine::GameObject* launcherGO = nullptr;
    engine::GameObject* ballAttackLineGO = nullptr;
    /// The lightning along the launch line as a shot leaves (BallLineShootFXScript).
    engine::GameObject* lineShootFXGO = nullptr;
    float minAimerActivation = 0;
    float minLaunchYPos = 0;
    float maxLaunchYPos = 0;
    bool ballsLive = false;
    float swipeDownStart = 0;
    float swipeDownStartTime = 0;
    float ballsLiveStartTime = 0;
    engine::Vec2 snapPosition{};
    engine::Vec2 aimerRelativeSnapPosition{};
    float snapDifferential = 0;
    bool isAimerSnapped = false;
    HintAimerStates hintAimerState = HintAimerStates::Ready;
    HintAimerVisuals* hintAimer = nullptr;
    engine::Vec2 recommendedShotVector{};
    std::vector<BallPhysics::HintAimerEnemy> allHintAimerEnemies;

    /// The balls of `battle`'s next launch: every hero's ball count; 0 without a battle. O(heroes).
    static int TotalBallCount(const CoreGameController* battle);
    /// The stable fire vector of the ring (see GetStableFireVector in the .cpp).
    engine::Vec2 GetStableFireVector() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using FireVectorRing = std::array<engine::Vec2, FIRE_VECTOR_SIZE>;

    bool ChangeState(FiringStatus to);
    void TryRegisterFireVector(engine::Vec2 vector);
    void RegisterFireVector(engine::Vec2 vector);
    void SnapVectorLogic(engine::Vec2& aimVector);
    void HandleTouchBallsLive(TouchType touchType, engine::Vec2 position);
    void HandleMove(int touchIndex, engine::Vec2 position);
    void HandleRelease(int touchIndex, engine::Vec2 position);
    void ResetFiringState();
    void UpdateAimerView(engine::Vec2 aim, engine::Vec2 position, float dragDistance, bool isDraggedUp);
    engine::Vec3 AimerPosition() const;

    // battle state handling
    void OnGameStateChanged(GameState state);
    void EnterBattle();
    void LeaveBattle();
    void OnTurnStartPlayer();
    /// Flashes the lightning along the launch line from where the shot leaves.
    void PlayLineShootFX();
    void StartDelayedEnable();
    void OnPersistentEffectComplete();
    void UpdateAimerLength();
    void StartHintAimer();
    void ClearHintAimer();
    engine::Routine HintAimerRoutine();

    FireAction fireAction;
    FireVectorRing fireVectors{};
    int currentFireVectorIndex = 0;
    double lastStoredFireVectorTime = std::numeric_limits<double>::lowest();  ///< unscaled seconds
    std::map<int, engine::Vec2> startPositions, endPositions;
    std::map<int, double> startTimes, endTimes;
    engine::RoutineHandle delayedEnableRoutine;
    engine::RoutineHandle hintAimerRoutine;
    engine::Subscription gameStateSubscription;
    std::vector<engine::Subscription> battleSubscriptions;
};

/// Registers the aimer, launch indicator, ball attack line and hint arrow templates
/// (placeholder looks). Start-up calls it once, before the firing input is created.
void RegisterFiringTemplates();
