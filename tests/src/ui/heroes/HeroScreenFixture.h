#pragma once
// Test helper: a real game run in a temporary data folder, reached the menu, with the hero
// model's records and a few widgets made the way the hero templates make them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/HUD.h"
#include "src/net/ServerSettings.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/PanelParts.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

class HeroScreenTest : public testing::Test {
protected:
    HeroScreenTest() { engine::DataFolder::SetPath(folder.Path()); }
    ~HeroScreenTest() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }

    void SetUp() override { Start(); }

    /// Starts the game offline and runs it to the menu; a running game first quits as the
    /// application does (saving what the player made).
    void Start() {
        if (run) run->engine.Quit();
        run.reset();
        ServerSettings::Use("");
        run.emplace();
        Frames(2);
        ASSERT_EQ(GameController::gameState, GameState::Menu);
        heroes = HeroModel::instance();
        ASSERT_NE(heroes, nullptr);
    }

    void Frames(int n) { run->engine.RunFrames(n); }

    /// Raises the player to `level` (the heroes' level cap follows the player's level).
    void RaisePlayerLevel(int level) {
        PlayerModel* player = PlayerModel::instance();
        while (player->Level() < level && !player->IsMaxLevel()) player->AddXP(1000);
        ASSERT_GE(player->Level(), level);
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
    /// The button named `name` below `root`; fails the test when there is none.
    static engine::Clickable& ButtonNamed(engine::GameObject& root, const std::string& name) {
        engine::GameObject* object = FindNamed(root, name);
        engine::Clickable* button = object ? object->GetComponent<engine::Clickable>() : nullptr;
        if (!button) ADD_FAILURE() << "no button " << name;
        return *button;
    }
    /// A finger down on the button's centre, seen through the HUD camera, and up a frame later,
    /// as a player taps it: it reaches the button only when nothing lies over it.
    void Tap(const engine::Clickable& item) {
        const engine::Camera* eye = HUD::instance()->HUDCam;
        const engine::Vec2 centre = item.gameObject().GetComponent<engine::RectTransform>()->WorldRect().Center();
        const engine::Vec2 at = eye->WorldToScreenPoint({centre, 0}).xy();
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, at);
        Frames(1);
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, at);
        Frames(1);
    }

    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    HeroModel* heroes = nullptr;
};

}  // namespace testsupport
