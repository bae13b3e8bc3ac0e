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
// A value is found by its type's slot, a dense number the process gives each type once (type
// identity, the same in every run): each RunState keeps a pointer per slot, so a lookup after
// the first is an index, where hashing the type's name cost every routine pass its share.
// Not thread-safe: values are asked for on the main thread.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/CurrentInstance.h"

namespace engine {

class RunState : public CurrentInstance<RunState> {
public:
    RunState() = default;
    /// Destroys the values, the last made first. A value asked for while another is being
    /// destroyed is made afresh and destroyed in its turn.
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    /// The process's own state: never current, it lasts until the exit. It holds what code
    /// with no engine keeps, and what every engine starts from where a value says so (the
    /// data folder the command line chose).
    static RunState& Process();
    /// The current run's state or, while no RunState lives (before the first engine, after
    /// the last), the process's.
    static RunState& CurrentOrProcess() { return HasCurrent() ? Current() : Process(); }

    /// True while the values are destroyed: code that would make new objects then does not.
    bool Closing() const { return closing_; }

    /// This run's T, made as T{} on first use. O(1).
    template <class T>
    T& Get() {
        const size_t slot = SlotOf<T>();
        if (slot < slots_.size() && slots_[slot]) return *static_cast<T*>(slots_[slot]);
        auto value = std::make_shared<T>();  // T's constructor may ask for other values
        T& made = *value;
        Keep(slot, std::move(value));
        return made;
    }

private:
    explicit RunState(Detached detached) : CurrentInstance(detached) {}

    /// The slot of a type, the same for every ask of the process. Each library's copy of
    /// SlotOf<T> comes here once, so a type has one slot however many libraries ask for it.
    static size_t SlotFor(std::type_index type);
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = SlotFor(typeid(T));
        return slot;
    }
    void Keep(size_t slot, std::shared_ptr<void> value);

    std::vector<std::pair<size_t, std::shared_ptr<void>>> values_;  // slot and value, in the order they were made
    std::vector<void*> slots_;  // each slot's value, null for one not made (or already destroyed)
    bool closing_ = false;
};

}  // namespace engine
