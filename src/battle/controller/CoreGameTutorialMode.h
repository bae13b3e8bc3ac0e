#pragma once
// The tutorial mode, a component of a Tutorial battle's session: a script plays the battle in
// place of the turn loop and decides when it is over.
//
// A Tutorial battle runs on the ordinary board, heroes, balls, aimer and enemies; what the mode
// takes away is what a script must decide instead: its board has no win or lose conditions
// (StageGenerator), it brings no wave after the first (the script plays turns, not the loop),
// and its end sends no result request (the exit leads straight to the caller). While the mode
// holds a fixed enemy HP, every enemy the battle creates gets it in place of its design HP.

#include <optional>

#include "engine/routine/Routine.h"
#include "src/battle/controller/BattleParameters.h"

class CoreGameController;
class EnemyScript;

class CoreGameTutorialMode {
public:
    explicit CoreGameTutorialMode(CoreGameController& controller) : controller_(controller) {}
    CoreGameTutorialMode(const CoreGameTutorialMode&) = delete;
    CoreGameTutorialMode& operator=(const CoreGameTutorialMode&) = delete;

    /// The battle's script, handed with its parameters.
    void SetScript(BattleScript script) { script_ = std::move(script); }
    /// Plays the script to its end; a battle without one ends at once. The battle routine
    /// awaits it under the battle tag, so the battle's end stops it.
    engine::Routine RunScript();

    /// The HP every enemy created from now gets; none gives them their design HP.
    void SetEnemyHP(std::optional<float> hp) { enemyHP_ = hp; }
    std::optional<float> EnemyHP() const { return enemyHP_; }
    /// A new enemy of this battle: the fixed HP, when one is set.
    void ApplyEnemyHP(EnemyScript& enemy) const;

private:
    CoreGameController& controller_;
    BattleScript script_;
    std::optional<float> enemyHP_;
};
