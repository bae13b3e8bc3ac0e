/*
 * Builds the scene objects of the shield and link effects, registers them under their template
 * paths, and drives the two shield views while they are shown. For the spell shield, a change of
 * shield health goes through UpdateShieldBar, which turns it into a fill from 0 to 1 and passes
 * that to the bubble's alpha and the bar's arc. The swaying sparks run apart from this, on game
 * time alone. The mirror shield has a single reaction, a flash replayed at each reported hit.
 */
#include "src/battle/skills/active/ShieldViews.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/RadialBarScript.h"
#include "src/battle/skills/active/MirrorShieldDeviceScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr const char* kSkillSprites = "SkillEffects";
constexpr engine::Vec2 kBubbleSize{1.7f, 1.7f};
constexpr float kBarRadius = 0.55f;
constexpr float kBarHeight = 1.2f;
// The bar's three rings take orders 42 to 44, all above the bubble at 40, so the bubble does not
// cover them.
constexpr int kBubbleOrder = 40, kBarOrder = 44;
constexpr const char* kParticleSprites = "Particles";
constexpr engine::Vec2 kTrailSparkSize{0.22f, 0.22f};
/// The swaying sparks' pivots hang this far up the bubble.
constexpr float kTrailHeight = 0.35f;
constexpr engine::Color kTrailTint{0.6f, 0.85f, 1, 0.9f};
constexpr engine::Color kBarTint{0.55f, 0.85f, 1, 1};
constexpr engine::Color kBackTint{0.1f, 0.2f, 0.45f, 0.8f};
constexpr engine::Color kOutlineTint{0.9f, 0.97f, 1, 0.9f};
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

/// A spark hung `height` above `parent`'s origin on a pivot of its own, which sways it.
engine::GameObject* SwayingSpark(engine::Transform& parent, const char* name, float height) {
    engine::GameObject* pivot = engine::GameObject::Create(name, &parent);
    engine::SpriteRenderer* spark = viewparts::SpritePart(pivot->transform(), kParticleSprites, "Sparkle", kTrailSparkSize, kBarOrder);
    spark->color = kTrailTint;
    // The offset from the pivot is the radius of the swing. At height 0 the spark sits on its
    // pivot, so turning that pivot does not move it; such sparks are moved by position instead.
    spark->transform().SetLocalPosition({0, height, 0});
    return pivot;
}

