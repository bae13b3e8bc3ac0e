#pragma once
// The battle's one controller: a component singleton that lives for the whole run and runs
// one battle at a time. Every battle-side object reaches the battle through it: it holds the
// parameters, the root object with the hero-team record and the board, the hero and board
// object lists, the turn state and the score counters, it holds the battle's event hub
// (`Events()`) and it is the battle's wait barrier.
//
// Lifetime. Each battle is a BattleSession, with a serial number of its own, made as the
// battle starts and ended at the hand-over to the result and the menu: it owns the battle's
// root object (so every object of the battle goes with it), the controller's subscriptions
// for that battle and the battle's values, one BattleState record, fresh with each session;
// its lists hold handles, never pointers that could outlive their objects. The controller
// alone writes the record; other classes read it through State() and change the battle only
// through the controller's methods, named for what they do. A battle is a function of its
// design, its team and its seed (BattleParameters.h): the tenth battle of a run plays as the
// first would.
//
// Reaching the battle. Skills, abilities, effects, enemies, board objects and views reach the
// battle through what their owner hands them: the controller of the tree they were made in
// (`BattleLink::Of(*this)`, BattleLink.h; a skill's CoreGameInstance, handed by
// HeroSkill::Create). The singleton is for the spine, the menu's hand-over and developer
// tools, which no battle owns. Nothing of a battle lives in a static.
//
// Synchronisation is events plus barriers: a step of the battle raises an event of its hub,
// `Events()` (BattleEvents.h, which holds the ~60 events from OnNewGame to OnBossSpawned that
// were once members of this class), listeners that need time take a `Wait` handle and invoke it
// when done, and the step then runs `WaitForAll(cap)`, which waits for the handles taken since
// the last barrier began, until each was invoked or the cap has passed. Two barriers never wait
// for each other's handles. Access is one plain expression: `controller.Events().OnTurnEnd`.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandleList.h"
#include "engine/tween/Tween.h"
#include "src/foundation/GameType.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/GridLayer.h"
#include "src/battle/controller/BattleEvents.h"
#include "src/battle/controller/BattleMachinery.h"
#include "src/battle/controller/BattleParameters.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/BattleState.h"
#include "src/battle/controller/WaitTable.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/audio/SoundEnum.h"
#include "src/model/Item.h"
#include "src/net/ServerAPI.h"

class ActiveSkill;
class BallHitInfo;
class BallScript;
class CoreGameSource;
class DummyGridObjectScript;
struct DateTimeOffset;
class Effect;
class EnemyAbility;
class EnemyBaseInfo;
class EnemyScript;
class GridObject;
struct CellSpawnRequest;
class HeroData;
class HeroScript;
class HeroSkill;
class IChangeTarget;
class ITarget;
class LeaderSkill;
class PanelScript;
class Player;
class PowerUpScript;
class Source;
class StageScript;
class TargetHitInfo;
class TerrainScript;
class WallScript;

/// The result of a battle; its name is the result word sent to the server.
using ResultEnum = ServerAPI::CoreGame::ResultEnum;

/// How a hero's entrance looks: the card's and the figure's size factors, whether the HP bar
/// shows, and the sound as the card bursts (none: silent).
struct HeroEntranceLook {
    float cardScale = 1;
    float heroScale = 1;
    bool showHPBar = true;
    SoundEnum revealSound = SoundEnum::None;
};

class CoreGameController : public MonoSingleton<CoreGameController> {
public:
    /// Receives the final battle parameter dictionary when the battle is left.
    using CompletionAction = std::function<void(const engine::Dictionary&)>;
    /// A pending wait of the barrier; invoke it once when done.
    using WaitHandle = WaitTable::Handle;
    using SourcePtr = std::shared_ptr<Source>;
    using TurnType = BattleState::TurnType;

