#pragma once
// The battle's one controller. This build holds only its entry, StartGame, as the battle
// starters hand a battle over: the battle itself (set-up, the battle routine, the turns, the
// end with its result) does not exist yet.
//
// StartGame therefore keeps the battle parameters, as the battle's set-up would, says in the
// log that no battle can run, and goes no further: it neither switches the game state nor
// calls the completion action, because no battle took place and there is no result to hand
// back. The game stays in the menu.

#include <functional>

#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"

class CoreGameController : public MonoSingleton<CoreGameController> {
public:
    /// Receives the final battle parameter dictionary when the battle is left.
    using CompletionAction = std::function<void(const engine::Dictionary&)>;

    /// The entry of a battle: logs "[CoreGameController] StartGame" and keeps `parameters` as
    /// the battle's parameter dictionary. No battle can run in this build (see above), so
    /// `onComplete` is never called.
    static void StartGame(const engine::Dictionary& parameters, CompletionAction onComplete);

    /// The parameter dictionary of the last StartGame; empty before one.
    const engine::Dictionary& GameParameters() const { return gameParameters_; }

private:
    engine::Dictionary gameParameters_;
};
