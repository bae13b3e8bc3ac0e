#include <vector>

#include "tests/src/foundation/input/InputFixture.h"

namespace inputtest {
namespace {

using engine::TouchPhase;

/// Records every touchEvent of the controller.
class TouchTest : public InputTest {
protected:
    TouchTest() {
        controller = TouchController::instance();
        sub = controller->touchEvent.Subscribe(
            [this](int finger, TouchType type, Vec2 position) { events.push_back({finger, type, position}); });
    }
    TouchController* controller = nullptr;
    std::vector<Received> events;
    engine::Subscription sub;
};

TEST_F(TouchTest, FollowsOnlyTheFirstFingerEvenAfterItLifts) {
    Touch(0, TouchPhase::Began, {1, 2});
    Step();
    Touch(1, TouchPhase::Began, {-1, -1});
    Step();  // finger 0 stationary, finger 1 lands and is ignored
    Touch(0, TouchPhase::Ended, {1, 3});
    Touch(1, TouchPhase::Moved, {-2, -2});
    Step();
    Touch(1, TouchPhase::Moved, {-3, -3});
    Step();
    Touch(1, TouchPhase::Ended, {-3, -3});
    Step();
    EXPECT_EQ(events, (std::vector<Received>{{0, TouchType::Began, {1, 2}},
                                              {0, TouchType::Moved, {1, 2}},
                                              {0, TouchType::Ended, {1, 3}}}));
    EXPECT_TRUE(controller->activeTouchIDs.empty());

    // A new touch-down is followed, whichever finger it is.
    events.clear();
    Touch(1, TouchPhase::Began, {0, 0});
    Step();
    EXPECT_EQ(events, (std::vector<Received>{{1, TouchType::Began, {0, 0}}}));
}

TEST_F(TouchTest, PhasesFoldIntoBeganMovedAndEnded) {
    struct Case {
        const char* name;
        TouchPhase last;
        TouchType reported;
    };
    const Case cases[] = {
        {"lifted", TouchPhase::Ended, TouchType::Ended},
        {"cancelled", TouchPhase::Canceled, TouchType::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Touch(3, TouchPhase::Began, {0, 0});
        Touch(3, TouchPhase::Moved, {1, 0});
        Step(3);  // began, moved, then stationary
        Touch(3, c.last, {2, 0});
        Step();
        EXPECT_EQ(events, (std::vector<Received>{{3, TouchType::Began, {0, 0}},
                                                  {3, TouchType::Moved, {1, 0}},
                                                  {3, TouchType::Moved, {1, 0}},
                                                  {3, c.reported, {2, 0}}}));
        EXPECT_TRUE(controller->activeTouchIDs.empty());
    }
}

TEST_F(TouchTest, ConvertsThroughTheCurrentCamera) {
    engine::GameObject* hud = engine::GameObject::Create("HUDCamera");
    hud->transform().SetLocalPosition({100, -50, -200});
    auto* hudCamera = hud->AddComponent<engine::Camera>();
    hudCamera->orthographicSize = 6;  // 80 pixels per unit

    const Vec2 pixel{350, 560};  // 80 pixels right of and above the centre
    engine.input().InjectTouch(0, TouchPhase::Began, pixel);
    Step();
    controller->SetCamera(nullptr);  // ignored
    engine.input().InjectTouch(0, TouchPhase::Moved, pixel);
    Step();
    controller->SetCamera(hudCamera);
    engine.input().InjectTouch(0, TouchPhase::Moved, pixel);
    Step();
    // The camera that was current goes with its object (at the end of the next frame); the
    // main camera stands in from then on.
    engine::Destroy(hud);
    Step();
    engine.input().InjectTouch(0, TouchPhase::Ended, pixel);
    Step();

    const Vec2 main{2, 2}, viaHud{101, -49};
    std::vector<Vec2> positions;
    for (const Received& e : events) positions.push_back(e.position);
    EXPECT_EQ(positions, (std::vector<Vec2>{main, main, viaHud, viaHud, main}));
}

TEST_F(TouchTest, VelocityComesFromTheLastFramesOfTheFinger) {
    EXPECT_EQ(controller->GetTouchVelocity(0), (Vec2{0, 0}));  // never followed
    Touch(0, TouchPhase::Began, {0, 0});
    Step();
    EXPECT_EQ(controller->GetTouchVelocity(0), (Vec2{0, 0}));  // the ring holds the start only
    // 0.1 units to the right per frame of 1/60 s: 6 units per second once the ring is full.
    for (int i = 1; i <= 10; ++i) {
        Touch(0, TouchPhase::Moved, {0.1f * float(i), 0});
        Step();
    }
    Vec2 velocity = controller->GetTouchVelocity(0);
    EXPECT_NEAR(velocity.x, 6, 1e-3);
    EXPECT_NEAR(velocity.y, 0, 1e-3);
    // The finger at rest: the ring drains to the standing position.
    Step(TouchController::FRAMES_TO_TRACK);
    EXPECT_NEAR(controller->GetTouchVelocity(0).x, 0, 1e-4);
}

// ---- routing to touchable objects ----------------------------------------------------------

class RoutingTest : public TouchTest {
protected:
    RoutingTest() { Routing(); }
};

TEST_F(RoutingTest, TheObjectUnderTheTouchDownGetsTheWholeTouch) {
    Recorder* front = TouchableBox("Front", {0, 0, -30});
    Recorder* back = TouchableBox("Back", {0, 0, 0});
    Recorder* beside = TouchableBox("Beside", {5, 0, -30});
    Recorder* behindTheRay = TouchableBox("BehindTheRay", {0, 0, -150});

    Touch(0, TouchPhase::Began, {0.5f, 0});
    Touch(0, TouchPhase::Moved, {5, 0});  // onto another object: still the first one's touch
    Touch(0, TouchPhase::Ended, {5, 0.5f});
    Step(3);

    EXPECT_EQ(front->received, (std::vector<Received>{{0, TouchType::Began, {0.5f, 0}},
                                                       {0, TouchType::Moved, {5, 0}},
                                                       {0, TouchType::Ended, {5, 0.5f}}}));
    EXPECT_TRUE(back->received.empty());
    EXPECT_TRUE(beside->received.empty());
    EXPECT_TRUE(behindTheRay->received.empty());
    EXPECT_TRUE(Routing().allTouchDict.empty());
}

TEST_F(RoutingTest, ACancelledTouchEndsAndIsForgotten) {
    Recorder* box = TouchableBox("Box", {0, 0, 0});
    Touch(0, TouchPhase::Began, {0, 0});
    Touch(0, TouchPhase::Canceled, {0, 0});
    Step(2);
    EXPECT_EQ(box->received, (std::vector<Received>{{0, TouchType::Began, {0, 0}}, {0, TouchType::Ended, {0, 0}}}));
    EXPECT_TRUE(Routing().allTouchDict.empty());
}

TEST_F(RoutingTest, ATouchThatBeginsOnNothingReachesNoObject) {
    Recorder* box = TouchableBox("Box", {0, 0, 0});
    engine::GameObject* plain = engine::GameObject::Create("NotTouchable");
    plain->transform().SetLocalPosition({5, 0, 0});
    plain->AddComponent<engine::BoxCollider2D>(Vec2{2, 2});

    for (Vec2 start : {Vec2{-5, 0}, Vec2{5, 0}}) {  // empty space, then a collider without a touchable
        Touch(0, TouchPhase::Began, start);
        Touch(0, TouchPhase::Moved, {0, 0});  // over the touchable box
        Touch(0, TouchPhase::Ended, {0, 0});
        Step(3);
    }
    EXPECT_TRUE(box->received.empty());
    EXPECT_TRUE(Routing().allTouchDict.empty());
}

TEST_F(RoutingTest, AnObjectDestroyedMidTouchIsSkipped) {
    Recorder* box = TouchableBox("Box", {0, 0, 0});
    Touch(0, TouchPhase::Began, {0, 0});
    Step();
    ASSERT_EQ(box->received.size(), 1u);
    engine::Destroy(&box->gameObject());
    Step();  // the box still takes this frame's touch, and is freed at its end
    Touch(0, TouchPhase::Ended, {1, 0});
    Step();  // reaches freed memory, under the sanitizer, unless the weak handle is checked
    EXPECT_TRUE(Routing().allTouchDict.empty());
}

}  // namespace
}  // namespace inputtest
