#pragma once
// Fixture of the HUD counter tests: the display fixture's held battle on a stage of choice
// (designs with win conditions of every kind), enemy kinds to spawn and kill, and the HUD's
// counters.

#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/TeamDamageScript.h"
#include "src/battle/presentation/WaveCounterScript.h"
#include "src/battle/presentation/WavePlayerDamageText.h"
#include "src/battle/presentation/WinConditionsDisplay.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace countertest {

constexpr const char* kKinds = R"({
  "Grunt": {"BaseType": "Generic", "Skin": "StoneBlock", "Tags": [], "HPMult": 1, "DamageMult": 1, "DestructMult": 1},
  "Brute": {"BaseType": "Generic", "Skin": "StoneBlock", "Tags": ["Boss"], "HPMult": 1, "DamageMult": 1,
            "DestructMult": 1}
})";

/// A stage of one small wave won by `winConditions` (a JSON object of condition records).
inline std::string StageWith(const std::string& id, const std::string& winConditions) {
    return R"({")" + id + R"(": {"Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}, "GameConditions": {"WinCondition": )" +
           winConditions + R"(, "LoseCondition": {"HeroesDie": {"Count": 0}}}}})";
}

class CounterFixture : public displaytest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kKinds));
        // The battle statistics count the player turns from the battle's start on.
        ASSERT_NE(CoreGameController::instance()->Machinery().Stats(), nullptr);
    }
    /// A held campaign battle on `stageId`, or on a stage of `winConditions` when given.
    void StartOn(const std::string& stageId, const std::string& winConditions = {},
                 const engine::Dictionary& extra = {}) {
        if (!winConditions.empty())
            StageDesignModel::instance()->LoadStagesFromJSON(StageWith(stageId, winConditions), "TestStages");
        engine::Dictionary parameters = Parameters(stageId);
        for (const auto& [key, value] : extra) parameters.Set(key, value);
        StartHeldBattle(parameters);
        ASSERT_FALSE(controller->State().gameEnded) << "the battle on " << stageId << " started";
        for (HeroScript* hero : controller->AllHeroes()) hero->gameObject().SetActive(true);
        placed = 0;
    }
    EnemyScript* Spawn(const std::string& kind) {
        // Six to a row, from the third row down, so that every enemy has a cell of its own.
        const BoardPosition cell(StageScript::Of(controller), placed % 6, 2 + placed / 6);
        ++placed;
        EnemyScript* enemy =
            controller->CreateEnemy(cell, *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1, false, nullptr, nullptr, 0);
        if (!enemy) ADD_FAILURE() << "no enemy of " << kind;
        return enemy;
    }
    template <class T>
    T* Counter() const {
        T* found = hud->gameObject().GetComponentInChildren<T>(true);
        if (!found) ADD_FAILURE() << "the HUD has no such counter";
        return found;
    }

    int placed = 0;
};

}  // namespace countertest
