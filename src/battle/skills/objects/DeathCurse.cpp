/*
 * Builds a wheel of glyph sprites and plays it as a chain of frame-driven routines.
 * StartDeathCurse lays the glyphs out and starts SpawnGlyphs; each routine then starts its
 * successor as its last act, up to Explode, which runs the stored completions. The glyph handles
 * and wheelRot are shared by all phases, so the wheel keeps turning smoothly from one to the next.
 * RegisterTemplates supplies the paths that the particle effects are instantiated from.
 */
#include "src/battle/skills/objects/DeathCurse.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr const char* kCollection = "SkillEffects";
/// The wheel's glyphs, in their order around it.
constexpr const char* kGlyphSprites[] = {"curseGlyphSkull", "curseGlyphRune", "curseGlyphSilence",
                                         "curseGlyphSkull", "curseGlyphRune", "curseGlyphSilence"};
constexpr engine::Vec2 kGlyphSize{0.32f, 0.32f};
constexpr engine::Vec2 kWheelSize{1.05f, 1.05f};
constexpr int kWheelOrder = 18, kGlyphOrder = 19;
constexpr engine::Color kWheelTint{0.55f, 0.1f, 0.35f, 0.8f};
constexpr engine::Color kGlyphTint{1, 0.78f, 1, 1};
constexpr engine::Color kFlash{1, 1, 1, 1};
constexpr engine::Color kNoFlash{0, 0, 0, 1};
constexpr engine::Vec3 kZero{0, 0, 0};
constexpr engine::Vec3 kOne{1, 1, 1};
constexpr engine::Vec3 kSwollen{2, 2, 2};
constexpr BurstLook kExplosion{"Blast", {0.95f, 0.6f, 1, 1}, {0.45f, 0.05f, 0.35f, 0}, 2.4f, 0.45f, 0.8f, 30};
constexpr BurstLook kGlyphSpawn{"Sparkle", {1, 0.8f, 1, 1}, {0.6f, 0.2f, 0.8f, 0}, 0.9f, 0.16f, 0.4f, 8};

// The glyphs are children of the wheel, so turning it carries them round. They are stored in
// sprite order, and that index decides their place on the circle. Their positions are left to
// StartDeathCurse.
engine::GameObject* BuildCurse(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DeathCurse", parent);
    auto* curse = root->AddComponent<DeathCurse>();
    engine::GameObject* wheel = engine::GameObject::Create("Wheel", &root->transform());
    viewparts::Sprite(*wheel, kCollection, "curseWheelRing", kWheelSize, kWheelOrder)->color = kWheelTint;
    curse->wheel = wheel;
    for (const char* name : kGlyphSprites) {
        engine::SpriteRenderer* glyph = viewparts::SpritePart(wheel->transform(), kCollection, name, kGlyphSize, kGlyphOrder);
        glyph->color = kGlyphTint;
        glyph->transform().SetLocalScale(kZero);
        curse->glyphs.emplace_back(glyph);
    }
    return root;
}

// Call this after the wait, so that the frame just begun is the one added.
float Elapsed(float elapsed) { return elapsed + engine::Time::Current().DeltaTime(); }

}  // namespace

void DeathCurse::RegisterTemplates() {
    engine::Templates::Register(TemplatePath, BuildCurse);
    RegisterBurstTemplate(ExplosionTemplatePath, kExplosion);
    RegisterBurstTemplate(GlyphSpawnTemplatePath, kGlyphSpawn);
}

engine::Vec3 DeathCurse::GlyphPlace(size_t index) const {
    // Equal steps from the right-hand side: with six glyphs a step is 60 degrees, so index 1 at
    // distance 0.42 sits at about (0.21, 0.36). The division needs a non-empty list, which holds
    // for callers looping over glyphs.
    const float angle = 2 * std::numbers::pi_v<float> * float(index) / float(glyphs.size());
    return {std::cos(angle) * glyphSpawnDistance, std::sin(angle) * glyphSpawnDistance, 0};
}

void DeathCurse::StartDeathCurse(std::function<void()> completion) {
    // An empty completion is left out because calling an empty std::function throws.
    if (completion) onComplete.push_back(std::move(completion));
    for (size_t i = 0; i < glyphs.size(); ++i)
        if (engine::SpriteRenderer* glyph = glyphs[i].Get()) {
            glyph->transform().SetLocalPosition(GlyphPlace(i));
            glyph->transform().SetLocalScale(kZero);
        }
    StartRoutine(SpawnGlyphs(this));
}

void DeathCurse::RotateWheel() {
    wheelRot += wheelSpinSpeed * engine::Time::Current().DeltaTime();
    // The wheel turns first; the glyphs inherit that turn, and resetting their world rotation
    // afterwards is what keeps them upright.
    if (engine::GameObject* turning = wheel.Get()) turning->transform().SetLocalRotation(wheelRot);
    for (const engine::Handle<engine::SpriteRenderer>& each : glyphs)
        if (engine::SpriteRenderer* glyph = each.Get()) glyph->transform().SetRotation(0);
}

