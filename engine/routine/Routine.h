#pragma once
// Routines: resumable functions on C++20 coroutines, run by the RoutineScheduler.
//
//   engine::Routine Blink(Sprite* s) {
//       for (;;) { s->Toggle(); co_await engine::WaitSeconds(0.5); }
//   }
//   component->StartRoutine(Blink(sprite), "ui");
//
// A routine does nothing until it is started; starting runs its first step at once.
// `co_await` of another Routine runs that one inside this one (its first step at once) and
// resumes here when it ends. An exception that leaves a routine ends it and reaches the
// log as an exception.
//
// A routine that ends with a result is a RoutineOf<T>: it `co_return`s a T, and awaiting it
// gives that T. It runs only inside the routine that awaits it, so its result never outlives
// the one who asked for it.
//
//   engine::RoutineOf<bool> Appears(Name name) { ...; co_return shown; }
//   if (!co_await Appears(name)) ...

#include <cassert>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineEntry;

/// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// What every routine's promise holds, whatever it returns: the scheduler's entry of the
/// outermost routine, the routine awaiting this one, and an exception that left it.
struct RoutinePromiseBase {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() { exception = std::current_exception(); }
};

namespace detail {
/// Where a routine whose body has ended goes on: the routine awaiting it, or back to the scheduler.
std::coroutine_handle<> ResumeAfter(RoutinePromiseBase& ended) noexcept;
/// Runs the routine `child` inside the routine `parent` that awaits it: the child's first step, now.
std::coroutine_handle<> Nest(const RoutinePromiseBase& parent, std::coroutine_handle<> parentHandle,
                             RoutinePromiseBase& child, std::coroutine_handle<> childHandle) noexcept;
/// Rethrows the exception that left an awaited routine.
void RethrowIfFailed(const RoutinePromiseBase& promise);

/// How a routine's body ends: with nothing, or with a value kept for the awaiting routine.
template <class T>
struct RoutineReturn {
    std::optional<T> value;
    void return_value(T v) { value.emplace(std::move(v)); }
};
template <>
struct RoutineReturn<void> {
    void return_void() {}
};
}  // namespace detail

/// A routine that ends with a T (void: nothing). Move-only; owns its frame.
template <class T>
class [[nodiscard]] BasicRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept { return detail::ResumeAfter(h.promise()); }
        void await_resume() noexcept {}
    };

    struct promise_type : RoutinePromiseBase, detail::RoutineReturn<T> {
        BasicRoutine get_return_object() { return BasicRoutine(Handle::from_promise(*this)); }
        FinalAwaiter final_suspend() noexcept { return {}; }
    };

    BasicRoutine() = default;
    explicit BasicRoutine(Handle h) : h_(h) {}
    BasicRoutine(BasicRoutine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    BasicRoutine& operator=(BasicRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    BasicRoutine(const BasicRoutine&) = delete;
    BasicRoutine& operator=(const BasicRoutine&) = delete;
    ~BasicRoutine() { Reset(); }

    bool IsValid() const { return bool(h_); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a nested step of the awaiting one, whatever that returns.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) noexcept {
        return detail::Nest(parent.promise(), parent, h_.promise(), h_);
    }
    /// Nothing, or the value the routine returned. O(1).
    T await_resume() {
        if (h_) detail::RethrowIfFailed(h_.promise());
        if constexpr (!std::is_void_v<T>) {
            assert(h_ && h_.promise().value && "a result awaited from a routine that has none");
            return std::move(*h_.promise().value);
        }
    }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// The routine the scheduler runs, and which most routines are: it returns nothing.
using Routine = BasicRoutine<void>;
/// A routine that returns a T to the routine awaiting it; it cannot be started on its own.
template <class T>
using RoutineOf = BasicRoutine<T>;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frames, GameSeconds, RealSeconds, Condition, EndOfFrame, FixedStep, Routine };
    Kind kind = Kind::None;
    double until = 0;       // GameSeconds / RealSeconds: the clock reading to reach
    int64_t frame = 0;      // Frames: the frame to reach; EndOfFrame: the frame it was asked in
    std::function<bool()> condition;
    RoutineHandle other;
    int64_t suspendFrame = 0;  // set on suspension: time and condition waits resume in a later frame
};

namespace detail {
/// Records `wait` as what the routine of `h` (whose promise is `promise`) waits for.
void SuspendOn(RoutinePromiseBase& promise, std::coroutine_handle<> h, RoutineWait wait);
double NowGame();
double NowReal();
int64_t NowFrame();
}  // namespace detail

/// Common body of the simple awaitables: suspend and record a wait.
struct RoutineAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> h) {
        detail::SuspendOn(h.promise(), h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time.
inline RoutineAwaitable WaitSeconds(double seconds) {
    return {{RoutineWait::Kind::GameSeconds, detail::NowGame() + seconds}};
}
/// Waits `seconds` of unscaled real time.
inline RoutineAwaitable WaitRealSeconds(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, detail::NowReal() + seconds}};
}
/// Waits until `frames` frames have begun (1 = the next frame).
inline RoutineAwaitable WaitFrames(int frames = 1) {
    return {{RoutineWait::Kind::Frames, 0, detail::NowFrame() + (frames < 1 ? 1 : frames)}};
}
/// Waits for the end of this frame (after the late segment, before destruction).
inline RoutineAwaitable WaitEndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, detail::NowFrame()}}; }
/// Waits for the next fixed (physics) step.
inline RoutineAwaitable WaitFixedStep() { return {{RoutineWait::Kind::FixedStep}}; }
/// Waits until `condition` is true; it is checked once per frame in the routine's segment.
/// GCC 12 destroys the temporaries of a co_await expression twice: a lambda written inside
/// `co_await WaitUntil(...)` may capture only trivially destructible values (pointers, numbers);
/// otherwise make the awaitable a named local first and `co_await` that.
inline RoutineAwaitable WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0, 0, std::move(condition)}};
}
/// Waits while `condition` is true.
inline RoutineAwaitable WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
/// Waits until another started routine has ended (or was stopped).
inline RoutineAwaitable WaitFor(RoutineHandle other) {
    return {{RoutineWait::Kind::Routine, 0, 0, {}, other}};
}

}  // namespace engine
