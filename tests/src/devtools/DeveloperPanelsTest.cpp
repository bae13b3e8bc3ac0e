// The developer test panels behind the developer entry: the skill-level overrides and the
// operation that sets them, the parameter panel, the editor-open mark and the test-stage
// input that brings back the last design id opened in the stage editor.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/InputField.h"
#include "src/devtools/ParamInputPanel.h"
#include "src/devtools/TestButtonPanelScript.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/DeveloperOverrides.h"
#include "src/model/EnemyModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// Needs no running game: a RunState alone is enough for the registry and the overrides that OfRun
// hands out.
TEST(DeveloperOverrides, TheOperationSetsTheLevelsEachSkillTypeReads) {
    engine::RunState run;
    RegisterTestButtonPanelOperations();
    const DeveloperOverrides& overrides = DeveloperOverrides::OfRun();
    // Each type reads 0 before the operation has run, so the levels checked later can only come
    // from it.
    for (HeroSkillType type : {HeroSkillType::Leader, HeroSkillType::Active, HeroSkillType::Passive, HeroSkillType::None})
        EXPECT_EQ(overrides.GetSkillLevelOverride(type), 0) << ZVTool::GetEnumString(type);

    const ScriptableTestButton button{.className = "TestButtonPanelScript", .functionName = "SetSkillLevelOverrides"};
    std::string problem;
    ASSERT_TRUE(TestButtonRegistry::OfRun().Run(button, {"2", "3", "4"}, problem)) << problem;
    // The three texts go to Active, Passive and Leader in that order, and None reads the Active
    // level. Three different numbers are used so that a swapped order would show.
    const std::pair<HeroSkillType, int> expected[] = {
        {HeroSkillType::Active, 2}, {HeroSkillType::Passive, 3}, {HeroSkillType::Leader, 4}, {HeroSkillType::None, 2}};
    for (const auto& [type, level] : expected)
        EXPECT_EQ(overrides.GetSkillLevelOverride(type), level) << ZVTool::GetEnumString(type);

    // Refused texts change nothing.
    const std::vector<std::string> refused[] = {{"1", "-1", "0"}, {"1", "x", "0"}, {"1", "2"}};
    // The lists hold a negative number, a text that is no number, and one text too few. In the
    // first two the Leader text is 0, so a level written before the refusal would replace the 4
    // checked below.
    for (const auto& texts : refused) {
        // Emptied on each pass, so that a message left by the previous list cannot satisfy the
        // check that this one was explained.
        problem.clear();
        EXPECT_FALSE(TestButtonRegistry::OfRun().Run(button, texts, problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(overrides.GetSkillLevelOverride(HeroSkillType::Leader), 4);
    }
}

class DeveloperPanels : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();  // after the data folder is set: the game writes its files there
        // Steps until start-up has made the enemy model, then once more below. The cap of 600
        // keeps a start-up that never makes it from looping for ever.
        for (int i = 0; i < 600 && !EnemyModel::instance(); ++i) run->engine.Step();
        run->engine.Step();
    }
    void TearDown() override {
        // The run ends while the data folder still points at the temporary folder, so whatever it
        // writes on its way out lands there.
        run.reset();
        engine::DataFolder::SetPath({});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) run->engine.Step();
    }

    testsupport::TempFolder folder;
    // Optional, so that SetUp can build the run after it has set the data folder, not along with
    // the fixture.
    std::optional<testsupport::GameRun> run;
};

TEST_F(DeveloperPanels, TheParameterPanelHandsBackItsTextsInOrder) {
    struct Case {
        std::vector<std::string> names, defaults, submitted;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"iterations", "balls"}, {"10", "1"}, {"10", "1"}},
        {{"iterations", "balls"}, {"10"}, {"10", ""}},  // defaults that run short leave a row empty
    };
    for (const Case& c : cases) {
        const TestOperation operation{.className = "Simulator", .functionName = "Simulation2", .parameterNames = c.names};
        // Optional, because the first case hands back an empty list: without it, a callback that
        // never came would look the same.
        std::optional<std::vector<std::string>> got;
        ParamInputPanel* panel = ParamInputPanels::CreateParamInputPanel(
            operation, c.defaults, [&got](const std::vector<std::string>& texts) { got = texts; });
        ASSERT_NE(panel, nullptr);
        // Fatal on a mismatch, since the loop below indexes the rows by the number of names.
        ASSERT_EQ(panel->InputFields().size(), c.names.size());
        // Nothing is typed in these cases, so each row already shows what will be submitted. With
        // two names and the single default "10", the rows read "10" and "".
        for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(panel->InputFields()[i]->InputText(), c.submitted[i]);
        panel->Submit();
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.submitted);
        Frames(2);
    }
    // An edited row is what is handed back.
    const TestOperation operation{.className = "Simulator", .functionName = "Simulation2", .parameterNames = {"balls"}};
    std::vector<std::string> got;
    ParamInputPanel* panel = ParamInputPanels::CreateParamInputPanel(
        operation, {"1"}, [&got](const std::vector<std::string>& texts) { got = texts; });
    ASSERT_NE(panel, nullptr);
    // Replaces the default "1", so a panel that handed back its defaults would fail the check.
    panel->InputFields()[0]->textInput->SetText("7");
    panel->Submit();
    EXPECT_EQ(got, std::vector<std::string>{"7"});
}

// Opens two editors and closes them one at a time. A mark cleared by whichever editor closes first
// would fail at the middle check.
TEST_F(DeveloperPanels, TheEditorOpenMarkLastsUntilTheLastEditorGoes) {
    EXPECT_FALSE(DeveloperOverrides::OfRun().IsEditorOpen());
    StageEditor::StageEditorPanel* first = StageEditorPanels::CreateStageEditorPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(DeveloperOverrides::OfRun().IsEditorOpen());
    StageEditor::StageEditorPanel* second = StageEditorPanels::CreateStageEditorPanel();
    ASSERT_NE(second, nullptr);
    second->DestroyPanel();
    Frames(2);
    EXPECT_TRUE(DeveloperOverrides::OfRun().IsEditorOpen());
    first->DestroyPanel();
    Frames(2);
    EXPECT_FALSE(DeveloperOverrides::OfRun().IsEditorOpen());
}

TEST_F(DeveloperPanels, TheIdFieldBringsBackTheLastDesignOpened) {
    StageEditor::StageEditorPanel* editor = StageEditorPanels::CreateStageEditorPanel();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->designIdField->Text(), "");
    // A failed load comes before the good one, and the stored id is read only at the end, after
    // both.
    EXPECT_FALSE(editor->LoadDesign("NoSuchStage"));
    ASSERT_TRUE(editor->LoadDesign("Area00Stage01"));
    editor->DestroyPanel();
    Frames(2);
    EXPECT_EQ(engine::Preferences::Default().GetString(StageEditor::StageEditorPanel::kTestStageKey), "Area00Stage01");
    StageEditor::StageEditorPanel* again = StageEditorPanels::CreateStageEditorPanel();
    ASSERT_NE(again, nullptr);
    // The first editor is gone by now, so its id can only have come from something that outlived
    // the panel.
    EXPECT_EQ(again->designIdField->Text(), "Area00Stage01");
}

}  // namespace
