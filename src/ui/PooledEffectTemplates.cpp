/*
 * Two constant tables drive both sides of the pooled effects: the default lists handed to the
 * pooler and the spitter, and the template builders registered under the same paths. A path
 * therefore has to come from the same row on both sides, or an instance would be requested under a
 * name nobody registered. Registration has to come before the first instance is made.
 */
#include "src/ui/PooledEffectTemplates.h"

#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ParticleBurst.h"

namespace {

using ObjectType = ObjectPooler::ObjectType;
using ParticleType = ParticleSpitter::ParticleType;

// Rows are filled by position, so reordering the three integers would swap their meaning without
// an error: 4, 2, 20 in the CritEffect row are startSize 4, expandIncrement 2 and maxInstances 20.
struct PoolDefinition {
    ObjectType type;
    std::string_view path;
    int startSize, expandIncrement, maxInstances;
    bool isHUD;
    float duration;  // seconds out of the pool; past the particles' lifetime
    BurstLook look;
};

// Carries no sizes or duration, because the spitter grows its lists by demand and does not take
// instances back.
struct SpitDefinition {
    ParticleType type;
    std::string_view path;
    BurstLook look;
};

// A crit is a short bright burst with a bolt; a destroyed ball a small grey puff; a returned
// ball a faint blue glint.
constexpr PoolDefinition kPools[] = {
    {ObjectType::CritEffect, PooledEffectPaths::CritEffect, 4, 2, 20, false, 0.6f,
     {"CritSpark", {1, 0.95f, 0.6f, 1}, {1, 0.45f, 0.1f, 0}, 3.2f, 0.28f, 0.4f, 18}},
    {ObjectType::BallDestroyed, PooledEffectPaths::BallDestroyed, 8, 4, 60, false, 0.5f,
     {"BallPuff", {0.9f, 0.9f, 0.95f, 0.9f}, {0.6f, 0.6f, 0.65f, 0}, 1.2f, 0.18f, 0.3f, 10}},
    {ObjectType::BallsReturned, PooledEffectPaths::BallsReturned, 8, 4, 60, false, 0.4f,
     {"BallGlint", {0.7f, 0.85f, 1, 0.8f}, {0.4f, 0.6f, 1, 0}, 0.8f, 0.14f, 0.25f, 6}},
};

// One row per type: ParticleSpitter::Awake logs and skips a repeated type, although the row's
// template would still be registered.
constexpr SpitDefinition kSpitParticles[] = {
    {ParticleType::BallBounceEffect, PooledEffectPaths::BallBounceEffect,
     {"BounceSpark", {1, 1, 1, 1}, {0.8f, 0.9f, 1, 0}, 1.5f, 0.1f, 0.2f, 6}},
    {ParticleType::WindFuryTotem_Hit, PooledEffectPaths::WindFuryTotemHit,
     {"WindHit", {0.6f, 1, 0.8f, 1}, {0.2f, 0.8f, 1, 0}, 2.5f, 0.2f, 0.4f, 14}},
};

}  // namespace

// Duration and look are not part of a Pool; they reach the effect through the builder registered
// for its path.
std::vector<ObjectPooler::Pool> DefaultPools() {
    std::vector<ObjectPooler::Pool> pools;
    for (const PoolDefinition& d : kPools) {
        ObjectPooler::Pool pool;
        pool.objectType = d.type;
        pool.asset = std::string(d.path);
        pool.startSize = d.startSize;
        pool.expandIncrement = d.expandIncrement;
        pool.maxInstances = d.maxInstances;
        pool.isHUD = d.isHUD;
        pools.push_back(std::move(pool));
    }
    return pools;
}

std::vector<ParticleSpitter::SpitParticle> DefaultSpitParticles() {
    std::vector<ParticleSpitter::SpitParticle> kinds;
    for (const SpitDefinition& d : kSpitParticles) kinds.push_back({d.type, std::string(d.path)});
    return kinds;
}

void RegisterPooledEffectTemplates(const std::function<void(engine::Transform& crit)>& decorateCrit) {
    // Capturing d by reference is valid after the loop because it names an element of kPools,
    // which has static storage; a table local to this function would leave the builders dangling.
    // The decorator is captured by copy, since the caller's function may be a temporary.
    for (const PoolDefinition& d : kPools)
        engine::Templates::Register(std::string(d.path), [&d, decorateCrit](engine::Transform* parent) {
            // The effect plays a fresh burst at every hand-out, and goes back after its duration.
            engine::GameObject* root = BuildParticleBurst(d.look, true, parent);
            root->AddComponent<PoolObject>()->duration = d.duration;
            // Runs for each crit instance built, once its burst and PoolObject exist. The
            // emptiness test matters because calling an empty std::function throws.
            if (d.type == ObjectType::CritEffect && decorateCrit) decorateCrit(root->transform());
            return root;
        });
    for (const SpitDefinition& d : kSpitParticles)
        engine::Templates::Register(std::string(d.path), [&d](engine::Transform* parent) {
            return BuildParticleBurst(d.look, false, parent);  // the spitter plays it
        });
}