engine::Routine DeathCurse::SpawnGlyphs(DeathCurse* self) {
    const size_t count = self->glyphs.size();
    size_t next = 0;
    float elapsed = 0;
    for (;;) {
        // A phase time of zero or less counts as finished, which also avoids dividing by zero.
        const float p = self->spawnTime > 0 ? elapsed / self->spawnTime : 1;
        if (p >= 1) break;
        // At most one glyph a frame, each once its share of the phase has passed.
        if (next < count && p > float(next) / float(count)) {
            // With six glyphs and 1.8 s, glyph 3 is due once p passes 3/6, just after 0.9 s.
            if (engine::SpriteRenderer* glyph = self->glyphs[next].Get()) {
                engine::GameObject* shown = &glyph->gameObject();
                ZVTool::Scale(shown, kZero, kOne, self->individualGlyphSpawnTime, engine::Ease::OutElastic);
                ZVTool::FadeAdditiveColor(glyph, kFlash, kNoFlash, self->individualGlyphSpawnTime);
                if (engine::GameObject* sparkle = engine::Templates::Instantiate(std::string(self->spawnFX), &glyph->transform()))
                    sparkle->transform().SetLocalPosition(kZero);
            }
            // Moves on even if the glyph is gone, so a destroyed one does not hold up those after
            // it.
            ++next;
        }
        self->RotateWheel();
        co_await engine::WaitFrames(1);
        elapsed = Elapsed(elapsed);
    }
    self->StartRoutine(RumbleGlyphs(self));
}

engine::Routine DeathCurse::RumbleGlyphs(DeathCurse* self) {
    for (const engine::Handle<engine::SpriteRenderer>& each : self->glyphs)
        if (engine::SpriteRenderer* glyph = each.Get())
            ZVTool::Scale(&glyph->gameObject(), kOne, kSwollen, self->rumbleTime, engine::Ease::OutQuad);
    float elapsed = 0;
    for (;;) {
        const float p = self->rumbleTime > 0 ? elapsed / self->rumbleTime : 1;
        if (p >= 1) break;
        for (size_t i = 0; i < self->glyphs.size(); ++i)
            if (engine::SpriteRenderer* glyph = self->glyphs[i].Get()) {
                // The stray is added to the glyph's fixed place, not to its last position, so it
                // cannot build up. Halfway through, the factor is 0.2 * 0.5 = 0.1 units.
                const engine::Vec2 stray = viewparts::InsideUnitCircle() * (RumbleReach * p);
                glyph->transform().SetLocalPosition(self->GlyphPlace(i) + engine::Vec3{stray, 0});
            }
        self->RotateWheel();
        co_await engine::WaitFrames(1);
        elapsed = Elapsed(elapsed);
    }
    self->StartRoutine(ImplodeGlyphs(self));
}

engine::Routine DeathCurse::ImplodeGlyphs(DeathCurse* self) {
    // The tween now moves the glyphs to the wheel's centre, their local origin; the loop below
    // must not set their positions, only turn the wheel and keep time.
    for (const engine::Handle<engine::SpriteRenderer>& each : self->glyphs)
        if (engine::SpriteRenderer* glyph = each.Get())
            ZVTool::MoveToLocal(&glyph->gameObject(), kZero, self->implodeTime, engine::Ease::InBack);
    float elapsed = 0;
    while ((self->implodeTime > 0 ? elapsed / self->implodeTime : 1) < 1) {
        self->RotateWheel();
        co_await engine::WaitFrames(1);
        elapsed = Elapsed(elapsed);
    }
    co_await engine::WaitFrames(1);
    self->Explode();
}

void DeathCurse::Explode() {
    for (const engine::Handle<engine::SpriteRenderer>& each : glyphs)
        if (engine::SpriteRenderer* glyph = each.Get()) glyph->gameObject().SetActive(false);
    if (engine::GameObject* burst = engine::Templates::Instantiate(std::string(explosionFX), &transform()))
        burst->transform().SetLocalPosition(kZero);
    // The curse may be destroyed before the delay ends, so the callback holds a handle and looks
    // the object up again.
    ZVTool::ScheduleCallback(LingerTime, [self = engine::Handle<engine::GameObject>(&gameObject())] {
        if (engine::GameObject* curse = self.Get()) engine::Destroy(curse);
    }, &gameObject());
    // The list is moved into a local first, so an action that adds completions or destroys the
    // curse cannot upset the loop.
    const std::vector<std::function<void()>> actions = std::exchange(onComplete, {});
    for (const std::function<void()>& action : actions) action();
}
