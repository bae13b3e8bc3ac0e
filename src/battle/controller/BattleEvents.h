#pragma once
// The battle's events: one hub, held by the battle's controller and reached as
// `controller.Events()` (a skill's CoreGameInstance->Events(), `BattleLink::Of(*this)->Events()`).
//
// The hub lives with the controller, for the whole run, because some of its listeners hear
// every battle: the HUD and its widgets, the statistics and the achievements subscribe once, as
// they wake, and pick each battle up at its OnNewGame. A subscription made while a battle runs
// is that battle's (BattleEvent.h): it falls silent when the next battle begins, so the objects
// of a battle ended in the frame a restart begins the next one (their tree goes at the frame's
// end) never hear the new battle. OnGameComplete, the hand-over to the caller, is a plain event:
// it is raised after the battle's session has ended, and its handler may start the next one.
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
#include "src/battle/controller/BattleEvent.h"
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

    /// Which battle the subscriptions made now belong to (BattleEvent.h); the controller
    /// marks each battle's begin and end.
    BattleEventGate gate;

    BattleEvent<> OnNewGame{gate};
    BattleEvent<> OnGameEnd{gate};
    BattleEvent<> OnGameStart{gate};
    engine::Event<const engine::Dictionary&> OnGameComplete;      // holds StartGame's onComplete
    BattleEvent<> OnFirstTurnPlayer{gate};
    /// stage design id, location, result, first hero's id, stage already completed
    BattleEvent<const std::string&, DialogLocation, ResultEnum, const std::string&, bool> DialogStartEvent{gate};
    BattleEvent<> OnTurnStartPlayer{gate};
    BattleEvent<> OnReadyToFire{gate};
    BattleEvent<> OnTurnEndPlayer{gate};
    BattleEvent<engine::Vec2> OnFiringPositionChanged{gate};          // the next launch point
    BattleEvent<BallScript*> OnFirstBallDestroyed{gate};
    BattleEvent<> OnBallsReady{gate};
    BattleEvent<> OnAdditionalBallsReady{gate};
    BattleEvent<engine::Vec2> OnBallsLaunched{gate};                  // launch direction
    BattleEvent<> OnAdditionalBallsLaunched{gate};
    BattleEvent<engine::Vec2> OnPreBallsLaunched{gate};               // launch direction
    BattleEvent<BallScript*, EnemyScript*, float> OnBallCrit{gate};   // ball, enemy, damage
    BattleEvent<> OnBallsReturned{gate};
    BattleEvent<BallScript*> OnBallExpired{gate};
    BattleEvent<BallScript*> OnBallCollided{gate};
    BattleEvent<BallHitInfo&> OnBallCollidedEnemy{gate};
    BattleEvent<EnemyScript*, TargetHitInfo&> OnPreHitEnemy{gate};
    BattleEvent<> OnTurnStartEnemy{gate};
    BattleEvent<> OnObjectAction{gate};
    BattleEvent<> OnPostActionEnemy{gate};
    BattleEvent<> OnPostMoveEnemy{gate};
    BattleEvent<> OnTurnEndEnemy{gate};
    BattleEvent<> OnTurnEnd{gate};
    BattleEvent<> OnGenerateNextRow{gate};
    /// enemy, source, current HP, previous HP, damage taken
    BattleEvent<EnemyScript*, const SourcePtr&, float, float, float> OnEnemyDamaged{gate};
    /// enemy, previous HP, current HP, maximum HP
    BattleEvent<EnemyScript*, float, float, float> OnEnemyHPChanged{gate};
    BattleEvent<EnemyScript*> OnEnemySpawned{gate};
    BattleEvent<EnemyScript*> OnEnemyCreated{gate};
    BattleEvent<EnemyScript*, const SourcePtr&> OnEnemyDestroyed{gate};
    BattleEvent<EnemyScript*, const SourcePtr&> OnEnemyKilled{gate};
    BattleEvent<PowerUpScript*> OnPowerUpSpawned{gate};
    BattleEvent<PowerUpScript*> OnPowerUpDestroyed{gate};
    BattleEvent<HeroScript*, PowerUpScript*> OnPowerUpCollected{gate};
    BattleEvent<HeroScript*, ActiveSkill*> OnTargetingStarted{gate};
    BattleEvent<HeroScript*, ActiveSkill*> OnActiveSkillUsed{gate};
    BattleEvent<HeroScript*, ActiveSkill*> OnActiveSkillCancelled{gate};
    BattleEvent<HeroScript*, ActiveSkill*> OnActiveSkillComplete{gate};
    BattleEvent<Effect*> OnTotemUsed{gate};
    BattleEvent<Effect*> OnTotemComplete{gate};
    BattleEvent<HeroScript*, HeroSkill*> OnHeroSkillPersistentEffectStart{gate};
    BattleEvent<HeroScript*, HeroSkill*> OnHeroSkillPersistentEffectComplete{gate};
    /// enemy, its ability, old target, new target
    BattleEvent<EnemyScript*, EnemyAbility*, ITarget*, ITarget*> OnTargetChanged{gate};
    BattleEvent<> OnWaveCompleted{gate};
    BattleEvent<> OnHeroPlayerBonusUpdated{gate};
    BattleEvent<TerrainScript*> OnTerrainSpawned{gate};
    BattleEvent<TerrainScript*> OnTerrainDestroyedDelegate{gate};
    /// hero, previous HP, current HP, maximum HP
    BattleEvent<HeroScript*, float, float, float> OnHeroHPChanged{gate};
    BattleEvent<HeroScript*> OnHeroDied{gate};
    BattleEvent<HeroScript*> OnHeroResurrected{gate};
    BattleEvent<> OnGameEndInitiated{gate};
    BattleEvent<int, int> OnStageStart{gate};                         // area number, stage number
    BattleEvent<> OnBoardCleared{gate};
    BattleEvent<> OnFinalWave{gate};
    BattleEvent<> OnBossSpawned{gate};
};
