// The HUD root in a real start: it shows the menu chrome exactly in the menu and the battle HUD
// in every other state, points touches at the right camera, pages the menu, shows the player's
// score as the campaign's stars change, and hides its developer read-outs; and the HUD camera
// lookup, which finds the camera by its object's name and keeps looking while there is none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenEngine.h"
#include "engine/physics/Collider2D.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HUD.h"
#include "src/battle/presentation/HUDCamera.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVText.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

// The HUD pointer is borrowed from the HUD's own singleton, never owned. It is fetched anew for
// each test, since gtest builds a fresh fixture object per test, and only after the base SetUp has
// run.
class HudRootTest : public paneltest::InTheMenus {
protected:
    // A failed ASSERT here is fatal, and gtest then skips the test body. That is what lets the
    // tests dereference hud, metaGameGO and coreGameGO without checking them again.
    void SetUp() override {
        InTheMenus::SetUp();
        hud = HUD::instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(hud->metaGameGO) << "the spine hands the HUD the menu chrome";
        ASSERT_TRUE(hud->coreGameGO) << "the HUD holds the battle HUD";
    }

    void Frames(int n) { Engine().RunFrames(n); }
    // A missing text gives a placeholder that matches no number, so a score check fails with a
    // readable message instead of crashing on a null pointer.
    std::string ScoreShown() const { return hud->playerScoreText ? hud->playerScoreText->text() : "<no score text>"; }

    HUD* hud = nullptr;
};

TEST_F(HudRootTest, EachGameStateShowsTheChromeOnlyInTheMenuAndPointsTouchesAtItsCamera) {
    struct Case {
        GameState state;
        bool chromeShown;
        bool touchesOnMainCamera;
    };
    // Round trips, so each state is entered from another one.
    const Case cases[] = {{GameState::CoreGame, false, true}, {GameState::Menu, true, false},
                          {GameState::Init, false, false},    {GameState::CoreGame, false, true},
                          {GameState::Init, false, false},    {GameState::Menu, true, false}};
    // Init is the row that keeps the two expectations apart: it hides the chrome as a battle does,
    // yet leaves touches on the HUD camera as the menu does. Neither flag can therefore be worked
    // out from the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.state));
        GameController::instance()->ChangeGameState(c.state);
        EXPECT_EQ(hud->isShowingMetaHUD, c.chromeShown);
        // The chrome is checked through its parents, since it must really be visible, while the
        // battle HUD below is checked by its own switch only.
        EXPECT_EQ(hud->metaGameGO->ActiveInHierarchy(), c.chromeShown);
        EXPECT_EQ(hud->coreGameGO->ActiveSelf(), !c.chromeShown) << "the battle HUD shows in every state but the menu";
        EXPECT_EQ(TabMenu::instance()->gameObject().ActiveInHierarchy(), c.chromeShown);
        EXPECT_TRUE(hud->gameObject().ActiveInHierarchy()) << "the singletons keep running";
        EXPECT_EQ(HUDCamera::camera(), hud->HUDCam);
        const engine::Camera* expected = c.touchesOnMainCamera ? engine::Camera::Main() : hud->HUDCam;
        EXPECT_EQ(TouchController::instance()->currentCamera.Get(), expected);
    }
}

