#pragma once
// State that lasts one engine's run, for code that keeps it in no object of its own (the game
// clock's server correction, the spine's flags, the transport the server calls use). One value
// of each type per RunState, value-initialized on first use and destroyed with its owner (the
// engine owns one), so a new engine starts from fresh values where a static would keep what
// the last run left.
//
//   struct ClockState { TimeSpan serverOffset{}; };
//   ClockState& clock = engine::RunState::Current().Get<ClockState>();
//
// Tests that need such state without an engine make a RunState of their own. Code that also
// runs with none at all (a tool, a test of one class alone) asks CurrentOrProcess().
// Not thread-safe: values are asked for on the main thread.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace engine {

class RunState : public CurrentInstance<RunState> {
public:
    RunState() = default;
    /// Destroys the values, the last made first. A value asked for while another is being
    /// destroyed is made afresh and destroyed in its turn.
    ~RunState() {
        closing_ = true;
        while (!values_.empty()) {
            auto [type, value] = std::move(values_.back());
            values_.pop_back();
            index_.erase(type);
            value.reset();
        }
    }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    /// The process's own state: never current, it lasts until the exit. It holds what code
    /// with no engine keeps, and what every engine starts from where a value says so (the
    /// data folder the command line chose).
    static RunState& Process() {
        static RunState process{Detached{}};
        return process;
    }
    /// The current run's state or, while no RunState lives (before the first engine, after
    /// the last), the process's.
    static RunState& CurrentOrProcess() { return HasCurrent() ? Current() : Process(); }

    /// True while the values are destroyed: code that would make new objects then does not.
    bool Closing() const { return closing_; }

    /// This run's T, made as T{} on first use. O(1) on average.
    template <class T>
    T& Get() {
        const std::type_index type(typeid(T));
        auto found = index_.find(type);
        if (found != index_.end()) return *static_cast<T*>(values_[found->second].second.get());
        auto value = std::make_shared<T>();  // T's constructor may ask for other values
        T& made = *value;
        index_.emplace(type, values_.size());
        values_.emplace_back(type, std::move(value));
        return made;
    }

private:
    explicit RunState(Detached detached) : CurrentInstance(detached) {}

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> values_;  // in the order they were made
    std::unordered_map<std::type_index, size_t> index_;
    bool closing_ = false;
};

}  // namespace engine
