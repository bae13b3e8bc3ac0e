#pragma once
// The pooled battle effects: the closed list of ObjectPooler pools and ParticleSpitter kinds
// (what a scene would otherwise set), and the placeholder templates they are made from
// (ParticleBurst.h). The crit effect carries what the battle adds to it (its crit bolt, drawn
// anew at every hand-out).

#include <functional>
#include <string_view>
#include <vector>

#include "src/ui/ObjectPooler.h"
#include "src/ui/ParticleSpitter.h"

namespace engine {
class Transform;
}

/// The template paths of the pooled effects.
struct PooledEffectPaths {
    static constexpr std::string_view CritEffect = "ParticleSystem/Pools/CritEffect";
    static constexpr std::string_view BallDestroyed = "ParticleSystem/Pools/BallDestroyed";
    static constexpr std::string_view BallsReturned = "ParticleSystem/Pools/BallsReturned";
    static constexpr std::string_view BallBounceEffect = "ParticleSystem/Spitter/BallBounceEffect";
    static constexpr std::string_view WindFuryTotemHit = "ParticleSystem/Spitter/WindFuryTotem_Hit";
};

/// The pools a new ObjectPooler starts with (type, template, start size, increment, maximum,
/// HUD flag).
std::vector<ObjectPooler::Pool> DefaultPools();
/// The kinds a new ParticleSpitter starts with.
std::vector<ParticleSpitter::SpitParticle> DefaultSpitParticles();
/// Registers the templates of DefaultPools and DefaultSpitParticles; `decorateCrit` (if any)
/// adds its parts under each crit effect made. Once at start-up.
void RegisterPooledEffectTemplates(const std::function<void(engine::Transform& crit)>& decorateCrit = {});
