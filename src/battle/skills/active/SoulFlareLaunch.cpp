/*
 * Plays the launch of a cluster of souls: they travel from one point to another, explode, and send
 * further explosions outwards along four diagonals. Launch is the routine that times it all,
 * waiting out the travel and then one delay per ring, while tweens and the small scripts on the
 * spawned objects move the parts in between. A soul spins on its root, swings out and back on a
 * child and turns its sprite along its path; a wisp rises, fades and removes itself.
 * RegisterTemplates must run first, since the parts are created by template path.
 */
#include "src/battle/skills/active/SoulFlareLaunch.h"

#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioController.h"

namespace {

constexpr const char* kParticles = "Particles";
constexpr engine::Vec2 kSoulSize{0.45f, 0.45f};
constexpr engine::Vec2 kWispSize{0.5f, 0.7f};
constexpr int kSoulOrder = 22;
constexpr engine::Color kSoulTint{0.7f, 0.95f, 1, 0.95f};
constexpr engine::Color kSoulGlow{0.2f, 0.35f, 0.7f, 0};
constexpr BurstLook kBurst{"ExitWisp", {0.75f, 0.9f, 1, 1}, {0.45f, 0.3f, 1, 0}, 2.2f, 0.3f, 0.6f, 20};
constexpr BurstLook kExplode{"Sparkle", {0.8f, 0.95f, 1, 1}, {0.5f, 0.35f, 1, 0}, 2.6f, 0.3f, 0.7f, 26};
constexpr BurstLook kSpread{"Trail", {0.7f, 0.85f, 1, 0.9f}, {0.4f, 0.3f, 0.9f, 0}, 0.3f, 0.25f, 0.4f, 16};
/// A step longer than this turns a soul's sprite.
constexpr float kMinTurnStep = 0.001f;

// The random spin and radius of the souls are drawn from the engine's cosmetic generator, as they
// affect nothing but looks.
engine::Random& Cosmetic() { return engine::Engine::Current().cosmeticRandom(); }

// Three nested objects split the motion: the root spins, "Distance" slides away from the centre,
// and the sprite below it turns to face its travel. Merging two of them would make their
// transforms overwrite each other.
engine::GameObject* BuildSoul(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Soul", parent);
    auto* soul = root->AddComponent<SoulFlareEntityScript>();
    engine::GameObject* away = engine::GameObject::Create("Distance", &root->transform());
    engine::SpriteRenderer* sprite = viewparts::SpritePart(away->transform(), kParticles, "ExitWisp", kSoulSize, kSoulOrder);
    sprite->color = kSoulTint;
    sprite->addColor = kSoulGlow;
    sprite->gameObject().AddComponent<SoulFlareSpriteScript>();
    soul->distanceTransform = away;
    return root;
}

engine::GameObject* BuildRise(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SoulRise", parent);
    auto* rise = root->AddComponent<SoulRiseScript>();
    engine::SpriteRenderer* sprite = viewparts::Sprite(*root, kParticles, "ExitWisp", kWispSize, kSoulOrder);
    sprite->color = kSoulTint;
    rise->sprite = sprite;
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// A soul

void SoulFlareEntityScript::InitEntity(float time) {
    // Drawn before the check below, so a soul whose distance part is missing still gets its spin.
    spinRate = Cosmetic().Range(MIN_ORIBIT, MAX_ORIBIT);
    engine::GameObject* away = distanceTransform.Get();
    if (!away) return;
    const float radius = Cosmetic().Range(MIN_DISTANCE, MAX_DISTANCE);
    const engine::Handle<engine::GameObject> part(away);
    // The outward half and the return half each take time / 2. For a time of 1 the soul is
    // farthest out at 0.5 and back at the centre at 1; together with the root's spin this draws a
    // loop around the launcher.
    ZVTool::MoveLocal(away, {0, 0, 0}, {radius, 0, 0}, time / 2, engine::Ease::InOutQuad, {}, [part, time] {
        if (engine::GameObject* back = part.Get()) ZVTool::MoveToLocal(back, {0, 0, 0}, time / 2, engine::Ease::InQuad);
    });
}

void SoulFlareEntityScript::Update() {
    // Scaled by the frame time so the speed does not depend on the frame rate: a spinRate of 90
    // over a frame of 0.02 seconds turns the soul by 1.8.
    transform().SetLocalRotation(transform().LocalRotation() + spinRate * engine::Time::Current().DeltaTime());
}

void SoulFlareSpriteScript::Update() {
    const engine::Vec3 now = transform().Position();
    // The first update has no earlier position to compare with, so it only records one. Turning at
    // once would aim the sprite along a step that never happened.
    if (!started_) {
        started_ = true;
        prevPos = now;
        return;
    }
    const float dx = now.x - prevPos.x, dy = now.y - prevPos.y;
    // prevPos is left as it was on a short step, so slow movement adds up instead of being lost:
    // at 0.0004 per frame in one direction, the third frame reaches 0.0012 and turns the sprite.
    if (std::hypot(dx, dy) <= kMinTurnStep) return;
    // The signed angle from up to the travel.
    transform().SetRotation(std::atan2(-dx, dy) * 180 / std::numbers::pi_v<float>);
    prevPos = now;
}

// ---------------------------------------------------------------------------------------
// A wisp

void SoulRiseScript::Start() { StartRoutine(Rise(this)); }

engine::Routine SoulRiseScript::Rise(SoulRiseScript* self) {
    // The path is anchored to the position held when the routine begins, and later positions are
    // worked out from it rather than added up, so no error builds up over the frames.
    const engine::Vec3 start = self->transform().Position();
    float elapsed = 0;
    for (;;) {
        const float p = elapsed / RISE_DURATION;
        if (p >= 1) break;
        // The cosine is 1 at time zero, so the wisp begins SWAY_MAGNITUDE to the side of its start
        // point and swings from there while it climbs evenly.
        self->transform().SetPosition(start + engine::Vec3{std::cos(SWAY_FREQUENCY * elapsed) * SWAY_MAGNITUDE,
                                                           p * RISE_DISTANCE, 0});
        // Replaces the alpha of the tint: it is 1 on the first frame, 0.5 at half the rise and
        // close to 0 when the wisp is destroyed.
        if (engine::SpriteRenderer* shown = self->sprite.Get()) shown->color.a = 1 - p;
        co_await engine::WaitFrames(1);
        elapsed += engine::Time::Current().DeltaTime();
    }
    engine::Destroy(&self->gameObject());
}

// ---------------------------------------------------------------------------------------
// The launcher

void SoulFlareLaunchScript::RegisterTemplates() {
    engine::Templates::Register(TemplatePath, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("SoulFlareLaunch", parent);
        root->AddComponent<SoulFlareLaunchScript>();
        return root;
    });
    engine::Templates::Register(SoulTemplatePath, BuildSoul);
    engine::Templates::Register(SoulRiseTemplatePath, BuildRise);
    engine::Templates::Register(SoulSpreadTemplatePath,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kSpread, parent); });
    RegisterBurstTemplate(SoulBurstTemplatePath, kBurst);
    RegisterBurstTemplate(SoulExplodeTemplatePath, kExplode);
}