    // ---- constants ---------------------------------------------------------------------------
    /// Tag of the battle routine, the two turns, each enemy's spawn and the simulation.
    static constexpr std::string_view CoreGameRoutineTag = "CoreGame";
    /// Tag of the tutorial pointing routines.
    static constexpr std::string_view TutorialRoutineTag = "CoreGameTutorialPointing";
    /// Barrier caps in seconds.
    static constexpr float MAX_WAIT_TIME = 5.0f;
    static constexpr float MAX_WAIT_TIME_TOTEM = 10.0f;
    static constexpr float MAX_WAIT_TIME_INIT = 15.0f;
    /// The opening camera move: seconds the main camera takes to ease back from 1.5 times its size.
    static constexpr float introTime = 3.0f;
    static constexpr float IntroZoomFactor = 1.5f;
    /// Final-parameter key of a battle refused at set-up; its value says why.
    static constexpr std::string_view BattleRefusedTag = "BattleRefused";

    /// Game types with stage gold rewards: none, so no battle collects gold from pickups.
    static constexpr std::array<::GameType, 0> GoldRewardGameTypes = {};

    // ---- build switches (each reader picks its branch by the value) -------------------------
    static constexpr bool ShowingEnemyHpBars = false;
    static constexpr bool DestructInColumn = true;
    static constexpr bool InstantActiveSkills = false;
    static constexpr float TimeScale = 1.0f;
    static constexpr bool WallEndsPiercing = true;
    static constexpr bool UsePiercingExtraDurabilityLoss = true;

    // ---- the battle's events ------------------------------------------------------------------
    /// The hub of the battle's events (BattleEvents.h); the same object for the whole run.
    BattleEvents& Events() { return events_; }
    const BattleEvents& Events() const { return events_; }

    // ---- entry, parameters, bus and barrier -------------------------------------------------
    CoreGameController();
    ~CoreGameController() override;

    /// The entry of a battle: logs "[CoreGameController] StartGame", seeds the gameplay
    /// generator with the battle's seed and logs it with the stage ("battle seed N stage ..."),
    /// starts the battle routine (its set-up runs before this returns) and logs the analytics
    /// progression start. `onComplete` receives the final parameter dictionary when the battle
    /// is left.
    static void StartGame(const BattleParameters& parameters, CompletionAction onComplete);

    /// The battle parameter under `key` converted to T by GetValueOrDefault, else the default.
    template <class T>
    T GetGameParameter(std::string_view key, T defaultValue) const {
        return ZVTool::GetValueOrDefault<T>(key, Record().gameParameters, std::move(defaultValue));
    }
    std::string GetGameParameter(std::string_view key, const char* defaultValue) const {
        return ZVTool::GetValueOrDefault(key, Record().gameParameters, defaultValue);
    }
    /// The battle parameter dictionary; the end of the battle adds its result keys to it.
    const engine::Dictionary& GameParameters() const { return Record().gameParameters; }

    /// Raises `event` with `args`, unless the game is quitting, the battle is being torn down
    /// or nobody listens. (A direct raise is `event.Invoke(args...)`, without the guard.)
    template <class... P, class... A>
    static void FireEvent(engine::Event<P...>& event, A&&... args) {
        if (!CanFireEvents() || event.Count() == 0) return;
        event.Invoke(std::forward<A>(args)...);
    }

    /// Takes a new pending handle for the next barrier. O(1).
    WaitHandle Wait() { return allWaitActions.Take(); }
    /// The barrier: claims the handles taken since the last barrier began and ends once each
    /// of them was invoked or `maxWaitTime` game seconds have passed, polling every
    /// ServerVarsModel.WaitForAllDuration; handles it gave up on do nothing afterwards. A
    /// barrier that claims nothing ends on its first step. Await it.
    engine::Routine WaitForAll(float maxWaitTime);
    /// Starts a barrier with the cap MAX_WAIT_TIME and invokes `doneWaitAction` after it.
    void WaitForAllAction(std::function<void()> doneWaitAction);
    /// Handles taken and not yet invoked or given up on.
    size_t PendingWaitCount() const { return allWaitActions.Count(); }

    /// The hero's entrance: its card (RevealCardsScript) flips over it, and when the card
    /// bursts the hero is shown (as `look` says) and plays its spawn animation, which calls
    /// `onComplete`. A battle opens with its heroes' entrances; a tutorial battle's script
    /// plays them when its story wants them.
    void StartHeroEntrance(HeroScript& hero, std::function<void()> onComplete, const HeroEntranceLook& look = {});

