#pragma once
// The mining ray's beam: a straight shaft from the beam's own position with a glow where it
// bites, which the skill re-points at every drilling step and stops when the drill ends. It
// decides nothing about the battle. The shaft is drawn along the beam's local up direction,
// so a beam turned `angle` degrees about z points at (angle + 90) degrees.
//
// The template also carries the beam aimer: the faint preview line the skill hangs under the
// firing aimer while the beam is armed.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class MiningRay : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillMiningRay/MiningRay";
    static constexpr const char* AimerTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillMiningRay/MiningRayAimer";
    /// The beam aimer's reach: past the top of any board.
    static constexpr float AimerLength = 20;

    /// Registers the beam's and the beam aimer's templates.
    static void RegisterTemplates();

    /// Points the beam at `angle` degrees with `distance` world units of shaft; the bite's
    /// glow shows at the far end with `hitFX`, else it is hidden. Shows the beam.
    void UpdateRay(float angle, float distance, bool hitFX);
    /// Hides the beam and its glow.
    void StopRay();
    /// The shaft's length now.
    float Length() const { return length_; }

    engine::Handle<engine::GameObject> hitArea;
    engine::Handle<engine::SpriteRenderer> shaft, core;

private:
    float length_ = 0;
};
