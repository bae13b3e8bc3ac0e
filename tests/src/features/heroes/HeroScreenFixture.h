#pragma once
// Test helper: a real game run in a temporary data folder, waiting in the menus (the panel
// tests' fixture, with its taps), with the hero model's records, the restart of the program
// and a few widgets made the way the hero templates make them.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/PanelParts.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace testsupport {

class HeroScreenTest : public paneltest::InTheMenus {
protected:
    void SetUp() override {
        InTheMenus::SetUp();
        heroes = HeroModel::instance();
        ASSERT_NE(heroes, nullptr);
    }

    /// The program quits as the application does (saving what the player made) and starts
    /// again, to the menu. `atStartUp` runs after the new run's registrations, before its
    /// first frame.
    void Start(const std::function<void()>& atStartUp = {}) {
        run->engine.Quit();
        run.reset();
        run.emplace();
        if (atStartUp) atStartUp();
        Frames(3);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        heroes = HeroModel::instance();
        // A player with the daily login calendar unlocked sees it at each start until today's
        // reward is claimed: it is closed when it comes.
        if (const auto* calendar = DailyLoginRewardsModel::instance(); calendar && calendar->ShowCalendarPanelOnStartup())
            for (int frame = 0; frame < 60; ++frame) {
                if (CloseDailyLoginCalendar()) {
                    Frames(15);
                    break;
                }
                Frames(1);
            }
    }

    void Frames(int n) { run->engine.RunFrames(n); }

    /// Puts `object` in front of the menu's pages where the next panel would stand, on the HUD
    /// layer as a panel's tree is before its Init, so that taps reach it and not the map.
    void WhereTheNextPanelStands(engine::GameObject& object) {
        const engine::Camera* hud = ZVTool::GetHUDCamera();
        const engine::Vec3 eye = hud ? hud->transform().Position() : engine::Vec3{};
        object.transform().SetPosition({eye.x, eye.y, Panels().GetCurrentPanelZ()});
        object.SetLayerRecursively(ZVConst::LAYER_HUD);
    }



    HeroData& Hero(const std::string& id) {
        HeroData* hero = heroes->GetHeroData(id);
        EXPECT_NE(hero, nullptr) << id;
        return *hero;
    }

    /// A label under a fresh object of the scene.
    ZVText* NewLabel(const char* name = "Label") {
        engine::GameObject* object = engine::GameObject::Create(name);
        return panelparts::Label(*object, {4, 1}, 2, 3);
    }
    /// A bar fill: a sprite on an object of its own, as the templates make it.
    engine::SpriteRenderer* NewBar() {
        engine::GameObject* object = engine::GameObject::Create("Fill");
        auto* sprite = object->AddComponent<engine::SpriteRenderer>("UI", "barFillBlue");
        sprite->size = {4, 0.4f};
        return sprite;
    }
    static float FillOf(const engine::SpriteRenderer& bar) { return bar.transform().LocalScale().x; }

    /// The first object named `name` at or below `root`, inactive ones included, or null.
    static engine::GameObject* FindNamed(engine::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (engine::Transform* child : root.transform().Children())
            if (engine::GameObject* found = FindNamed(child->gameObject(), name)) return found;
        return nullptr;
    }
    /// The button named `name` below `root`; the test fails (by the exception) without one.
    static engine::Clickable& ButtonNamed(engine::GameObject& root, const std::string& name) {
        engine::GameObject* object = FindNamed(root, name);
        engine::Clickable* button = object ? object->GetComponent<engine::Clickable>() : nullptr;
        if (!button) throw std::runtime_error("no button " + name + " under " + root.Name());
        return *button;
    }

    HeroModel* heroes = nullptr;
};

}  // namespace testsupport