    /// The running battle's session, or null between battles.
    BattleSession* Session() const { return session_->Running() ? session_.get() : nullptr; }
    /// The parts that follow every battle (BattleMachinery.h), made as the controller wakes.
    const BattleMachinery& Machinery() const { return machinery_; }
    /// The serial number of the running battle's session; 0 between battles, never reused.
    uint64_t BattleSerial() const { return session_->Running() ? session_->Serial() : 0; }
    /// Whether `serial` names the controller's latest session, running or ended: what a
    /// battle's link resolves through (BattleLink.h), so once the next battle began, nothing of
    /// the old one reaches the controller.
    bool IsLatestSession(uint64_t serial) const { return serial != 0 && serial == session_->Serial(); }
    /// Whether `serial` (a BattleSerial taken earlier) names the battle running now: false
    /// once that battle ended, even while no other runs.
    bool IsCurrentBattle(uint64_t serial) const { return serial != 0 && serial == BattleSerial(); }
    /// Starts a battle's session: a fresh BattleState, a new root object "Core Game"
    /// (CoreGameGO) under which the battle builds everything, and the side features of
    /// `gameType` (BattleSession.h). A running session ends first; the ended one, with its
    /// record, is let go.
    void BeginSession(::GameType gameType = ::GameType::None);
    /// Ends the running session, if any: its side features end their parts, the battle's
    /// routines stop, its tree is destroyed at the end of the frame and its subscriptions,
    /// side features and pending waits are dropped. The session's
    /// record (the parameters with the result) stays readable until the next battle, and
    /// IsCoreGameCleaningUp stays set, so no battle event is raised before that battle.
    void EndSession();

    // ---- end of the battle (CoreGameEnd.cpp) ------------------------------------------------
    /// Seconds after the end before the result is settled (plus the clamped rest of it).
    static constexpr float BASE_END_GAME_DELAY = 0.5f;
    /// Upper clamp of the end delay.
    static constexpr float MIN_END_GAME_DELAY = 1.0f;

    /// The single way a battle ends; runs once per battle (later calls and calls while the
    /// game quits do nothing). Freezes the battle, writes the end parameters (each key taken
    /// from `parameters` when it holds it) and "result", then leaves at once on Retired and
    /// Restart, or lets the end dialog and the cheer play and settles the result by game type.
    void EndGame(ResultEnum result, const engine::Dictionary* parameters = nullptr);
    /// Whether the campaign stage of this battle was completed before it; false outside
    /// MainGame battles and for a stage the campaign does not know.
    bool IsStageCompleted() const;
    /// The star rule over the player turns of the battle: stores "Stars" and returns 1..3.
    int CalculateAndAddStarCount();
    /// Reports the battle's progression end for its game type (campaign and dungeon only).
    void LogAnalytics(ResultEnum result);
    /// Adds `key` unless the parameters hold it: its value in `parameters` when there (null
    /// counts as empty), converted like `defaultValue`, else `defaultValue`.
    template <class T>
    void AddGameParameterIfNotExists(std::string_view key, const engine::Dictionary* parameters, T defaultValue) {
        if (!Record().gameParameters.Contains(key))
            Record().gameParameters.Set(key, ZVTool::GetValueOrDefault<T>(key, parameters, std::move(defaultValue)));
    }
    /// Adds `value` under `key` unless the parameters hold the key.
    void AddGameParameterIfNotExists(std::string_view key, engine::Value value) {
        if (!Record().gameParameters.Contains(key)) Record().gameParameters.Set(key, std::move(value));
    }

