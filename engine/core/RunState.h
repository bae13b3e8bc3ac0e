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
// Tests that need such state without an engine make a RunState of their own.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace engine {

class RunState : public CurrentInstance<RunState> {
public:
    RunState() = default;
    /// Destroys the values, the last made first.
    ~RunState() {
        while (!values_.empty()) values_.pop_back();
    }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    /// This run's T, made as T{} on first use. O(1) on average.
    template <class T>
    T& Get() {
        auto found = index_.find(std::type_index(typeid(T)));
        if (found != index_.end()) return *static_cast<T*>(values_[found->second].get());
        auto value = std::make_shared<T>();  // T's constructor may ask for other values
        T& made = *value;
        index_.emplace(std::type_index(typeid(T)), values_.size());
        values_.push_back(std::move(value));
        return made;
    }

private:
    std::vector<std::shared_ptr<void>> values_;  // in the order they were made
    std::unordered_map<std::type_index, size_t> index_;
};

}  // namespace engine