void SoulFlareLaunchScript::LaunchSouls(int numSouls, engine::Vec3 startPos, engine::Vec3 endPos, int aoeRange) {
    StartRoutine(Launch(this, numSouls, startPos, endPos, aoeRange));
}

void SoulFlareLaunchScript::SpawnSoul(float duration, engine::Transform* parent) {
    engine::GameObject* soul = engine::Templates::Instantiate(SoulTemplatePath, parent);
    if (!soul) return;
    soul->transform().SetLocalPosition({0, 0, 0});
    if (auto* entity = soul->GetComponent<SoulFlareEntityScript>()) entity->InitEntity(duration);
}

void SoulFlareLaunchScript::SpawnSouls(int numSouls, float duration, engine::Transform* parent) {
    // A count of zero or less spawns nothing, and the launcher still flies and explodes.
    for (int i = 0; i < numSouls; ++i) SpawnSoul(duration, parent);
}

engine::GameObject* SoulFlareLaunchScript::SpawnHere(const char* path, engine::Vec3 at) {
    engine::GameObject* made = engine::Templates::Instantiate(path, &transform());
    if (made) made->transform().SetPosition(at);
    return made;
}

engine::Routine SoulFlareLaunchScript::Launch(SoulFlareLaunchScript* self, int numSouls, engine::Vec3 startPos,
                                              engine::Vec3 endPos, int aoeRange) {
    self->transform().SetPosition(startPos);
    self->SpawnHere(SoulBurstTemplatePath, startPos);
    // The tween is not awaited; the wait of TRAVEL_TIME below stands for it. The souls get the
    // same time, so they close in on the centre as the launcher arrives. The three uses must stay
    // equal.
    ZVTool::Move(&self->gameObject(), startPos, endPos, TRAVEL_TIME, engine::Ease::InOutQuad);
    engine::GameObject* holder = engine::GameObject::Create("Souls", &self->transform());
    holder->transform().SetLocalPosition({0, 0, 0});
    self->SpawnSouls(numSouls, TRAVEL_TIME, &holder->transform());
    // The holder is looked up again after the wait, since a raw pointer kept across it could
    // outlive the object.
    const engine::Handle<engine::GameObject> souls(holder);
    co_await engine::WaitSeconds(TRAVEL_TIME);

    if (engine::GameObject* held = souls.Get()) held->SetActive(false);
    self->SpawnHere(SoulExplodeTemplatePath, endPos);
    static constexpr engine::Vec3 kDirections[] = {topLeft, topRight, bottomLeft, bottomRight};
    // A trail covers aoeRange steps in aoeRange delays, so it ends about when the last ring goes
    // off. A negative range is raised to zero to keep the time from going negative.
    const float spreadTime = float(std::max(aoeRange, 0)) * EXPLOSION_DELAY;
    for (const engine::Vec3& d : kDirections) {
        engine::GameObject* spread = self->SpawnHere(SoulSpreadTemplatePath, endPos);
        if (!spread) continue;
        ZVTool::Move(spread, endPos, endPos + d * float(aoeRange), spreadTime);
        const engine::Handle<engine::GameObject> going(spread);
        self->Invoke([going] {
            if (engine::GameObject* gone = going.Get()) engine::Destroy(gone);
        }, spreadTime);
    }
    self->SpawnHere(SoulRiseTemplatePath, endPos);
    // With an aoeRange of 2, four explosions go off one step out, then four more two steps out,
    // with one impact sound per ring rather than one per explosion. With 0 the loop is skipped and
    // only the blast at endPos is seen.
    for (int ring = 1; ring <= aoeRange; ++ring) {
        co_await engine::WaitSeconds(EXPLOSION_DELAY);
        for (const engine::Vec3& d : kDirections) {
            self->SpawnHere(SoulExplodeTemplatePath, endPos + d * float(ring));
            self->SpawnHere(SoulRiseTemplatePath, endPos + d * float(ring));
        }
        AudioController::PlaySound(SoundEnum::ActiveSkillSoulFlareImpact);
    }
    // The launcher is the parent of everything SpawnHere makes, so it is kept for LINGERING_TIME
    // after the last ring instead of being destroyed when the routine ends.
    const engine::Handle<SoulFlareLaunchScript> launcher(self);
    self->Invoke([launcher] {
        if (SoulFlareLaunchScript* done = launcher.Get()) engine::Destroy(&done->gameObject());
    }, LINGERING_TIME);
}
