#pragma once
// How many times an object of the run turned active or inactive in the hierarchy
// (GameObject::RefreshActivation): with DestroyRequests, a caller that found a component
// running sees that nothing since can have stopped it.
//
//   const uint64_t seen = engine::ActivationChanges::Count();

#include <cstdint>

#include "engine/core/RunState.h"

namespace engine {

struct ActivationChanges {
    uint64_t count = 0;
    /// The run's count so far. O(1).
    static uint64_t Count() { return RunState::CurrentOrProcess().Get<ActivationChanges>().count; }
};

}  // namespace engine
