/*
 * Turns the design's condition records into live condition objects and their completions into a
 * single win or lose report. Each record goes through Add, which builds the condition, subscribes
 * to its completion and files it both in the owning vector and in one open list. A completion then
 * strikes the condition from the lists and checks whether one has run empty.
 */
#include "src/battle/controller/GameConditionChecker.h"

#include <vector>

#include "src/battle/controller/CoreGameController.h"

GameConditionChecker::GameConditionChecker(CoreGameController* cgc, const GameConditionInfos& winConditionInfo,
                                           const GameConditionInfos& loseConditionInfo)
    : controller(cgc) {
    for (const GameConditionInfo& info : winConditionInfo) Add(cgc, info, winningConditions);
    for (const GameConditionInfo& info : loseConditionInfo) Add(cgc, info, losingConditions);
}

GameConditionChecker::~GameConditionChecker() = default;

void GameConditionChecker::Add(CoreGameController* cgc, const GameConditionInfo& info, ConditionList& list) {
    std::unique_ptr<GameCondition> condition = InitGameCondition(cgc, info.Type(), info.GameConditionData());
    // The callback captures this, which stays valid because the checker can be neither copied nor
    // moved.
    completionHandlers.push_back(condition->OnGameConditionCompleted.Subscribe(
        [this](GameCondition* completed) { OnConditionCompleted(completed); }));
    // The raw pointer must be taken before the move below, which leaves condition null.
    list.push_back(condition.get());
    conditions.push_back(std::move(condition));
}

std::unique_ptr<GameCondition> GameConditionChecker::InitGameCondition(CoreGameController* cgc, GameConditionType type,
                                                                       const engine::Dictionary& data) {
    switch (type) {
        case GameConditionType::DefeatEnemies:
            return std::make_unique<DefeatEnemiesCondition>(cgc, data);
        case GameConditionType::DefeatWaves:
            return std::make_unique<WaveDefeatedCondition>(cgc, data);
        case GameConditionType::TurnElapsed:
            return std::make_unique<SurviveCondition>(cgc, data);
        case GameConditionType::HeroesDie:
            return std::make_unique<HeroesDeadCondition>(cgc, data);
        case GameConditionType::Tournament:
            return std::make_unique<TournamentCondition>(cgc);
        default:
            // None, CollectCollectibles, TakeDamage and values outside the enumeration.
            throw GameConditionNotImplemented(type);
    }
}

void GameConditionChecker::OnConditionCompleted(GameCondition* condition) {
    // A condition sits in one list, so the other erase finds nothing. With two win conditions and
    // one lose condition, the first win completion leaves one of each and reports nothing; the
    // second reports true.
    std::erase(winningConditions, condition);
    std::erase(losingConditions, condition);
    if (winningConditions.empty()) {
        if (controller) controller->CleanUpGrid(true);  // the board is cleared before the win is told
        OnGameEndedDelegate.Invoke(true);
    } else if (losingConditions.empty()) {
        OnGameEndedDelegate.Invoke(false);
    }
}
