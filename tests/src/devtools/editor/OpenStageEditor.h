#pragma once
// What the editor tests share: a game run in the data folder already set, its models loaded,
// with the stage editor opened over the menus.

#include <optional>

#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/model/EnemyModel.h"
#include "tests/support/GameRun.h"

namespace testsupport {

/// Starts `run`, waits for the models and opens the editor; the panel, or null.
inline StageEditor::StageEditorPanel* OpenStageEditor(std::optional<GameRun>& run) {
    run.emplace();
    for (int i = 0; i < 600 && !EnemyModel::instance(); ++i) run->engine.Step();
    run->engine.Step();
    StageEditor::StageEditorPanel* panel = StageEditorPanels::CreateStageEditorPanel();
    run->engine.Step();
    return panel;
}

}  // namespace testsupport
