/*
 * Builds and switches the particle looks of a replicator buff. Build makes one root with three
 * steady particle objects under it and stores handles to them in the component. The other methods
 * work through those handles: one sets the angles of the blades, the others switch blades and
 * markers separately. A handle that no longer resolves is skipped.
 */
#include "src/battle/presentation/effects/WeaponReplicatorVisuals.h"

#include <numbers>

#include "engine/scene/GameObject.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

// Steel-blue blades that drift a little way from the aimer and fade.
constexpr BurstLook kBlades{"ReplicatorBlade", {0.85f, 0.95f, 1, 0.95f}, {0.45f, 0.65f, 1, 0}, 0.35f, 0.42f, 0.7f, 9};
// A soft ring and a bright core where the aimer stands.
constexpr BurstLook kOutline{"Sparkle", {0.6f, 0.8f, 1, 0.8f}, {0.3f, 0.5f, 1, 0}, 0.9f, 0.16f, 0.5f, 10};
constexpr BurstLook kFilled{"Burst", {0.75f, 0.9f, 1, 0.6f}, {0.4f, 0.6f, 1, 0}, 0.05f, 0.55f, 0.8f, 3};

}  // namespace

// Negating the angles also reverses their order, so max supplies the lower bound. Bounds of 10 and
// 50 degrees become -50 to -10, about -0.87 to -0.17 radians.
void WeaponReplicatorVisuals::SetAimerPSBounds(float min, float max) {
    // The particle system turns counter-clockwise; the aim's angle runs clockwise.
    if (engine::ParticleSystem* blades = aimerPS.Get())
        blades->SetStartRotationRange(-max * kRadiansPerDegree, -min * kRadiansPerDegree);
}

void WeaponReplicatorVisuals::SetAimerVisualsActive(bool setActive) {
    if (engine::ParticleSystem* blades = aimerPS.Get()) blades->gameObject().SetActive(setActive);
}

void WeaponReplicatorVisuals::SetBuffVisualsActive(bool setActive) {
    for (const auto& marker : {aimerPositionOutlinePS, aimerPositionFilledPS})
        if (engine::GameObject* object = marker.Get()) object->SetActive(setActive);
}

// The component sits on the new root, so the returned pointer lives no longer than that object.
// The particle objects are children of the root, not of `parent` directly.
WeaponReplicatorVisuals* WeaponReplicatorVisuals::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("WeaponReplicator", parent);
    auto* visuals = root->AddComponent<WeaponReplicatorVisuals>();
    visuals->aimerPositionFilledPS = engine::Handle<engine::GameObject>(BuildSteadyParticles(kFilled, &root->transform()));
    visuals->aimerPositionOutlinePS = engine::Handle<engine::GameObject>(BuildSteadyParticles(kOutline, &root->transform()));
    engine::GameObject* blades = BuildSteadyParticles(kBlades, &root->transform());
    visuals->aimerPS = engine::Handle<engine::ParticleSystem>(blades->GetComponent<engine::ParticleSystem>());
    return visuals;
}
