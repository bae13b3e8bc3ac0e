#pragma once
// Test helper for the item, inventory and rune panels: the game in the menus (PanelFixture.h)
// with a restart that keeps the save, the panel parts found by name, the front-most panel,
// and a screenshot of the frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Renderer.h"
#include "src/ui/AlertPanelScript.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace heroitemtest {

class ItemPanels : public paneltest::InTheMenus {
protected:
    void Settle() { Engine().RunFrames(15); }  // past the opening animation

    /// Quits and starts the game again on the same data folder, once the scheduled saves ran.
    void Restart() {
        Engine().RunFrames(90);
        run.reset();
        run.emplace();
        Engine().RunFrames(3);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }

    /// The first object named `name` below `root`, depth first; null when there is none.
    static engine::GameObject* Named(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().Children()) {
            if (child->gameObject().Name() == name) return &child->gameObject();
            if (engine::GameObject* found = Named(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    /// The clickable item of the part named `name` below `root`, or null.
    static engine::Clickable* Button(engine::Component& root, const std::string& name) {
        engine::GameObject* part = Named(root.gameObject(), name);
        return part ? part->GetComponent<engine::Clickable>() : nullptr;
    }
    /// Taps the part named `name` below `root` where it is drawn; fails the test without it.
    void TapNamed(engine::Component& root, const std::string& name) {
        engine::Clickable* button = Button(root, name);
        ASSERT_NE(button, nullptr) << "no button named " << name;
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << name << " is hidden";
        Tap(*button);
    }

    /// The front-most active panel, as the player sees it.
    static PanelScript* Front() {
        const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : open.back();
    }

    /// Saves the last frame as "<name>.png" for a person to look at (testsupport::ScreenshotPath).
    void Shot(const std::string& name) {
        Engine().Step();
        const std::filesystem::path path = testsupport::ScreenshotPath(name + ".png");
        auto saved = Engine().renderer().SaveScreenshot(path);
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
};

}  // namespace heroitemtest
