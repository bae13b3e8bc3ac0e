// The comets' falls, the molten rain's tint and zone fade, and the templates they are built in.

#include "src/battle/skills/objects/CometDrop.h"

#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/skills/active/MoltenRainSkill.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

namespace {

// Kept apart from the gameplay generator, so showing a comet does not shift the draws that decide
// the battle.
engine::Random& Looks() { return engine::Engine::Current().cosmeticRandom(); }

/// Turns `object` about its own position around (0, 0, -1) by `degrees`.
void TiltAboutMinusZ(engine::Transform& object, float degrees) { object.SetRotation(object.Rotation() - degrees); }

// Swaps only the opacity, so a fade built from one base colour keeps its hue from start to end.
engine::Color WithAlpha(engine::Color colour, float alpha) { return {colour.r, colour.g, colour.b, alpha}; }

// ---- the looks ----

constexpr BurstLook kCometFire{"Blast", {1, 0.85f, 0.4f, 1}, {0.95f, 0.3f, 0.05f, 0}, 0.8f, 0.55f, 0.35f, 16};
constexpr BurstLook kCometTrail{"Trail", {1, 0.6f, 0.2f, 0.9f}, {0.6f, 0.1f, 0.02f, 0}, 0.3f, 0.4f, 0.6f, 20};
constexpr BurstLook kSubComet{"Blast", {1, 0.75f, 0.3f, 1}, {0.9f, 0.2f, 0.05f, 0}, 0.4f, 0.25f, 0.3f, 8};
constexpr BurstLook kCloudSmoke{"Smoke", {0.3f, 0.22f, 0.22f, 0.7f}, {0.15f, 0.1f, 0.1f, 0}, 0.5f, 1.4f, 2.5f, 24};
constexpr BurstLook kFieldEmbers{"Sparkle", {1, 0.7f, 0.25f, 1}, {1, 0.25f, 0.05f, 0}, 0.6f, 0.2f, 1.0f, 14};
constexpr BurstLook kIgnite{"Blast", {1, 0.8f, 0.3f, 1}, {0.9f, 0.2f, 0.02f, 0}, 1.6f, 0.35f, 0.6f, 18};
constexpr BurstLook kFireballTrail{"Trail", {1, 0.65f, 0.2f, 1}, {0.8f, 0.15f, 0.02f, 0}, 0.25f, 0.35f, 0.4f, 14};
constexpr BurstLook kExplosion{"BombExplosion", {1, 0.7f, 0.25f, 1}, {0.7f, 0.1f, 0.02f, 0}, 4.5f, 0.5f, 0.7f, 40};
constexpr BurstLook kBurnLinger{"Blast", {1, 0.6f, 0.15f, 0.9f}, {0.7f, 0.1f, 0.02f, 0}, 0.5f, 0.3f, 0.6f, 10};

/// The rock with its fire and trail on a new child "Comet" of `root`; the systems it made are
/// added to the lists.
engine::GameObject* BuildFallingPart(engine::GameObject& root, float rockSize,
                                     std::vector<engine::Handle<engine::ParticleSystem>>& fire,
                                     std::vector<engine::Handle<engine::ParticleSystem>>& trails) {
    // Rock, fire and trail share this one child, so a single move tween on it carries all three.
    engine::GameObject* comet = engine::GameObject::Create("Comet", &root.transform());
    engine::GameObject* trail = BuildSteadyParticles(kCometTrail, &comet->transform());
    trail->transform().SetLocalPosition({0, 0.3f, 0.05f});
    trails.emplace_back(trail->GetComponent<engine::ParticleSystem>());
    engine::GameObject* flames = BuildSteadyParticles(kCometFire, &comet->transform());
    fire.emplace_back(flames->GetComponent<engine::ParticleSystem>());
    // BuildCometDrop looks this child up by the sprite's name; the two strings have to stay equal
    // or the rock is never found, hidden or shown.
    viewparts::SpritePart(comet->transform(), "SkillEffects", "moltenCometLava", {rockSize, rockSize}, 22);
    return comet;
}

/// A sprite over the whole screen, white so that its script tints it.
engine::SpriteRenderer* BuildScreenTint(engine::Transform& parent, engine::Color colour) {
    engine::SpriteRenderer* tint = viewparts::SpritePart(parent, "SkillEffects", "moltenScreenDim", {24, 36}, 30);
    tint->color = colour;
    return tint;
}

engine::GameObject* BuildCometDrop(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("CometDrop", parent);
    auto* drop = root->AddComponent<CometDrop>();
    std::vector<engine::Handle<engine::ParticleSystem>> fire, trails;
    engine::GameObject* comet = BuildFallingPart(*root, 1.1f, fire, trails);
    drop->comet = engine::Handle<engine::GameObject>(comet);
    if (engine::Transform* rock = comet->transform().Find("moltenCometLava")) {
        drop->rock = engine::Handle<engine::GameObject>(&rock->gameObject());
        rock->gameObject().SetActive(false);  // shown as the fall begins
    }
    drop->particleSystems = fire;
    drop->trailRenderers = trails;
    // Alpha 0 keeps the tint unseen until Fire; its red, green and blue are the base that Fire
    // reads for the fades.
    drop->screenDimmer = engine::Handle<engine::SpriteRenderer>(BuildScreenTint(root->transform(), {1, 0.45f, 0.1f, 0}));
    // Fire reads these x values back and keeps them through the fall, so they set how far beside
    // the main comet each one comes down.
    for (float x : {-0.7f, 0.6f}) {
        engine::GameObject* sub = BuildSteadyParticles(kSubComet, &root->transform());
        sub->transform().SetLocalPosition({x, 0, 0});
        drop->subComets.emplace_back(sub->GetComponent<engine::ParticleSystem>());
    }
    return root;
}

engine::GameObject* BuildMoltenRainComet(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MoltenRainComet", parent);
    auto* drop = root->AddComponent<MoltenRainCometDrop>();
    auto* stop = root->AddComponent<StopPSEmissions>();
    std::vector<engine::Handle<engine::ParticleSystem>> fire;
    // One list is passed for both fire and trails, since this comet stops them together through
    // StopPSEmissions. The builder only appends, so sharing the list loses nothing.
    engine::GameObject* comet = BuildFallingPart(*root, 0.8f, fire, fire);
    // It hangs above the board until it falls.
    comet->transform().SetLocalPosition(MoltenRainCometDrop::startPosition);
    // Unlike in BuildCometDrop the rock stays active, so the comet can be seen hanging during the
    // wait before its fall.
    drop->comet = engine::Handle<engine::GameObject>(comet);
    stop->particleSystems = fire;
    drop->stopPSEmissionsScript = engine::Handle<StopPSEmissions>(stop);
    return root;
}

engine::GameObject* BuildClouds(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MoltenRainClouds", parent);
    auto* stop = root->AddComponent<StopPSEmissions>();
    viewparts::SpritePart(root->transform(), "SkillEffects", "moltenCloudsGlowDark", {11, 3}, 21);
    for (float x : {-3.5f, 0.0f, 3.5f}) {
        engine::GameObject* smoke = BuildSteadyParticles(kCloudSmoke, &root->transform());
        smoke->transform().SetLocalPosition({x, 0, -0.1f});
        // Only the smoke is listed for stopping; the glow sprite is not part of the list.
        stop->particleSystems.emplace_back(smoke->GetComponent<engine::ParticleSystem>());
    }
    return root;
}

engine::GameObject* BuildFireField(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MoltenRainFireAoe", parent);
    auto* stop = root->AddComponent<StopPSEmissions>();
    // The zone ends in two separate ways: this script fades the sprite, while the stop component
    // holds the embers. Fading alone does not touch the embers.
    auto* fade = root->AddComponent<MoltenRainAoeFadeScript>();
    // One cell's size: the skill scales the zone to its sides.
    fade->sprite = engine::Handle<engine::SpriteRenderer>(
        viewparts::SpritePart(root->transform(), "SkillEffects", "moltenFieldFire", {1.1f, 1.1f}, 3));
    engine::GameObject* embers = BuildSteadyParticles(kFieldEmbers, &root->transform());
    embers->transform().SetLocalPosition({0, 0, -0.1f});
    stop->particleSystems.emplace_back(embers->GetComponent<engine::ParticleSystem>());
    return root;
}

engine::GameObject* BuildScreenDimmer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MoltenRainScreenDimmer", parent);
    auto* dimmer = root->AddComponent<MoltenRainScreenDimmerScript>();
    // Starts clear. DimScreen takes its hue from this colour and sets the alpha itself.
    dimmer->screenDimmer = engine::Handle<engine::SpriteRenderer>(BuildScreenTint(root->transform(), {0.55f, 0.12f, 0.02f, 0}));
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CometDrop

void CometDrop::Fire(std::function<void()> onComplete) {
    // The sign follows the side of the board. A draw of 17 at x = 2 becomes -17, which
    // TiltAboutMinusZ turns into +17 on the object's rotation; at x = -2 it stays 17 and the
    // rotation drops by 17.
    int degrees = Looks().Range(MinTilt, MaxTilt);
    if (transform().Position().x >= 0) degrees = -degrees;
    tiltAngle = float(degrees);
    // The fall runs in this object's local space, so the tilt slants the whole path while its end,
    // the local origin, stays on the impact point. At scale 1 a 17 degree tilt starts the comet
    // about 4.1 units to the side and 13.4 up. The tilt is added to the current rotation, so a
    // second Fire would tilt further.
    TiltAboutMinusZ(transform(), tiltAngle);

    if (engine::GameObject* shown = rock.Get()) shown->SetActive(true);
    MainCameraScript::ShakeMainFor(FallShake, duration, 1, CameraShakeType::None);

    if (engine::SpriteRenderer* tint = screenDimmer.Get()) {
        engine::GameObject* tinted = &tint->gameObject();
        // Only the hue of this colour matters, as each use below replaces the alpha.
        const engine::Color base = tint->color;
        const engine::Handle<engine::GameObject> handle(tinted);
        // Lasts as long as the fall, so the orange flash in its callback comes at impact: alpha
        // climbs from 0.1 to 0.4, jumps to the flash's 0.67 and clears over FlashFade.
        ZVTool::Fade(tinted, WithAlpha(base, TintStartAlpha), WithAlpha(base, TintEndAlpha), duration, 0, false, {},
                     [handle, base] {
                         ZVTool::Fade(handle.Get(), FlashColour, WithAlpha(base, 0), FlashFade);
                     });
    }

    // The callback outlives this call, so it holds a handle instead of the raw pointer. Only
    // hiding needs the component; the shake and the caller's callback run even when it is gone.
    const engine::Handle<CometDrop> self(this);
    ZVTool::MoveLocal(comet.Get(), {0, StartHeight, 0}, {0, 0, 0}, duration, fallTweenType, {},
                      [self, onComplete = std::move(onComplete)] {
                          if (CometDrop* drop = self.Get()) drop->HideComet();
                          MainCameraScript::ShakeMainFor(ImpactShake, ImpactShakeDuration, 1, CameraShakeType::FadeOut);
                          // Kept last, because the caller may destroy this object from its
                          // callback.
                          if (onComplete) onComplete();
                      });

    // Sub-comets land on their own times, at or after the main impact. With a duration of 1 s and
    // a factor of 1.15 one lands 0.15 s late, so the object has to outlive onComplete by up to a
    // fifth of the duration for all of them to finish.
    for (const engine::Handle<engine::ParticleSystem>& each : subComets) {
        engine::ParticleSystem* sub = each.Get();
        if (!sub) continue;
        const float x = sub->transform().LocalPosition().x;
        // An offset along the tilted fall line, not a height: the end point lies up to 3 units
        // before or beyond the impact point.
        const float landing = Looks().Range(-SubCometSpread, SubCometSpread);
        const float slower = Looks().Range(1.0f, SubCometSlowest);
        ZVTool::MoveLocal(&sub->gameObject(), {x, StartHeight, 0}, {x, landing, 0}, duration * slower, fallTweenType,
                          {}, [each] {
                              // Each sub-comet stops itself on landing, as HideComet leaves them
                              // alone and they may still be falling then.
                              if (engine::ParticleSystem* landed = each.Get()) landed->Stop();
                          });
    }
}

void CometDrop::HideComet() {
    // Hides just the rock's object. The comet object above it stays active, because the fire and
    // the trail hang under it.
    if (engine::GameObject* hidden = rock.Get()) hidden->SetActive(false);
    for (const engine::Handle<engine::ParticleSystem>& system : particleSystems)
        if (engine::ParticleSystem* ps = system.Get()) ps->Stop();
    for (const engine::Handle<engine::ParticleSystem>& trail : trailRenderers) StopEmissions(trail.Get());
}

// ---------------------------------------------------------------------------------------
// MoltenRainCometDrop

void MoltenRainCometDrop::Fire(std::function<void()> onComplete) {
    const bool right = transform().Position().x >= 0;
    // The names go by size, not by value: MAX_Z_POSITIVE_RANGE is -30 and so is the lower bound,
    // which is why it comes first. The right side draws from -30 to -10, the left from 10 to 30,
    // as fractions and not whole degrees.
    tiltAngle = right ? Looks().Range(MAX_Z_POSITIVE_RANGE, MIN_Z_POSITIVE_RANGE)
                      : Looks().Range(MIN_Z_NEGATIVE_RANGE, MAX_Z_NEGATIVE_RANGE);
    TiltAboutMinusZ(transform(), tiltAngle);
    MainCameraScript::ShakeMainFor(CAMERA_SHAKE_AMOUNT, DURATION, 1, CameraShakeType::None);
    // Tied to this comet: one destroyed while it waits never falls.
    Invoke(
        [this, onComplete = std::move(onComplete)] {
            // The raw `this` is fine inside Invoke, which ends with the component, but the tween
            // below runs on the child object, so it gets a handle of its own.
            const engine::Handle<StopPSEmissions> stop = stopPSEmissionsScript;
            // Starts from the position the template gave the comet, so there is no jump when the
            // wait ends. Counted from Fire, the fall begins at 0.5 s and lands at 2.5 s.
            ZVTool::MoveLocal(comet.Get(), startPosition, {0, 0, 0}, DURATION, engine::Ease::Linear, {},
                              [stop, onComplete] {
                                  MainCameraScript::ShakeMainFor(IMPACT_CAMERA_SHAKE_AMOUNT, SHAKE_DURATION, 1,
                                                                 CameraShakeType::FadeOut);
                                  // The emissions stop before the caller hears of the impact,
                                  // since the callback may destroy the comet.
                                  if (StopPSEmissions* emissions = stop.Get()) emissions->StopAllAnimations();
                                  if (onComplete) onComplete();
                              });
        },
        WAIT_DURATION);
}

// ---------------------------------------------------------------------------------------
// The tint and the zone's fade

void MoltenRainScreenDimmerScript::DimScreen(float extraCometsWaitTime) {
    engine::SpriteRenderer* tint = screenDimmer.Get();
    if (!tint) return;
    // Read before any fade runs, so every later step uses the tint's own hue and not a half-faded
    // one.
    const engine::Color base = tint->color;
    const engine::Handle<MoltenRainScreenDimmerScript> self(this);
    const engine::Handle<engine::GameObject> tinted(&tint->gameObject());
    // With an extra wait of 1 s the tint deepens until 0.7 s, holds for 2.6 s until 3.3 s, then
    // flashes and is clear at 4.0 s.
    ZVTool::Fade(tinted.Get(), WithAlpha(base, START_DIM_COLOR_ALPHA), WithAlpha(base, MID_DIM_COLOR_ALPHA),
                 START_SCREEN_FADE_DURATION, 0, false, {}, [self, tinted, base, extraCometsWaitTime] {
                     // The component is needed to start the timed hold; without it the show ends
                     // here.
                     MoltenRainScreenDimmerScript* dimmer = self.Get();
                     if (!dimmer) return;
                     // Invoke ties the hold to the dimmer, so one destroyed meanwhile does not
                     // flash.
                     dimmer->Invoke(
                         [tinted, base] {
                             // The jump from the held alpha 0.4 to this colour's 0.67 is the
                             // flash. It ends on the base hue at alpha 0, so another DimScreen
                             // starts from the same hue as the first.
                             ZVTool::Fade(tinted.Get(), screenDimmerColour, WithAlpha(base, 0), END_SCREEN_FADE_DURATION);
                         },
                         extraCometsWaitTime + WAIT_TO_FADE_DURATION);
                 });
}

// The start colour is given outright, so the fade begins at full white whatever the sprite showed
// before.
void MoltenRainAoeFadeScript::FadeSprite() {
    if (engine::SpriteRenderer* faded = sprite.Get())
        ZVTool::Fade(&faded->gameObject(), {1, 1, 1, 1}, ZVConst::COLOUR_CLEAR_WHITE, FADE_DURATION);
}

// ---------------------------------------------------------------------------------------

void RegisterCometDropTemplates() {
    using Skill = ActiveSkillMoltenRain;
    // Has to run before anything asks for these templates. The paths are the constants of the
    // classes that own them, not strings repeated here.
    engine::Templates::Register(CometDrop::TemplatePath, BuildCometDrop);
    engine::Templates::Register(Skill::cometPath, BuildMoltenRainComet);
    engine::Templates::Register(Skill::cloudsPath, BuildClouds);
    engine::Templates::Register(Skill::fieldBurnPath, BuildFireField);
    engine::Templates::Register(Skill::screenDimmerPath, BuildScreenDimmer);
    // BuildSteadyParticles also needs a look, so a small lambda binds it to fit the builder's
    // single parent argument; the burn below does the same.
    engine::Templates::Register(Skill::spreadFireTrailPath,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kFireballTrail, parent); });
    engine::Templates::Register(Skill::enemyFireLingerPath,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kBurnLinger, parent); });
    // The ignite flame and the explosion are registered as bursts, unlike the steady trail and
    // burn above.
    RegisterBurstTemplate(Skill::flameOnHitPath, kIgnite);
    RegisterBurstTemplate(Skill::cometExplosionPath, kExplosion);
}
