// The driver carries balls between their events: every ball must end every frame, and meet
// every contact, bit for bit where stepping every ball at every sub-step puts it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <vector>

#include "tests/src/battle/heroes/balls/BallsFixture.h"

namespace ballstest {
namespace {

/// The reference: every ball of `balls` stepped at every sub-step of the frame, in list order.
void StepEveryBall(const engine::HandleList<BallScript>& balls, CoreGameController& battle, float deltaTime) {
    std::vector<BallScript*> step;
    balls.CopyLiveTo(step);
    for (BallScript* ball : step)
        if (!ball->IsDestroyed) ball->Physics()->SyncOrigin();
    float remaining = battle.State().ballSimSpeed * deltaTime;
    while (remaining > 0 && !balls.Empty()) {
        balls.CopyLiveTo(step);
        const float speedFactor = battle.State().ballSpeedMultiplier;
        const BallPhysics* first = nullptr;
        float firstTime = 0;
        for (BallScript* ball : step) {
            BallPhysics* physics = ball->Physics();
            if (ball->IsDestroyed || physics->Velocity().LengthSquared() == 0) continue;
            physics->RefreshTarget();
            if (ball->IsDestroyed) continue;
            const float time = physics->TimeToNextEvent(speedFactor);
            if (!first || time < firstTime) {
                first = physics;
                firstTime = time;
            }
        }
        float dt = deltaTime;
        if (first) dt = std::clamp(firstTime, std::numeric_limits<float>::min(), remaining);
        if (remaining - dt == remaining) dt = remaining;
        for (BallScript* ball : step)
            if (!ball->IsDestroyed) ball->Physics()->SimulatePhysics(dt, speedFactor);
        remaining -= dt;
    }
}

uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

/// Frame-end positions and velocities of every ball, and every contact, as float bits.
struct Trace {
    std::vector<std::tuple<int, int, uint32_t, uint32_t, uint32_t, uint32_t>> frames;  // frame, ball, x, y, vx, vy
    std::vector<std::tuple<int, int, uint32_t, uint32_t>> contacts;                   // frame, ball, x, y
    bool operator==(const Trace&) const = default;
};

/// A shot of 40 balls into a board of Grunts that die under it, at twice and then three
/// times the speed. The contacts' listeners reach other balls as skills do: every fifth turns
/// the ball seven places on, every seventeenth ends the ball three places back, and every contact
/// reads where the next ball is. Played by the driver (`carried`) or by the reference.
Trace PlayShot(bool carried) {
    BallBattle battle(3);
    for (int column = 0; column < 7; ++column)
        for (int row = 3; row < 8; row += 2) battle.Enemy("Grunt", column, row);
    battle.Frames(1);
    battle.controller->SetBallSpeedFactor(2);

    std::vector<BallScript*> balls = battle.Shoot(Degrees(63), 40);
    engine::HandleList<BallScript> stepped;
    if (!carried)
        for (BallScript* ball : balls) {
            BattleStateEditor::Of(*battle.controller).AllBalls.Remove(ball);
            stepped.Add(ball);
        }
    std::vector<engine::Handle<BallScript>> handles(balls.begin(), balls.end());
    auto indexOf = [&](const BallScript* ball) { return int(std::find(balls.begin(), balls.end(), ball) - balls.begin()); };

    Trace trace;
    int frame = 0, contacts = 0;
    float lookedUp = 0;
    auto collided = battle.controller->Events().OnBallCollided.Subscribe([&](BallScript* ball) {
        const int index = indexOf(ball);
        trace.contacts.emplace_back(frame, index, Bits(Position(ball).x), Bits(Position(ball).y));
        ++contacts;
        const int count = int(balls.size());
        if (BallScript* next = handles[size_t((index + 1) % count)].Get(); next && !next->IsDestroyed)
            lookedUp += next->Physics()->Position().x;
        if (contacts % 5 == 0)
            if (BallScript* other = handles[size_t((index + 7) % count)].Get(); other && !other->IsDestroyed)
                other->Physics()->SetVelocity(engine::Vec2::Rotate(other->Physics()->Velocity(), 10));
        if (contacts % 17 == 0)
            if (BallScript* other = handles[size_t((index + count - 3) % count)].Get(); other && !other->IsDestroyed)
                other->DestroyWithPS();
    });
    const float frameSeconds = battle.engine_.config().frameSeconds;
    auto anyLeft = [&] { return std::any_of(handles.begin(), handles.end(), [](const auto& h) { return bool(h); }); };
    for (; frame < 900 && anyLeft(); ++frame) {
        if (frame == 40) battle.controller->SetBallSpeedFactor(3);
        if (!carried) StepEveryBall(stepped, *battle.controller, frameSeconds);
        battle.Frames(1);
        for (size_t i = 0; i < handles.size(); ++i)
            if (BallScript* ball = handles[i].Get())
                trace.frames.emplace_back(frame, int(i), Bits(Position(ball).x), Bits(Position(ball).y),
                                          Bits(ball->Velocity().x), Bits(ball->Velocity().y));
    }
    EXPECT_FALSE(anyLeft()) << "every ball ends within 15 s";
    EXPECT_GT(contacts, 100);
    EXPECT_TRUE(std::isfinite(lookedUp));
    return trace;
}

TEST(BallEventFrame, CarriedBallsMeetEveryContactAndEndEveryFrameWhereSteppedBallsDo) {
    const Trace carried = PlayShot(true);
    const Trace stepped = PlayShot(false);
    ASSERT_EQ(carried.contacts.size(), stepped.contacts.size());
    for (size_t i = 0; i < carried.contacts.size(); ++i)
        ASSERT_EQ(carried.contacts[i], stepped.contacts[i]) << "contact " << i;
    ASSERT_EQ(carried.frames.size(), stepped.frames.size());
    for (size_t i = 0; i < carried.frames.size(); ++i)
        ASSERT_EQ(carried.frames[i], stepped.frames[i]) << "frame record " << i;
}

}  // namespace
}  // namespace ballstest
