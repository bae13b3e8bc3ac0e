/*
 * Builds the power-up objects and their effects in code and registers the builders under the paths
 * by which the rest of the game asks for them. Two independent registrations are needed before a
 * power-up can be created: RegisterPowerUpClasses fills the registry that
 * PowerUpScript::AddKindComponent searches, and RegisterPowerUpTemplates supplies the base object,
 * the carried objects and the particle effects. The base object has no kind component;
 * PowerUpScript finds its parts afterwards by child name and component type, so the hierarchy
 * built here and the lookups in PowerUpScript::Awake must change together.
 */
#include "src/battle/powerups/PowerUpTemplates.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/physics/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/effects/EnemyDropEffects.h"
#include "src/battle/powerups/BallPowerUps.h"
#include "src/battle/powerups/HeroRewardPowerUps.h"
#include "src/battle/powerups/MachinePowerUps.h"
#include "src/battle/powerups/PowerUpObjects.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/PowerUpViews.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "src/battle/presentation/effects/CoinPickupAnimation.h"
#include "src/battle/skills/objects/ManaTrailScript.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"

namespace {

// Over the cells (0), the floors (1) and the enemies (2); the badge draws over all.
constexpr int kBlobOrder = 3;
// One above the blob, so the icon is drawn over the disc it sits on.
constexpr int kIconOrder = 4;

constexpr engine::Color kBlobColor{0.55f, 0.8f, 1, 0.85f};
constexpr int kBlobSegments = 16;
// Gives a disc 0.9 across, which leaves a margin of 0.05 on either side of a one-unit cell.
constexpr float kBlobRadius = 0.45f;

/// A disc of kBlobSegments triangles around its centre.
engine::Mesh BlobMesh() {
    // Vertex 0 is the centre and rim point i is vertex 1 + i, so 16 segments make 17 vertices and
    // 48 triangle indices.
    engine::Mesh disc;
    disc.vertices.push_back({0, 0, 0});
    for (int i = 0; i < kBlobSegments; ++i) {
        // Steps of 22.5 degrees, counter-clockwise from the right: i = 4 is 90 degrees, the point
        // (0, 0.45).
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / kBlobSegments;
        disc.vertices.push_back({kBlobRadius * std::cos(angle), kBlobRadius * std::sin(angle), 0});
        // The modulo closes the ring: i = 0 gives {0, 1, 2}, while i = 15 gives {0, 16, 1} instead
        // of pointing at a vertex 17 that does not exist.
        disc.triangles.insert(disc.triangles.end(), {0, 1 + i, 1 + (i + 1) % kBlobSegments});
    }
    return disc;
}

// Adds a child with one sprite from the power-up collection. The sprite name may be empty when it
// is chosen later, as for the two icons of the base template.
engine::GameObject* AddSprite(engine::Transform* parent, std::string_view name, std::string_view sprite,
                              engine::Vec2 size, int order) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name), parent);
    auto* renderer =
        object->AddComponent<engine::SpriteRenderer>(std::string(PowerUpScript::SpriteCollection), std::string(sprite));
    renderer->size = size;
    renderer->sortingOrder = order;
    return object;
}

/// The base template: the collider on the power-up layer, the blob and the plain icon (each
/// with an icon sprite that Init names) and the expiry badge. The kind is added by
/// CoreGameController::CreatePowerUp.
engine::GameObject* BuildPowerUp(engine::Transform* parent) {
    using Parts = PowerUpTemplateParts;
    engine::GameObject* root = engine::GameObject::Create("PowerUp", parent);
    engine::Transform& t = root->transform();
    // The collider has a child of its own because PowerUpScript::ScaleViewAndCollider scales and
    // shifts its transform to the footprint; on the root, that would stretch the icons and the
    // badge as well.
    engine::GameObject* collider = engine::GameObject::Create(std::string(Parts::Collider), &t);
    collider->SetLayer(ZVConst::LAYER_POWER_UP);
    collider->AddComponent<engine::BoxCollider2D>();

    engine::GameObject* blob = engine::GameObject::Create(std::string(Parts::Blob), &t);
    auto* disc = blob->AddComponent<engine::MeshRenderer>();
    disc->mesh = BlobMesh();
    disc->color = kBlobColor;
    disc->sortingOrder = kBlobOrder;
    // The component sits on the blob object itself, and Awake finds the blob through it. Switching
    // that object off therefore hides the disc and its icon together.
    blob->AddComponent<BlobAnimationScript>()->meshGO = blob->handle();
    // Smaller than the plain icon below (0.6 against 0.8) so that it fits inside the 0.9 disc.
    AddSprite(&blob->transform(), Parts::Icon, "", {0.6f, 0.6f}, kIconOrder);
    // Awake looks this child up by the same name constant. It and the blob are alternatives:
    // ToggleVisuals shows the blob for kinds collected at first contact and this one for the
    // others.
    engine::GameObject* raw = engine::GameObject::Create(std::string(Parts::RawIcon), &t);
    AddSprite(&raw->transform(), Parts::Icon, "", {0.8f, 0.8f}, kIconOrder);

    engine::GameObject* badge = BuildExpiryUI(&t);
    badge->SetName(std::string(Parts::Expiry));
    // Towards the lower right of the cell, with a negative z that brings it nearer the camera than
    // the icon.
    badge->transform().SetLocalPosition({0.3f, -0.3f, -1});
    return root;
}

