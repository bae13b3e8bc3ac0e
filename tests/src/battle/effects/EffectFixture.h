#pragma once
// Fixture of the effect tests: the battle controller with a board (the board tests' fixture),
// the game's effect classes and test effect kinds.
// Carriers are a board cell, the hero-team record, a ball and enemies of a plain kind created
// through the battle's creation from the built-in enemy data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/battle/board/BoardFixture.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/Player.h"
#include "src/foundation/InstanceManager.h"
#include "tests/src/battle/effects/status/KindsFixture.h"
#include "tests/support/LogCapture.h"

namespace effecttest {

/// A plain effect of kind T that counts its hooks; a debuff unless `buff`.
template <EffectType T, bool buff = false>
class TestEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "TestEffect";
    ::EffectType EffectType() const override { return T; }
    bool IsBuff() const override { return buff; }
    bool IsCleansable() const override { return cleansable; }
    void OnEffectAttached() override { ++attached; }
    bool cleansable = true;
    int attached = 0;
};

/// Hears two events besides the three every effect hears, and writes into its parameters.
class TestListeningEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "TestListeningEffect";
    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    void OnBallsReady() override { ++ballsReady; }
    void OnEnemySpawned(EnemyScript*) override {}
    void OnEffectAttached() override { Parameters().Set("BonusType", "DamageMult"); }
    int ballsReady = 0;
};

class EffectTest : public BoardFixture {
protected:
    EffectTest() {
        Bonuses::ParseBonusInfo();
        // The status rules resolve their kinds by name: the game's own classes answer.
        kindstest::RegisterEffectKinds();
        Effect::RegisterClass<TestListeningEffect>();
        EnemyFactory::RegisterEnemyTemplates();
        RegisterBallTemplates();
        controller = CoreGameController::instance();
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
    }

    /// A plain enemy (a kind of the built-in data without abilities) at (column, row).
    EnemyScript* Enemy(int column, int row) {
        static const EnemyBaseInfo kind("EffectTestDummy");
        return EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), kind, 1, false, nullptr, nullptr,
                                                CoreGameController::MAX_WAIT_TIME);
    }
    StageCell& Cell(int column, int row) { return *stage->GetCell(column, row); }
    /// The end of one turn: the enemy turn's end when it runs, then the turn's end.
    void EndTurn(bool withEnemyTurn = true) {
        if (withEnemyTurn) controller->Events().OnTurnEndEnemy.Invoke();
        controller->Events().OnTurnEnd.Invoke();
    }

    CoreGameController* controller = nullptr;
};

}  // namespace effecttest
