#pragma once
// Effects made of several particle systems that must look alike: when enabled they restart
// the main system and its partners on one fresh random seed.

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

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

/// Stops `main` (with the systems below it), seeds it and `partners` with one new seed from
/// the cosmetic generator with automatic seeding off, and plays them all again.
void ReseedParticleSystems(engine::ParticleSystem& main, const std::vector<engine::ParticleSystem*>& partners);
