// The cameras of a real start share no layer: the main camera draws the scene, the HUD root's
// cameras the interface, so each interface record goes out once a frame. Drawn by two cameras
// at the same place, a translucent record (an edge, a dimming screen) would darken twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/ui/AlertPanels.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

class CameraLayers : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        ASSERT_TRUE(run->StepUntil([] { return GameController::gameState() == GameState::Menu; }, 2000));
        run->engine.RunFrames(30);
    }
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    const engine::DrawList& Frame() { return run->engine.renderer().LastFrame(); }
    /// The records of the last frame that `match` picks.
    template <typename Match>
    long Count(Match match) {
        const auto& records = Frame().records;
        return long(std::count_if(records.begin(), records.end(), match));
    }

    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
};

TEST_F(CameraLayers, EveryLayerIsDrawnByOneCameraOfTheScene) {
    for (int layer = 0; layer < 32; ++layer) {
        int drawing = 0;
        for (engine::Camera* camera : engine::World::Current().FindObjectsOfType<engine::Camera>())
            if (camera->Enabled() && camera->DrawsLayer(layer)) ++drawing;
        EXPECT_LE(drawing, 1) << "layer " << layer;
    }
}

TEST_F(CameraLayers, AMenuFrameDrawsEachInterfaceRecordOnce) {
    const auto mainCaption = [](const engine::DrawRecord& r) {
        return r.kind == engine::DrawKind::Text && r.text == "Main";
    };
    EXPECT_EQ(Count(mainCaption), 1) << "the Main tab's caption";
    AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "ERROR_GENERAL"});
    run->engine.RunFrames(15);
    const float width = float(Frame().width);
    const auto darkScreen = [width](const engine::DrawRecord& r) {
        return r.sprite == "UI/blockerDim" && r.rect.width >= width;
    };
    EXPECT_EQ(Count(darkScreen), 1) << "the alert's dark screen";
    // Nothing of the menus is drawn twice over itself.
    const auto& records = Frame().records;
    for (size_t i = 0; i < records.size(); ++i) {
        const engine::DrawRecord& a = records[i];
        if (a.kind == engine::DrawKind::Clear) continue;
        for (size_t j = i + 1; j < records.size(); ++j) {
            const engine::DrawRecord& b = records[j];
            const bool same = a.kind == b.kind && a.sprite == b.sprite && a.text == b.text &&
                              a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
                              a.rect.height == b.rect.height && a.position.x == b.position.x &&
                              a.position.y == b.position.y;
            EXPECT_FALSE(same) << "record " << i << " (" << a.sprite << a.text << ") again as " << j;
            if (same) return;
        }
    }
}

}  // namespace
