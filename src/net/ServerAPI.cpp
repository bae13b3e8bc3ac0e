#include "src/net/ServerAPI.h"

// No request is ever queued before the server layer exists: the queue is empty.
void ServerAPI::ClearCallQueue() {}

size_t ServerAPI::GetQueueCount() { return 0; }
