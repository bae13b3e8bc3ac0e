/*
 * Builds the mirror shield device out of sprites, line renderers and particle objects, and
 * animates it from a small set of state calls. The registered template makes the component and its
 * three beam objects; Spawn adds the platforms, rods and wires, so before it has run the state
 * setters have only the beams to work on. Afterwards the setters write additive colours, beam
 * activity and the pulse speed, while HeroHit and HideWires write the flash ages. Update turns
 * that speed and those ages into glow alpha and wire width each frame. Parts are kept as handles
 * and looked up anew at each use.
 */
#include "src/battle/skills/active/MirrorShieldDeviceScript.h"

#include <cmath>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDisplayConst.h"

namespace {

constexpr const char* kSprites = "SkillEffects";
constexpr const char* kPlatformSprite = "mirrorShield";
constexpr const char* kGlowSprite = "spellShieldBubble";
constexpr engine::Vec2 kPlatformSize{1.3f, 0.45f};
constexpr engine::Vec2 kRodSize{0.3f, 1.1f};
// Wires take the lowest order, 37, so they sort behind the platforms and rods at 38, with the
// glows above both at 39.
constexpr int kDeviceOrder = 38, kGlowOrder = 39, kWireOrder = 37;
constexpr float kPlatformStartScale = 4;
// The first target of a rod's growth: a fifth of its width and four times its height, before it
// settles to normal size.
constexpr engine::Vec3 kRodStretch{0.2f, 4, 1};
constexpr engine::Color kDeviceTint{0.75f, 0.9f, 1, 1};
// Alpha starts at 0, so a new glow stays unseen until the pulse in Update writes its alpha.
constexpr engine::Color kGlowTint{0.55f, 0.85f, 1, 0};
constexpr engine::Color kWireColour{0.7f, 0.95f, 1, 0.9f};

constexpr BurstLook kPlatformSpawn{"ShieldSpark", {0.8f, 0.95f, 1, 1}, {0.4f, 0.7f, 1, 0}, 1.6f, 0.2f, 0.5f, 12};
constexpr BurstLook kIdleBeam{"Sparkle", {0.6f, 0.85f, 1, 0.7f}, {0.3f, 0.5f, 1, 0}, 0.3f, 0.15f, 0.8f, 6};
constexpr BurstLook kChargedBeam{"Sparkle", {0.8f, 0.95f, 1, 0.9f}, {0.5f, 0.7f, 1, 0}, 0.8f, 0.2f, 0.6f, 12};
constexpr BurstLook kShootingBeam{"MirrorStrike", {1, 1, 1, 1}, {0.6f, 0.85f, 1, 0}, 2, 0.3f, 0.4f, 20};

// Nearer the viewer means a smaller z: -5.1 moved forward by 0.1 gives -5.2.
engine::Vec3 Forward(engine::Vec3 at, float by) { return {at.x, at.y, at.z - by}; }

/// A sprite of the device at world `at`, with its glow just in front of it.
std::pair<engine::SpriteRenderer*, engine::SpriteRenderer*> DevicePart(engine::Transform& parent, engine::Vec2 size,
                                                                       engine::Vec3 at) {
    engine::SpriteRenderer* part = viewparts::SpritePart(parent, kSprites, kPlatformSprite, size, kDeviceOrder);
    part->color = kDeviceTint;
    part->transform().SetPosition(at);
    // The glow is a child of its sprite, so Spawn scales only the sprite and the glow follows.
    engine::SpriteRenderer* glow = viewparts::SpritePart(part->transform(), kSprites, kGlowSprite, size, kGlowOrder);
    glow->color = kGlowTint;
    glow->transform().SetPosition(Forward(at, MirrorShieldDeviceScript::GLOW_FORWARD));
    return {part, glow};
}

// A line from `from` to `to`, flat in x and y. Its depth comes from `from` alone, through the
// transform; the z of `to` is not used.
engine::LineRenderer* Wire(engine::Transform& parent, engine::Vec3 from, engine::Vec3 to) {
    engine::GameObject* wire = engine::GameObject::Create("Wire", &parent);
    wire->transform().SetPosition(from);
    auto* line = wire->AddComponent<engine::LineRenderer>();
    line->points = {{from.x, from.y}, {to.x, to.y}};
    line->color = kWireColour;
    // Zero width hides the wire until HeroHit opens it.
    line->width = 0;
    line->sortingOrder = kWireOrder;
    return line;
}

}  // namespace

void RegisterMirrorShieldDeviceTemplate() {
    engine::Templates::Register(MirrorShieldDeviceScript::TemplatePath, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("MirrorShieldDevice", parent);
        // The root stays inactive until the three beam handles are stored, because Start switches
        // the beams through them.
        root->SetActive(false);
        auto* device = root->AddComponent<MirrorShieldDeviceScript>();
        auto beam = [root](const BurstLook& look) {
            return BuildSteadyParticles(look, &root->transform())->handle();
        };
        device->idleBeamPS = beam(kIdleBeam);
        device->chargedBeamPS = beam(kChargedBeam);
        device->shootingBeamPS = beam(kShootingBeam);
        root->SetActive(true);
        return root;
    });
}