    // ---- exit, early exit and clean-up (CoreGameExit.cpp) -----------------------------------
    /// Leaves the battle: the screen closes (a transition still moving is waited out first),
    /// then OnGameEnd, CleanUp, the completion action with the final parameters, and the
    /// screen opens again.
    void ExitCoreGame();
    /// Leaves after a retire or a restart, without rewards or result panel; once the menu is
    /// back, a restart reopens the stage's team selection (campaign and dungeon battles).
    void ExitEarly(ResultEnum result);
    /// Tears the battle down: its panels and redirect hooks go, the input claim is released,
    /// and the session ends (routines stopped, waits dropped, tree destroyed). The battle
    /// raises no more events until the next one starts.
    void CleanUp();
    /// Cleans up and starts the same battle again, with the parameters and the completion
    /// action it was started with; no control is bound to it yet.
    void RestartGame();

    // ---- turns and shots (CoreGameRoutine.cpp) ----------------------------------------------
    /// Poll interval of the shot wait and of the flight wait, in game seconds.
    static constexpr float ShotPollInterval = 0.1f;
    /// The ball speed-up: ramp length in seconds and the final multiplier.
    static constexpr float BallSpeedUpRampSeconds = 3.0f;
    static constexpr float BallSpeedUpMaxMultiplier = 3.0f;

    /// Destroys every live ball with its destruction effect and empties AllBalls; each ball's
    /// destroyed rule runs when its object goes.
    void DestroyAllBalls();
    /// Ends the current (or next) player turn early, as a script decides: the wait for a shot
    /// ends with no shot, balls still out are destroyed, and the turn's end events follow.
    void SkipPlayerTurn() { Record().skipTurn = true; }
    /// Gives every hero `ballCount` more balls mid-shot, launched from `newLaunchPos` one
    /// LaunchDelay apart over angles in [minAngleDeg, maxAngleDeg] (evenly spaced, stopping
    /// one step short of the maximum, or drawn). Nothing once the battle ended or the board is
    /// cleared.
    struct AdditionalLaunch {
        /// A too-flat launch may leave downward (BallScript::Launch).
        bool allowNegative = false;
        bool evenlySpacedAngles = false;
    };
    void LaunchAdditionalBalls(int ballCount, engine::Vec2 newLaunchPos, float minAngleDeg, float maxAngleDeg,
                               AdditionalLaunch launch);
    /// Starts the ball speed-up: 1x for TimeToSpeedUp seconds, then linearly to 3x over 3 s; in
    /// a tutorial battle SetFasterBallSpeed after TimeToSpeedUp seconds instead.
    void StartBallSpeedUpTimer();
    /// A tutorial battle's speed-up: the balls keep their launch speed (factor 1).
    void SetFasterBallSpeed();
    /// Stops the speed-up and sets the ball speed multiplier back to 1.
    void ResetBallSpeed();
    /// Speed of every ball: the base times `factor`; every ball's trail follows it.
    void SetBallSpeedFactor(float factor);
    /// A new base speed (the player's option, the HUD's control) that keeps the speed-up factor.
    void SetBallBaseSpeed(float base);
    /// At every turn end: counts the turn ends at which the primary skill stayed ready.
    void UpdateSkillUsage();
    /// One turn of the battle: the player's shot, the enemy turn unless the wave is cleared,
    /// the turn's end and its barrier, then the next launch point. The loop and a tutorial's
    /// script play their turns with it; the waves are the loop's.
    engine::Routine PlayTurn();

    // ---- battle panels (CoreGameExit.cpp) ---------------------------------------------------
    /// A panel created (`register_`) or destroyed while the game is in the battle state.
    void ToggleRegisterCoreGamePanel(PanelScript* panelScript, bool register_);
    /// Destroys every panel opened during the battle that still exists; nothing outside the
    /// battle state or once an exception has reached the log (the error panel stays).
    void DestroyAllCoreGamePanels();
    /// Installed by the story dialogs: whether one is showing.
    using DialogRunningQuery = bool (*)();
    static void SetDialogRunningQuery(DialogRunningQuery query) { dialogRunningQuery_ = query; }
    /// Whether a story dialog is showing, which the opening and the end wait out; asked of the
    /// story dialogs through the query they install (none installed: no dialog ever runs).
    static bool DialogIsRunning() { return dialogRunningQuery_ && dialogRunningQuery_(); }
    /// Lifts the input blocker the battle holds, if it holds one (a dialog takes the taps).
    void ReleaseScreenBlocker();

