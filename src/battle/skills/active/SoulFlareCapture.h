#pragma once
// One soul flying into a receiver: the capture object is spawned where the soul leaves (the
// template "SoulFlareCapture", under the battle's root), shows its soul, flies in a straight
// line to a fixed point and on arrival bursts there, once per group of souls sent together,
// tells its caller and goes half a second later. It decides nothing about the battle: the
// caller acts in its callback.
//
// "Once per group": the large absorb burst is shown by the first soul to arrive after the
// last flight started (each capture object flies once, right after it is made). The flag lives on a small component of the capture
// objects' parent (the battle's root), so it goes with the battle.

#include <functional>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class SoulFlareCaptureScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulFlareCapture";
    static constexpr const char* AbsorbLargePath =
        "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulFlareAbsorbLarge";
    static constexpr const char* AbsorbPath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulFlareAbsorb";
    /// The small burst sits this far below its receiver.
    static constexpr engine::Vec3 soulAbsorbOffsetVector{0, 0.65f, 0};
    /// Seconds the capture object stays after arrival, and the burst's life.
    static constexpr float DESTROY_DELAY = 0.5f;
    static constexpr float ABSORB_LIFETIME = 2;

    /// Registers the capture object's and the large burst's templates.
    static void RegisterTemplates();

    /// Opens a new group; places the object at `startPos`, shows the soul and moves it
    /// linearly to `endPos` in `duration` seconds; on arrival the soul's glow goes, the large
    /// burst plays at `endPos` under `endTransform` (the first arrival of a group only),
    /// `onAnimationComplete` runs, the impact sound plays and the object goes DESTROY_DELAY later.
    void CaptureSoul(engine::Vec3 startPos, engine::Vec3 endPos, engine::Transform* endTransform, float duration,
                     std::function<void()> onAnimationComplete);
    /// The small capture: the soul homes on `receiver` as it moves, arriving in `duration`
    /// seconds; there the small burst plays under the receiver, `onAnimationComplete` runs and
    /// the object goes DESTROY_DELAY later. A receiver gone on the way ends the flight where
    /// it last stood.
    void CaptureSoul(engine::Vec3 startPos, engine::Transform* receiver, float duration,
                     std::function<void()> onAnimationComplete);

    engine::Handle<engine::GameObject> soul;
    engine::Handle<engine::SpriteRenderer> soulSprite;

private:
    static engine::Routine Home(SoulFlareCaptureScript* self, engine::Vec3 startPos,
                                engine::Handle<engine::GameObject> receiver, float duration,
                                std::function<void()> onAnimationComplete);
    void Arrive(engine::Vec3 endPos, engine::Handle<engine::GameObject> receiver,
                const std::function<void()>& onAnimationComplete);
};

/// Whether a soul of the current group has shown the large absorb burst.
class SoulAbsorbBurstState : public engine::Component {
public:
    bool isAbsorbPsActive = false;
};
