#include "src/foundation/ParticleBurst.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr std::string_view kParticleCollection = "Particles";
// Above the board's sprites.
constexpr int kEffectSortingOrder = 20;
// Fast enough to reach the particle maximum within one frame at any frame rate we run.
constexpr float kBurstEmissionRate = 4000;

}  // namespace

namespace {

/// The particle system of `look` on a new object, emitting at `emissionRate`.
engine::GameObject* BuildParticles(const BurstLook& look, float emissionRate, bool playOnAwake,
                                   engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(look.sprite), parent);
    auto* system = root->AddComponent<engine::ParticleSystem>();
    system->spriteCollection = std::string(kParticleCollection);
    system->spriteName = std::string(look.sprite);
    system->colorStart = look.start;
    system->colorEnd = look.end;
    system->startSpeed = look.speed;
    system->startSize = look.size;
    system->startLifetime = look.lifetime;
    system->maxParticles = look.particles;
    system->emissionRate = emissionRate;
    system->playOnAwake = playOnAwake;
    // On an active parent the system woke as it was added, with the default play on awake:
    // one that waits for its caller must not have started.
    if (!playOnAwake) system->Stop(false);
    system->sortingOrder = kEffectSortingOrder;
    return root;
}

}  // namespace

engine::GameObject* BuildParticleBurst(const BurstLook& look, bool playOnAwake, engine::Transform* parent) {
    engine::GameObject* root = BuildParticles(look, kBurstEmissionRate, playOnAwake, parent);
    root->AddComponent<ParticleBurst>();
    return root;
}

engine::GameObject* BuildSteadyParticles(const BurstLook& look, engine::Transform* parent) {
    const float rate = look.lifetime > 0 ? float(look.particles) / look.lifetime : float(look.particles);
    return BuildParticles(look, rate, true, parent);
}

void RegisterBurstTemplate(std::string_view path, const BurstLook& look) {
    engine::Templates::Register(std::string(path), [look](engine::Transform* parent) {
        return BuildParticleBurst(look, true, parent);
    });
}

void RegisterBurstTemplates(std::span<const BurstTemplate> bursts) {
    for (const BurstTemplate& burst : bursts) RegisterBurstTemplate(burst.path, burst.look);
}

void ParticleBurst::OnEnable() {
    playedAFrame_ = false;
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system || !system->playOnAwake) return;
    system->Stop(false);
    system->Clear(false);
    system->Play(false);
}

void ParticleBurst::LateUpdate() {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system || !system->IsPlaying()) {
        playedAFrame_ = false;
        // A stopped system has nothing to cut short until its next Play wakes the burst.
        if (system && system->WakeOnPlay(*this, engine::FrameHook::LateUpdate))
            SetHookAwake(engine::FrameHook::LateUpdate, false);
        return;
    }
    if (playedAFrame_) {
        system->Stop(false);
        playedAFrame_ = false;
    } else {
        playedAFrame_ = true;
    }
}
