#pragma once
// The rule by which an engine service is found: the most recently constructed live instance
// of its class is the current one, and destroying it brings back the one before.
//
//   class Input : public CurrentInstance<Input> { ... };   // Input::Current()
//
// Tests build their own engines and services next to each other; this keeps each test's
// newest one in charge without any global set-up.

#include <cassert>

namespace engine {

template <class T>
class CurrentInstance {
public:
    /// The current instance; asserts that there is one.
    static T& Current() {
        assert(current_ && "no current instance: construct the service (or an Engine that owns it) first");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

protected:
    CurrentInstance() : previous_(current_) { current_ = static_cast<T*>(this); }
    /// An instance that is never the current one (a fallback the class keeps for itself).
    struct Detached {};
    explicit CurrentInstance(Detached) : previous_(nullptr) {}
    ~CurrentInstance() {
        if (current_ == static_cast<T*>(this)) current_ = previous_;
    }
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

private:
    static inline T* current_ = nullptr;
    T* previous_;
};

}  // namespace engine
