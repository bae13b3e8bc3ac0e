/*
 * Builds and steers a beam made of two stretched sprites, a wide shaft and a bright core, with a
 * particle glow at the far end. RegisterTemplates makes the builders known, and BuildRay fills the
 * handles that UpdateRay and StopRay later work on. Both sprites share one length, kept in
 * length_, and a part whose handle has gone is skipped.
 */
#include "src/battle/skills/active/MiningRay.h"

#include <cmath>
#include <numbers>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr const char* kArt = "SkillEffects";
constexpr float kShaftWidth = 0.42f, kCoreWidth = 0.16f;
constexpr int kShaftOrder = 30, kCoreOrder = 31;
/// The bite's glow sits a little in front of the shaft.
constexpr float kHitDepth = -0.4f;
constexpr engine::Color kShaftTint{1, 0.45f, 0.1f, 0.75f};
constexpr engine::Color kCoreTint{1, 0.92f, 0.55f, 1};
constexpr BurstLook kBite{"Sparkle", {1, 0.8f, 0.3f, 1}, {1, 0.25f, 0, 0}, 1.6f, 0.22f, 0.35f, 18};
constexpr engine::Color kAimerTint{1, 0.55f, 0.2f, 0.35f};

engine::GameObject* BuildRay(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MiningRay", parent);
    auto* ray = root->AddComponent<MiningRay>();
    engine::SpriteRenderer* shaft = viewparts::SpritePart(root->transform(), kArt, "miningRayShaft", {kShaftWidth, 1}, kShaftOrder);
    shaft->color = kShaftTint;
    engine::SpriteRenderer* core = viewparts::SpritePart(root->transform(), kArt, "miningRayShaft", {kCoreWidth, 1}, kCoreOrder);
    core->color = kCoreTint;
    // The glow runs steadily; UpdateRay and StopRay switch it by activating its object.
    engine::GameObject* bite = BuildSteadyParticles(kBite, &root->transform());
    ray->shaft = shaft;
    ray->core = core;
    ray->hitArea = bite;
    // A new beam starts hidden, and the first UpdateRay shows it.
    ray->StopRay();
    return root;
}

engine::GameObject* BuildAimer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MiningRayAimer", parent);
    engine::SpriteRenderer* line =
        viewparts::SpritePart(root->transform(), kArt, "miningRayShaft", {kShaftWidth, MiningRay::AimerLength}, kShaftOrder);
    line->color = kAimerTint;
    // The sprite is centred on its position, so moving it up by half its length puts its lower end
    // at the origin: 20 long, it spans 0 to 20.
    line->transform().SetLocalPosition({0, MiningRay::AimerLength / 2, 0});
    return root;
}

}  // namespace

void MiningRay::RegisterTemplates() {
    engine::Templates::Register(TemplatePath, BuildRay);
    engine::Templates::Register(AimerTemplatePath, BuildAimer);
}

void MiningRay::UpdateRay(float angle, float distance, bool hitFX) {
    // A negative distance, as when an offset exceeds the gap to the target, becomes a beam of no
    // length.
    length_ = std::max(distance, 0.0f);
    transform().SetLocalRotation(angle);
    for (engine::SpriteRenderer* part : {shaft.Get(), core.Get()}) {
        if (!part) continue;
        part->size.y = length_;
        // Growing the sprite also needs a new centre: a length of 6 puts it at 3.
        part->transform().SetLocalPosition({0, length_ / 2, 0});
        part->gameObject().SetActive(true);
    }
    if (engine::GameObject* bite = hitArea.Get()) {
        bite->SetActive(hitFX);
        bite->transform().SetLocalPosition({0, length_, kHitDepth});
    }
    if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void MiningRay::StopRay() {
    gameObject().SetActive(false);
    if (engine::GameObject* bite = hitArea.Get()) bite->SetActive(false);
}
