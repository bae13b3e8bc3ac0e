/*
 * Builds the object trees of four battle effects in code and registers their builders under the
 * template paths. Each builder makes a root under the given parent, adds the effect's script and,
 * where needed, hangs line, sprite or particle children below it and stores handles to the ones
 * the script drives. Two builders keep the root inactive until its fields are filled, so that the
 * scripts wake with everything in place.
 */
#include "src/battle/presentation/effects/BoltEffectTemplates.h"

#include <memory>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/presentation/effects/DeflectProjectile.h"
#include "src/battle/presentation/effects/ElectricAimer.h"
#include "src/battle/presentation/effects/FlightComponents.h"
#include "src/battle/presentation/effects/TargetEnemyDeathBoltScript.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// The values go by position: sprite, start colour, end colour, speed, size, lifetime, particle
// limit. The end colour's alpha of 0 makes the particles fade out, and the low speed keeps them
// close to where the arrow passed.
constexpr BurstLook kDeflectTrail{"DeflectShot", {0.7f, 1, 0.9f, 0.9f}, {0.3f, 0.9f, 0.6f, 0}, 0.2f, 0.22f, 0.35f, 10};
constexpr BurstLook kDeflectBurst{"DeflectShot", {0.8f, 1, 0.9f, 1}, {0.3f, 0.9f, 0.6f, 0}, 1.6f, 0.25f, 0.45f, 12};
constexpr engine::Vec2 kArrowSize{0.34f, 0.85f};
constexpr int kArrowOrder = 45;

constexpr engine::Color kElectricBlue{0.55f, 0.85f, 1, 0.95f};
constexpr float kElectricWidth = 0.07f;

constexpr engine::Color kDeathBolt{0.85f, 0.95f, 1, 1};
constexpr BurstLook kDeathGlow{"Sparkle", {1, 1, 1, 1}, {0.6f, 0.8f, 1, 0}, 1.2f, 0.3f, 0.4f, 10};

constexpr BurstLook kImpactFlash{"BombExplosion", {1, 0.8f, 0.35f, 1}, {0.9f, 0.25f, 0.05f, 0}, 3, 0.4f, 0.5f, 24};
constexpr BurstLook kFlameTrail{"Trail", {1, 0.7f, 0.2f, 1}, {0.8f, 0.15f, 0.05f, 0}, 0.1f, 0.18f, 0.3f, 12};
constexpr int kFireProjectiles = 6;

engine::GameObject* BuildDeflectProjectile(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("PaS_DeflectProjectile", parent);
    root->AddComponent<DeflectProjectile>();
    root->AddComponent<RotateTowardsTravelDirection>();
    // The trail hangs under the root because the flight moves the root; it follows the arrow
    // without code of its own.
    BuildSteadyParticles(kDeflectTrail, &root->transform());
    // The arrow is painted tip up; its turn is measured from straight down.
    viewparts::SpritePart(root->transform(), "SkillEffects", "deflectArrow", kArrowSize, kArrowOrder)
        ->transform()
        .SetLocalRotation(180);
    return root;
}

engine::GameObject* BuildElectricAimer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ElectricAimer", parent);
    root->SetActive(false);  // it takes the aimer as it wakes, with its material set
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->color = kElectricBlue;
    line->width = kElectricWidth;
    auto* electric = root->AddComponent<ElectricAimer>();
    electric->electricAimerPath = std::make_shared<const engine::Material>(engine::Material{"ElectricAimerPath", {}});
    // The script's Awake fetches the LineRenderer from this object and hands electricAimerPath to
    // the aimer, so both must be in place before this call.
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildDeathBolt(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TargetEnemyDeathBolt", parent);
    auto* bolt = root->AddComponent<TargetEnemyDeathBoltScript>();
    auto* line = engine::GameObject::Create("Bolt", &root->transform())->AddComponent<engine::LineRenderer>();
    line->color = kDeathBolt;
    // The width is read from the script's own boltWidth, which is why the script is added before
    // the line is set up.
    line->width = bolt->boltWidth;
    bolt->bolt = engine::Handle<engine::LineRenderer>(line);
    bolt->color = kDeathBolt;
    engine::GameObject* glow = BuildParticleBurst(kDeathGlow, false, &root->transform());
    bolt->targetGlow = engine::Handle<engine::ParticleSystem>(glow->GetComponent<engine::ParticleSystem>());
    return root;
}

/// The exploding ball's impact: a flash and burning bits thrown out around it.
engine::GameObject* BuildExplodingBallImpact(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ExplodingBall_Impact", parent);
    // Inactive while it is put together, so the spawner wakes with all six bits already in its
    // list.
    root->SetActive(false);
    BuildParticleBurst(kImpactFlash, true, &root->transform());
    auto* spawner = root->AddComponent<FireProjectileSpawner>();
    for (int i = 0; i < kFireProjectiles; ++i) {
        engine::GameObject* bit = engine::GameObject::Create("FireProjectile", &root->transform());
        // Each bit has its own inactive flag, so switching the root on at the end leaves the bits
        // off; nothing in this builder turns them on.
        bit->SetActive(false);
        auto* projectile = bit->AddComponent<FireProjectile>();
        engine::GameObject* trail = BuildSteadyParticles(kFlameTrail, &bit->transform());
        projectile->pS = engine::Handle<engine::ParticleSystem>(trail->GetComponent<engine::ParticleSystem>());
        // The list refers to the bits' components, while the bits themselves are children of the
        // root and go away with it.
        spawner->fireProjectiles.emplace_back(projectile);
    }
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterBoltEffectTemplates() {
    engine::Templates::Register(DeflectProjectile::TemplatePath, BuildDeflectProjectile);
    // DeflectProjectile's deflectBurstResource defaults to this same path, so this is the burst
    // that a landing arrow spawns.
    RegisterBurstTemplate(DeflectProjectile::BurstTemplatePath, kDeflectBurst);
    engine::Templates::Register(AimerStyleEffect::PathTemplate, BuildElectricAimer);
    engine::Templates::Register(ExplosiveBallBallEffect::PS_PATH_IMPACT, BuildExplodingBallImpact);
}

void RegisterDeathBoltTemplate() { engine::Templates::Register(TargetEnemyDeathBoltScript::TemplatePath, BuildDeathBolt); }
