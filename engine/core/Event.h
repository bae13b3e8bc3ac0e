#pragma once
// Typed events with subscription handles.
//
// A Subscription unsubscribes when it goes, so no callback outlives its receiver.
// Invoking walks a snapshot of the handlers: a handler added during an invocation
// is not called by it, and one removed during it is not called after its removal.
// A handler that throws is logged as an exception and the walk goes on with the next.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

namespace detail {
struct EventSlotsBase {
    virtual ~EventSlotsBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

/// Move-only handle of one event subscription; unsubscribes on destruction or Reset.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventSlotsBase> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}
    Subscription(Subscription&& other) noexcept : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            slots_ = std::move(other.slots_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes now; safe to call twice, and after the event itself is gone.
    void Reset() {
        if (auto slots = slots_.lock(); slots && id_ != 0) slots->Remove(id_);
        slots_.reset();
        id_ = 0;
    }
    /// True while the handler is still subscribed to a living event.
    bool IsActive() const { return id_ != 0 && !slots_.expired(); }

private:
    std::weak_ptr<detail::EventSlotsBase> slots_;
    uint64_t id_ = 0;
};

/// An event with handlers of signature void(Args...).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler; it stays subscribed as long as the returned handle lives.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        uint64_t id = ++slots_->nextId;
        slots_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(slots_, id);
    }

    /// Calls every handler subscribed when the call starts, in subscription order. O(n).
    void Invoke(Args... args) const { Dispatch("event handler", args...); }
    /// Invoke, naming `sender` in the log line of a handler that throws.
    void InvokeFrom(std::string_view sender, Args... args) const { Dispatch(sender, args...); }

    /// Number of live subscriptions.
    size_t Count() const { return slots_->entries.size(); }

private:
    void Dispatch(std::string_view sender, const Args&... args) const {
        auto snapshot = slots_->entries;
        for (auto& entry : snapshot) {
            if (!slots_->Contains(entry.id)) continue;
            Guarded(sender, [&] { (*entry.handler)(args...); });
        }
    }

    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots : detail::EventSlotsBase {
        std::vector<Entry> entries;
        uint64_t nextId = 0;
        void Remove(uint64_t id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(uint64_t id) const {
            for (auto& e : entries)
                if (e.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<Slots> slots_;
};

}  // namespace engine
