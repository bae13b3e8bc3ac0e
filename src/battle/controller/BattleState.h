#pragma once
// The values of one battle: its parameters, its turn and shot state, its flags and counters,
// and handles to the objects of its tree that everyone reaches (the root, the board, the team
// record).
//
// One record, value-initialised: a battle starts by assigning a fresh BattleState, so no
// field can keep what the last battle left. The controller owns it and writes it; every other
// class reads it through `controller->State()` (`State().Turn`, `State().CurrentStage`) and
// changes the battle through the controller's methods. The record outlives its battle's
// objects until the next battle starts, so the end parameters and the result stay readable in
// the menu; its handles then read null.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandleList.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/foundation/InterfaceHandle.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/StageRef.h"

class ActiveSkill;
class BallScript;
class EnemyScript;
class HeroScript;
class IChangeTarget;
class LeaderSkill;
class PanelScript;
class Player;
class PowerUpScript;
class StageScript;
class TerrainScript;
class WallScript;

struct BattleState {
    ZV_NESTED_ENUM(TurnType, int, PlayerTurn = 0, EnemyTurn = 1)
    static constexpr int DefaultAimerStyle = 2;

    ::GameType GameType = ::GameType::None;
    /// The battle's stage and seed, as its parameters gave them (BattleParameters.h).
    StageRef Stage;
    uint64_t Seed = 0;
    /// The battle's root object: every object of the battle lives under it.
    engine::Handle<engine::GameObject> CoreGameGO;
    engine::Handle<::Player> Player;
    engine::Handle<StageScript> CurrentStage;
    engine::Rect CurrentStageBounds;
    int Turn = 0;
    TurnType CurrentTurnType = TurnType::PlayerTurn;
    bool gameEnded = false;
    bool IsCoreGameCleaningUp = false;
    bool HasFired = false;
    /// A script passes the player's turn (SkipPlayerTurn): no shot is waited for and the balls
    /// still out go; cleared as the player turn ends.
    bool skipTurn = false;
    bool HasEnabledAimer = false;
    bool AreBallsActive = false;
    bool AreAllEnemiesSpawnedAndDead = false;
    bool AllBossesDead = false;
    bool finalWaveSpawned = false;
    bool isBossSpawned = false;
    int BonusRowsSpawned = 0;
    int ShotsFor3Stars = 0;
    int ShotsFor2Stars = 0;
    int turnsNoPrimarySkillUsed = 0;
    engine::Handle<LeaderSkill> CurrentLeaderSkill;
    engine::Handle<ActiveSkill> primaryActiveSkill;
    /// The assignable skills added to each hero, in team order.
    std::vector<std::vector<std::string>> allAssignedSkills;
    engine::Vec2 launchPos;
    engine::Vec2 nextLaunchPos;
    bool firstBallReturned = false;
    bool firstBallDestroyed = false;
    int BallDurabilityOverride = 0;
    int numSkillsActive = 0;
    bool IsTargetingActive = false;
    int HeroSkillPersistentEffectCount = 0;
    int GoldCollectedInGame = 0;
    int TournamentScore = 0;
    /// The player's best score in the running tournament when the battle was set up (the
    /// result panel tells a new best by it); 0 without a tournament.
    int PreviousTournamentHighScore = 0;
    int goldRewardForCurrentStage = 0;
    float dungeonBonusMultiplier = 1.0f;
    int screenBlockerId = -1;
    float gameEndTime = 0;  // engine game time at the end of the battle
    /// Speed of every ball: the base (the HUD's speed control) and the speed-up factor.
    float ballBaseSpeedMultiplier = 1.0f;
    float ballSpeedMultiplier = 1.0f;
    /// Multiplies the frame time of the ball simulation (simulation runs).
    float ballSimSpeed = 1.0f;
    /// The aimer's preview style (0 to 4), which effects may change for the battle.
    int aimerStyle = DefaultAimerStyle;

    // ---- the battle's object registries, in creation order ----
    /// The balls in flight or waiting for launch.
    engine::HandleList<BallScript> AllBalls;
    /// The hooks that may redirect an enemy ability's attack, newest first (HeroTargets.h).
    std::vector<InterfaceHandle<IChangeTarget>> targetChangeSkillList;
    /// The panels opened during the battle, closed together at its end.
    engine::HandleList<PanelScript> allPanels;

    /// The results file a simulation battle wrote as it ended; empty when it wrote none. It
    /// stays readable after the hand-over, for the caller of the simulation.
    std::string simulationResultsFile;

    // ---- the controller's own bookkeeping; others read it through the controller's views ----
    engine::Dictionary gameParameters;
    engine::Vec2 launchVector{};
    bool screenOpened = false;

    engine::HandleList<HeroScript> allHeroes;
    engine::HandleList<HeroScript> allLivingHeroes;
    /// One entry per hero slot; empty slots hold a null handle.
    std::vector<engine::Handle<HeroScript>> allHeroesPositions;
    // Their order is the order of every pass over them.
    engine::HandleList<EnemyScript> allEnemies;
    /// The power-ups and the terrain of the board, in creation order.
    engine::HandleList<PowerUpScript> allPowerUps;
    engine::HandleList<TerrainScript> allTerrain;
    /// The balls of the hero being given balls, and the two launch lists.
    engine::HandleList<BallScript> heroBalls;
    engine::HandleList<BallScript> ballsToLaunch;
    engine::HandleList<BallScript> ballsToLaunch2;
    /// Hero to ball template path.
    std::vector<std::pair<engine::Handle<HeroScript>, std::string>> ballTemplates;
    /// Each ball's destroyed rule, for the shot in flight.
    std::vector<engine::Subscription> ballDestroyedRules;
};
