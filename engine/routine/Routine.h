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

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineEntry;

/// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return bool(h_); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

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
/// Records `wait` as what the routine of `h` waits for.
void SuspendOn(Routine::Handle h, RoutineWait wait);
double NowGame();
double NowReal();
int64_t NowFrame();
}  // namespace detail

/// Common body of the simple awaitables: suspend and record a wait.
struct RoutineAwaitable {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::SuspendOn(h, std::move(wait)); }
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
