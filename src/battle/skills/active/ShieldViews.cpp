#include "src/battle/skills/active/ShieldViews.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/RadialBarScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr const char* kSkillSprites = "SkillEffects";
constexpr engine::Vec2 kBubbleSize{1.7f, 1.7f};
constexpr float kBarRadius = 0.55f;
constexpr float kBarHeight = 1.2f;
constexpr int kBubbleOrder = 40, kBarOrder = 42;
constexpr engine::Vec2 kMirrorSize{1.6f, 1.6f};
/// The bubble's blue, which reads over the pale board; its alpha shows the fill.
constexpr engine::Color kBubbleTint{0.35f, 0.65f, 1, 1};
constexpr engine::Color kMirrorTint{0.75f, 0.95f, 1, 0.85f};

constexpr BurstLook kShieldSpark{"ShieldSpark", {0.55f, 0.8f, 1, 1}, {0.3f, 0.5f, 1, 0}, 1.2f, 0.18f, 0.5f, 8};
constexpr BurstLook kMirrorFlash{"ShieldHit", {1, 1, 1, 1}, {0.7f, 0.9f, 1, 0}, 1.6f, 0.22f, 0.4f, 10};
constexpr BurstLook kMirrorStrike{"MirrorStrike", {0.85f, 0.95f, 1, 1}, {0.4f, 0.7f, 1, 0}, 3, 0.3f, 0.7f, 18};
constexpr BurstLook kSensesCrit{"SensesCrit", {1, 0.85f, 0.3f, 1}, {1, 0.5f, 0.1f, 0}, 2.2f, 0.25f, 0.5f, 14};
constexpr BurstLook kResurrectMark{"EssenceMark", {0.6f, 1, 0.6f, 0.9f}, {0.3f, 0.8f, 0.3f, 0}, 0.4f, 0.2f, 0.9f, 8};
constexpr BurstLook kHealTrail{"Heal", {0.5f, 1, 0.5f, 1}, {0.2f, 0.8f, 0.3f, 0}, 0.3f, 0.22f, 0.4f, 6};
constexpr BurstLook kHealFire{"Heal", {0.7f, 1, 0.6f, 1}, {0.3f, 0.9f, 0.3f, 0}, 1.5f, 0.2f, 0.5f, 10};

/// Spirit link line colours: the resting glow (fully faded out at alpha 0).
constexpr engine::Color kLinkLine{0.933f, 0.451f, 0.243f, 1};

engine::GameObject* BuildSpellShield(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SpellShieldEffect", parent);
    root->SetActive(false);
    auto* shield = root->AddComponent<SpellShieldScript>();
    shield->bubble = engine::Handle<engine::SpriteRenderer>(
        viewparts::SpritePart(root->transform(), kSkillSprites, "spellShieldBubble", kBubbleSize, kBubbleOrder));
    RadialBarScript* bar = RadialBarScript::Build(root->transform(), kBarRadius, kBarOrder);
    bar->transform().SetLocalPosition({0, kBarHeight, 0});
    shield->bar = engine::Handle<RadialBarScript>(bar);
    shield->spark = engine::Handle<engine::GameObject>(BuildParticleBurst(kShieldSpark, true, &root->transform()));
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildMirrorShield(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MirrorShieldEffect", parent);
    root->SetActive(false);
    auto* shield = root->AddComponent<MirrorShieldScript>();
    viewparts::SpritePart(root->transform(), kSkillSprites, "mirrorShield", kMirrorSize, kBubbleOrder)->color = kMirrorTint;
    shield->flash = engine::Handle<engine::GameObject>(BuildParticleBurst(kMirrorFlash, true, &root->transform()));
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildSpiritLinkLine(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SpiritLinkLine", parent);
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->color = kLinkLine;
    line->width = 0.05f;
    return root;
}

/// Plays the burst on `object` once more.
void Replay(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->SetActive(true);
}

}  // namespace

void RegisterShieldViewTemplates() {
    engine::Templates::Register(SpellShieldScript::TemplatePath, BuildSpellShield);
    engine::Templates::Register(MirrorShieldScript::TemplatePath, BuildMirrorShield);
    engine::Templates::Register(shieldviews::SpiritLinkLinePath, BuildSpiritLinkLine);
    RegisterBurstTemplates(std::initializer_list<BurstTemplate>{
        {shieldviews::MirrorShieldAttackPath, kMirrorStrike},
        {shieldviews::HeightenedSensesCritPath, kSensesCrit},
        {shieldviews::ResurrectTargetPath, kResurrectMark},
        {shieldviews::EssenceTrailPath, kHealTrail},
        {shieldviews::EssenceFirePath, kHealFire},
    });
}

// ---- spell shield ---------------------------------------------------------------------------

void SpellShieldScript::Init() { Show(1); }

void SpellShieldScript::UpdateShieldBar(float newHP, float maxHP) {
    Show(maxHP > 0 ? std::clamp(newHP / maxHP, 0.0f, 1.0f) : 0.0f);
    Replay(spark.Get());
}

void SpellShieldScript::Show(float fill) {
    fill_ = fill;
    if (RadialBarScript* ring = bar.Get()) ring->SetProgress(fill);
    if (engine::SpriteRenderer* look = bubble.Get()) {
        look->color = kBubbleTint;
        look->color.a = EmptyAlpha + (FullAlpha - EmptyAlpha) * fill;
    }
}

// ---- mirror shield --------------------------------------------------------------------------

void MirrorShieldScript::DamageReceived() {
    ++flashes_;
    Replay(flash.Get());
}
