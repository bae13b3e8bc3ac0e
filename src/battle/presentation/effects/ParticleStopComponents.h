#pragma once
// Small components that effect templates carry to end their particles without logic of
// their own: stop emitting and let the living particles run out, stop and destroy after a
// time, fade every system out, leave the parent for the battle root, or restart a frame
// flash. Skills and abilities call StopPSEmissions::StopAllAnimations to let a projectile's
// trails die out; the totem empowerment calls TotemTrailsPSStop's.

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

/// The emission rates of `system`, over time and over distance, become 0; its living
/// particles live out their lives.
void StopEmissions(engine::ParticleSystem* system);

class StopPSEmissions : public engine::Component {
public:
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;

    /// Stops the emission of every system of the list; gone entries are passed. O(list).
    void StopAllAnimations();
};

class TotemTrailsPSStop : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> mainPS;
    engine::Handle<engine::GameObject> iconPS;
    engine::Handle<engine::ParticleSystem> firePS, outerTrail1PS, outerTrail2PS, innerTrail1PS, innerTrail2PS;

    /// Stops the main system, hides the icon and stops the fire and the four trails.
    void StopAllAnimations();
};

/// Stops its own system from `particleStopTime` on and destroys its object at
/// `particleDestroyTime` (seconds of game time since it first ran).
class ParticleSystemStopAndDestroy : public engine::Component {
public:
    float particleStopTime = 1, particleDestroyTime = 2;
    float elapsedTime = 0;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::ParticleSystem> ps_;
};

/// After `startDelay`, fades the alpha of every system of its object and children: each frame
/// the colours' alpha is multiplied by 1 - clamp(elapsed / fadeOutTime), so the fade quickens
/// toward its end and depends on the frame rate. Runs once.
class FadeOutAllParticleColors : public engine::Component {
public:
    float fadeOutTime = 1, startDelay = 0;
    float elapsedTime = 0;

protected:
    void Start() override;

private:
    engine::Routine Fade();

    std::vector<engine::Handle<engine::ParticleSystem>> systems_;
};

/// Moves its object under the battle root as it is created, so the effect neither follows
/// nor goes with the object that spawned it. Outside a battle it stays where it is.
class UnparentPS : public engine::Component {
protected:
    void Awake() override;
};

/// A frame flash: as it is created its particle effect is hidden and the mesh's "_Cutoff" is 1
/// (hidden); at each enable the particle effect restarts and "_Cutoff" is cutOffValue, then,
/// after 0.1 s, steps from 0 (whole) to 11/12 every 0.05 s, eating the frame from its
/// faintest texels in.
class FrameFXPSScript : public engine::Component {
public:
    static constexpr const char* CutoffProperty = "_Cutoff";
    static constexpr int Steps = 12;
    static constexpr float FirstStepDelay = 0.1f, StepTime = 0.05f;

    engine::Handle<engine::MeshRenderer> meshFX;
    engine::Handle<engine::GameObject> pS;
    float cutOffValue = 1;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetCutoff(float value);
    engine::Routine Flash();
};
