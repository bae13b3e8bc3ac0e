#pragma once
// One frame of every ball of a battle, advanced from event to event.
//
// The frame is cut into sub-steps that end at the next event of any ball (a contact, or a
// launch reaching its point), first in time, and every ball advances by the same time in
// each; contacts run in the list's order within a sub-step. A ball flying towards a live
// target with nothing else to do is carried: it leaves the sub-steps and waits in a queue
// keyed by when it could meet its target. Only the balls near the head of the queue are
// brought up to the present to compare their times exactly, so a frame costs about its events
// times log(balls), plus a few float operations per carried ball and sub-step when it catches
// up.
//
// Catching up replays each missed sub-step with the same float operations as a step of its
// own (BallPhysics::SimulatePhysics), so a carried ball ends every sub-step bit for bit where
// a stepped one would, and the queue's keys bound the rounding from both sides. A carried ball
// goes back to stepping, brought up to the present as the list's order has it (balls before
// the one whose contact runs have moved in the current sub-step), when:
// - its contact may fall in the coming sub-step;
// - something touches it (BallPhysics::Touch: a new velocity, position, launch or end);
// - its target's collider goes while the frame runs (checked when a collider left the physics
//   world or a destruction was asked for);
// - it leaves the battle's list of balls.
// The transforms of carried balls are written when they go back and at the frame's end; read
// a flying ball through BallPhysics::Position() while the frame runs.

#include <cstddef>
#include <cstdint>
#include <vector>

class BallPhysics;
class CoreGameController;
namespace engine {
class PhysicsWorld;
struct DestroyRequests;
}  // namespace engine

class BallEventFrame {
public:
    /// Plays `seconds` (times the battle's ball simulation speed) of every ball of `battle`'s
    /// AllBalls. O(events * log balls + balls + the sub-steps each carried ball catches up).
    void Run(CoreGameController& battle, float seconds);
    /// Brings carried `ball` up to the present, writes its transform and hands it back to
    /// stepping (BallPhysics::Touch).
    void Release(BallPhysics& ball);

private:
    /// A sub-step as every ball takes it.
    struct SubStep {
        float dt = 0;
        float speedFactor = 0;
    };
    /// A carried ball in the queue: `key` is a lower bound of the travel (sub-step seconds
    /// times speed factor, from the frame's start) at which it could meet its target.
    struct Waiting {
        double key = 0;
        BallPhysics* ball = nullptr;
        uint32_t generation = 0;
        bool operator>(const Waiting& other) const { return key > other.key; }
    };

    /// The battle's balls in list order (at the frame's start, and when objects were made).
    void List(const std::vector<BallPhysics*>& balls, bool frameStart);
    /// Whether `ball` may be carried from here: it flies at a live target with collisions on.
    bool Carriable(const BallPhysics& ball) const;
    void Carry(BallPhysics& ball);
    /// Replays the sub-steps [ball.stepsDone, steps) on a carried ball; true when any was missed.
    bool CatchUp(BallPhysics& ball, size_t steps);
    /// The sub-steps `ball` has taken at this point of the current sub-step.
    size_t PresentFor(const BallPhysics& ball) const;
    /// Hands a carried ball, brought up to the present, back to stepping.
    void Uncarry(BallPhysics& ball, size_t steps);
    void InsertStepping(BallPhysics& ball);
    void EraseStepping(const BallPhysics& ball);
    /// Releases every carried ball whose target's collider went.
    void ReleaseLostTargets();
    bool WorldChanged();
    double KeyOf(const BallPhysics& ball) const;

    std::vector<SubStep> steps;
    /// The travel at the start of each sub-step; one more entry than `steps`.
    std::vector<double> travel;
    std::vector<Waiting> queue;  // a min-heap on key
    std::vector<BallPhysics*> listed;
    /// The balls stepped sub-step by sub-step, in list order.
    std::vector<BallPhysics*> stepping;
    std::vector<BallPhysics*> peeked;
    std::vector<BallPhysics*> scratch;
    /// The list index of the ball whose step runs; -1 before the first of a sub-step.
    int current = -1;
    bool inStep = false;
    bool carrying = false;
    /// The run's physics world and destruction count, taken once a frame.
    engine::PhysicsWorld* physicsWorld = nullptr;
    const engine::DestroyRequests* destroyRequests = nullptr;
    size_t objectsListed = 0;
    uint64_t removalsSeen = 0;
    uint64_t destroysSeen = 0;
};
