#pragma once
// The win and lose conditions of one battle. The stage generator builds it at set-up from the
// design's condition records and answers its report with EndGame(Pass) or EndGame(Fail).
//
// The checker owns its conditions and keeps the open ones in two lists, in design order. It
// reports after every completion that leaves a list empty, the win list first: a battle is
// won when every win condition has completed and lost when every lose condition has. After a
// win every later completion reports a win again; EndGame ignores every report but the first.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/board/GameConditionInfo.h"
#include "src/battle/controller/GameCondition.h"

class CoreGameController;

class GameConditionChecker {
public:
    using ConditionList = std::vector<GameCondition*>;

    /// Builds every win condition, then every lose condition, in design order. Throws
    /// GameConditionNotImplemented for a type without a rule.
    GameConditionChecker(CoreGameController* cgc, const GameConditionInfos& winConditionInfo,
                         const GameConditionInfos& loseConditionInfo);
    GameConditionChecker(const GameConditionChecker&) = delete;
    GameConditionChecker& operator=(const GameConditionChecker&) = delete;
    ~GameConditionChecker();

    /// Raised with true when the win list empties, else with false when the lose list does.
    engine::Event<bool> OnGameEndedDelegate;

    /// Copies of the open win and lose conditions; the conditions live as long as the checker.
    ConditionList WinningConditions() const { return winningConditions; }
    ConditionList LosingConditions() const { return losingConditions; }

    /// The condition of `type` built from `data` (an empty dictionary gives the defaults of
    /// its keys), listening to the battle's events. Throws GameConditionNotImplemented
    /// for None, CollectCollectibles, TakeDamage and values outside the enumeration.
    static std::unique_ptr<GameCondition> InitGameCondition(CoreGameController* cgc, GameConditionType type,
                                                            const engine::Dictionary& data);

private:
    void Add(CoreGameController* cgc, const GameConditionInfo& info, ConditionList& list);
    void OnConditionCompleted(GameCondition* condition);

    CoreGameController* controller;
    std::vector<std::unique_ptr<GameCondition>> conditions;
    ConditionList winningConditions;
    ConditionList losingConditions;
    std::vector<engine::Subscription> completionHandlers;
};
