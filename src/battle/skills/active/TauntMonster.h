#pragma once
// The skull that opens its jaws over a taunting hero: the taunt skills' cast visual.
//
// From its creation it runs by itself: the jaws close from skullStartPos to skullClosePos
// while they fade in (jawCloseTime), then open to skullOpenPos while the skull grows from
// skullStartScale to skullEndScale and the jaws fade out (jawOpenTime), both jaws jittering
// by up to jitterMaginitude on each axis every frame. Then the ripple stops emitting and the
// whole visual goes LingerSeconds later. It decides nothing about the battle; the jitter
// draws on the cosmetic generator, so seeded battles stay as they are.

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class TauntMonster : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/ActiveSkills/TauntMonster";
    /// Seconds the visual stays once the jaws are open.
    static constexpr float LingerSeconds = 3;

    /// Registers the cast template: the skull with its two jaws and the ripple.
    static void RegisterTemplate();

    engine::Handle<engine::SpriteRenderer> skullUpper, skullLower;
    engine::Handle<engine::GameObject> skullParent;
    engine::Handle<engine::ParticleSystem> ripple;
    float skullStartPos = 0.5f, skullClosePos = 0.3f, skullOpenPos = 0.6f;
    float skullStartScale = 0.7f, skullEndScale = 1.0f;
    float jawCloseTime = 0.25f, jawOpenTime = 1.5f;
    float jitterMaginitude = 0.03f;

protected:
    void Start() override;

private:
    static engine::Routine Animate(TauntMonster* self);
    /// The jaws `distance` from the centre, jittered, with `alpha`.
    void PlaceJaws(float distance, float alpha);
};
