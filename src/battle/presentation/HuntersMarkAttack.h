#pragma once
// The arrow volley of the arrow-volley skill: arrows are launched up, then fall one by one
// onto the marked targets, wobble where they landed and shatter together. It deals no damage
// itself: it runs the skill's callback of each arrow as that arrow lands and the completion
// once the arrows are gone, so the skill's damage lands in step with the picture.
//
// The volley is a routine of this component, so destroying the effect ends it (and then
// nothing more is called).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class HuntersMarkAttack : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/ActiveSkills/HuntersMarkAttack";
    static constexpr const char* ArrowTemplatePath = "ParticleSystem/Heroes/ActiveSkills/HuntersMarkArrow";
    static constexpr const char* ArrowDestroyTemplatePath = "ParticleSystem/Heroes/ActiveSkills/HuntersMarkArrowDestroy";
    static constexpr const char* ArrowLandTemplatePath = "ParticleSystem/Heroes/ActiveSkills/HuntersMarkArrowLand";
    /// How far above its target an arrow starts to fall.
    static constexpr float ArrowDropHeight = 7;

    using ArrowCallback = std::function<void()>;

    // ---- set by the template ----
    engine::Handle<engine::ParticleSystem> arrowsLaunch, arrowsDrop;
    /// Seconds the launch particles emit (a burst: 0).
    float arrowsLaunchDuration = 0;
    std::string tSArrow = ArrowTemplatePath;
    std::string tSArrowDestroyPS = ArrowDestroyTemplatePath;
    std::string arrowLandPS = ArrowLandTemplatePath;
    float arrowOffsetTime = 1;   ///< seconds between arrows
    float arrowFallTime = 0.4f;
    float wobbleTime = 1;
    float wobbleMagnitude = 1;   ///< degrees
    float wobbleSpeed = 1;
    float arrowDropDelay = 0.5f;

    /// Starts the volley: one arrow per world position, each with its callback (or none), then
    /// `fireSkillComplete`. Lists of different lengths log an error and show nothing; the
    /// completion is then never called.
    void ShootArrows(std::vector<engine::Vec3> arrowPos, std::vector<ArrowCallback> damageDelegates,
                     std::function<void()> fireSkillComplete);
    /// Seconds from the start to the first falling arrow.
    float GetInitialLaunchDelay() const;
    float GetArrowOffSetTime() const { return arrowOffsetTime; }
    float GetArrowFallTime() const { return arrowFallTime; }
    float GetWobbleTime() const { return wobbleTime; }

private:
    /// The launch: the launch particles' emission and their longest life.
    float LaunchTime() const;
    engine::GameObject* DropArrow(engine::Vec3 position, float scale, ArrowCallback onLanded);
    void Land(engine::GameObject& arrow, engine::Vec3 at, const ArrowCallback& onLanded);
    void Wobble(engine::GameObject& arrow);
};
