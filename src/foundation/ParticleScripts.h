#pragma once
// Effects made of several particle systems that must look alike: when enabled they restart
// the main system and its partners on one fresh random seed.

#include <cstdint>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

/// A cloud: its bloom system repeats the main one's particles.
class CloudScript : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> cloudMain, cloudBloom;

protected:
    void OnEnable() override;
};

/// Gives every child system the main system's seed.
class CopyRandomSeed : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> mainPS;
    std::vector<engine::Handle<engine::ParticleSystem>> childPS;

protected:
    void OnEnable() override;
};

/// Has every particle system of `root` and below play from `seed` rather than from a seed drawn
/// from the cosmetic generator. Call it before they first play (under a sleeping object): an
/// effect added to a battle then takes no draw from the generator that the battle's other looks
/// share, some of which time what they show by it.
void FixParticleSeeds(engine::GameObject& root, uint32_t seed);

/// Stops `main` (with the systems below it), seeds it and `partners` with one new seed from
/// the cosmetic generator with automatic seeding off, and plays them all again.
void ReseedParticleSystems(engine::ParticleSystem& main, const std::vector<engine::ParticleSystem*>& partners);
