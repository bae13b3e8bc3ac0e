#pragma once
// The star-gain effect the hero screen plays as a hero gains a star. It runs by itself from
// the moment it is shown: silhouettes, a dimmer and a blur implode for 3.5 s while a star
// shrinks into the middle, the silhouettes rumble harder and harder over the last 1.05 s, and
// the effect then bursts at the hero's new star and removes itself.
//
// Hidden before its end, it stops its tweens without their completions: it neither rumbles
// nor bursts.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class StarAnimationScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "ParticleSystem/HUD/StarUpAnimation";
    static constexpr const char* kExplodeTemplate = "ParticleSystem/HUD/StarExplodePS";

    static constexpr engine::Vec3 silhouetteParentScaleStart{0.45f, 0.45f, 1};
    static constexpr engine::Vec3 silhouetteParentScaleEnd{0.23f, 0.23f, 1};
    static constexpr engine::Vec3 silhouetteScaleStart{0, 3.6f, 7};
    static constexpr engine::Vec3 silhouetteScaleEnd{7, 3.6f, 7};
    static constexpr engine::Color dimmerStart{0, 0, 0, 0.7f};
    static constexpr engine::Color dimmerEnd{0.91f, 0.89f, 0.12f, 1};
    static constexpr engine::Vec3 starParentScaleStart{3.1f, 3.1f, 1};
    static constexpr engine::Vec3 starParentScaleEnd{0.8f, 0.8f, 1};
    static constexpr engine::Color circleBlurStart{1, 1, 1, 0};
    static constexpr engine::Color circleBlurEnd{1, 1, 1, 1};
    static constexpr float IMPLODE_DURATION = 3.5f;
    static constexpr float IMPLODE_DURATION_FIRST_PART = 2.45f;
    static constexpr float IMPLODE_DURATION_SECOND_PART = 1.05f;
    /// The rumble's largest offset, in local units; the star's jitter.
    static constexpr float MAX_RUMBLE = 0.3f;
    static constexpr float STAR_JITTER = 0.03f;
    /// Seconds the burst lives.
    static constexpr float EXPLODE_LIFETIME = 2;

    // ---- parts (from the template) ----
    engine::Handle<engine::GameObject> starParent;
    engine::Handle<engine::SpriteRenderer> star, circleBlur;
    std::string StarExplodePS = kExplodeTemplate;
    engine::Handle<engine::GameObject> silhouetteParent;
    std::vector<engine::Handle<engine::GameObject>> silhouettes;
    engine::Handle<engine::SpriteRenderer> dimmer;
    engine::Handle<engine::ParticleSystem> lastImplode;

    /// Where the burst goes: the hero's new star (world).
    void SetStarImplodeAnimation(engine::Vec3 starpos);

    bool AnimationComplete() const { return animationComplete; }
    bool Rumbling() const { return rumbling.IsValid(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartImplosion();
    static engine::Routine EscalateRumble(StarAnimationScript& self, float duration,
                                          engine::Handle<engine::GameObject> obj, float maxRumbleAmount);

    bool rewardStarAnimation = false;
    bool animationComplete = false;
    engine::Vec3 heroStarPosition{0, 0, 0};
    engine::RoutineHandle rumbling;
};

/// Registers the effect's template and its burst's; once at start-up.
void RegisterStarAnimationTemplates();
