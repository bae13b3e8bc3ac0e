#include "src/battle/heroes/BallEventFrame.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <limits>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/DestroyRequests.h"
#include "engine/scene/World.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"

namespace {

/// How far (in distance) a carried ball's replayed target distance may drift from the plain
/// sum of its steps: the rounding of every step's length and of every subtraction, for up to
/// kMaxCarriedSteps sub-steps of a cast no longer than BallPhysics::CAST_DISTANCE, twice over.
constexpr double kDrift = 4e-3;
/// A frame with more sub-steps than this steps every ball one sub-step at a time from there,
/// so that kDrift holds.
constexpr size_t kMaxCarriedSteps = 256;
/// The queue's head is compared with the first time found so far with this much to spare, so
/// that the float time of a ball left in the queue is surely later.
constexpr double kTimeSpareRelative = 1e-5;
constexpr double kTimeSpareAbsolute = 1e-9;

}  // namespace

// ---- the frame ----------------------------------------------------------------------------------

void BallEventFrame::Run(CoreGameController& battle, float seconds) {
    const engine::HandleList<BallScript>& allBalls = battle.State().AllBalls;
    // Nothing of an earlier frame is kept, even of one an exception cut short.
    listed.clear();
    stepping.clear();
    steps.clear();
    travel.assign(1, 0.0);
    queue.clear();
    current = -1;
    inStep = false;
    carrying = true;
    physicsWorld = &engine::PhysicsWorld::Current();
    destroyRequests = &engine::RunState::CurrentOrProcess().Get<engine::DestroyRequests>();
    removalsSeen = physicsWorld->Removals();
    destroysSeen = destroyRequests->count;

    std::vector<BallScript*> balls = allBalls.Live();
    scratch.clear();
    for (BallScript* ball : balls) scratch.push_back(ball->Physics());
    List(scratch, true);

    float remaining = battle.State().ballSimSpeed * seconds;
    while (remaining > 0 && !allBalls.Empty()) {
        if (engine::World::Current().ObjectCount() != objectsListed) {
            allBalls.CopyLiveTo(balls);
            scratch.clear();
            for (BallScript* ball : balls) scratch.push_back(ball->Physics());
            List(scratch, false);
        }
        if (carrying && steps.size() >= kMaxCarriedSteps) {
            carrying = false;
            for (BallPhysics* physics : listed)
                if (physics->carrier == this) Release(*physics);
        }
        // Read once a sub-step: a change that its contacts make applies from the next one.
        const float speedFactor = battle.State().ballSpeedMultiplier;
        const size_t now = steps.size();

        // The sub-step ends when the first ball in time reaches its next contact or its launch
        // point; a tie goes to the first in list order. The stepped balls look ahead first, so a
        // ball just launched or whose target died counts too.
        const BallPhysics* first = nullptr;
        float firstTime = 0;
        auto consider = [&](const BallPhysics& physics, float time) {
            if (!first || time < firstTime || (time == firstTime && physics.listIndex < first->listIndex)) {
                first = &physics;
                firstTime = time;
            }
        };
        for (BallPhysics* physics : stepping) {
            if (physics->ball->IsDestroyed || physics->velocity.LengthSquared() == 0) continue;
            physics->RefreshTarget();
            if (physics->ball->IsDestroyed) continue;
            consider(*physics, physics->TimeToNextEvent(speedFactor));
        }
        // The carried balls whose time could come first, brought up to now and timed exactly.
        peeked.clear();
        while (!queue.empty()) {
            const Waiting head = queue.front();
            if (head.ball->carrier == this && head.generation == head.ball->carryGeneration && first &&
                head.key - travel[now] >
                    double(firstTime) * double(speedFactor) * (1 + kTimeSpareRelative) + kTimeSpareAbsolute)
                break;
            std::pop_heap(queue.begin(), queue.end(), std::greater<>());
            queue.pop_back();
            if (head.ball->carrier != this || head.generation != head.ball->carryGeneration) continue;
            CatchUp(*head.ball, now);
            consider(*head.ball, head.ball->TimeToNextEvent(speedFactor));
            peeked.push_back(head.ball);
        }

        float dt = seconds;
        if (first) dt = std::clamp(firstTime, std::numeric_limits<float>::min(), remaining);
        // A sub-step too small to shorten the frame would repeat forever: take the rest.
        if (remaining - dt == remaining) dt = remaining;
        steps.push_back({dt, speedFactor});
        travel.push_back(travel[now] + double(dt) * double(speedFactor));
        const double reach = travel.back();

        // The carried balls that may meet their targets within the sub-step step it.
        for (BallPhysics* physics : peeked) {
            if (KeyOf(*physics) <= reach) {
                Uncarry(*physics, now);
            } else {
                ++physics->carryGeneration;
                queue.push_back({KeyOf(*physics), physics, physics->carryGeneration});
                std::push_heap(queue.begin(), queue.end(), std::greater<>());
            }
        }
        while (!queue.empty() && queue.front().key <= reach) {
            const Waiting head = queue.front();
            std::pop_heap(queue.begin(), queue.end(), std::greater<>());
            queue.pop_back();
            if (head.ball->carrier == this && head.generation == head.ball->carryGeneration) Uncarry(*head.ball, now);
        }

        // The stepped balls take the sub-step in list order; contacts may add, release or end
        // balls meanwhile.
        inStep = true;
        current = -1;
        for (;;) {
            const auto next = std::upper_bound(stepping.begin(), stepping.end(), current,
                                               [](int index, const BallPhysics* ball) { return index < ball->listIndex; });
            if (next == stepping.end()) break;
            BallPhysics& physics = **next;
            current = physics.listIndex;
            if (!physics.ball->IsDestroyed) physics.SimulatePhysics(dt, speedFactor);
            if (physics.ball->IsDestroyed) {
                EraseStepping(physics);
            } else if (Carriable(physics)) {
                EraseStepping(physics);
                physics.stepsDone = steps.size();
                Carry(physics);
            }
            if (WorldChanged()) ReleaseLostTargets();
        }
        inStep = false;
        current = -1;
        remaining -= dt;
    }

    // Every carried ball ends the frame where it would have been stepped to.
    for (BallPhysics* physics : listed)
        if (physics->carrier == this) Uncarry(*physics, steps.size());
    listed.clear();
    stepping.clear();
    queue.clear();
}

