#pragma once
// Placed in the play scene: registers the component singletons the scene already holds, so
// that start-up does not create duplicates of them.

#include "engine/scene/Component.h"

class InstanceManagerHelper : public engine::Component {
protected:
    void Awake() override;
};
