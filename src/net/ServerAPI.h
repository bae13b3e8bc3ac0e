#pragma once
// The request layer to the game's servers. With this build's switches set no request is sent
// at start-up; the endpoint calls, the queue and the transport come with the server layer.

#include <cstddef>

#include "src/foundation/Singleton.h"

class ServerAPI : public Singleton<ServerAPI> {
public:
    /// Empties the queue of waiting queued requests (the one in flight goes on).
    static void ClearCallQueue();
    /// Calls in the request queue, the one in flight included.
    static size_t GetQueueCount();
};
