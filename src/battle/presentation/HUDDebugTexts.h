#pragma once
// Two developer read-outs the HUD carries, the frame rate and the server in use, each a label
// on its own object. Neither is shown to a player: each hides its object the first time it runs.

#include "engine/scene/Component.h"

/// The frame-rate read-out.
class HUDFPS : public engine::Component {
protected:
    void Start() override;
};

/// The server read-out.
class HUDServer : public engine::Component {
protected:
    void Start() override;
};
