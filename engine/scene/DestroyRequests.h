#pragma once
// How many destructions the run has asked for (World::Destroy): a caller that keeps facts
// about objects across calls sees that nothing was marked since it last looked.
//
//   const uint64_t seen = engine::DestroyRequests::Count();

#include <cstdint>

#include "engine/core/RunState.h"

namespace engine {

struct DestroyRequests {
    uint64_t count = 0;
    /// The run's count so far. O(1).
    static uint64_t Count() { return RunState::CurrentOrProcess().Get<DestroyRequests>().count; }
};

}  // namespace engine
