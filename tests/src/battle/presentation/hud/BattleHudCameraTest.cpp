// The battle's HUD in a real start: the HUD camera draws it, so it stays put on the screen
// while the board's camera makes the opening move and a boss's zoom, and its buttons take the
// taps where they are drawn, during those moves and after.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/foundation/ZVDisplayConst.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

/// The main camera's size on a 540 x 960 screen, at rest on a board as in the menus.
constexpr float kRestSize = 9.6f;

class BattleHudCamera : public paneltest::InTheMenus {
protected:
    void SetUp() override {
        InTheMenus::SetUp();
        battle = CoreGameController::instance();
        ASSERT_NE(battle, nullptr);
        bar = battle->Machinery().Hud();
        ASSERT_NE(bar, nullptr);
        BattleStarters::StartCoreGame(*GameController::instance(),
                                      {.stage = StageRef::Design("Area00Stage05"),
                                       .enemyBaseLevel = 1,
                                       .team = DeveloperBattle::FirstHeroes("HudCamera"),
                                       .gameType = GameType::Offline,
                                       .onComplete = [](const engine::Dictionary&) {},
                                       .seed = 3});
        // Into the opening move: the board's camera starts half as wide again and eases back.
        ASSERT_TRUE(StepUntil([&] {
            return GameController::gameState() == GameState::CoreGame && bar->menuButton &&
                   bar->menuButton->gameObject().ActiveInHierarchy() && Main().orthographicSize > 1.3f * kRestSize;
        }));
    }

    static engine::Camera& Main() { return *engine::Camera::Main(); }
    static const engine::Camera* BarCamera() {
        const engine::GameObject* eye = engine::GameObject::Find("BattleHUDCamera");
        return eye ? eye->GetComponent<engine::Camera>() : nullptr;
    }
    bool StepUntil(const std::function<bool()>& condition, int frameCap = 600) {
        for (int frame = 0; frame < frameCap && !condition(); ++frame) Engine().Step();
        return condition();
    }

    /// Where each drawing of `sprite` lands on the screen this frame, in drawing order.
    std::vector<engine::Rect> Drawn(const std::string& sprite) {
        Engine().renderer().Render();
        std::vector<engine::Rect> rects;
        for (const engine::DrawRecord& record : Engine().renderer().LastFrame().records)
            if (record.kind == engine::DrawKind::Sprite && record.sprite == sprite) rects.push_back(record.rect);
        return rects;
    }
    /// The one drawing of `sprite` (a failure when it is drawn never or more than once).
    engine::Rect DrawnOnce(const std::string& sprite) {
        const std::vector<engine::Rect> rects = Drawn(sprite);
        EXPECT_EQ(rects.size(), 1u) << sprite << " is drawn by exactly one camera";
        return rects.empty() ? engine::Rect{} : rects.back();
    }
    static void ExpectSameRect(const engine::Rect& a, const engine::Rect& b, const char* what) {
        EXPECT_FLOAT_EQ(a.x, b.x) << what;
        EXPECT_FLOAT_EQ(a.y, b.y) << what;
        EXPECT_FLOAT_EQ(a.width, b.width) << what;
        EXPECT_FLOAT_EQ(a.height, b.height) << what;
    }

    /// Taps the gear where it is drawn; whether a panel opened (it is closed again).
    bool TapOpensAPanel(const engine::Rect& gear) {
        const int before = Panels().ActivePanelCount();
        TapAt(gear.Center());
        const bool opened = Panels().ActivePanelCount() > before;
        if (opened) {
            PressBack();
            StepUntil([&] { return Panels().ActivePanelCount() == before; }, 120);
        }
        return opened;
    }

    /// The HUD element a finger put down at `screen` reaches the battle's listeners with; the
    /// finger leaves in the screen's corner, so that no skill is used.
    engine::Transform* HudElementTouchedAt(engine::Vec2 screen) {
        engine::Transform* heard = nullptr;
        engine::Subscription listener = battle->Machinery().Touches()->CoreTouchEvent.Subscribe(
            [&](int, TouchType type, engine::Vec2, engine::Transform* hudElement, engine::Transform*, engine::Transform*) {
                if (type == TouchType::Began) heard = hudElement;
            });
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, screen);
        Engine().Step();
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, {1, 1});
        Engine().Step();
        return heard;
    }

    CoreGameController* battle = nullptr;
    CoreGameHUD* bar = nullptr;
};

