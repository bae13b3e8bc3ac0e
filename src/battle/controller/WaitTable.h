#pragma once
// The battle's table of pending wait handles.
//
// A listener that needs time takes a handle while it handles a battle event and invokes it
// when done; a barrier polls the table until it is empty or its cap has passed, then empties
// it. Handles hold only a weak reference to the table and a one-time id, so a handle invoked
// twice, after the table was emptied, or after the controller is gone does nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>

class WaitTable {
public:
    /// A pending wait: invoke it once when done; later invocations do nothing.
    using Handle = std::function<void()>;

    WaitTable() : state_(std::make_shared<State>()) {}
    WaitTable(const WaitTable&) = delete;
    WaitTable& operator=(const WaitTable&) = delete;

    /// Adds a new pending handle and returns it. O(1).
    Handle Take() {
        uint64_t id = ++state_->nextId;
        state_->pending.insert(id);
        return [weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) state->pending.erase(id);
        };
    }
    /// Handles taken and not yet invoked since the last Clear.
    size_t Count() const { return state_->pending.size(); }
    bool IsEmpty() const { return state_->pending.empty(); }
    /// Drops every pending handle; their later invocation changes nothing.
    void Clear() { state_->pending.clear(); }

private:
    struct State {
        std::unordered_set<uint64_t> pending;
        uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};
