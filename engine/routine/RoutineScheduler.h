#pragma once
// Runs the routines of one engine: resumes each when what it waits for has happened.
//
// Routines carry an optional owner component and a tag. A routine ends with its owner
// (destroyed, or its object deactivated) and can be stopped by handle, by tag or all at
// once. A stop from inside the routine takes effect when it next suspends. An exception
// that leaves a routine, a delayed call or a wait's condition ends that routine and is
// logged, naming its tag and owner.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class Time;

/// Which pass of the frame checks a routine's waits.
enum class RoutineSegment { Update, Late };

struct RoutineEntry {
    uint64_t id = 0;
    Routine routine;
    std::coroutine_handle<> leaf;  // the innermost suspended routine of the chain
    RoutineWait wait;
    std::string tag;
    Handle<Component> owner;
    bool hasOwner = false;
    // The destructions and activations the run had counted when the owner was last seen
    // running: while the count stays, the owner cannot have gone.
    uint64_t ownerSeenAt = UINT64_MAX;
    RoutineSegment segment = RoutineSegment::Update;
    // The wait the scheduler's counts hold it under (RoutineScheduler::Count).
    RoutineWait::Kind countedAs = RoutineWait::Kind::None;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The scheduler of the running engine.
    static RoutineScheduler& Current();

    /// Starts `routine` and runs its first step before returning.
    RoutineHandle Start(Routine routine, Component* owner = nullptr, std::string tag = {},
                        RoutineSegment segment = RoutineSegment::Update);
    /// Calls `action` after `seconds` of game time (or real time), unless stopped first or
    /// its owner is gone by then.
    RoutineHandle Delay(double seconds, std::function<void()> action, Component* owner = nullptr,
                        bool realTime = false, std::string tag = {});

    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopTag(const std::string& tag);
    void StopOwner(const Component* owner);
    void StopAll();
    /// Routines started and not yet ended.
    size_t Count() const;

    /// Resumes the routines of `segment` whose time, frame, condition or routine waits are met.
    void RunSegment(RoutineSegment segment);
    /// Resumes the routines waiting for the end of this frame.
    void RunEndOfFrame();
    /// Resumes the routines waiting for a fixed step.
    void RunFixedStep();

private:
    template <class Pred>
    void Resume(Pred due);
    /// The entry of `handle`, finished or not; nullptr once compacted away. O(log n).
    RoutineEntry* Find(RoutineHandle handle) const;
    void Step(RoutineEntry& entry);
    void RequestStop(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    bool OwnerGone(const RoutineEntry& entry) const;
    /// OwnerGone, looked at only when something was destroyed or (de)activated since the
    /// owner was last seen running.
    bool OwnerGoneSince(RoutineEntry& entry, const uint64_t& destroyed, const uint64_t& activated) const;
    /// Whether the entry's wait is met at `time` (the engine's clock, read once a pass).
    bool WaitMet(RoutineEntry& entry, const Time& time);
    bool ConditionMet(RoutineEntry& entry);
    static std::string Describe(const RoutineEntry& entry);
    void Compact();
    /// Counts the entry under its wait (after a step) or takes it out (before one, and when it
    /// finishes), so that a pass knows when none of its routines can be due.
    void Count(RoutineEntry& entry);
    void Uncount(RoutineEntry& entry);
    /// Whether a pass that resumes nothing may be skipped: every routine's owner was looked at
    /// since anything was last destroyed, (de)activated or started.
    bool OwnersLookedAt() const;

    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    uint64_t nextId_ = 0;
    int passDepth_ = 0;
    int stepDepth_ = 0;           // routines being stepped, nested: their entries are in use
    bool anyFinished_ = false;    // some entry may be finished and not yet compacted away
    // The passes are indexed by what their routines wait on: a pass none of whose routines can
    // be due, while no owner can be gone unseen, walks nothing.
    size_t waitingEndOfFrame_ = 0;
    size_t waitingFixedStep_ = 0;
    size_t lateRoutines_ = 0;  // unfinished routines of the late segment
    // The destructions and activations, and the last routine id, when a pass last looked at
    // every routine's owner with nothing changing meanwhile.
    uint64_t ownersSeenAt_ = UINT64_MAX;
    uint64_t ownersSeenUpToId_ = 0;
};

}  // namespace engine