TEST_F(BattleHudCamera, EveryPartOfTheBarIsOnTheBattleHudLayerBannersAndCountersMadeForTheBattleToo) {
    engine::GameObject* root = bar->Root();
    ASSERT_NE(root, nullptr);
    std::vector<std::string> off;
    const std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& t) {
        if (t.gameObject().Layer() != ZVDisplayConst::LAYER_BATTLE_HUD) off.push_back(t.gameObject().Name());
        for (const engine::Transform* child : t.Children()) visit(*child);
    };
    visit(root->transform());
    EXPECT_TRUE(off.empty()) << off.size() << " objects off the layer, the first " << (off.empty() ? "" : off.front());
    // One camera draws the bar, over the board's and under the one of the panels.
    const HUD* hud = HUD::instance();
    ASSERT_TRUE(hud && hud->HUDCam);
    std::vector<const engine::Camera*> drawing;
    for (const engine::Camera* camera : std::vector<const engine::Camera*>{&Main(), hud->HUDCam, BarCamera()})
        if (camera && camera->DrawsLayer(ZVDisplayConst::LAYER_BATTLE_HUD)) drawing.push_back(camera);
    ASSERT_EQ(drawing.size(), 1u);
    EXPECT_EQ(drawing.front(), BarCamera());
    EXPECT_GT(BarCamera()->depth, Main().depth);
    EXPECT_LT(BarCamera()->depth, hud->HUDCam->depth);
}

TEST_F(BattleHudCamera, TheBarStaysPutThroughTheOpeningMoveAndABossZoomWhileTheBoardMoves) {
    const engine::Rect gearOpening = DrawnOnce("UI/iconOptionsGear");
    const engine::Rect frameOpening = DrawnOnce("HUD/hudFrame");
    const float openingSize = Main().orthographicSize;

    ASSERT_TRUE(StepUntil([&] { return Main().orthographicSize == kRestSize; })) << "the opening move ends";
    ExpectSameRect(DrawnOnce("UI/iconOptionsGear"), gearOpening, "the menu button");
    ExpectSameRect(DrawnOnce("HUD/hudFrame"), frameOpening, "the skill buttons' frame");
    EXPECT_GT(openingSize, 1.3f * kRestSize) << "the board's camera did move meanwhile";

    // As a boss zooms out: the board's pictures shrink, the bar's stay.
    Main().orthographicSize = kRestSize * 1.2f;
    ExpectSameRect(DrawnOnce("UI/iconOptionsGear"), gearOpening, "the menu button under the boss zoom");
    ExpectSameRect(DrawnOnce("HUD/hudFrame"), frameOpening, "the frame under the boss zoom");
}

TEST_F(BattleHudCamera, TheBattlesOptionsPanelCoversTheBar) {
    ASSERT_TRUE(StepUntil([&] { return Main().orthographicSize == kRestSize; }));
    const engine::Rect gear = DrawnOnce("UI/iconOptionsGear");
    const int before = Panels().ActivePanelCount();
    TapAt(gear.Center());
    ASSERT_GT(Panels().ActivePanelCount(), before) << "the options opened";
    Engine().RunFrames(30);  // the panel's opening
    Engine().renderer().Render();
    const auto& records = Engine().renderer().LastFrame().records;
    size_t gearAt = records.size();
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].sprite == "UI/iconOptionsGear") gearAt = i;
    ASSERT_LT(gearAt, records.size());
    bool covered = false;
    for (size_t i = gearAt + 1; i < records.size(); ++i)
        covered = covered || (records[i].kind == engine::DrawKind::Sprite && records[i].rect.Contains(gear.Center()));
    EXPECT_TRUE(covered) << "the panel and its shade are drawn over the bar's menu button";
}

TEST_F(BattleHudCamera, TheBarsButtonsTakeTapsWhereTheyAreDrawnDuringTheZoomAndAfter) {
    HeroActiveSkillButtonScript* skill = bar->GetHeroSkillButton(0);
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->gameObject().ActiveInHierarchy()) << "the first hero's skill has its button";
    const HUD* root = HUD::instance();
    ASSERT_TRUE(root && root->HUDCam);
    const engine::Vec2 skillOnScreen = root->HUDCam->WorldToScreenPoint(skill->transform().Position()).xy();
    struct Case {
        const char* name;
        std::function<void()> camera;  // what the board's camera does before the taps
    };
    const Case cases[] = {
        {"the opening move",
         [this] {
             // The screen transition's blocker takes the taps while the screen opens.
             ASSERT_TRUE(StepUntil([&] { return Engine().ui().Pick(DrawnOnce("UI/iconOptionsGear").Center()) == bar->menuButton; }));
             ASSERT_GT(Main().orthographicSize, 1.1f * kRestSize) << "the move still runs";
         }},
        {"at rest", [this] { ASSERT_TRUE(StepUntil([&] { return Main().orthographicSize == kRestSize; })); }},
        {"a boss's zoom in", [] { Main().orthographicSize = kRestSize * 0.9f; }},
        {"a boss's zoom out", [] { Main().orthographicSize = kRestSize * 1.2f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.camera();
        EXPECT_EQ(HudElementTouchedAt(skillOnScreen), &skill->transform()) << "the skill button hears the finger";
        EXPECT_TRUE(TapOpensAPanel(DrawnOnce("UI/iconOptionsGear"))) << "the menu button opens the battle's options";
    }
}

}  // namespace