engine::GameObject* BuildSpellShield(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SpellShieldEffect", parent);
    // The root stays inactive until all handles are set, so that its scripts do not run on a
    // half-built object.
    root->SetActive(false);
    auto* shield = root->AddComponent<SpellShieldScript>();
    auto* visuals = root->AddComponent<SpellShieldVisualsScript>();
    shield->spellShieldVisualsScript = engine::Handle<SpellShieldVisualsScript>(visuals);
    shield->bubble = engine::Handle<engine::SpriteRenderer>(
        viewparts::SpritePart(root->transform(), kSkillSprites, "spellShieldBubble", kBubbleSize, kBubbleOrder));
    auto ring = [&](float radius, int order, engine::Color tint) {
        RadialBarScript* bar = RadialBarScript::Build(root->transform(), radius, order);
        bar->transform().SetLocalPosition({0, kBarHeight, 0});
        bar->SetTint(tint);
        return engine::Handle<RadialBarScript>(bar);
    };
    // The outline has the largest radius, 0.55 x 1.12 = 0.616, and the lowest order of the three,
    // so it shows as a rim around the back ring, with the lit bar on top.
    visuals->shieldBarOutline = ring(kBarRadius * 1.12f, kBarOrder - 2, kOutlineTint);
    visuals->shieldBarBack = ring(kBarRadius, kBarOrder - 1, kBackTint);
    visuals->shieldBar = ring(kBarRadius, kBarOrder, kBarTint);
    visuals->shieldParticleSystem = engine::Handle<engine::GameObject>(BuildParticleBurst(kShieldSpark, true, &root->transform()));
    engine::GameObject* left = SwayingSpark(root->transform(), "Trail1", kTrailHeight);
    engine::GameObject* right = SwayingSpark(root->transform(), "Trail2", kTrailHeight);
    visuals->trail1 = left->handle();
    visuals->trail2 = right->handle();
    // The sub-sparks hang from the trail pivots, not from the root, so they follow the sway of
    // their trail and add their own bobbing to it.
    visuals->subTrail1 = SwayingSpark(left->transform(), "SubTrail1", 0)->handle();
    visuals->subTrail2 = SwayingSpark(right->transform(), "SubTrail2", 0)->handle();
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildMirrorShield(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MirrorShieldEffect", parent);
    root->SetActive(false);
    auto* shield = root->AddComponent<MirrorShieldScript>();
    // No handle to this sprite is kept, since the script changes nothing on it later; only the
    // flash is needed again.
    viewparts::SpritePart(root->transform(), kSkillSprites, "mirrorShield", kMirrorSize, kBubbleOrder)->color = kMirrorTint;
    shield->flash = engine::Handle<engine::GameObject>(BuildParticleBurst(kMirrorFlash, true, &root->transform()));
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildSpiritLinkLine(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SpiritLinkLine", parent);
    // Only colour and width are set here; the line gets no end points from its template.
    auto* line = root->AddComponent<engine::LineRenderer>();
    line->color = kLinkLine;
    line->width = 0.05f;
    return root;
}

/// Plays the burst on `object` once more.
void Replay(engine::GameObject* object) {
    if (!object) return;
    // The burst starts on activation, so an object that is already active has to be switched off
    // first; switching it on alone would change nothing.
    object->SetActive(false);
    object->SetActive(true);
}

}  // namespace

// Ties each path to its builder, so it has to run before anything is spawned by these paths.
// MirrorShieldAttackPath, for one, is what the mirror shield skill spawns in a struck column.
void RegisterShieldViewTemplates() {
    engine::Templates::Register(SpellShieldScript::TemplatePath, BuildSpellShield);
    engine::Templates::Register(MirrorShieldScript::TemplatePath, BuildMirrorShield);
    RegisterMirrorShieldDeviceTemplate();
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

float SpellShieldVisualsScript::ArcFor(float fillAmount) {
    // Blends linearly between two arc lengths: an empty shield gives PROGRESS_END_POINT_OFFSET, a
    // full one INITIAL_PROGRESS_SPAN, and a fill of 0.5 their mean. Clamping keeps an out-of-range
    // fill from drawing past either end.
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    return fill * INITIAL_PROGRESS_SPAN + (1 - fill) * PROGRESS_END_POINT_OFFSET;
}

float SpellShieldVisualsScript::RotationOffsetFor(float arc) {
    // Arcs are fractions of a full circle, and the result is in radians. Taking off half the arc
    // keeps it centred while its length changes: an arc longer by 0.1 shifts the offset by 0.05 of
    // a turn, or 18 degrees.
    return (ROTATION_OFFSET - arc / 2) * 2 * std::numbers::pi_v<float>;
}

namespace {

/// `ring` lit over `arc` of the circle, centred on the top: its dots run clockwise from the top,
/// so the pivot turns back by what the offset leaves of the quarter turn.
void ShowArc(RadialBarScript* ring, float arc) {
    if (!ring) return;
    ring->SetProgress(arc);
    const float offset = SpellShieldVisualsScript::RotationOffsetFor(arc);
    // The offset is in radians but the transform takes degrees. An offset of a quarter turn leaves
    // the ring unrotated, and one of 45 degrees turns it by 45.
    ring->transform().SetLocalRotation(90 - offset * 180 / std::numbers::pi_v<float>);
}

}  // namespace

void SpellShieldVisualsScript::Init() {
    for (const auto& sub : {subTrail1, subTrail2})
        if (engine::GameObject* trail = sub.Get()) trail->transform().SetLocalPosition({0, SUBTRAIL_OFFSET, 0});
    ShowArc(shieldBarBack.Get(), INITIAL_PROGRESS_SPAN);
    // The extra length is split evenly between both ends because the arc is centred, so the rim
    // also shows beyond the ends of the bar. Back and outline are drawn only here; later updates
    // touch the lit bar alone.
    ShowArc(shieldBarOutline.Get(), INITIAL_PROGRESS_SPAN + EDGE_THICKNESS);
    UpdateBar(1);
}

void SpellShieldVisualsScript::UpdateBar(float fillAmount) {
    // The spark plays at every update, for a loss and a refill alike, and also once from Init.
    Replay(shieldParticleSystem.Get());
    ShowArc(shieldBar.Get(), ArcFor(fillAmount));
}

void SpellShieldVisualsScript::Update() { Sway(engine::Time::Current().GameTime()); }

// The pose depends only on the given time and nothing is accumulated, so frame rate and skipped
// frames do not make the sparks drift.
void SpellShieldVisualsScript::Sway(double time) {
    const float t = float(time);
    const float angle = std::sin(t * TRAIL_SWAY_FREQUENCY_MULT) * TRAIL_SWAY_DISTANCE_MULT;
    // The two trails turn by opposite angles, which keeps their swing mirrored about the middle of
    // the bubble.
    if (engine::GameObject* left = trail1.Get()) left->transform().SetLocalRotation(angle);
    if (engine::GameObject* right = trail2.Get()) right->transform().SetLocalRotation(-angle);
    // Sine on y and cosine on z are a quarter period apart, so the sub-sparks circle around
    // SUBTRAIL_OFFSET instead of merely moving up and down. At time 0 they stand at that height,
    // pushed out by the full magnitude in z.
    const engine::Vec3 bob{0, SUBTRAIL_OFFSET + SUBTRAIL_SIN_MAGNITUDE * std::sin(SUBTRAIL_SIN_FREQUENCY_MULT * t),
                           SUBTRAIL_SIN_MAGNITUDE * std::cos(SUBTRAIL_SIN_FREQUENCY_MULT * t)};
    for (const auto& sub : {subTrail1, subTrail2})
        if (engine::GameObject* trail = sub.Get()) trail->transform().SetLocalPosition(bob);
}

void SpellShieldScript::Init() {
    // A new shield is shown full until the first UpdateShieldBar call brings its real health.
    ShowBubble(1);
    if (SpellShieldVisualsScript* visuals = spellShieldVisualsScript.Get()) visuals->Init();
}

void SpellShieldScript::UpdateShieldBar(float newHP, float maxHP) {
    // A maximum of 0 or less counts as empty, which avoids a division by zero. Otherwise 150 of
    // 500 gives 0.3, and 600 of 500 is held at 1.
    const float fill = maxHP > 0 ? std::clamp(newHP / maxHP, 0.0f, 1.0f) : 0.0f;
    ShowBubble(fill);
    if (SpellShieldVisualsScript* visuals = spellShieldVisualsScript.Get()) visuals->UpdateBar(fill);
}

void SpellShieldScript::ShowBubble(float fill) {
    fill_ = fill;
    if (engine::SpriteRenderer* look = bubble.Get()) {
        // Assigning the tint resets alpha to 1, so the alpha has to be written after it. An empty
        // shield keeps EmptyAlpha.
        look->color = kBubbleTint;
        look->color.a = EmptyAlpha + (FullAlpha - EmptyAlpha) * fill;
    }
}

// ---- mirror shield --------------------------------------------------------------------------

void MirrorShieldScript::DamageReceived() {
    // The hit is counted even when the flash object is gone and nothing can be replayed.
    ++flashes_;
    Replay(flash.Get());
}
