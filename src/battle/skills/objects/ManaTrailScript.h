#pragma once
// The glow around the head of a mana trail: bright while the trail leaves, gone a second later
// so that only the trail's own sparks are left behind it. The glow comes back each time the
// trail is shown again (a pooled trail is shown once per flight).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ManaTrailScript : public engine::Component {
public:
    static constexpr float GLOW_TIME = 1;

    /// The glow parts of the trail.
    std::vector<engine::Handle<engine::GameObject>> GlowPS;

protected:
    /// Shows the glow and switches off each part still there GLOW_TIME seconds later.
    void OnEnable() override;
};
