#pragma once
// A battle board from the real templates, held by the controller as its current stage, on a
// headless engine. Grid objects are plain test kinds placed with SetBoardPosition.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"

/// A board object of no particular kind: power-ups, terrain and the like stand in for their
/// kinds by layer.
class TestGridObject : public GridObject {};

class BoardFixture : public testing::Test {
protected:
    // The controller makes the aimer and the HUD bar as it first wakes, from the templates the
    // game registers before it.
    BoardFixture() {
        RegisterBoardTemplates();
        RegisterFiringTemplates();
        RegisterCoreGameHUDTemplates();
    }
    ~BoardFixture() override {
        InstanceManager::Reset();
        engine::Templates::Clear();
    }

    /// Builds a board of `rows` x `columns` under the battle's root (a session begins first
    /// when none runs) and makes it the battle's current one.
    StageScript& MakeBoard(int rows, int columns) {
        CoreGameController* battle = CoreGameController::instance();
        if (!battle->Session()) battle->BeginSession();
        controller = battle;
        engine::GameObject* object =
            engine::Templates::Instantiate(std::string(StageScript::TemplatePath), &battle->State().CoreGameGO->transform());
        stage = object->GetComponent<StageScript>();
        BattleStateEditor::Of(*CoreGameController::instance()).CurrentStage = stage;
        stage->Init(rows, columns, "", {});
        return *stage;
    }

    /// A grid object of kind T on `layer`, `width` x `height`, placed at (column, row).
    template <class T = TestGridObject>
    T* Place(GridLayer layer, int column, int row, int width = 1, int height = 1) {
        // Under the battle's root, as the battle makes its board objects.
        engine::GameObject* root = CoreGameController::instance()->State().CoreGameGO.Get();
        engine::GameObject* object = engine::GameObject::Create("Object", root ? &root->transform() : nullptr);
        T* grid = object->AddComponent<T>();
        grid->SetLayer(layer);
        grid->SetWidth(width);
        grid->SetHeight(height);
        grid->SetBoardPosition(BoardPosition(StageScript::Of(controller), column, row), true);
        return grid;
    }

    /// Runs frames until the end-of-frame destruction has happened.
    void Flush() { engine.Step(); }

    testsupport::LogCapture log;
    engine::Engine engine{engine::EngineConfig{}};
    StageScript* stage = nullptr;
    /// The battle of the board MakeBoard built; null before.
    CoreGameController* controller = nullptr;
};

/// (column, row) of each cell, for comparing query results.
inline std::vector<std::pair<int, int>> PositionsOf(const std::vector<StageCell*>& cells) {
    std::vector<std::pair<int, int>> out;
    for (const StageCell* cell : cells) out.emplace_back(cell->BoardPosition().Column(), cell->BoardPosition().Row());
    return out;
}