/// An object carrying component T on a sprite of its own.
template <class T>
engine::GameObject* BuildCarried(engine::Transform* parent, std::string_view sprite) {
    // One string serves as both the object name and the sprite name. The sprite is on the root, so
    // T animates its own object.
    engine::GameObject* root = AddSprite(parent, sprite, sprite, {1, 1}, kBlobOrder);
    root->AddComponent<T>();
    return root;
}

/// The coin: its view on the root, the coin sprite on a child it moves, and the flash and
/// sparkle it plays when it turns solid. The view finds its parts when it wakes.
engine::GameObject* BuildCoin(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("CoinPickup", parent);
    // Kept inactive while it is put together: otherwise the view would wake as soon as it is
    // added, before the coin sprite and the two effects exist.
    root->SetActive(false);
    engine::Transform& t = root->transform();
    auto* coin = root->AddComponent<CoinPickupAnimation>();
    coin->coinSprite = engine::Handle<engine::SpriteRenderer>(
        AddSprite(&t, "Coin", "coinPickup", {1, 1}, kBlobOrder)->GetComponent<engine::SpriteRenderer>());
    // In these looks the second colour has alpha 0, so particles fade out instead of vanishing at
    // full strength.
    constexpr BurstLook kCoinFlash{"RewardSpark", {1, 0.95f, 0.6f, 1}, {1, 0.75f, 0.15f, 0}, 1.8f, 0.16f, 0.45f, 12};
    constexpr BurstLook kDropSparkle{"Sparkle", {1, 1, 0.8f, 1}, {1, 0.85f, 0.3f, 0}, 0.5f, 0.1f, 0.9f, 6};
    coin->coinSpawnFX = engine::Handle<engine::ParticleSystem>(
        BuildParticleBurst(kCoinFlash, false, &t)->GetComponent<engine::ParticleSystem>());
    coin->EnemyDropSparkle = engine::Handle<engine::ParticleSystem>(
        BuildParticleBurst(kDropSparkle, false, &t)->GetComponent<engine::ParticleSystem>());
    // Wakes the view, so all its handles must be assigned above this line.
    root->SetActive(true);
    return root;
}

/// The placeholder looks of the effects the power-ups play.
constexpr BurstLook kSparkle{"Sparkle", {1, 1, 0.7f, 1}, {1, 0.9f, 0.4f, 0}, 0.6f, 0.12f, 0.8f, 8};
// Shared by six of the effects below, among them collect and expire; changing it changes them all.
// Give an effect a look of its own to alter it alone.
constexpr BurstLook kBurst{"Burst", {1, 1, 1, 1}, {1, 0.8f, 0.3f, 0}, 2.2f, 0.2f, 0.5f, 18};
// Used twice in the table and also for the head of the default reward projectile, built in
// RegisterPowerUpTemplates.
constexpr BurstLook kTrail{"Trail", {0.6f, 0.8f, 1, 1}, {0.3f, 0.5f, 1, 0}, 0.4f, 0.18f, 0.4f, 10};
constexpr BurstLook kHeal{"Heal", {0.5f, 1, 0.5f, 1}, {0.2f, 0.8f, 0.2f, 0}, 1.2f, 0.2f, 0.6f, 14};
constexpr BurstLook kBlast{"Blast", {1, 0.6f, 0.2f, 1}, {0.5f, 0.1f, 0.1f, 0}, 3.5f, 0.3f, 0.6f, 28};
/// The mana trail's glow: a soft cloud about its head while it leaves.
constexpr BurstLook kTrailGlow{"Sparkle", {0.7f, 0.85f, 1, 0.8f}, {0.4f, 0.6f, 1, 0}, 0.15f, 0.45f, 0.35f, 6};
// The paths are the lookup keys. The first three repeat the default paths returned by
// PowerUpScript's sparkles, collect and expire methods, so a path changed there must be changed
// here too. The default spawn path is empty and needs no entry.
constexpr BurstTemplate kEffects[] = {
    {"ParticleSystem/PowerUps/Sparkles", kSparkle},
    {"ParticleSystem/PowerUps/Collect", kBurst},
    {"ParticleSystem/PowerUps/Expire", kBurst},
    {"ParticleSystem/HealthTrail", kHeal},
    {"ParticleSystem/CooldownTrail", kTrail},
    {CaskPowerUpScript::TrailPs, kTrail},
    {CaskPowerUpScript::FirePs, kBurst},
    {"ParticleSystem/Heroes/Effect/BallBuff", kSparkle},
    {"ParticleSystem/Heroes/HeroHealPS", kHeal},
    {DamageBoostPowerUpScript::TriggerPs, kBurst},
    {"ParticleSystem/Enemies/Movement/LandPoof", kBurst},
    {"ParticleSystem/Enemies/Effect/BombExplosionAOE", kBlast},
    {"ParticleSystem/Heroes/Skills/ActiveSkillOreMine/OreMineSpawn", kBurst},
    {"ParticleSystem/Heroes/Skills/ActiveSkillOreMine/OreMineDeath", kBlast},
    {"ParticleSystem/Heroes/Skills/ActiveSkillScatter/CogExplosion", kBlast},
};

}  // namespace