// ---- the list and the queue ---------------------------------------------------------------------

void BallEventFrame::List(const std::vector<BallPhysics*>& balls, bool frameStart) {
    objectsListed = engine::World::Current().ObjectCount();
    for (BallPhysics* physics : listed) physics->listIndex = -1;
    for (size_t i = 0; i < balls.size(); ++i) {
        assert(balls[i] && "a ball without its mover");
        balls[i]->listIndex = int(i);
    }
    // A carried ball that left the list stops where it is now.
    for (BallPhysics* physics : listed)
        if (physics->listIndex < 0 && physics->carrier == this) Uncarry(*physics, steps.size());
    listed = balls;
    stepping.clear();
    for (BallPhysics* physics : listed) {
        // A frame starts with no ball carried, even after one that an exception cut short.
        if (frameStart) physics->carrier = nullptr;
        if (physics->ball->IsDestroyed || physics->carrier == this) continue;
        if (frameStart) physics->SyncOrigin();
        if (frameStart && Carriable(*physics)) {
            physics->stepsDone = 0;
            Carry(*physics);
        } else {
            stepping.push_back(physics);
        }
    }
}

bool BallEventFrame::Carriable(const BallPhysics& physics) const {
    if (!carrying || physics.ball->IsDestroyed || physics.collisionDisabledDistance > 0 || !physics.HasLiveTarget())
        return false;
    const float speed = physics.velocity.Length();
    return speed > 0 && speed * speed >= BallPhysics::kMinVelocitySquared &&
           physics.targetDistance < std::numeric_limits<float>::max();
}

double BallEventFrame::KeyOf(const BallPhysics& physics) const {
    const double speed = double(physics.velocity.Length());
    return travel[physics.stepsDone] +
           (double(physics.targetDistance) - double(BallPhysics::kContactSlack) - kDrift) / speed;
}

void BallEventFrame::Carry(BallPhysics& physics) {
    physics.carrier = this;
    ++physics.carryGeneration;
    queue.push_back({KeyOf(physics), &physics, physics.carryGeneration});
    std::push_heap(queue.begin(), queue.end(), std::greater<>());
}

bool BallEventFrame::CatchUp(BallPhysics& physics, size_t upTo) {
    if (physics.stepsDone >= upTo) return false;
    // The same operations as a step of the ball's own that meets nothing.
    const float speed = physics.velocity.Length();
    const engine::Vec2 direction = physics.velocity / speed;
    for (size_t k = physics.stepsDone; k < upTo; ++k) {
        const float remaining = speed * steps[k].dt * steps[k].speedFactor;
        if (!(remaining > 0)) continue;
        // The queue stepped the ball itself before a sub-step could reach its target, so the
        // step is the whole sub-step's length, as min(targetDistance, remaining) gives it.
        assert(!(std::min(physics.targetDistance, remaining) >= physics.targetDistance - BallPhysics::kContactSlack) &&
               "a carried ball passed its contact");
        physics.origin += direction * remaining;
        physics.targetDistance -= remaining;
    }
    physics.stepsDone = upTo;
    physics.transformBehind = true;
    return true;
}

size_t BallEventFrame::PresentFor(const BallPhysics& physics) const {
    // Within a sub-step, the balls before the one whose step runs have taken it already.
    return inStep && physics.listIndex < current ? steps.size() : (inStep ? steps.size() - 1 : steps.size());
}

void BallEventFrame::Uncarry(BallPhysics& physics, size_t upTo) {
    CatchUp(physics, upTo);
    if (physics.transformBehind) physics.WriteTransform();
    physics.transformBehind = false;
    physics.carrier = nullptr;
    ++physics.carryGeneration;
    if (physics.listIndex >= 0 && !physics.ball->IsDestroyed) InsertStepping(physics);
}

void BallEventFrame::Release(BallPhysics& physics) {
    assert(physics.carrier == this && "released by a frame that does not carry the ball");
    Uncarry(physics, PresentFor(physics));
}

void BallEventFrame::InsertStepping(BallPhysics& physics) {
    const auto at = std::lower_bound(stepping.begin(), stepping.end(), physics.listIndex,
                                     [](const BallPhysics* ball, int index) { return ball->listIndex < index; });
    if (at == stepping.end() || *at != &physics) stepping.insert(at, &physics);
}

void BallEventFrame::EraseStepping(const BallPhysics& physics) {
    const auto at = std::lower_bound(stepping.begin(), stepping.end(), physics.listIndex,
                                     [](const BallPhysics* ball, int index) { return ball->listIndex < index; });
    if (at != stepping.end() && *at == &physics) stepping.erase(at);
}

// ---- targets that go ----------------------------------------------------------------------------

bool BallEventFrame::WorldChanged() {
    const uint64_t removals = physicsWorld->Removals();
    const uint64_t destroys = destroyRequests->count;
    if (removals == removalsSeen && destroys == destroysSeen) return false;
    removalsSeen = removals;
    destroysSeen = destroys;
    return true;
}

void BallEventFrame::ReleaseLostTargets() {
    for (BallPhysics* physics : listed)
        if (physics->carrier == this && !physics->HasLiveTarget()) Release(*physics);
}
