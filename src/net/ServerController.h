#pragma once
// The persistent object that handles every server reply. Its reply handling (sync data,
// fixed error codes) comes with the server layer; this build only makes the object.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ServerController : public engine::Component {
public:
    /// Makes the scene object "ServerController" (kept across scene loads) unless it exists.
    static void Init();
    static ServerController* instance() { return instance_.Get(); }

private:
    static inline engine::Handle<ServerController> instance_;
};
