/*
 * Runs the battle's script as a nested routine and overrides an enemy's maximum HP only with a
 * positive value.
 */
#include "src/battle/controller/CoreGameTutorialMode.h"

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"

engine::Routine CoreGameTutorialMode::RunScript() {
    if (!script_) co_return;
    co_await script_(controller_);
}

void CoreGameTutorialMode::ApplyEnemyHP(EnemyScript& enemy) const {
    if (enemyHP_ && *enemyHP_ > 0) enemy.OverrideMaxHp(*enemyHP_);
}
