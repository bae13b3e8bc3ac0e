#pragma once
// The squeeze skill's magnet machine: two devices, one above and one below the squeezed rows,
// a dark pull between them, particles drawn in from the board and a charge arcing across.
// Its owner calls PlayEnterAnim when the squeeze begins and PlayExitAnim when it ends; the
// machine then removes itself, once the devices have gone and the pull has faded out (the
// pull's particles live their time first).
//
// The devices' clips are tweens of their sprites: a drop into place ("Start"), a hold
// ("Loop"), a lift away ("Exit").

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class MagnetBot : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSqueeze/AS_MagnetBot";
    static constexpr float OFFSET_Y = 0.5f, OFFSET_Z = 20;
    /// Seconds of the devices' drop and lift.
    static constexpr float StartTime = 0.3f, ExitTime = 0.3f;
    /// Seconds between the removal routine's looks.
    static constexpr double RemovalStep = 0.1;

    /// The devices at `upper` and `lower` (world positions), the pull between them; then the
    /// charge and the pull once the devices are in place.
    void PlayEnterAnim(engine::Vec3 upper, engine::Vec3 lower);
    /// The charge and the pull stop, the devices lift away; the machine goes when both are done.
    void PlayExitAnim();
    void EnableDevices(bool activate);
    void EnableLightning(bool activate);
    /// On: the pull shows. Off: its particles stop and it hides after their longest life.
    void EnableSucker(bool activate);

    engine::Handle<engine::SpriteRenderer> magnetBotTop, magnetBotBottom;
    engine::Handle<engine::GameObject> blackSucker, particleAbsorber, chargeUpBallUpper, chargeUpBallLower,
        LightningBolt;

protected:
    void Start() override;

private:
    static engine::Routine RemoveWhenDone(engine::Handle<MagnetBot> self);
    bool started_ = false;
};

/// The machine's template.
void RegisterMagnetBotTemplate();
