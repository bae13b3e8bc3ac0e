#pragma once
// What the editor tests share: a game run in the data folder already set, its models loaded,
// with the stage editor opened over the menus.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"

#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/model/EnemyModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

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

/// An editor open over a game run whose data folder is a fresh one, with the document it writes.
class StageEditorTest : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        panel = OpenStageEditor(run);  // after the data folder is set: the game writes its files there
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }

    /// The stage object of the document the editor writes now.
    engine::Dictionary Document() {
        auto parsed = engine::Value::FromJson(panel->Document());
        EXPECT_TRUE(bool(parsed)) << panel->Document();
        if (!parsed) return {};
        return parsed.Value().AsDictionary().begin()->second.AsDictionary();
    }
    /// A member of the first wave: its cells ("Data") or its "Chunks".
    engine::Dictionary FirstWave(std::string_view member) {
        const engine::Dictionary stage = Document();
        const engine::Dictionary& wave = stage.Find("Waves")->AsDictionary().Find("Wave0")->AsDictionary();
        const engine::Value* found = wave.Find(member);
        return found ? found->AsDictionary() : engine::Dictionary();
    }

    TempFolder folder;
    std::optional<GameRun> run;
    StageEditor::StageEditorPanel* panel = nullptr;
};

}  // namespace testsupport
