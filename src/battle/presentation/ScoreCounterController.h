#pragma once
// Chooses the score handler of every battle: none (and the score counter hidden) for the
// game types that have no score, the points rules in a tournament, the damage score in every
// other battle. It owns the handler; at the battle's end it cleans the handler up but keeps
// it, so the result request can still read the battle's score breakdown, and the next battle
// start replaces it.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"
#include "src/foundation/GameType.h"

class ScoreCounter;
class ScoreHandler_Base;

class ScoreCounterController : public engine::Component {
public:
    engine::Handle<ScoreCounter> scoreCounter;

    ~ScoreCounterController() override;
    /// The handler for a battle of `gameType`; null for None and Simulation.
    static std::unique_ptr<ScoreHandler_Base> MakeHandler(GameType gameType);
    /// At every battle start: a fresh handler for the battle's game type, the counter shown
    /// (hidden without a handler).
    void OnNewGameHandler();
    /// At the battle's end: drops this battle's subscriptions, its own and the handler's.
    void OnGameEndInitiatedHandler();
    /// The current handler's breakdown; empty without one.
    engine::Dictionary GetScoreDictionary() const;
    const ScoreHandler_Base* Handler() const { return scoreHandlerBase.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<ScoreHandler_Base> scoreHandlerBase;
    engine::Subscription newGame, gameEndInitiated;
};

/// The score widget (label, total, turn counter, multiplier, combined score, flat-score
/// template) and its controller under `parent` at `position`; part of the HUD template.
ScoreCounter* BuildScoreCounter(engine::Transform& parent, engine::Vec3 position);
