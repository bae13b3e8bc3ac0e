#pragma once
// The rules of a battle's score, one handler per battle, chosen by the game type
// (ScoreCounterController). Outside tournaments the score is the HP the heroes take from
// enemies; in a tournament it is the enemies' points times a kill-combo multiplier, plus a
// bonus per completed player turn and per cleared board. A handler listens to the battle's
// events and feeds the score counter, which keeps the exact total; it owns no display.
//
// A handler subscribes its events at Init (during OnNewGame, so its own OnNewGameHandler
// first runs at the next battle start) and drops them at CleanUp. Events already being raised
// still reach it, so its OnGameEndInitiatedHandler runs in the raising that cleans it up.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Object.h"

class ActiveSkill;
class CoreGameController;
class EnemyScript;
class HeroScript;
class ScoreCounter;
class Source;
using ScoreSourcePtr = std::shared_ptr<Source>;

class ScoreHandler_Base {
public:
    virtual ~ScoreHandler_Base() = default;

    /// Keeps the counter and `battle` (the controller its creator hands it) and subscribes
    /// the battle events; nothing to subscribe without a battle.
    virtual void Init(ScoreCounter& counter, CoreGameController* battle);
    virtual void OnGameEndInitiatedHandler() {}
    virtual void OnNewGameHandler() {}
    virtual void EnemyDamagedHandler(EnemyScript* /*enemyScript*/, const ScoreSourcePtr& /*source*/, float /*currentHp*/,
                                     float /*previousHp*/, float /*enemyDamageSustained*/) {}
    virtual void OnActiveSkillCompleteHandler(HeroScript* /*heroScript*/, ActiveSkill* /*activeSkill*/) {}
    virtual void OnTurnEnd() {}
    virtual void OnTurnEndPlayer() {}
    virtual void OnEnemyDestroyedHandler(EnemyScript* /*enemyScript*/, const ScoreSourcePtr& /*source*/) {}
    /// Floats "CLEARED" over the board's centre.
    virtual void OnBoardClearedHandler();
    /// The score breakdown sent with a result; empty here.
    virtual engine::Dictionary GetScoreDictionary() const { return {}; }
    /// Drops the battle-event subscriptions.
    void CleanUp();

protected:
    ScoreCounter* Counter() const;
    CoreGameController* Controller() const;
    /// The board's centre moved `up` and `towardCamera`, on the HUD camera.
    engine::Vec3 BoardPointOnHud(float up, float towardCamera = 0) const;

private:
    engine::Handle<ScoreCounter> scoreCounter;
    engine::Handle<CoreGameController> coreGameController;
    engine::Subscription damaged, skillComplete, turnEnd, turnEndPlayer, destroyed, gameEndInitiated, newGame,
        boardCleared;
};

/// The damage score: every HP an enemy loses, combined at each turn and skill end.
class ScoreHandler_MainGame : public ScoreHandler_Base {
public:
    static constexpr const char* SCORE_LABEL = "DAMAGE";

    void Init(ScoreCounter& counter, CoreGameController* battle) override;
    void OnGameEndInitiatedHandler() override;
    void EnemyDamagedHandler(EnemyScript* enemyScript, const ScoreSourcePtr& source, float currentHp, float previousHp,
                             float enemyDamageSustained) override;
    void OnActiveSkillCompleteHandler(HeroScript* heroScript, ActiveSkill* activeSkill) override;
    void OnTurnEnd() override;
};

/// The scoring values of a tournament stage.
struct TournamentScoreRules {
    std::string EnemyId;  ///< the targeted enemy kind
    float TargetedEnemyMultiplier = 1;
    int EnemyComboInterval = 1;  ///< kills per combo step; 0 counts as 1
    float EnemyComboMultiplier = 1;
    float EnemyComboMultiplierCap = 1;
    int TurnScoreValue = 0;
    int BoardClearScoreValue = 0;
};

/// The tournament points score and its breakdown.
class ScoreHandler_Tournament : public ScoreHandler_Base {
public:
    static constexpr const char* SCORE_LABEL = "SCORE";
    static constexpr const char* SCORE_TURNS = "score_turns";
    static constexpr const char* SCORE_ENEMIES = "score_enemies";
    static constexpr const char* SCORE_COMBO = "score_combo";
    static constexpr const char* SCORE_BOARD_CLEAR = "score_board_clear";
    static constexpr const char* NonEssentialTag = "NonEssential";

    explicit ScoreHandler_Tournament(TournamentScoreRules rules) : tournamentStageInfo(std::move(rules)) {}

    void Init(ScoreCounter& counter, CoreGameController* battle) override;
    /// Combines the last turn and sets the battle's TournamentScore to the total's ceiling.
    void OnGameEndInitiatedHandler() override;
    void OnNewGameHandler() override { currentTurnKillCount = 0; }
    void OnTurnEnd() override;
    void OnTurnEndPlayer() override { shouldCombineScore = true; }
    void OnEnemyDestroyedHandler(EnemyScript* enemyScript, const ScoreSourcePtr& source) override;
    void OnBoardClearedHandler() override;
    /// score_turns, score_enemies, score_combo (what the multiplier added), score_board_clear.
    engine::Dictionary GetScoreDictionary() const override;

private:
    TournamentScoreRules tournamentStageInfo;
    int currentTurnKillCount = 0;
    bool shouldCombineScore = false;
    float scoreTurns = 0, scoreEnemies = 0, scoreCombo = 0, scoreBoardClear = 0;
};
