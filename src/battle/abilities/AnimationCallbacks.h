#pragma once
// The completion an ability hands to an enemy animation. An animation that completes on
// interrupt may report its completion again when the view's queue is cleared later, so a
// step that must happen once (a buff laid, a jump begun, an ability completed) goes through
// OnceOnly.

#include <functional>
#include <memory>
#include <utility>

namespace AbilityCallbacks {

/// `action`, run on the first call only.
inline std::function<void()> OnceOnly(std::function<void()> action) {
    return [action = std::move(action), done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        if (action) action();
    };
}

}  // namespace AbilityCallbacks
