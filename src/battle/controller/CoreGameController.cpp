#include "src/battle/controller/CoreGameController.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/app/ServerVarsModel.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// Drops every subscriber of each event.
template <class... E>
void ClearEvents(E&... events) {
    (events.Clear(), ...);
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace

CoreGameController::CoreGameController() : coreGameSource(std::make_shared<CoreGameSource>()) {}

CoreGameController::~CoreGameController() = default;

void CoreGameController::Awake() {
    engine::Time::Current().SetTimeScale(TimeScale);
    Init();
}

// ---- reset --------------------------------------------------------------------------------

void CoreGameController::Init() {
    gameParameters = engine::Dictionary();
    CurrentStage = nullptr;
    Turn = 0;
    AllBalls.clear();
    allHeroes.clear();
    allLivingHeroes.clear();
    allHeroesPositions.clear();
    BallDurabilityOverride = 0;
    goldRewardForCurrentStage = 0;
    GoldCollectedInGame = 0;
    TournamentScore = 0;
    CoreGameGO = nullptr;
    Player = nullptr;
    // The player's score in the running tournament comes with the tournament leaderboards;
    // until then no score is available, which the battle reads as 0.
    PreviousTournamentHighScore = 0;

    CurrentTurnType = TurnType::PlayerTurn;
    CurrentLeaderSkill = nullptr;
    numSkillsActive = 0;
    NumTotemsActive = 0;
    turnsNoPrimarySkillUsed = 0;
    tutorialSkillId.clear();

    ResetEvents();
    allWaitActions.Clear();

    allEnemies.clear();
    allPowerUps.clear();
    allTerrain.clear();
    gameCompleteHandler.Reset();

    gameEnded = false;
    IsCoreGameCleaningUp = false;
    IsTargetingActive = false;
    HasFired = false;
    AllBossesDead = false;
    AreBallsActive = false;
    AreAllEnemiesSpawnedAndDead = false;
    finalWaveSpawned = false;
    isBossSpawned = false;
    HeroSkillPersistentEffectCount = 0;
    BonusRowsSpawned = 0;
    ballTemplates.clear();
    dungeonBonusMultiplier = 1.0f;
    ShotsFor3Stars = 0;
    ShotsFor2Stars = 0;
}

void CoreGameController::ResetEvents() {
    // Persistent, left alone: OnNewGame, OnGameEnd, OnPreBallsLaunched, OnPreHitEnemy,
    // OnPostActionEnemy, OnPostMoveEnemy, OnStageStart, OnHeroTestBonusChangedDelegate.
    ClearEvents(OnGameStart, OnGameComplete, OnFirstTurnPlayer, DialogStartEvent, OnTurnStartPlayer, OnReadyToFire,
                OnTurnEndPlayer, OnFiringPositionChanged, OnFirstBallDestroyed, OnBallsReady, OnAdditionalBallsReady,
                OnBallsLaunched, OnAdditionalBallsLaunched, OnBallCrit, OnBallsReturned, OnBallExpired,
                OnBallCollided, OnBallCollidedEnemy, OnTurnStartEnemy, OnObjectAction, OnTurnEndEnemy, OnTurnEnd,
                OnGenerateNextRow, OnEnemyDamaged, OnEnemyHPChanged, OnEnemySpawned, OnEnemyCreated,
                OnEnemyDestroyed, OnEnemyKilled, OnPowerUpSpawned, OnPowerUpDestroyed, OnPowerUpCollected,
                OnTargetingStarted, OnActiveSkillUsed, OnActiveSkillCancelled, OnActiveSkillComplete, OnTotemUsed,
                OnTotemComplete, OnHeroSkillPersistentEffectStart, OnHeroSkillPersistentEffectComplete,
                OnTargetChanged, OnWaveCompleted, OnHeroPlayerBonusUpdated, OnTerrainSpawned,
                OnTerrainDestroyedDelegate, OnHeroHPChanged, OnHeroDied, OnHeroResurrected, OnGameEndInitiated,
                OnBoardCleared, OnFinalWave, OnBossSpawned);
    SubscribeOwnHandlers();
}

void CoreGameController::SubscribeOwnHandlers() {
    // OnEnemyDamaged (the simulator's damage sum) and OnBallsLaunched (the tutorial hand) get
    // their own handlers with the simulator and the tutorial pointing; until then they are
    // reset like the others.
    ownHandlers.clear();
    ownHandlers.push_back(OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { AddEnemy(enemy); }));
    ownHandlers.push_back(OnEnemyDestroyed.Subscribe([this](EnemyScript* enemy, const SourcePtr&) { RemoveEnemy(enemy); }));
    ownHandlers.push_back(OnPowerUpSpawned.Subscribe([this](PowerUpScript* powerUp) { AddPowerUp(powerUp); }));
    ownHandlers.push_back(OnPowerUpDestroyed.Subscribe([this](PowerUpScript* powerUp) { RemovePowerUp(powerUp); }));
    ownHandlers.push_back(OnTargetingStarted.Subscribe([this](HeroScript*, ActiveSkill*) { IsTargetingActive = true; }));
    auto skillEnded = [this](HeroScript*, ActiveSkill*) {
        IsTargetingActive = false;
        --numSkillsActive;
    };
    ownHandlers.push_back(OnActiveSkillCancelled.Subscribe(skillEnded));
    ownHandlers.push_back(OnActiveSkillComplete.Subscribe(skillEnded));
    ownHandlers.push_back(
        OnHeroSkillPersistentEffectStart.Subscribe([this](HeroScript*, HeroSkill*) { ++HeroSkillPersistentEffectCount; }));
    ownHandlers.push_back(OnHeroSkillPersistentEffectComplete.Subscribe(
        [this](HeroScript*, HeroSkill*) { --HeroSkillPersistentEffectCount; }));
    ownHandlers.push_back(OnHeroDied.Subscribe([this](HeroScript*) { RebuildLivingHeroes(); }));
    ownHandlers.push_back(OnHeroResurrected.Subscribe([this](HeroScript*) { RebuildLivingHeroes(); }));
    ownHandlers.push_back(OnTerrainSpawned.Subscribe([this](TerrainScript* terrain) { AddTerrain(terrain); }));
    ownHandlers.push_back(
        OnTerrainDestroyedDelegate.Subscribe([this](TerrainScript* terrain) { RemoveTerrain(terrain); }));

    // These stay through the clean-up until the next Init replaces them. (Destroying the
    // tutorial hand for the tutorial's skill comes with the tutorial pointing.)
    ownLastingHandlers.clear();
    ownLastingHandlers.push_back(OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill*) { ++numSkillsActive; }));
    ownLastingHandlers.push_back(OnTotemUsed.Subscribe([this](Effect*) { ++NumTotemsActive; }));
    ownLastingHandlers.push_back(OnTotemComplete.Subscribe([this](Effect*) { --NumTotemsActive; }));
}

