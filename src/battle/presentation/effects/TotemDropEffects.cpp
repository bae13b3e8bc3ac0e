// The beast totem's trails, glow, fire and icon.

#include "src/battle/presentation/effects/TotemDropEffects.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/presentation/effects/SpritePulseComponents.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ParticleScripts.h"

namespace {

// {sprite, start colour, end colour, speed, size, lifetime, particles}
constexpr BurstLook kMainGlow{"Sparkle", {1, 0.95f, 0.7f, 1}, {1, 0.75f, 0.3f, 0}, 0.8f, 0.3f, 0.4f, 10};
constexpr BurstLook kFire{"Flame", {1, 0.85f, 0.4f, 1}, {0.95f, 0.3f, 0.05f, 0}, 0.5f, 0.45f, 0.3f, 12};
// The trails stay where they were born, a few to each unit of the drop whatever its speed.
constexpr BurstLook kInnerTrail{"Trail", {1, 1, 0.85f, 0.95f}, {1, 0.8f, 0.35f, 0}, 0.1f, 0.32f, 0.35f, 90};
constexpr BurstLook kOuterTrail{"Trail", {1, 0.8f, 0.4f, 0.6f}, {0.9f, 0.45f, 0.15f, 0}, 0.15f, 0.45f, 0.4f, 70};
constexpr float kInnerPerUnit = 4, kOuterPerUnit = 3;
constexpr float kInnerX = 0.15f, kOuterX = 0.36f;
constexpr engine::Vec2 kIconSize{0.55f, 0.55f};
constexpr engine::Vec3 kIconAt{0, 0.75f, 0};
constexpr int kIconOrder = 22;  // over the totem and the particles
constexpr float kIconFlash = 0.4f;
constexpr uint32_t kSeed = 0x70735;

/// A steady part about the totem at `at`.
engine::ParticleSystem* Part(const BurstLook& look, engine::Transform& parent, engine::Vec3 at) {
    engine::GameObject* object = BuildSteadyParticles(look, &parent);
    object->transform().SetLocalPosition(at);
    return object->GetComponent<engine::ParticleSystem>();
}

/// A trail at `at` left in the air behind the falling totem, `perUnit` to a unit of its way.
engine::ParticleSystem* TrailPart(const BurstLook& look, engine::Transform& parent, engine::Vec3 at, float perUnit) {
    engine::ParticleSystem* system = Part(look, parent, at);
    system->worldSpace = true;
    system->emissionRate = 0;
    system->emissionPerUnit = perUnit;
    return system;
}

engine::GameObject* BuildTrails(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TotemTrails", parent);
    // Built asleep and woken seeded, so that the drop leaves the battle's cosmetic draws as
    // they were.
    root->SetActive(false);
    auto* stop = root->AddComponent<TotemTrailsPSStop>();
    engine::Transform& t = root->transform();
    stop->mainPS = Part(kMainGlow, t, {});
    stop->firePS = Part(kFire, t, {0, -0.4f, 0});
    stop->innerTrail1PS = TrailPart(kInnerTrail, t, {-kInnerX, 0, 0}, kInnerPerUnit);
    stop->innerTrail2PS = TrailPart(kInnerTrail, t, {kInnerX, 0, 0}, kInnerPerUnit);
    stop->outerTrail1PS = TrailPart(kOuterTrail, t, {-kOuterX, 0.1f, 0}, kOuterPerUnit);
    stop->outerTrail2PS = TrailPart(kOuterTrail, t, {kOuterX, 0.1f, 0}, kOuterPerUnit);
    // The sprite comes before the flash, which takes it as it is enabled.
    engine::GameObject* icon = engine::GameObject::Create(std::string(TotemDropEffects::IconName), &t);
    icon->transform().SetLocalPosition(kIconAt);
    viewparts::Sprite(*icon, "EffectIcons", "effectIconDefault", kIconSize, kIconOrder);
    icon->AddComponent<FlashSpriteWhenEnabled>()->time = kIconFlash;
    stop->iconPS = icon->handle();
    FixParticleSeeds(*root, kSeed);
    root->SetActive(true);
    return root;
}

}  // namespace

namespace TotemDropEffects {

void RegisterTemplates() { engine::Templates::Register(std::string(TrailsPath), BuildTrails); }

}  // namespace TotemDropEffects