void MirrorShieldDeviceScript::Start() { SetBeams(State::None); }

// Call it once per device: the arrays hold one set of parts, so a second call would overwrite the
// handles and leave the first set out of reach of the state setters.
void MirrorShieldDeviceScript::Spawn(engine::Vec3 leftHeroPos, engine::Vec3 rightHeroPos, engine::Vec3 leftColumnPos,
                                     engine::Vec3 rightColumnPos) {
    engine::Transform& here = transform();
    const engine::Vec3 heroes[2] = {leftHeroPos + platformOffset, rightHeroPos + platformOffset};
    for (int side = 0; side < 2; ++side) {
        auto [platform, glow] = DevicePart(here, kPlatformSize, heroes[side]);
        platforms[side] = platform;
        platformsGlow[side] = glow;
        // Each platform shrinks from four times its size to normal over one second.
        ZVTool::Scale(&platform->gameObject(), engine::Vec3{1, 1, 1} * kPlatformStartScale, {1, 1, 1}, SPAWN_TIME,
                      engine::Ease::OutQuad);
        ZVTool::FadeAdditiveColor(platform, engine::Color::White(), engine::Color::Black(), SPAWN_TIME_DOUBLE);
        BuildParticleBurst(kPlatformSpawn, true, &here)->transform().SetPosition(heroes[side]);
    }
    const engine::Vec3 columns[2] = {leftColumnPos + leftRodOffset, rightColumnPos + rightRodOffset};
    for (int side = 0; side < 2; ++side) {
        auto [rod, glow] = DevicePart(here, kRodSize, columns[side]);
        rods[side] = rod;
        rodsGlow[side] = glow;
        // The right rod is the left one mirrored.
        const float mirror = side == 0 ? 1.0f : -1.0f;
        // A negative x scale flips the sprite, so the right rod passes through {-0.2, 4, 1} and
        // ends at {-1, 1, 1}. Both targets need the sign, or the rod would turn over halfway.
        const engine::Vec3 stretched{kRodStretch.x * mirror, kRodStretch.y, kRodStretch.z};
        const engine::Vec3 final{mirror, 1, 1};
        // Growth has two halves of 0.5 s: from nothing to thin and tall, then to the final size
        // with OutBack's slight overshoot. The second half starts from the first one's end
        // callback, by which time the rod may be gone, hence the handle.
        ZVTool::Scale(&rod->gameObject(), {0, 0, 0}, stretched, SPAWN_TIME_HALF, engine::Ease::OutQuad, {},
                      [object = rod->gameObject().handle(), final] {
                          if (engine::GameObject* growing = object.Get())
                              ZVTool::ScaleTo(growing, final, SPAWN_TIME_HALF, engine::Ease::OutBack);
                      });
        ZVTool::FadeAdditiveColor(rod, engine::Color::White(), engine::Color::Black(), SPAWN_TIME_DOUBLE);
    }
    // All three beams share the point midway between the rods. With TestSpawn's columns the rods
    // stand at x -2.5 and 0.5, so the beams sit at x -1, y -2.75.
    const engine::Vec3 middle = Forward((columns[0] + columns[1]) * 0.5f, BEAM_FORWARD);
    for (const auto& beam : {idleBeamPS, chargedBeamPS, shootingBeamPS})
        if (engine::GameObject* shown = beam.Get()) shown->transform().SetPosition(middle);
    for (int side = 0; side < 2; ++side) {
        auto& wires = side == 0 ? wiresOnLeftHero : wiresOnRightHero;
        const engine::Vec3 from = Forward(heroes[side], BEAM_FORWARD);
        // Index 0 leads to the left rod and index 1 to the right one, for both heroes.
        for (int rod = 0; rod < 2; ++rod) wires[rod] = Wire(here, from, Forward(columns[rod], GLOW_FORWARD));
    }
    // Idle comes last because it works through the handles filled above.
    SetToIdleState();
}

// The flags build on one another, so each stronger state keeps the beams of the weaker ones:
// Agitated shows two, Shooting all three.
void MirrorShieldDeviceScript::SetBeams(State state) {
    const bool shooting = state == State::Shooting;
    const bool charged = shooting || state == State::Agitated;
    const bool idle = charged || state == State::Idle;
    if (engine::GameObject* beam = idleBeamPS.Get()) beam->SetActive(idle);
    if (engine::GameObject* beam = chargedBeamPS.Get()) beam->SetActive(charged);
    if (engine::GameObject* beam = shootingBeamPS.Get()) beam->SetActive(shooting);
}

// Only stores the speed; Update does the work. At 0 the glows keep the alpha they had last.
void MirrorShieldDeviceScript::StartPulse(float speed) { pulseSpeed_ = speed; }

