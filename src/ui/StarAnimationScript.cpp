/*
 * Plays a timed implosion and ends it with a burst. OnEnable resets the flags and StartImplosion
 * launches the tweens; the dimmer's first fade starts EscalateRumble as it completes, and the end
 * of the blur's fade sets animationComplete. Update polls that flag, spawns the burst and destroys
 * the effect. The builder near the end wires the parts into the script while the root is inactive.
 */
#include "src/ui/StarAnimationScript.h"

#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVToolGeometry.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

/// A point inside the unit circle, from the cosmetic generator.
engine::Vec2 InsideUnitCircle() {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    const float angle = random.Value() * 2 * std::numbers::pi_v<float>;
    // The square root spreads the points evenly over the area: the circle of radius 0.5 is a
    // quarter of the whole and gets the values up to 0.25. Without it the points would crowd the
    // centre.
    const float radius = std::sqrt(random.Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

// OnEnable leaves heroStarPosition alone, so this may be called before the effect is shown. It has
// to come before the burst, which reads the position only then.
void StarAnimationScript::SetStarImplodeAnimation(engine::Vec3 starpos) {
    heroStarPosition = starpos;
    rewardStarAnimation = true;
}

void StarAnimationScript::OnEnable() {
    rewardStarAnimation = true;
    animationComplete = false;
    // The flags are set first because StartImplosion marks the effect complete at once when there
    // is no blur.
    StartImplosion();
    if (lastImplode) lastImplode->gameObject().SetActive(false);
}

void StarAnimationScript::StartImplosion() {
    const engine::Handle<StarAnimationScript> self(this);
    // The parent shrinks while each silhouette widens, and the two scales multiply: x goes from 0
    // x 0.45 = 0 to 7 x 0.23 = 1.61, y from 3.6 x 0.45 = 1.62 to 3.6 x 0.23 = 0.83.
    ZVTool::Scale(silhouetteParent.Get(), silhouetteParentScaleStart, silhouetteParentScaleEnd, IMPLODE_DURATION,
                  engine::Ease::OutQuad);
    for (const engine::Handle<engine::GameObject>& silhouette : silhouettes)
        ZVTool::Scale(silhouette.Get(), silhouetteScaleStart, silhouetteScaleEnd, IMPLODE_DURATION, engine::Ease::InOutQuad);
    // Two fades in a row, 2.45 s + 1.05 s, fill the 3.5 s of the other tweens. Without a dimmer
    // nothing rumbles, but the effect still ends, since that hangs on the blur.
    if (dimmer)
        ZVTool::Fade(&dimmer->gameObject(), dimmerStart, dimmerEnd, IMPLODE_DURATION_FIRST_PART, 0, false, {}, [self] {
            // Looked up again through the handle because the effect may be gone by the time the
            // fade completes.
            StarAnimationScript* live = self.Get();
            if (!live) return;
            live->rumbling = live->StartRoutine(
                EscalateRumble(*live, IMPLODE_DURATION_SECOND_PART, live->silhouetteParent, MAX_RUMBLE));
            if (live->dimmer) ZVTool::Fade(&live->dimmer->gameObject(), dimmerEnd, kWhite, IMPLODE_DURATION_SECOND_PART);
        });
    ZVTool::Scale(starParent.Get(), starParentScaleStart, starParentScaleEnd, IMPLODE_DURATION, engine::Ease::OutQuad);
    if (circleBlur)
        ZVTool::Fade(&circleBlur->gameObject(), circleBlurStart, circleBlurEnd, IMPLODE_DURATION, 0, false, {}, [self] {
            if (StarAnimationScript* live = self.Get()) live->animationComplete = true;
        });
    else
        animationComplete = true;  // nothing to wait for
}

engine::Routine StarAnimationScript::EscalateRumble(StarAnimationScript& self, float duration,
                                                    engine::Handle<engine::GameObject> obj, float maxRumbleAmount) {
    if (self.lastImplode) self.lastImplode->gameObject().SetActive(true);
    // Offsets are added to this rest position, not to the last shaken one, so the shake does not
    // drift.
    const engine::Vec3 rest = obj ? obj->transform().LocalPosition() : engine::Vec3{};
    float elapsed = 0;
    while (duration > 0 && elapsed / duration < 1) {
        const float progress = elapsed / duration;
        if (engine::ParticleSystem* implode = self.lastImplode.Get()) {
            implode->startLifetime = duration;
            implode->transform().SetLocalScale(engine::Vec3{1, 1, 1} * (1 - progress));
        }
        if (engine::GameObject* shaken = obj.Get()) {
            // The fourth power holds the shake back until late: with a largest offset of 0.3,
            // half-way allows 0.3 x 0.0625 = 0.019 and nine tenths of the way 0.3 x 0.656 = 0.197.
            const engine::Vec2 offset = InsideUnitCircle() * (maxRumbleAmount * std::pow(progress, 4.0f));
            shaken->transform().SetLocalPosition({rest.x + offset.x, rest.y + offset.y, rest.z});
        }
        co_await engine::WaitFrames(1);
        elapsed += engine::Time::Current().DeltaTime();
    }
}

void StarAnimationScript::Update() {
    if (rewardStarAnimation && animationComplete) {
        rewardStarAnimation = false;
        // The burst hangs under this object's parent, not under this object, so it outlives the
        // Destroy below.
        if (engine::GameObject* burst = ZVTool::SpawnParticleSystem(StarExplodePS, heroStarPosition, EXPLODE_LIFETIME,
                                                                    {}, 1, 1, gameObject().transform().Parent()))
            burst->SetLayerRecursively(gameObject().Layer());  // seen by the camera that sees the effect
        engine::Destroy(gameObject());
        return;
    }
    if (engine::SpriteRenderer* shown = star.Get()) {
        // The jitter replaces x and y, so the star stays around its parent's centre. It shrinks
        // with starParent: 0.03 x 3.1 = 0.093 at first, 0.03 x 0.8 = 0.024 at the end.
        const engine::Vec2 jitter = InsideUnitCircle() * STAR_JITTER;
        shown->transform().SetLocalPosition({jitter.x, jitter.y, shown->transform().LocalPosition().z});
    }
}

void StarAnimationScript::OnDisable() {
    // Cut short: no tween completes, so nothing rumbles or bursts.
    for (engine::GameObject* part : {silhouetteParent.Get(), starParent.Get()}) ZVTool::StopAnimation(part, false);
    for (const engine::Handle<engine::GameObject>& silhouette : silhouettes) ZVTool::StopAnimation(silhouette.Get(), false);
    for (engine::SpriteRenderer* faded : {circleBlur.Get(), dimmer.Get()})
        if (faded) ZVTool::StopAnimation(&faded->gameObject(), false);
    if (rumbling.IsValid()) StopRoutine(rumbling);
    rumbling = {};
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr int kSilhouettes = 4;
// Base of the sorting orders: dimmer 40, rays 41, blur 42, star 43.
constexpr int kOrder = 40;
/// The burst at the new star, and the last light drawn into the middle.
constexpr BurstLook kExplodeLook{"RewardSpark", {1, 1, 0.85f, 1}, {1, 0.75f, 0.2f, 0}, 4, 0.3f, 0.7f, 36};
constexpr BurstLook kLastImplodeLook{"Sparkle", {1, 0.95f, 0.6f, 0.9f}, {1, 0.9f, 0.3f, 0}, 0.8f, 0.35f, 1.05f, 30};

engine::SpriteRenderer* Part(engine::Transform& parent, const char* name, const char* collection, const char* sprite,
                             engine::Vec2 size, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* look = object->AddComponent<engine::SpriteRenderer>(collection, sprite);
    look->size = size;
    look->sortingOrder = order;
    return look;
}

engine::GameObject* BuildStarAnimation(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("StarUpAnimation", parent);
    root->SetActive(false);  // it plays as it is shown
    engine::Transform& r = root->transform();
    // Added while the root is inactive, so that OnEnable does not start the implosion before the
    // parts below are assigned.
    auto* script = root->AddComponent<StarAnimationScript>();
    engine::SpriteRenderer* dim = Part(r, "Dimmer", "UI", "blockerDim", {50, 50}, kOrder);
    dim->transform().SetLocalPosition({0, 0, 0.3f});
    script->dimmer = engine::Handle<engine::SpriteRenderer>(dim);

    engine::GameObject* rays = engine::GameObject::Create("Silhouettes", &r);
    rays->transform().SetLocalPosition({0, 0, 0.2f});
    script->silhouetteParent = rays->handle();
    for (int i = 0; i < kSilhouettes; ++i) {
        engine::GameObject* pivot = engine::GameObject::Create("Silhouette" + std::to_string(i), &rays->transform());
        // Steps of 180 / 4 turn the rays by 0, 45, 90 and 135. The scale tween works on this
        // pivot, so it stretches each ray along its own turned axes.
        pivot->transform().SetLocalRotation(float(i) * 180.0f / kSilhouettes);
        Part(pivot->transform(), "Ray", "Particles", "Sparkle", {1, 1}, kOrder + 1)->additive = true;
        script->silhouettes.push_back(pivot->handle());
    }
    engine::GameObject* middle = engine::GameObject::Create("StarParent", &r);
    middle->transform().SetLocalPosition({0, 0, 0.1f});
    script->starParent = middle->handle();
    engine::SpriteRenderer* blur = Part(middle->transform(), "CircleBlur", "Particles", "Sparkle", {1.6f, 1.6f}, kOrder + 2);
    blur->additive = true;
    script->circleBlur = engine::Handle<engine::SpriteRenderer>(blur);
    script->star = engine::Handle<engine::SpriteRenderer>(Part(middle->transform(), "Star", "UI", "iconStar", {1, 1}, kOrder + 3));
    engine::GameObject* last = BuildSteadyParticles(kLastImplodeLook, &r);
    script->lastImplode = engine::Handle<engine::ParticleSystem>(last->GetComponent<engine::ParticleSystem>());
    return root;
}

}  // namespace

// StarExplodePS names the burst's template by default, so both registrations must be done before
// the effect plays.
void RegisterStarAnimationTemplates() {
    engine::Templates::Register(StarAnimationScript::kTemplate, BuildStarAnimation);
    RegisterBurstTemplate(StarAnimationScript::kExplodeTemplate, kExplodeLook);
}