void CoreGameController::UnregisterNonPersistentDelegates() { ownHandlers.clear(); }

// ---- bus and barrier ----------------------------------------------------------------------

bool CoreGameController::CanFireEvents() {
    if (GameController::isGameQuitting) return false;
    CoreGameController* controller = instance();
    return controller && !controller->IsCoreGameCleaningUp;
}

engine::Routine CoreGameController::WaitForAll(float maxWaitTime) {
    const double deadline = engine::Time::Current().GameTime() + maxWaitTime;
    while (!allWaitActions.IsEmpty() && engine::Time::Current().GameTime() < deadline)
        co_await engine::WaitSeconds(ServerVarsModel::WaitForAllDuration);
    allWaitActions.Clear();
}

void CoreGameController::WaitForAllAction(std::function<void()> doneWaitAction) {
    StartRoutine([](CoreGameController* self, std::function<void()> done) -> engine::Routine {
        co_await self->WaitForAll(MAX_WAIT_TIME);
        if (done) done();
    }(this, std::move(doneWaitAction)));
}

// ---- board objects and heroes -------------------------------------------------------------

void CoreGameController::AddEnemy(EnemyScript* enemy) { AddOnce(allEnemies, enemy); }
void CoreGameController::RemoveEnemy(EnemyScript* enemy) { RemoveFrom(allEnemies, enemy); }
void CoreGameController::AddPowerUp(PowerUpScript* powerUp) { AddOnce(allPowerUps, powerUp); }
void CoreGameController::RemovePowerUp(PowerUpScript* powerUp) { RemoveFrom(allPowerUps, powerUp); }
void CoreGameController::AddTerrain(TerrainScript* terrain) { AddOnce(allTerrain, terrain); }
void CoreGameController::RemoveTerrain(TerrainScript* terrain) { RemoveFrom(allTerrain, terrain); }
