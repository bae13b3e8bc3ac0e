// The developers' taps reach the HUD's buttons through the camera that touches reach them by,
// whatever size the main camera was left at: after a battle it keeps the board's zoom, and a
// tap placed through it landed beside the button (on the team selection's dark screen).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/HUD.h"
#include "src/devtools/UiProbe.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

class UiProbeTaps : public testing::Test {
protected:
    UiProbeTaps() { engine::DataFolder::SetPath(folder.Path()); }
    ~UiProbeTaps() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    void SetUp() override {
        run.emplace();
        run->engine.RunFrames(2);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        menu = TabMenu::instance();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(engine::Camera::Main(), nullptr);
        ASSERT_NE(HUD::instance()->HUDCam, nullptr);
    }

    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    TabMenu* menu = nullptr;
};

TEST_F(UiProbeTaps, AHudButtonIsTappedWhateverTheMainCamerasZoom) {
    const float hudSize = HUD::instance()->HUDCam->orthographicSize;
    struct Case {
        float mainSize;
        Tab tab;
    };
    // The same size as the HUD's, a battle's wider board (larger), a narrower one (smaller).
    const Case cases[] = {{hudSize, Tab::Hero}, {hudSize * 1.5f, Tab::Event}, {hudSize * 0.6f, Tab::Main}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainSize);
        engine::Camera::Main()->orthographicSize = c.mainSize;
        engine::Clickable& button = *menu->Button(c.tab)->button;
        EXPECT_EQ(UiProbe::ClickableAtCentre(button.gameObject()), &button);
        menu->StartRoutine(UiProbe::Tap(engine::Handle<engine::Clickable>(&button)));
        run->engine.RunFrames(4);  // the tap takes three
        EXPECT_EQ(menu->currentTab, c.tab);
        run->engine.RunFrames(30);  // the page slides in
    }
}

}  // namespace
