/*
 * Checks that opening a panel by id calls the opener registered for it with its typed argument,
 * and that registrations last for one engine run. The opener turns the request into a PanelModel
 * call on a template, so a successful open passes through the registry, the opener and the
 * template builder in turn. Most tests use the menu fixture's run, while the last one makes two
 * runs of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/resources/Templates.h"
#include "src/foundation/PanelRegistry.h"
#include "src/model/ModelPanels.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using paneltest::InTheMenus;

constexpr const char* kNoteTemplate = "Tests/NotePanel";

/// What the test's own panel is opened with.
struct NoteRequest {
    std::string title;
};
constexpr PanelId<NoteRequest> kNote{"TestNote"};
// Same name as kNote but with an int argument, so a lookup finds the name registered and has to
// refuse on the argument type.
constexpr PanelId<int> kNoteByNumber{"TestNote"};
constexpr PanelId<NoteRequest> kUnknown{"NothingRegisteredThis"};

engine::GameObject* BuildNote(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("NotePanel");
    root->SetActive(false);
    panelparts::BuildDialog(*root, *root->AddComponent<PanelScript>());
    return root;
}

PanelScript* OpenNote(const NoteRequest& request) {
    return PanelModel::Open<PanelScript>(kNoteTemplate, {.title = request.title});
}

class PanelBuilders : public InTheMenus {
protected:
    // The base constructor has already started the run when this body executes, so the template is
    // registered into a running game.
    PanelBuilders() { engine::Templates::Register(kNoteTemplate, BuildNote); }
};

TEST_F(PanelBuilders, ABuilderRegisteredByIdOpensItsPanelWithTheArgument) {
    PanelRegistry::OfRun().Register(kNote, OpenNote);
    PanelScript* panel = PanelRegistry::OfRun().Open(kNote, {.title = "ERROR"});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().Name(), "NotePanel");
    EXPECT_EQ(Panels().GetAllPanels(true).back(), panel) << "listed in front as every panel";
}

TEST_F(PanelBuilders, AnUnknownIdOrAnotherArgumentTypeIsLoggedAndOpensNothing) {
    PanelRegistry::OfRun().Register(kNote, OpenNote);
    const size_t before = Panels().GetAllPanels().size();
    testsupport::LogCapture log;
    EXPECT_EQ(PanelRegistry::OfRun().Open(kUnknown, {.title = "ERROR"}), nullptr);
    EXPECT_TRUE(log.Contains("NothingRegisteredThis"));
    EXPECT_EQ(PanelRegistry::OfRun().Open(kNoteByNumber, 3), nullptr);
    // One error for the unknown name and one for the mismatched type. The unchanged panel count
    // then shows that neither attempt left a half-made panel listed.
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(Panels().GetAllPanels().size(), before);
}

TEST_F(PanelBuilders, TheGamesStartRegistersWhatTheModelsOpen) {
    // The models' alert goes through the registry to the toolkit's alert panel.
    ModelPanels::OpenAlert({.title = "ERROR", .description = "ERROR_GENERAL"});
    ASSERT_NE(Front<AlertPanelScript>(), nullptr);
    EXPECT_TRUE(PanelRegistry::OfRun().IsRegistered(ModelPanels::kRewardPanel.name));
    EXPECT_TRUE(PanelRegistry::OfRun().IsRegistered(ModelPanels::kDailyLoginPanel.name));
}

// A second engine run starts from what its own start registers: a builder registered in the
// first run is gone, the game's own are there again.
TEST(PanelBuildersOfARun, ASecondRunStartsFromWhatItsOwnStartRegisters) {
    testsupport::TempFolder folder;
    // The path is set before the first run starts and cleared after the second has ended. Both
    // runs use the same folder, so what differs between them is not the storage location.
    engine::DataFolder::SetPath(folder.Path());
    {
        // The block ends this run before the next one is constructed, so the two never overlap.
        testsupport::GameRun first;
        PanelRegistry::OfRun().Register(kNote, OpenNote);
        EXPECT_TRUE(PanelRegistry::OfRun().IsRegistered(kNote.name));
    }
    {
        testsupport::GameRun second;
        EXPECT_FALSE(PanelRegistry::OfRun().IsRegistered(kNote.name));
        EXPECT_TRUE(PanelRegistry::OfRun().IsRegistered(ModelPanels::kAlertPanel.name));
    }
    engine::DataFolder::SetPath({});
}

}  // namespace
