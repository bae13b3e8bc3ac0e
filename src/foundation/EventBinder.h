#pragma once
// The one way a family of classes hears a hub's events through virtual handlers: hero skills
// and effects hear the battle's event hub this way, and enemy abilities and passives are to.
// The family lists once, as rows, which hub event each of its handlers hears; a class of the
// family is subscribed to exactly the events whose handler it, or a class between it and the
// family's base, declares (read from the type system, DeclaredBelow), so an event no class of
// the family handles keeps no subscriber of it, and the hub skips raising it.
//
// A row is named by a member of the family's own event enumeration, which gives the row its
// bit in the family's event sets. Its hub event and its handler are selectors (generic
// lambdas, made by ZV_EVENT_ROW) rather than member pointers: the hub need only be complete
// where the family subscribes, and the handler is looked up on each class in turn.
//
//     inline constexpr auto EffectEvents = ZVTool::MakeEventBinder<Effect>(
//         ZV_EVENT_ROW(EffectEvent::OnHeroDeath, OnHeroDied, OnHeroDeath), ...);

#include <concepts>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/DeclaredOverride.h"

namespace ZVTool {

/// A set of one family's events, one bit per member of its event enumeration.
using EventSet = uint32_t;
/// The bit of `event` (an enumeration member below 32).
template <class Id>
    requires std::is_enum_v<Id>
constexpr EventSet EventBit(Id event) {
    return EventSet(1) << int(event);
}

/// One row of a binder: `event(hub)` is the hub's event; `handler(std::type_identity<T>{})`
/// the member function pointer of the handler as class T resolves it.
template <class Id, class EventOf, class HandlerOf>
struct EventRow {
    Id id;
    EventOf event;
    HandlerOf handler;
};
// Spelled out: clang 14 deduces no aggregate's arguments by itself.
template <class Id, class EventOf, class HandlerOf>
EventRow(Id, EventOf, HandlerOf) -> EventRow<Id, EventOf, HandlerOf>;

/// The row `id` that binds the hub's event `hubEvent` to the family's handler `handler`.
#define ZV_EVENT_ROW(id, hubEvent, handler)                                         \
    ::ZVTool::EventRow {                                                            \
        id, [](auto& hub) -> auto& { return hub.hubEvent; },                        \
            []<class T>(std::type_identity<T>) { return &T::handler; }              \
    }

/// The rows of one family whose handlers are virtual members of `Base`.
template <class Base, class... Rows>
class EventBinder {
public:
    constexpr explicit EventBinder(Rows... rows) : rows_(rows...) {}

    /// Whether the rows name each of the `count` first members of the enumeration exactly once.
    constexpr bool NamesEachEventOnce(int count) const {
        EventSet seen = 0;
        bool once = true;
        ForEachRow([&](const auto& row) {
            once = once && int(row.id) >= 0 && int(row.id) < count && !(seen & EventBit(row.id));
            if (once) seen |= EventBit(row.id);
        });
        return once && int(sizeof...(Rows)) == count;
    }

    /// The events whose handler T, or a class between T and Base, declares. Compile time.
    template <class T>
        requires std::derived_from<T, Base>
    constexpr EventSet DeclaredBy() const {
        EventSet set = 0;
        ForEachRow([&set](const auto& row) {
            if (DeclaredBelow<Base>(row.handler(std::type_identity<T>{}))) set |= EventBit(row.id);
        });
        return set;
    }

    /// Subscribes `receiver`'s handler of every event in `events` to the hub's event, in row
    /// order, appending the subscriptions to `into`; the handler runs virtually. O(rows).
    template <class Hub>
    void Subscribe(Hub& hub, Base& receiver, EventSet events, std::vector<engine::Subscription>& into) const {
        ForEachRow([&](const auto& row) {
            if (!(events & EventBit(row.id))) return;
            const auto handler = row.handler(std::type_identity<Base>{});
            into.push_back(row.event(hub).Subscribe(
                [&receiver, handler](auto&&... args) { (receiver.*handler)(std::forward<decltype(args)>(args)...); }));
        });
    }

private:
    template <class F>
    constexpr void ForEachRow(F&& f) const {
        std::apply([&f](const Rows&... row) { (f(row), ...); }, rows_);
    }

    std::tuple<Rows...> rows_;
};

/// The binder of `rows` for the family of `Base`.
template <class Base, class... Rows>
constexpr EventBinder<Base, Rows...> MakeEventBinder(Rows... rows) {
    return EventBinder<Base, Rows...>(rows...);
}

}  // namespace ZVTool
