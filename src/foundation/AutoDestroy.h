#pragma once
// Destroys its object a set time after its first frame, calling an action just before: the
// life of a one-shot effect.

#include <functional>

#include "engine/scene/Component.h"

class AutoDestroy : public engine::Component {
public:
    /// Seconds of game time from the first frame to the destruction.
    float Time = 1;
    /// Runs just before the object goes, when set.
    std::function<void()> callbackAction;

protected:
    void Start() override;
};