void MirrorShieldDeviceScript::SetToIdleState() {
    state_ = State::Idle;
    SetBeams(State::Idle);
    // Black adds nothing, so the sprites show their plain tint.
    SetDeviceColors(engine::Color::Black());
    StartPulse(IDLE_PULSE_SPEED);
}

void MirrorShieldDeviceScript::SetToAgitatedState() {
    state_ = State::Agitated;
    SetBeams(State::Agitated);
    SetDeviceColors(engine::Color::Black());
    StartPulse(AGITATED_PULSE_SPEED);
}

void MirrorShieldDeviceScript::SetToShootingState() {
    state_ = State::Shooting;
    SetBeams(State::Shooting);
    StartPulse(0);
    SetDeviceGlowColors(engine::Color::White());
    SetDeviceColors(engine::Color::White());
}

void MirrorShieldDeviceScript::HeroHit(bool isLeftHero) {
    // Age 0 starts the flash, and a new hit during a running one restarts it at full width.
    flashAge_[isLeftHero ? 0 : 1] = 0;
    for (const auto& wire : WiresOf(isLeftHero))
        if (engine::LineRenderer* line = wire.Get()) line->width = WIRE_WIDTH;
}

void MirrorShieldDeviceScript::HideWires(bool isLeftHero) {
    // Without the reset to -1, the next Update would widen the wires again.
    flashAge_[isLeftHero ? 0 : 1] = -1;
    for (const auto& wire : WiresOf(isLeftHero))
        if (engine::LineRenderer* line = wire.Get()) line->width = 0;
}

void MirrorShieldDeviceScript::HideWiresOnBothHeros() {
    HideWires(true);
    HideWires(false);
}

void MirrorShieldDeviceScript::Disable() {
    state_ = State::Disabled;
    // The pulse has to stop here, or Update would go on writing the glows' alpha during the fade.
    StartPulse(0);
    for (const auto* group : {&platforms, &platformsGlow, &rods, &rodsGlow})
        for (const auto& part : *group)
            ZVTool::FadeAdditiveColor(part.Get(), engine::Color::White(), ZVDisplayConst::COLOUR_CLEAR_WHITE, DISABLE_TIME);
    DisableBeams();
    HideWiresOnBothHeros();
}

void MirrorShieldDeviceScript::DisableBeams() { SetBeams(State::None); }

void MirrorShieldDeviceScript::SetDeviceColors(engine::Color colour) {
    for (const auto* group : {&platforms, &rods})
        for (const auto& part : *group)
            if (engine::SpriteRenderer* sprite = part.Get()) {
                // A fade still running would overwrite the colour set below on its next step.
                ZVTool::StopAdditiveFade(*sprite);
                sprite->addColor = colour;
            }
}

void MirrorShieldDeviceScript::SetDeviceGlowColors(engine::Color colour) {
    for (const auto* group : {&platformsGlow, &rodsGlow})
        for (const auto& part : *group)
            if (engine::SpriteRenderer* sprite = part.Get()) sprite->addColor = colour;
}

void MirrorShieldDeviceScript::Update() {
    if (pulseSpeed_ > 0) {
        // Maps the sine from [-1, 1] to an alpha in [0, 1]. One pulse takes 2 pi / speed seconds:
        // about 6.3 at the idle speed of 1, about 0.13 at the agitated speed of 50.
        const float alpha = 0.5f + 0.5f * std::sin(pulseSpeed_ * float(engine::Time::Current().GameTime()));
        for (const auto* group : {&platformsGlow, &rodsGlow})
            for (const auto& part : *group)
                if (engine::SpriteRenderer* glow = part.Get()) glow->color.a = alpha;
    }
    const float dt = engine::Time::Current().DeltaTime();
    for (int side = 0; side < 2; ++side) {
        float& age = flashAge_[side];
        if (age < 0) continue;
        age += dt;
        // Thins in a straight line: 0.35 s into the 0.7 s flash the width is 0.4 x 0.5 = 0.2. The
        // first branch keeps a late frame from giving a negative width.
        const float width = age >= CONNECTION_TIME ? 0 : WIRE_WIDTH * (1 - age / CONNECTION_TIME);
        for (const auto& wire : WiresOf(side == 0))
            if (engine::LineRenderer* line = wire.Get()) line->width = width;
        // Marked as finished only after the zero width was written, so no thin remnant stays on
        // screen.
        if (age >= CONNECTION_TIME) age = -1;
    }
}

void MirrorShieldDeviceScript::TestSpawn() {
    Spawn({-1.4f, -5.02f, -5.1f}, {0, -5.02f, -5.1f}, {-2, -2.5f, -5.1f}, {0, -2.5f, -5.1f});
}

void MirrorShieldDeviceScript::TestLeftHeroWires() { HeroHit(true); }

void MirrorShieldDeviceScript::TestRightHeroWires() { HeroHit(false); }