    // ---- enemy turn, board advance and board-object creation (CoreGameEnemyTurn.cpp) -------
    /// The enemy turn: the action passes over the board in board order, the rows to move
    /// (with the cleared-board rule), one advance per row, the post-move and turn-end passes,
    /// each followed by its barrier. The battle routine awaits it under the battle tag.
    engine::Routine EnemyTurn();
    /// The board-cleared test: no living enemy on the board, or every one "NonEssential".
    /// O(enemies).
    bool AllCurrentObjectsDead() const;
    /// No living enemy on the board, or every one "NonEssential" or "Pawn". O(enemies).
    bool AllEnemiesDead() const;
    /// The wave-cleared test: AllEnemiesDead and the board has spawned its MaxEnemyRow rows.
    bool AllEnemiesSpawnedAndDead() const;
    /// A new list of the board objects in board order: rows from row 0 up, columns from the
    /// left, each cell's objects in layer order, an object covering several cells once. O(cells).
    std::vector<GridObject*> GetAllGridObjectsInOrder() const;
    /// Empties the board cell by cell in board order: each object once, killed (bosses too,
    /// the board as the cause) with `kill`, else destroyed; then the cell is reset.
    void CleanUpGrid(bool kill);
    /// Rows the board advances after the cleared-board rule: every remaining row when they are
    /// at most StageClearedMaxRowsToLoad, else StageClearedRowsToLoad of them.
    static int ClearedBoardRowsToLoad(int rowsRemaining);
    /// The rows a cleared board still has to bring: the wave's remaining rows, or the rows
    /// the wave lacks to reach MaxEnemyRow when that is more.
    int ClearedBoardRowsRemaining() const;
    /// Cooldown turns the cleared board takes off every active skill for `rows` moved rows.
    static int ClearedBoardCooldownReduction(int rows);
    /// Creates an enemy of `enemyInfo` at `position` (a negative level is the board's base
    /// level; `parameters` and `blockingLayers` may be null); the enemy or null.
    EnemyScript* CreateEnemy(::BoardPosition position, const EnemyBaseInfo& enemyInfo, int enemyLevel,
                             bool forceCreate, const engine::Dictionary* parameters,
                             const std::vector<GridLayer>* blockingLayers, float maxWaitTime);
    /// The power-up `powerUpID` on the cell at `position` from the base template and its kind
    /// class, Init'ed with `extraData` and `source` (its creator); with `forceCreate` the
    /// cell's blocking occupant is killed or destroyed first, without it an occupied cell
    /// yields null silently. Null, too, for an id the power-up model does not know (it logs)
    /// and, logged, for a kind without a class or one its Init refuses.
    PowerUpScript* CreatePowerUp(const std::string& powerUpID, ::BoardPosition position,
                                 const engine::Dictionary& extraData, const SourcePtr& source, bool forceCreate);
    /// The cleared board's collection: every power-up on the board, row by row from row 0 and
    /// left to right, is triggered with the first living hero and no ball; nothing without a
    /// living hero. O(cells).
    void CollectPowerUps();
    /// The terrain `terrainID` on the cell at `position`, from its template, Init'ed with the
    /// kind's design data with `extraData` written over it, and told of the enemy standing
    /// there; null for an id the terrain model does not know (it logs), no such cell or a cell
    /// whose layer for that kind is taken.
    TerrainScript* CreateTerrain(const std::string& terrainID, ::BoardPosition position,
                                 const engine::Dictionary& extraData);
    /// A placeholder occupying the footprint on `layer` (DummyGridObjectScript.cpp); null when a
    /// cell of it is missing or taken on that layer, or without a board.
    DummyGridObjectScript* CreateDummyGridObject(::BoardPosition position, int width, int height, GridLayer layer);
    /// The wave generator's cell spawner: the cell's enemy, power-up, ground and wall terrain.
    void SpawnCell(const CellSpawnRequest& request);
    /// A wave boss's death: every other board object goes after a delay growing with its
    /// distance from `viewCenter`, under one wait handle.
    void EndWaveBossDeath(EnemyScript* bossScript, engine::Vec2 viewCenter, float minWait);
    /// Raises OnBossSpawned once per battle on a boss stage.
    void ShowBossFightBanner();

