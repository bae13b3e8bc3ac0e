#pragma once
// The flash a stage row (or a tower node) plays when it becomes unlocked: the row grows from
// nothing under a white flash with beams, then the flash fades and the beams shrink away
// while a ring of particles expands.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class StageListAnimationScript : public engine::Component {
public:
    static constexpr float SCALE_UP_TIME = 0.3f;
    static constexpr float FADE_FLASH_TIME = 0.5f;
    static constexpr engine::Vec3 defaultBeamScale{3, 1.2f, 1};

    engine::Handle<engine::SpriteRenderer> whiteFlash;
    engine::Handle<engine::ParticleSystem> beamsPS;
    engine::Handle<engine::ParticleSystem> particeExpandPS;

    /// Grows the row from scale 0 to 1 in SCALE_UP_TIME under the flash, then fades it.
    void PlayUnlockedAnimation();

    /// Adds the flash, the beams and the expanding ring to `row` (a rectangle of `size`).
    static StageListAnimationScript* Build(engine::GameObject& row, engine::Vec2 size);

protected:
    void Awake() override;

private:
    void FadeFlash();
};
