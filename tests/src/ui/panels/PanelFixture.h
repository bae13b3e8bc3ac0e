#pragma once
// Test helper: the game started as main() starts it and waiting in the menus, with the
// player's gestures on panels: a tap on a clickable item where it is drawn, and the back key.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/model/PlayerModel.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace paneltest {

class InTheMenus : public testing::Test {
protected:
    InTheMenus() {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        run->engine.RunFrames(3);
    }
    ~InTheMenus() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    void SetUp() override { ASSERT_EQ(GameController::gameState(), GameState::Menu); }

    engine::Engine& Engine() { return run->engine; }
    static PanelModel& Panels() { return *PanelModel::instance(); }
    /// The front-most open panel of class T that is not closing, or null.
    template <class T>
    static T* Front() {
        T* found = nullptr;
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (auto* typed = dynamic_cast<T*>(panel); typed && !typed->IsDestroyRequested()) found = typed;
        return found;
    }

    /// Raises the player to `level` by XP, as battles do (the heroes' level cap follows the
    /// player's level). The daily login calendar that opens when a level unlocks it is closed,
    /// as the player would close it, so it covers nothing the test taps.
    void RaisePlayerLevel(int level) {
        PlayerModel* player = PlayerModel::instance();
        while (player->Level() < level && !player->IsMaxLevel()) player->AddXP(player->GetCurrentRequiredXP() - player->XP());
        ASSERT_GE(player->Level(), level);
        CloseDailyLoginCalendar();
    }
    /// Plays `frames` frames, closing every panel that opens meanwhile (the daily login calendar,
    /// a milestone bundle's announcement once the store has answered, the launch's offers), as a
    /// player closes what a level-up or a start brings; their closing ends within those frames.
    void ClosePanelsThatOpenByThemselves(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            for (PanelScript* panel : Panels().GetAllPanels(true)) panel->DestroyPanel();
            Engine().Step();
        }
    }
    /// Closes the daily login calendar when it is open, as a player closes it: it opens when a
    /// level unlocks it and at each start until today is claimed. True when it was open; its
    /// closing animation takes a few more frames.
    bool CloseDailyLoginCalendar() {
        bool closed = false;
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (dynamic_cast<DailyLoginPanelScript*>(panel)) {
                panel->DestroyPanel();
                closed = true;
            }
        return closed;
    }

    /// A finger down and up on the centre of `item`'s rectangle, as the main camera sees it.
    void Tap(const engine::Clickable& item) {
        const engine::Rect area = item.gameObject().GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint({area.Center(), 0});
        TapAt({at.x, at.y});
    }
    void TapAt(engine::Vec2 screen) {
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, screen);
        Engine().Step();
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, screen);
        Engine().Step();
    }
    void PressBack() {
        engine::Input::Current().InjectKey(engine::Key::Escape, true);
        Engine().Step();
        engine::Input::Current().InjectKey(engine::Key::Escape, false);
        Engine().RunFrames(2);
    }

    testsupport::LogCapture log;  // placeholder sprites warn
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
};

}  // namespace paneltest
