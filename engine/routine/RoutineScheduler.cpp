/*
 * Drives coroutines frame by frame: an entry holds the outermost coroutine, the innermost
 * suspended one (leaf) and the wait it suspended on. Start appends an entry and steps it at once;
 * later the Run passes go through Resume, which ends entries whose owner is gone and steps those
 * whose wait is met. During a step the detail functions move leaf and store the next wait. Finish
 * destroys the frames but leaves the entry listed, and Compact erases it once no pass or step is
 * under way, since both hold references to entries.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/RunState.h"
#include "engine/scene/ActivationChanges.h"
#include "engine/scene/DestroyRequests.h"
#include "engine/scene/GameObject.h"

namespace engine {

// ---- the coroutine plumbing -------------------------------------------------------------

namespace detail {
std::coroutine_handle<> ResumeAfter(RoutinePromiseBase& ended) noexcept {
    if (ended.continuation) {
        ended.entry->leaf = ended.continuation;
        return ended.continuation;
    }
    // Resuming the no-op coroutine does nothing, so when the outermost routine ends, control falls
    // back to the resume call in Step.
    return std::noop_coroutine();
}

// When A awaits B, B takes over A's entry, remembers A as its continuation and becomes the leaf,
// so Step resumes B directly. As B ends, ResumeAfter makes A the leaf again.
std::coroutine_handle<> Nest(const RoutinePromiseBase& parent, std::coroutine_handle<> parentHandle,
                             RoutinePromiseBase& child, std::coroutine_handle<> childHandle) noexcept {
    child.entry = parent.entry;
    child.continuation = parentHandle;
    child.entry->leaf = childHandle;
    return childHandle;
}

void RethrowIfFailed(const RoutinePromiseBase& promise) {
    if (promise.exception) std::rethrow_exception(promise.exception);
}

void SuspendOn(RoutinePromiseBase& promise, std::coroutine_handle<> h, RoutineWait wait) {
    RoutineEntry* entry = promise.entry;
    assert(entry && "a routine awaited before it was started");
    // WaitMet compares this stamp with the current frame to hold most waits back until a later
    // one.
    wait.suspendFrame = NowFrame();
    entry->wait = std::move(wait);
    entry->leaf = h;
}
double NowGame() { return Time::Current().GameTime(); }
double NowReal() { return Time::Current().UnscaledTime(); }
int64_t NowFrame() { return Time::Current().FrameCount(); }
}  // namespace detail

// ---- the scheduler ----------------------------------------------------------------------

namespace {
// The parameters are taken by value so that they live in the coroutine frame, which outlasts the
// call to Delay.
Routine DelayRoutine(double seconds, bool realTime, std::function<void()> action) {
    if (realTime)
        co_await WaitRealSeconds(seconds);
    else
        co_await WaitSeconds(seconds);
    action();
}
// Clocks compare with a little slack so that sums of frame deltas meet round targets, also
// when the wait was given as a float (0.1f is 1.5e-9 above 0.1): far below one frame.
constexpr double kClockSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) e->routine = Routine();
}

RoutineScheduler& RoutineScheduler::Current() { return Engine::Current().routines(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, std::string tag, RoutineSegment segment) {
    if (!routine.IsValid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextId_;
    entry->routine = std::move(routine);
    // Set before the first step, because SuspendOn and Nest reach the entry through the promise.
    entry->routine.handle().promise().entry = entry.get();
    entry->leaf = entry->routine.handle();
    entry->tag = std::move(tag);
    entry->owner = Handle<Component>(owner);
    entry->hasOwner = owner != nullptr;
    entry->segment = segment;
    if (segment == RoutineSegment::Late) ++lateRoutines_;
    RoutineEntry& ref = *entry;
    // Appended before its first step: a routine started inside that step gets a higher id and must
    // stand after this one, or the binary search in Find would break. The reference stays good
    // when the vector grows, as the entry itself is on the heap.
    entries_.push_back(std::move(entry));
    Step(ref);
    return {ref.id};
}

RoutineHandle RoutineScheduler::Delay(double seconds, std::function<void()> action, Component* owner, bool realTime,
                                      std::string tag) {
    return Start(DelayRoutine(seconds, realTime, std::move(action)), owner, std::move(tag));
}

void RoutineScheduler::Step(RoutineEntry& entry) {
    // Taken out under the old wait before the step replaces it.
    Uncount(entry);
    entry.wait = {};
    entry.running = true;
    ++stepDepth_;
    entry.leaf.resume();
    --stepDepth_;
    entry.running = false;
    if (entry.routine.handle().done()) {
        // Copied out of the promise before Finish destroys the frame that holds it.
        if (auto ex = entry.routine.handle().promise().exception)
            Guarded([&] { return Describe(entry); }, [&] { std::rethrow_exception(ex); });
        Finish(entry);
    } else if (entry.stopRequested) {
        // A stop asked for during the step is carried out here, where the coroutine is suspended
        // and its frames may be destroyed.
        Finish(entry);
    } else if (!entry.finished) {
        Count(entry);
    }
}

void RoutineScheduler::Count(RoutineEntry& entry) {
    entry.countedAs = entry.wait.kind;
    if (entry.countedAs == RoutineWait::Kind::EndOfFrame) ++waitingEndOfFrame_;
    if (entry.countedAs == RoutineWait::Kind::FixedStep) ++waitingFixedStep_;
}

void RoutineScheduler::Uncount(RoutineEntry& entry) {
    // Goes by countedAs, not wait.kind: a routine stopped in the very step that awaited the end of
    // the frame has that kind in wait but was never counted, and taking it out would wrap a count
    // of 0.
    if (entry.countedAs == RoutineWait::Kind::EndOfFrame) --waitingEndOfFrame_;
    if (entry.countedAs == RoutineWait::Kind::FixedStep) --waitingFixedStep_;
    entry.countedAs = RoutineWait::Kind::None;
}

std::string RoutineScheduler::Describe(const RoutineEntry& entry) {
    std::string text = "routine";
    if (!entry.tag.empty()) text += " '" + entry.tag + "'";
    if (Component* owner = entry.owner.Get()) text += " of " + owner->Name();
    return text;
}

void RoutineScheduler::Finish(RoutineEntry& entry) {
    if (entry.finished) return;
    Uncount(entry);
    if (entry.segment == RoutineSegment::Late) --lateRoutines_;
    entry.finished = true;
    anyFinished_ = true;
    entry.routine = Routine();  // destroys the whole chain of frames
}

void RoutineScheduler::RequestStop(RoutineEntry& entry) {
    if (entry.finished) return;
    entry.stopRequested = true;
    if (!entry.running) Finish(entry);
}

// Finds the first id not below the wanted one, then checks for equality: with ids 3, 5 and 9, a
// search for 7 lands on 9 and gives nullptr. Ids start at 1, so 0 matches nothing.
RoutineEntry* RoutineScheduler::Find(RoutineHandle handle) const {
    // The entries stay in the order of their ids: each is appended with the next id, and
    // compacting keeps the order.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                               [](const std::unique_ptr<RoutineEntry>& e, uint64_t id) { return e->id < id; });
    return at != entries_.end() && (*at)->id == handle.id ? at->get() : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineEntry* entry = Find(handle);
    return entry && !entry->finished;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineEntry* entry = Find(handle)) RequestStop(*entry);
    Compact();
}

void RoutineScheduler::StopTag(const std::string& tag) {
    // Walks by index because ending a routine runs the destructors of its locals, and one that
    // starts a routine may reallocate entries_.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->tag == tag) RequestStop(*entries_[i]);
    Compact();
}

void RoutineScheduler::StopOwner(const Component* owner) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->hasOwner && entries_[i]->owner.Get() == owner) RequestStop(*entries_[i]);
    Compact();
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < entries_.size(); ++i) RequestStop(*entries_[i]);
    Compact();
}

size_t RoutineScheduler::Count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->finished; }));
}

// Disabling the owner component alone does not end its routines; only destruction or an inactive
// object does.
bool RoutineScheduler::OwnerGone(const RoutineEntry& entry) const {
    if (!entry.hasOwner) return false;
    Component* owner = entry.owner.Get();
    return !owner || owner->IsDestroyRequested() || owner->gameObject().IsDestroyRequested() ||
           !owner->gameObject().ActiveInHierarchy();
}

bool RoutineScheduler::OwnerGoneSince(RoutineEntry& entry, const uint64_t& destroyed, const uint64_t& activated) const {
    if (!entry.hasOwner) return false;
    // A freed owner is seen through its handle: an object freed outside the world counts nothing.
    const uint64_t seen = destroyed + activated;
    // The sum moves when either count does: seen at 4 + 7 = 11, one deactivation makes it 12 and
    // the full check runs again.
    if (entry.ownerSeenAt == seen && entry.owner.Get()) return false;
    if (OwnerGone(entry)) return true;
    entry.ownerSeenAt = seen;
    return false;
}

// The laterFrame test keeps a wait stored in frame 10 from being met before frame 11, even if its
// time is already reached. It also comes before the condition, which is thus not called in the
// frame of the suspension.
bool RoutineScheduler::WaitMet(RoutineEntry& entry, const Time& time) {
    const RoutineWait& w = entry.wait;
    bool laterFrame = time.FrameCount() > w.suspendFrame;
    switch (w.kind) {
        case RoutineWait::Kind::None: return laterFrame;
        case RoutineWait::Kind::Frames: return time.FrameCount() >= w.frame;
        // A clock that summed to 0.9999999999999999 still meets a target of 1.0.
        case RoutineWait::Kind::GameSeconds: return laterFrame && time.GameTime() + kClockSlack >= w.until;
        case RoutineWait::Kind::RealSeconds: return laterFrame && time.UnscaledTime() + kClockSlack >= w.until;
        case RoutineWait::Kind::Condition: return laterFrame && ConditionMet(entry);
        // Has no later-frame test, so the waiter may go on in the same pass if the other routine
        // ended earlier in it. A handle no longer found counts as ended.
        case RoutineWait::Kind::Routine: return !IsRunning(w.other);
        case RoutineWait::Kind::EndOfFrame:
        case RoutineWait::Kind::FixedStep: return false;  // resumed by their own passes
    }
    return false;
}

bool RoutineScheduler::ConditionMet(RoutineEntry& entry) {
    // If the condition throws, met stays false, so Resume does not step the entry just finished.
    bool met = false;
    // A condition that throws ends its routine, as an exception inside the routine does.
    if (!Guarded([&] { return Describe(entry); }, [&] { met = entry.wait.condition(); })) Finish(entry);
    return met;
}

template <class Pred>
void RoutineScheduler::Resume(Pred due) {
    ++passDepth_;
    // Read through references: a step may destroy or deactivate an owner met later.
    RunState& run = RunState::CurrentOrProcess();
    const uint64_t& destroyed = run.Get<DestroyRequests>().count;
    const uint64_t& activated = run.Get<ActivationChanges>().count;
    // Routines started during the pass wait for the next one.
    size_t count = entries_.size();
    const uint64_t seenAtStart = destroyed + activated;
    const uint64_t lastIdAtStart = nextId_;
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        // An entry is running here when its own step led to this pass; resuming a coroutine that
        // is not suspended is undefined.
        if (entry.finished || entry.running) continue;
        // The common case, an owner seen since nothing changed, without a call.
        const bool ownerSeen = !entry.hasOwner || (entry.ownerSeenAt == destroyed + activated && entry.owner.Get());
        // Owners are checked before the wait and for entries of either segment, so any pass that
        // walks the list ends orphaned routines, also those it would not resume.
        if (!ownerSeen && OwnerGoneSince(entry, destroyed, activated)) {
            Finish(entry);
            continue;
        }
        if (due(entry)) Step(entry);
    }
    // Noted only if the pass changed nothing: a routine started meanwhile lies beyond count and
    // its owner was not looked at, and an owner already passed may have gone since.
    if (destroyed + activated == seenAtStart && nextId_ == lastIdAtStart) {
        ownersSeenAt_ = seenAtStart;
        ownersSeenUpToId_ = lastIdAtStart;
    }
    --passDepth_;
    // Must follow the decrement, or Compact would take this pass for still running and return.
    Compact();
}

// ownersSeenAt_ starts at UINT64_MAX, so the first pass is not skipped although both ids are 0.
bool RoutineScheduler::OwnersLookedAt() const {
    RunState& run = RunState::CurrentOrProcess();
    return ownersSeenUpToId_ == nextId_ &&
           ownersSeenAt_ == run.Get<DestroyRequests>().count + run.Get<ActivationChanges>().count;
}

void RoutineScheduler::RunSegment(RoutineSegment segment) {
    // A zero count alone is not enough to skip, since the walk also ends routines whose owner has
    // gone.
    if (segment == RoutineSegment::Late && lateRoutines_ == 0 && OwnersLookedAt()) return;
    const Time& time = Time::Current();
    // The segment is tested first, so a condition is evaluated only in its own routine's pass.
    Resume([&](RoutineEntry& e) { return e.segment == segment && WaitMet(e, time); });
}

void RoutineScheduler::RunEndOfFrame() {
    if (waitingEndOfFrame_ == 0 && OwnersLookedAt()) return;
    int64_t frame = Time::Current().FrameCount();
    Resume([&](const RoutineEntry& e) { return e.wait.kind == RoutineWait::Kind::EndOfFrame && e.wait.frame <= frame; });
}

void RoutineScheduler::RunFixedStep() {
    if (waitingFixedStep_ == 0 && OwnersLookedAt()) return;
    // Each entry is visited once a pass, so a routine that awaits another fixed step is resumed
    // again by the next call, not this one.
    Resume([](const RoutineEntry& e) { return e.wait.kind == RoutineWait::Kind::FixedStep; });
}

void RoutineScheduler::Compact() {
    // Entries are referenced by address while a pass or a step runs; drop them only outside.
    if (passDepth_ > 0 || stepDepth_ > 0 || !anyFinished_) return;
    // Erasing keeps the order of the remaining ids, which Find relies on.
    std::erase_if(entries_, [](auto& e) { return e->finished; });
    anyFinished_ = false;
}

}  // namespace engine