    // ---- read-only views: the battle's values, and fresh lists of the living objects, which
    // callers may walk while the battle changes ------------------------------------------
    /// The running (or last) battle's values, its session's record; fresh when a battle
    /// starts, kept until the next; before the first battle an empty record.
    const BattleState& State() const { return session_->State(); }
    std::vector<HeroScript*> AllHeroes() const { return Record().allHeroes.Live(); }
    std::vector<HeroScript*> AllLivingHeroes() const { return Record().allLivingHeroes.Live(); }
    /// One entry per hero slot of the board; empty slots (and gone heroes) hold null.
    std::vector<HeroScript*> AllHeroesPositions() const;
    std::vector<EnemyScript*> AllEnemies() const { return Record().allEnemies.Live(); }
    std::vector<PowerUpScript*> AllPowerUpsList() const { return Record().allPowerUps.Live(); }
    std::vector<TerrainScript*> AllTerrainList() const { return Record().allTerrain.Live(); }
    engine::Vec2 LaunchPos() const { return Record().launchPos; }
    engine::Vec2 NextLaunchPos() const { return Record().nextLaunchPos; }
    std::vector<BallScript*> BallsToLaunch() const { return Record().ballsToLaunch.Live(); }
    std::vector<BallScript*> BallsToLaunch2() const { return Record().ballsToLaunch2.Live(); }
    bool IsActiveSkillSecondaryEffectActive() const { return Record().HeroSkillPersistentEffectCount > 0; }
    /// The record naming the battle itself as a source of damage and kills.
    const SourcePtr& GetCoreGameSource() const { return coreGameSource; }