// A new kind must be added here: until it is, AddKindComponent returns null for its base type. The
// class must derive from PowerUpScript and be default-constructible, or the call does not compile.
void RegisterPowerUpClasses() {
    PowerUpScript::RegisterClass<CaskPowerUpScript>();
    PowerUpScript::RegisterClass<CoinPickupPowerUpScript>();
    PowerUpScript::RegisterClass<CooldownReductionPowerUpScript>();
    PowerUpScript::RegisterClass<DamageBoostPowerUpScript>();
    PowerUpScript::RegisterClass<ExtraBallPowerUpScript>();
    PowerUpScript::RegisterClass<ExtraChargePowerUpScript>();
    PowerUpScript::RegisterClass<ExtraHPPowerUpScript>();
    PowerUpScript::RegisterClass<IncreasedAimerLengthPowerUpScript>();
    PowerUpScript::RegisterClass<LaserDamageCrossPowerUpScript>();
    PowerUpScript::RegisterClass<LaserDamageHorizontalPowerUpScript>();
    PowerUpScript::RegisterClass<MasterMixerIngredientPowerUpScript>();
    PowerUpScript::RegisterClass<MaxHpPowerUpScript>();
    PowerUpScript::RegisterClass<MaxHpBasePowerUpScript>();
    PowerUpScript::RegisterClass<OreMinePowerUpScript>();
    PowerUpScript::RegisterClass<RandomAnglePowerUpScript>();
    PowerUpScript::RegisterClass<ScatterBotPowerUpScript>();
}

// Only stores builders; the objects are built when a template is asked for, under the parent
// passed then.
void RegisterPowerUpTemplates() {
    engine::Templates::Register(std::string(PowerUpScript::TemplatePath), BuildPowerUp);
    engine::Templates::Register(std::string(DwarvenAle::TemplatePath),
                                [](engine::Transform* parent) { return BuildCarried<DwarvenAle>(parent, "dwarvenAle"); });
    engine::Templates::Register(std::string(CoinPickupAnimation::TemplatePath), BuildCoin);
    // The key is joined from the skill's base path and the name, so it follows when that base path
    // changes.
    engine::Templates::Register(std::string(OreMinePowerUpScript::activeSkillPSBasePath) + "OreMine",
                                [](engine::Transform* parent) { return BuildCarried<OreMineScript>(parent, "oreMine"); });
    engine::Templates::Register(std::string(ScatterBotPowerUpScript::MachineTemplate), [](engine::Transform* parent) {
        return BuildCarried<ScatterMachineScript>(parent, "scatterMachine");
    });
    // Covers the table above; the mana trail and the gold glitter are registered separately below
    // because they are not plain bursts.
    RegisterBurstTemplates(kEffects);
    // This is the path that projectilePsTemplate starts with, so kinds that do not replace it send
    // their rewards along this trail.
    engine::Templates::Register(std::string(PowerUpScript::DefaultProjectilePs), [](engine::Transform* parent) {
        engine::GameObject* trail = BuildParticleBurst(kTrail, true, parent);
        // Switched off for the same reason as the coin: ManaTrailScript must not wake before its
        // GlowPS list is filled.
        trail->SetActive(false);
        // A child of the trail, so the glow moves with it and is removed with it.
        engine::GameObject* glow = BuildSteadyParticles(kTrailGlow, &trail->transform());
        trail->AddComponent<ManaTrailScript>()->GlowPS = {glow->handle()};
        trail->SetActive(true);
        return trail;
    });
    // The glitter over an enemy that carries gold, for as long as it carries it.
    engine::Templates::Register(std::string(EnemyDropEffect::sparklesPsPath), [](engine::Transform* parent) {
        // The look is written in place because no other template uses it; it fades from pale gold
        // to a transparent orange.
        return BuildSteadyParticles({"Sparkle", {1, 0.9f, 0.4f, 1}, {1, 0.75f, 0.2f, 0}, 0.3f, 0.1f, 0.9f, 6}, parent);
    });
}
