#pragma once
// The battle's table of pending wait handles, and the claims of its barriers.
//
// A listener that needs time takes a handle while it handles a battle event and invokes it
// when done. A barrier claims every handle taken since the last claim and waits for its own
// handles only, so two barriers running at once (an enemy's spawn and the battle's turn)
// never end or drop each other's waits. Handles hold only a weak reference to the table and a
// one-time id, so a handle invoked twice, after its barrier gave up on it, or after the table
// is gone does nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class WaitTable {
    struct State {
        std::unordered_set<uint64_t> pending;
        std::vector<uint64_t> unclaimed;  // taken since the last claim, in order
        uint64_t nextId = 0;
    };

public:
    /// A pending wait: invoke it once when done; later invocations do nothing.
    using Handle = std::function<void()>;
    /// Invokes `handle` once if it holds a wait and leaves it empty, so releasing again does
    /// nothing. O(1).
    static void Release(Handle& handle) {
        if (handle) std::exchange(handle, nullptr)();
    }

    /// The handles one barrier waits for; dropping the claim drops those still pending.
    class Claim {
    public:
        Claim() = default;
        Claim(std::weak_ptr<State> state, std::vector<uint64_t> ids) : state_(std::move(state)), ids_(std::move(ids)) {}
        Claim(Claim&&) noexcept = default;
        Claim& operator=(Claim&& other) noexcept {
            if (this != &other) {
                Release();
                state_ = std::move(other.state_);
                ids_ = std::move(other.ids_);
            }
            return *this;
        }
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;
        ~Claim() { Release(); }

        /// Whether every claimed handle was invoked (or the table is gone). O(claimed).
        bool Done() const {
            auto state = state_.lock();
            if (!state) return true;
            for (uint64_t id : ids_)
                if (state->pending.count(id)) return false;
            return true;
        }
        /// Gives up on the claimed handles still pending.
        void Release() {
            if (auto state = state_.lock())
                for (uint64_t id : ids_) state->pending.erase(id);
            ids_.clear();
        }

    private:
        std::weak_ptr<State> state_;
        std::vector<uint64_t> ids_;
    };

    WaitTable() : state_(std::make_shared<State>()) {}
    WaitTable(const WaitTable&) = delete;
    WaitTable& operator=(const WaitTable&) = delete;

    /// Adds a new pending handle for the next barrier and returns it. O(1).
    Handle Take() {
        uint64_t id = ++state_->nextId;
        state_->pending.insert(id);
        state_->unclaimed.push_back(id);
        return [weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) state->pending.erase(id);
        };
    }
    /// Claims every handle taken since the last claim that is still pending. O(taken).
    Claim ClaimTaken() {
        std::vector<uint64_t> ids;
        for (uint64_t id : state_->unclaimed)
            if (state_->pending.count(id)) ids.push_back(id);
        state_->unclaimed.clear();
        return Claim(state_, std::move(ids));
    }
    /// Gives up on the handles no barrier has claimed yet.
    void DropUnclaimed() {
        for (uint64_t id : state_->unclaimed) state_->pending.erase(id);
        state_->unclaimed.clear();
    }
    /// Handles taken and not yet invoked or given up on.
    size_t Count() const { return state_->pending.size(); }
    bool IsEmpty() const { return state_->pending.empty(); }

private:
    std::shared_ptr<State> state_;
};
