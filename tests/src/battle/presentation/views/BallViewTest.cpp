// The ball's view on the virtual clock: its up axis follows the mover's velocity in every
// direction, a change too small to see leaves it, a ball that stops keeps its heading, and a
// view without a mover stays as it is.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/presentation/BallView.h"
#include "src/foundation/InstanceManager.h"

namespace {

class BallViewTest : public ::testing::Test {
protected:
    BallViewTest() {
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        mover = ball->AddComponent<BallPhysics>();
        view = engine::GameObject::Create("View", &ball->transform())->AddComponent<BallView>();
        view->physics = engine::Handle<BallPhysics>(mover);
    }
    ~BallViewTest() override { InstanceManager::Reset(); }

    /// Where the view's up axis points, in the world.
    engine::Vec2 Up() const {
        const engine::Transform& t = view->transform();
        const engine::Vec3 up = t.TransformPoint({0, 1, 0}) - t.Position();
        return engine::Vec2{up.x, up.y} * (1 / std::hypot(up.x, up.y));
    }
    void Fly(engine::Vec2 velocity) {
        mover->SetVelocity(velocity);
        engine.Step();
    }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = 1.0 / 60}};
    BallPhysics* mover = nullptr;
    BallView* view = nullptr;
};

TEST_F(BallViewTest, TheUpAxisFollowsTheFlight) {
    const engine::Vec2 velocities[] = {{0, 12}, {9, 0}, {-3, -4}, {0, -0.5f}, {-7, 7}, {5, 0.001f}};
    for (const engine::Vec2 velocity : velocities) {
        SCOPED_TRACE(testing::Message() << velocity.x << ", " << velocity.y);
        Fly(velocity);
        const float length = std::hypot(velocity.x, velocity.y);
        EXPECT_NEAR(Up().x, velocity.x / length, 1e-4f);
        EXPECT_NEAR(Up().y, velocity.y / length, 1e-4f);
        EXPECT_EQ(view->LastDir().x, velocity.x);
        EXPECT_EQ(view->LastDir().y, velocity.y);
    }
}

TEST_F(BallViewTest, ATinyChangeAStopAndAMissingMoverLeaveTheHeading) {
    Fly({3, 4});
    const engine::Vec2 heading = Up();
    Fly({3, 4.000001f});  // a squared change of 1e-12
    EXPECT_EQ(view->LastDir().y, 4) << "too small a change to follow";

    Fly({0, 0});
    EXPECT_EQ(view->LastDir().x, 0) << "the stop is taken in";
    EXPECT_NEAR(Up().x, heading.x, 1e-5f) << "but the view keeps its heading";
    EXPECT_NEAR(Up().y, heading.y, 1e-5f);

    view->physics = {};
    Fly({-6, 1});
    EXPECT_NEAR(Up().x, heading.x, 1e-5f) << "no mover, nothing to follow";
    EXPECT_EQ(view->LastDir().x, 0);
}

}  // namespace