TEST_F(HudRootTest, BackInTheMenuTheMainCameraHasTheScreensFitWhateverTheBattleLeft) {
    engine::Camera& camera = *engine::Camera::Main();
    // This is the baseline that the checks after each battle compare with. If the start already
    // had another size, they would prove nothing, so the test stops here.
    ASSERT_FLOAT_EQ(camera.orthographicSize, 9.6f) << "the menus' fit of a 540 x 960 screen";
    struct Case {
        const char* name;
        float battleSize;
        bool zoomRunning;  // a boss's zoom still tweening the camera as the battle ends
    };
    const Case cases[] = {{"a board's fit", 7.3f, false}, {"a boss's zoom in flight", 8.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameController::instance()->ChangeGameState(GameState::CoreGame);
        camera.orthographicSize = c.battleSize;
        // The zoom runs from 8.1 to 8.1 * 1.2 = 9.72 over half a second and writes the camera's
        // size as it goes. It is tied to the camera's object, not to anything of the battle.
        if (c.zoomRunning)
            engine::TweenEngine::Current().ValueTo(
                c.battleSize, c.battleSize * 1.2f, 0.5f, [&camera](float size) { camera.orthographicSize = size; },
                &camera.gameObject());
        // Two frames let the zoom get under way, so the change to the menu comes in the middle of
        // it.
        Frames(2);
        GameController::instance()->ChangeGameState(GameState::Menu);
        EXPECT_FLOAT_EQ(camera.orthographicSize, 9.6f);
        // The check before this wait catches a size that was not reset, the one after it a zoom
        // that was not stopped. A surviving zoom would end at 9.72 and overwrite the 9.6.
        Frames(40);  // longer than the zoom
        EXPECT_FLOAT_EQ(camera.orthographicSize, 9.6f) << "nothing zooms it afterwards";
    }
}

TEST_F(HudRootTest, ToggleMenuShowsOneOfTheTwoAndTheBattleHudIsTheBattleBarsRoot) {
    ASSERT_NE(CoreGameController::instance()->Machinery().Hud(), nullptr);
    EXPECT_EQ(hud->coreGameGO.Get(), CoreGameController::instance()->Machinery().Hud()->Root());
    EXPECT_NE(hud->coreGameGO.Get(), &hud->gameObject()) << "the singletons' object stays";
    // Despite its name the call sets a state and does not flip it: the repeated true must leave
    // the chrome shown. The sequence also covers the change in both directions.
    for (bool meta : {false, true, true, false}) {
        hud->ToggleMenu(meta);
        EXPECT_EQ(hud->isShowingMetaHUD, meta);
        EXPECT_EQ(hud->metaGameGO->ActiveSelf(), meta);
        EXPECT_EQ(hud->coreGameGO->ActiveSelf(), !meta);
        EXPECT_TRUE(hud->gameObject().ActiveInHierarchy());
    }
}

TEST_F(HudRootTest, ScrollToPagesTheMenuToEachTab) {
    TabMenuPages* pages = TabMenu::instance()->pages.Get();
    ASSERT_NE(pages, nullptr);
    // Main comes twice, reached once from Event and once from Guild, so the slide to it is tried
    // from two different tabs.
    for (Tab tab : {Tab::Hero, Tab::Event, Tab::Main, Tab::Store, Tab::Guild, Tab::Main}) {
        SCOPED_TRACE(ZVTool::GetEnumString(tab));
        hud->ScrollTo(tab);
        Frames(30);  // the slide takes 0.3 s
        EXPECT_EQ(pages->ShownTab(), tab);
        // The shown tab alone could be right while the content is still moving, so the content
        // must also rest at that tab's offset. The frames run above have to outlast the slide for
        // this to hold.
        EXPECT_FLOAT_EQ(pages->content->transform().LocalPosition().x, pages->OffsetOf(tab));
    }
}

// The chain under test runs from the campaign's stars to the player's score, then to the delegate
// and the HUD text. Only the campaign is written to; the rest must follow by itself, with no frame
// run in between.
TEST_F(HudRootTest, TheScoreShowsTheCampaignsStarsAsTheyAreWon) {
    auto* player = InstanceManager::GetInstance<PlayerModel>();
    auto* campaign = InstanceManager::GetInstance<MainCampaignModel>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(ScoreShown(), std::to_string(player->Score())) << "shown once the game has loaded";

    int raised = -1;
    // The subscription is kept in a local so that the handler stays attached for the whole loop.
    // The handler writes to raised by reference, which is declared first and so outlives it.
    engine::Subscription heard = player->PlayerScoreChangedDelegate.Subscribe([&](int score) { raised = score; });
    struct Case {
        CampaignStageKey stage;
        int stars;
        const char* shown;
    };
    // The rows build on each other, starting from no stars. Two stars give 2, three on a second
    // stage give 5, and raising the first stage from 2 to 3 adds only the difference, giving 6.
    const Case cases[] = {{{0, 0, 0}, 2, "2"},
                          {{0, 0, 1}, 3, "5"},
                          {{0, 0, 0}, 3, "6"},
                          {{0, 0, 0}, 1, "6"}};  // a replay never lowers a stage's stars
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        campaign->UpdateStarsInStage(c.stage, c.stars, false);
        EXPECT_EQ(player->Score(), campaign->GetTotalStarsReceivedInMainCampaign());
        // The value of raised is not cleared between rows. In the last row, where the score stays
        // at 6, this holds whether or not the delegate is invoked again.
        EXPECT_EQ(raised, player->Score()) << "raised after the score is stored";
        EXPECT_EQ(ScoreShown(), c.shown);
    }
}

TEST_F(HudRootTest, TheDeveloperReadOutsHideWhenTheyFirstRun) {
    for (const char* name : {"HUDFPS", "HUDServer"}) {
        SCOPED_TRACE(name);
        engine::Transform* readOut = hud->transform().Find(name);
        ASSERT_NE(readOut, nullptr);
        // The object's own switch is read, so a read-out that is merely hidden by an inactive
        // parent does not pass.
        EXPECT_FALSE(readOut->gameObject().ActiveSelf());
    }
}