    // ---- what other classes change in the battle --------------------------------------------
    /// A board going away: the battle stops reading it, when it is this battle's board.
    void ForgetBoard(const StageScript* board);
    /// The tournament score the HUD's counter reached, recorded for the result.
    void RecordTournamentScore(int score) { Record().TournamentScore = score; }
    /// The aimer's preview style (0 to 4) for the rest of the battle.
    void SetAimerStyle(int style) { Record().aimerStyle = style; }
    /// Puts a redirect hook (a taunt, a guard) first, so the newest is asked first; a hook may
    /// stand in the list twice. Null is ignored.
    void AddRedirectHook(IChangeTarget* hook);
    /// Removes the hook's first entry; nothing when absent.
    void RemoveRedirectHook(const IChangeTarget* hook);
    /// Forgets every redirect hook.
    void ClearRedirectHooks() { Record().targetChangeSkillList.clear(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool CanFireEvents();
    /// The controller's own bookkeeping handlers, subscribed once for the whole run.
    void SubscribeOwnHandlers();

    // set-up (CoreGameSetUp.cpp)
    engine::Routine CoreGame(BattleParameters parameters, CompletionAction onComplete);
    void InitGame(const BattleParameters& parameters);
    void InitStage(const engine::Dictionary& parameters);
    void InitHeroes(const engine::Dictionary& parameters);
    void RefuseBattle(const engine::Dictionary& parameters, const std::string& reason);
    void LogProgressionStart();
    // the calls into the board, the stage designs and the hero team
    static std::optional<std::string> StageDesignProblem(const StageRef& stage);
    ::Player* AddPlayerRecord(engine::GameObject& playerObject);
    void BuildBoard(const engine::Dictionary& parameters);
    engine::Transform* HeroSlotTransform(int index) const;
    int HeroSlotCount() const;
    engine::Vec2 FirstLaunchPosition() const;
    void GenerateFirstWave();

    // end of the battle (CoreGameEnd.cpp)
    void AddEndParameters(ResultEnum result, const engine::Dictionary* parameters);
    void RemoveAssignedSkills();
    void EndGameWaitForDialog(std::function<void()> onComplete);
    void HeroCheer(std::function<void()> onComplete);
    void HandleGameType();
    void EndGameServerCall(ResultEnum result, ::GameType gameType);
    /// Starts the result routine (not tagged "CoreGame"): it waits out a running dialog, takes
    /// the input claim again and runs EndGameCommonCallback.
    void CompleteStageCallback(ResultEnum result, ::GameType gameType, const ServerResponse& reply);
    /// Hands `finalParameters` to the battle's completion action, once.
    void InvokeCompletion(const engine::Dictionary& finalParameters);

    // exit (CoreGameExit.cpp)
    /// The closed-screen steps of ExitCoreGame.
    void LeaveBehindClosedScreen();
    /// Runs `onMenu` (may be empty) once, the next time the game state becomes Menu, after
    /// asking for a save; replaces a handler not run yet.
    void RunOnceInMenu(std::function<void()> onMenu);

    // turns and shots (CoreGameRoutine.cpp)
    engine::Routine OpenBattle();
    /// The opening camera move: the main camera starts IntroZoomFactor times its size and eases
    /// back over introTime. Presentation only: the opening waits on nothing of it.
    void PlayIntroAnimation();
    /// Puts the main camera at the size its opening move returns to, at once (a battle left mid-move).
    void EndIntroAnimation();
    engine::TweenHandle introCameraMove;
    engine::Routine RunTurns();
    engine::Routine PlayerTurn();
    engine::Routine PlayerTurnWithoutBalls();
    /// The end both player turns share: balls returned, object actions, the turn's end.
    engine::Routine EndPlayerTurn();
    void ApplyShotBudgets();
    void FireAction(engine::Vec2 releaseVector);
    /// Instantiates one ball of `hero` from its template off screen under the battle root,
    /// Init'ed; null when the template yields no BallScript.
    BallScript* InstantiateBall(HeroScript* hero);
    /// InstantiateBall with the ball-destroyed rule.
    BallScript* CreateBall(HeroScript* hero);
    /// Gives `hero` `count` new balls (heroBalls), appended to AllBalls and `launchList`.
    void CreateHeroBalls(HeroScript* hero, int count, engine::HandleList<BallScript>& launchList, bool resetBalls);
    void LaunchShotBalls();
    void OnBallDestroyed(BallScript* ball);
    engine::RoutineHandle ballSpeedUpRoutine;

    // heroes (CoreGameHeroes.cpp)
    HeroScript* CreateHero(const std::shared_ptr<HeroData>& heroData, int slotIndex);
    void AddAssignableSkills(HeroScript& hero);
    void SubscribeHeroRelays(HeroScript& hero);

    void RebuildLivingHeroes();

    /// Gives the fixtures of the tests the record to set up a battle's values by hand.
    friend struct BattleStateEditor;
    /// The session's side features that drive the battle's own steps: the simulation fires
    /// its shots and resets the board, the result screen releases the end's input claim and
    /// leaves its work for the menu.
    friend class CoreGameSimulation;
    friend class CoreGameResult;

    /// The session's record, which the controller alone writes.
    BattleState& Record() { return session_->state_; }
    const BattleState& Record() const { return session_->state_; }

    BattleEvents events_;
    /// The running battle's session, or the last one ended (its tree gone, its record kept),
    /// or before the first battle an empty one; never null.
    std::unique_ptr<BattleSession> session_;
    BattleMachinery machinery_;
    /// Serial numbers handed to sessions so far.
    uint64_t sessionSerials_ = 0;
    WaitTable allWaitActions;
    SourcePtr coreGameSource;
    std::vector<engine::Subscription> ownHandlers;
    /// The completion action of the battle being played, dropped once it was called.
    engine::Subscription gameCompleteHandler;
    /// What the battle was started with, for RestartGame (the same stage and seed).
    BattleParameters startParameters;
    CompletionAction startCompletion;
    /// The result screen's handler of the return to the menu; outlives the battle's session.
    engine::Subscription menuHandler;
    /// The story dialogs' query: a constant installer, the same for every run.
    static inline DialogRunningQuery dialogRunningQuery_ = nullptr;
};
