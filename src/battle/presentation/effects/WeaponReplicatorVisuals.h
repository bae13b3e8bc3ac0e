#pragma once
// The weapon replicator buff's look on the aimer: blades that swarm round the aimer while it
// is ready to fire, each turned to a direction within the aim's spread, and two markers at
// the aimer's place while the buff lasts. The buff drives it; it decides nothing.

#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class WeaponReplicatorVisuals : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> aimerPS;
    engine::Handle<engine::GameObject> aimerPositionOutlinePS, aimerPositionFilledPS;

    /// New blades turn to a random angle between `min` and `max` degrees, measured as the
    /// aim's angle is: from straight up, positive toward the right (clockwise on screen).
    void SetAimerPSBounds(float min, float max);
    /// Shows or hides the blades' object.
    void SetAimerVisualsActive(bool setActive);
    /// Shows or hides both markers.
    void SetBuffVisualsActive(bool setActive);

    /// The visual's tree under `parent`: this component, the blades and the two markers.
    static WeaponReplicatorVisuals* Build(engine::Transform* parent);
};
