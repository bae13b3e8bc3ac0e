/*
 * Restarts groups of particle systems on a shared random seed. The two components resolve their
 * handles when enabled, log an error and go no further without a main system, and otherwise pass
 * it and the partners they found to ReseedParticleSystems. FixParticleSeeds takes the seed from
 * its caller and draws no random number.
 */
#include "src/foundation/ParticleScripts.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kCloudMissing = "cloudMain has not been assigned";
constexpr const char* kSeedMissing = "mainPS or childPS has not been assigned";
}  // namespace

void FixParticleSeeds(engine::GameObject& root, uint32_t seed) {
    for (engine::ParticleSystem* system : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->useAutoRandomSeed = false;
        system->randomSeed = seed;
    }
}

void ReseedParticleSystems(engine::ParticleSystem& main, const std::vector<engine::ParticleSystem*>& partners) {
    main.Stop();
    // Every 32-bit seed, drawn as an integer: a float scaled to 2^32 would not fit one.
    uint32_t seed = engine::Engine::Current().cosmeticRandom().NextUInt();
    // Seeds are set between the stops and the plays, so the restart begins from the new one.
    main.useAutoRandomSeed = false;
    main.randomSeed = seed;
    // Partners must not be null: both callers here leave empty handles out of the list.
    for (engine::ParticleSystem* partner : partners) {
        partner->Stop(false);
        partner->useAutoRandomSeed = false;
        partner->randomSeed = seed;
    }
    main.Play();
    // Partners outside main's tree start with it too (those inside already did).
    for (engine::ParticleSystem* partner : partners) partner->Play(false);
}

void CloudScript::OnEnable() {
    engine::ParticleSystem* main = cloudMain.Get();
    if (!main) {
        engine::Log::Error(kCloudMissing, gameObject().Name());
        return;
    }
    std::vector<engine::ParticleSystem*> partners;
    // The bloom is optional: without it the main system restarts with no partners.
    if (engine::ParticleSystem* bloom = cloudBloom.Get()) partners.push_back(bloom);
    ReseedParticleSystems(*main, partners);
}

void CopyRandomSeed::OnEnable() {
    engine::ParticleSystem* main = mainPS.Get();
    if (!main) {
        engine::Log::Error(kSeedMissing, gameObject().Name());
        return;
    }
    std::vector<engine::ParticleSystem*> partners;
    for (auto& child : childPS)
        if (engine::ParticleSystem* system = child.Get()) partners.push_back(system);
    ReseedParticleSystems(*main, partners);
}