TEST_F(HudRootTest, TouchesReachTheBattlesListenersOnlyInABattle) {
    std::vector<TouchType> heard;
    engine::Subscription listener = CoreGameController::instance()->Machinery().Touches()->CoreTouchEvent.Subscribe(
        [&](int, TouchType type, engine::Vec2, engine::Transform*, engine::Transform*, engine::Transform*) {
            heard.push_back(type);
        });
    // The point is worked out once, before any state change, so each row taps the same pixel
    // whatever happens to the camera in between.
    const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint({2, 3, 0});
    struct Case {
        GameState state;
        bool routed;
    };
    for (const Case& c : {Case{GameState::Menu, false}, Case{GameState::CoreGame, true}, Case{GameState::Menu, false},
                          Case{GameState::Init, false}, Case{GameState::CoreGame, true}}) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.state));
        GameController::instance()->ChangeGameState(c.state);
        // Cleared after the state change, so that only what the tap itself causes is counted.
        heard.clear();
        TapAt({screen.x, screen.y});
        if (!c.routed) {
            EXPECT_TRUE(heard.empty());
            continue;
        }
        // Only the first and the last event are fixed. Other touch events may come between them,
        // depending on how many frames the tap spans.
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), TouchType::Began);
        EXPECT_EQ(heard.back(), TouchType::Ended);
    }
}

TEST_F(HudRootTest, AMaskOverAHudButtonSwallowsATouchOnIt) {
    GameController::instance()->ChangeGameState(GameState::CoreGame);  // the menu's own buttons hidden
    // Both the layer and the collider are needed for the object to count as a HUD element in the
    // pick. The size varies so that one helper makes the button and its cover.
    auto hudCollider = [](const char* name, engine::Vec3 at, engine::Vec2 size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        object->SetLayer(ZVDisplayConst::LAYER_HUD);
        object->AddComponent<engine::BoxCollider2D>(size);
        return object;
    };
    engine::GameObject* button = hudCollider("Button", {2, 3, 0}, {1, 1});
    const CoreTouchManager& touches = *CoreGameController::instance()->Machinery().Touches();
    // The second point lies four units to the left of the button's centre, well off its one-unit
    // box. It shows that the pick depends on position and not just on a button being there.
    const engine::Vec3 onButton{2, 3, CoreTouchManager::PickDepth}, beside{-2, 3, CoreTouchManager::PickDepth};
    EXPECT_EQ(touches.TouchedScreenHUD(onButton), &button->transform());
    EXPECT_EQ(touches.TouchedScreenHUD(beside), nullptr);

    // The cover has the button's centre, is three times as wide and high, and sits at z -1 in
    // front of the button's 0. A touch on the button therefore meets the cover first.
    engine::GameObject* mask = hudCollider("Mask", {2, 3, -1}, {3, 3});
    mask->SetTag(CoreTouchManager::tagMask);
    EXPECT_EQ(touches.TouchedScreenHUD(onButton), nullptr) << "the mask in front swallows the touch";
    // Only the tag changes here, so the different result comes from the tag and not from the
    // cover's place or size.
    mask->SetTag("Untagged");
    EXPECT_EQ(touches.TouchedScreenHUD(onButton), &mask->transform()) << "an untagged cover is a HUD element itself";
}

// These tests run on a bare engine without the game's start, so no HUD camera exists until a test
// makes one.
class HudCameraLookup : public testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the instances are reset while
    // the engine still exists.
    void TearDown() override { InstanceManager::Reset(); }
    engine::Engine engine;
};

TEST_F(HudCameraLookup, NoneBeforeTheObjectExistsAndFoundOnTheNextUseAfter) {
    EXPECT_EQ(HUDCamera::camera(), nullptr);
    // The name alone is enough for the lookup to find the object, but the answer is its camera
    // component. The empty result must not be remembered, or the camera added next would never be
    // found.
    engine::GameObject* eye = engine::GameObject::Create(HUDCamera::ObjectName);
    EXPECT_EQ(HUDCamera::camera(), nullptr) << "an object of that name without a camera gives none";
    auto* camera = eye->AddComponent<engine::Camera>();
    EXPECT_EQ(HUDCamera::camera(), camera) << "looked up again while none is known";

    engine::Destroy(eye);
    // A step passes between the destroy and the lookup, so the remembered camera is really gone
    // when it is asked for.
    engine.Step();
    EXPECT_EQ(HUDCamera::camera(), nullptr) << "a camera that went is not handed out";
    // The same name is used again, so the lookup has to drop the first camera and search afresh to
    // return this one.
    engine::GameObject* second = engine::GameObject::Create(HUDCamera::ObjectName);
    auto* replacement = second->AddComponent<engine::Camera>();
    EXPECT_EQ(HUDCamera::camera(), replacement);
}

}  // namespace
