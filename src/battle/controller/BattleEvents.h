#pragma once
// The battle's events: one hub, held by the battle's controller and reached as
// `controller.Events()` (a skill's CoreGameInstance->Events(), `BattleLink::Of(*this)->Events()`).
//
// The hub lives with the controller, for the whole run, because some of its listeners hear
// every battle: the HUD and its widgets, the statistics and the achievements subscribe once and
// pick each battle up at its OnNewGame, and OnGameComplete (the hand-over to the caller) is raised
// after the battle's session has ended, while the completion may already start the next one.
// Events are never cleared: a battle's own objects hold their subscriptions, so they stop
// listening when the battle's tree goes.
//
// Raise through CoreGameController::FireEvent (skipped while the battle is torn down or
// nobody listens). Pointers handed to handlers are valid for the call; keep a Handle to hold
// on to an object. Records that listeners may change (TargetHitInfo, BallHitInfo) travel by
// reference, sources as shared records.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "src/model/DialogLocation.h"
#include "src/net/ServerAPI.h"

class ActiveSkill;
class BallHitInfo;
class BallScript;
class Effect;
class EnemyAbility;
class EnemyScript;
class HeroScript;
class HeroSkill;
class ITarget;
class PowerUpScript;
class Source;
class TargetHitInfo;
class TerrainScript;

struct BattleEvents {
    using SourcePtr = std::shared_ptr<Source>;
    using ResultEnum = ServerAPI::CoreGame::ResultEnum;

    BattleEvents() = default;
    BattleEvents(const BattleEvents&) = delete;
    BattleEvents& operator=(const BattleEvents&) = delete;

    engine::Event<> OnNewGame;
    engine::Event<> OnGameEnd;
    engine::Event<> OnGameStart;
    engine::Event<const engine::Dictionary&> OnGameComplete;      // holds StartGame's onComplete
    engine::Event<> OnFirstTurnPlayer;
    /// stage design id, location, result, first hero's id, stage already completed
    engine::Event<const std::string&, DialogLocation, ResultEnum, const std::string&, bool> DialogStartEvent;
    engine::Event<> OnTurnStartPlayer;
    engine::Event<> OnReadyToFire;
    engine::Event<> OnTurnEndPlayer;
    engine::Event<engine::Vec2> OnFiringPositionChanged;          // the next launch point
    engine::Event<BallScript*> OnFirstBallDestroyed;
    engine::Event<> OnBallsReady;
    engine::Event<> OnAdditionalBallsReady;
    engine::Event<engine::Vec2> OnBallsLaunched;                  // launch direction
    engine::Event<> OnAdditionalBallsLaunched;
    engine::Event<engine::Vec2> OnPreBallsLaunched;               // launch direction
    engine::Event<BallScript*, EnemyScript*, float> OnBallCrit;   // ball, enemy, damage
    engine::Event<> OnBallsReturned;
    engine::Event<BallScript*> OnBallExpired;
    engine::Event<BallScript*> OnBallCollided;
    engine::Event<BallHitInfo&> OnBallCollidedEnemy;
    engine::Event<EnemyScript*, TargetHitInfo&> OnPreHitEnemy;
    engine::Event<> OnTurnStartEnemy;
    engine::Event<> OnObjectAction;
    engine::Event<> OnPostActionEnemy;
    engine::Event<> OnPostMoveEnemy;
    engine::Event<> OnTurnEndEnemy;
    engine::Event<> OnTurnEnd;
    engine::Event<> OnGenerateNextRow;
    /// enemy, source, current HP, previous HP, damage taken
    engine::Event<EnemyScript*, const SourcePtr&, float, float, float> OnEnemyDamaged;
    /// enemy, previous HP, current HP, maximum HP
    engine::Event<EnemyScript*, float, float, float> OnEnemyHPChanged;
    engine::Event<EnemyScript*> OnEnemySpawned;
    engine::Event<EnemyScript*> OnEnemyCreated;
    engine::Event<EnemyScript*, const SourcePtr&> OnEnemyDestroyed;
    engine::Event<EnemyScript*, const SourcePtr&> OnEnemyKilled;
    engine::Event<PowerUpScript*> OnPowerUpSpawned;
    engine::Event<PowerUpScript*> OnPowerUpDestroyed;
    engine::Event<HeroScript*, PowerUpScript*> OnPowerUpCollected;
    engine::Event<HeroScript*, ActiveSkill*> OnTargetingStarted;
    engine::Event<HeroScript*, ActiveSkill*> OnActiveSkillUsed;
    engine::Event<HeroScript*, ActiveSkill*> OnActiveSkillCancelled;
    engine::Event<HeroScript*, ActiveSkill*> OnActiveSkillComplete;
    engine::Event<Effect*> OnTotemUsed;
    engine::Event<Effect*> OnTotemComplete;
    engine::Event<HeroScript*, HeroSkill*> OnHeroSkillPersistentEffectStart;
    engine::Event<HeroScript*, HeroSkill*> OnHeroSkillPersistentEffectComplete;
    /// enemy, its ability, old target, new target
    engine::Event<EnemyScript*, EnemyAbility*, ITarget*, ITarget*> OnTargetChanged;
    engine::Event<> OnWaveCompleted;
    engine::Event<> OnHeroPlayerBonusUpdated;
    engine::Event<TerrainScript*> OnTerrainSpawned;
    engine::Event<TerrainScript*> OnTerrainDestroyedDelegate;
    /// hero, previous HP, current HP, maximum HP
    engine::Event<HeroScript*, float, float, float> OnHeroHPChanged;
    engine::Event<HeroScript*> OnHeroDied;
    engine::Event<HeroScript*> OnHeroResurrected;
    engine::Event<> OnGameEndInitiated;
    engine::Event<int, int> OnStageStart;                         // area number, stage number
    engine::Event<> OnBoardCleared;
    engine::Event<> OnFinalWave;
    engine::Event<> OnBossSpawned;
};
