#pragma once
// The one guard around every callback the engine dispatches: component life-cycle calls,
// event handlers (clicks among them), tween callbacks, HTTP replies, delayed calls and routines.
//
// A callback that throws must take neither the frame nor the structure that called it down
// with it: the exception is reported as the platform log's exception, with a context naming
// what threw, and the caller carries on with the next callback as if this one had returned.
// The normal path costs one try block and allocates nothing; a context that takes work to
// build is given as a function, called only once something threw.

#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
/// Logs the exception being handled under `context`; call it only from inside a catch block.
void LogCurrentException(std::string_view context);
}  // namespace detail

/// Runs `call`; an exception leaving it is logged under `context` (text, or a function that
/// makes the text) and goes no further. True when `call` returned normally.
template <class Context, class Call>
bool Guarded(const Context& context, Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<const Context&>)
            detail::LogCurrentException(context());
        else
            detail::LogCurrentException(context);
        return false;
    }
}

}  // namespace engine
