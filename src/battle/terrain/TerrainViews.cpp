/*
 * Animates the surface of a terrain and assembles the objects it is drawn with. BuildTerrainView
 * creates the base sprite and four particle systems under an inactive view, stores handles to them
 * and then activates it, which runs Awake and hides the base. From then on the terrain drives it:
 * Spawn shows the base, PlayFilled and PlayEmptied answer enemies, and FadeOut ends it. Scale and
 * fade run side by side on the base, and the scale alone carries the completion callback.
 */
#include "src/battle/terrain/TerrainViews.h"

#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/GameObject.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDisplayConst.h"

namespace {

// The depth scale stays 1, so only width and height shrink to zero.
constexpr engine::Vec3 kNothing{0, 0, 1};
constexpr engine::Vec3 kFull{1, 1, 1};

// Does nothing when the system is gone or was never set, so callers need no test of their own.
void PlayFx(const engine::Handle<engine::ParticleSystem>& fx) {
    if (engine::ParticleSystem* system = fx.Get()) system->Play();
}

void StopFx(const engine::Handle<engine::ParticleSystem>& fx) {
    if (engine::ParticleSystem* system = fx.Get()) system->Stop();
}

/// The generated effects of one kind of view.
struct SurfaceLooks {
    BurstLook idle, splashIn, splashOut, submerge;
};

// Water: a glint on the surface, a spray as an enemy sinks, a smaller one as it comes out, and
// bubbles while it is under.
constexpr SurfaceLooks kWaterLooks{
    {"BallGlint", {0.8f, 1, 1, 0.5f}, {0.5f, 0.9f, 1, 0}, 0.15f, 0.12f, 1.4f, 3},
    {"BallPuff", {0.85f, 1, 1, 1}, {0.2f, 0.75f, 0.9f, 0}, 1.6f, 0.18f, 0.45f, 14},
    {"BallPuff", {0.85f, 1, 1, 0.9f}, {0.2f, 0.75f, 0.9f, 0}, 1.1f, 0.14f, 0.35f, 9},
    {"Trail", {0.75f, 0.95f, 1, 0.8f}, {0.4f, 0.85f, 1, 0}, 0.35f, 0.1f, 0.8f, 5},
};
// Ground: a faint shimmer; nothing enters it with a splash, but it keeps the same parts.
constexpr SurfaceLooks kGroundLooks{
    {"Sparkle", {1, 1, 1, 0.4f}, {1, 1, 1, 0}, 0.1f, 0.1f, 1.2f, 2},
    {"SpawnDust", {1, 1, 1, 0.8f}, {1, 1, 1, 0}, 1.2f, 0.15f, 0.4f, 8},
    {"SpawnDust", {1, 1, 1, 0.6f}, {1, 1, 1, 0}, 0.9f, 0.12f, 0.35f, 6},
    {"Sparkle", {1, 1, 1, 0.6f}, {1, 1, 1, 0}, 0.3f, 0.1f, 0.7f, 4},
};

// Chosen at compile time. A view type other than DeepWaterTerrain gets the ground looks without
// any warning, so a new kind with its own effects needs a branch here.
template <class V>
constexpr const SurfaceLooks& LooksOf() {
    if constexpr (std::is_same_v<V, DeepWaterTerrain>)
        return kWaterLooks;
    else
        return kGroundLooks;
}

// The object must already carry a particle system, as it is used without a test. Clearing
// playOnAwake works because the view is still inactive while its parts are built.
engine::Handle<engine::ParticleSystem> SystemOf(engine::GameObject* object) {
    auto* system = object->GetComponent<engine::ParticleSystem>();
    system->playOnAwake = false;  // each plays when the view asks
    return engine::Handle<engine::ParticleSystem>(system);
}

}  // namespace

void TerrainSurfaceView::Awake() {
    StopFx(submergeFx);
    StopFx(waterBaseFx);
    if (engine::GameObject* base = Base()) base->SetActive(false);
}

engine::GameObject* TerrainSurfaceView::Base() const {
    engine::SpriteRenderer* sprite = waterBase.Get();
    return sprite ? &sprite->gameObject() : nullptr;
}

void TerrainSurfaceView::Spawn(std::function<void()> onComplete) {
    // Runs before the fade touches the sprite, so GroundTerrainView can still read the tile's
    // untouched colour.
    BeforeSpawn();
    engine::GameObject* base = Base();
    if (!base) {
        // Without a base there is nothing to animate, but the caller may be holding the battle
        // until this call, so it still comes, at once.
        if (onComplete) onComplete();
        return;
    }
    base->SetActive(true);
    PlayFx(waterBaseFx);
    // Has to come before the two new animations; after them it would cut them off as well.
    ZVTool::StopAnimation(base);
    // Scale and fade last the same 0.75 s, so the callback on the scale marks the end of both.
    ZVTool::Scale(base, kNothing, kFull, SPAWN_TIME, engine::Ease::Linear, {}, std::move(onComplete));
    ZVTool::Fade(base, ZVDisplayConst::COLOUR_CLEAR_WHITE, BaseColor(), SPAWN_TIME);
}

void TerrainSurfaceView::PlayFilled() {
    PlayFx(splashIn);
    PlayFx(submergeFx);
}

void TerrainSurfaceView::PlayEmptied() {
    PlayFx(splashOut);
    StopFx(submergeFx);
}

void TerrainSurfaceView::FadeOut(std::function<void()> onComplete) {
    // The effects stop even when the base is missing, which is why this precedes the test below.
    StopFx(waterBaseFx);
    StopFx(submergeFx);
    engine::GameObject* base = Base();
    if (!base) {
        // WaterTerrainScript destroys its object from this callback, so dropping it here would
        // leave the terrain in place.
        if (onComplete) onComplete();
        return;
    }
    ZVTool::StopAnimation(base);
    ZVTool::Scale(base, kFull, kNothing, REMOVE_TIME, engine::Ease::Linear, {}, std::move(onComplete));
    ZVTool::Fade(base, BaseColor(), BaseColorClear(), REMOVE_TIME);
}

void GroundTerrainView::BeforeSpawn() {
    if (colorTaken_) return;
    // When the sprite is missing the flag stays false, and the next Spawn tries again.
    if (engine::SpriteRenderer* sprite = waterBase.Get()) {
        waterBaseColor_ = sprite->color;
        colorTaken_ = true;
    }
}

template <class V>
V* BuildTerrainView(engine::Transform& parent, const char* sprite, int sortingOrder) {
    const SurfaceLooks& looks = LooksOf<V>();
    engine::GameObject* view = engine::GameObject::Create("View", &parent);
    // The view finds its parts when it wakes: they exist before it is activated.
    view->SetActive(false);
    engine::GameObject* base = engine::GameObject::Create("Base", &view->transform());
    auto* renderer =
        base->AddComponent<engine::SpriteRenderer>(std::string(TerrainTemplates::SpriteCollection), sprite);
    renderer->sortingOrder = sortingOrder;
    // Added while the view is inactive, so Awake runs only at the activation below, with the
    // handles already filled in. Activated earlier, it would find no base to hide.
    auto* script = view->AddComponent<V>();
    script->waterBase = engine::Handle<engine::SpriteRenderer>(renderer);
    script->waterBaseFx = SystemOf(BuildSteadyParticles(looks.idle, &view->transform()));
    script->splashIn = SystemOf(BuildParticleBurst(looks.splashIn, false, &view->transform()));
    script->splashOut = SystemOf(BuildParticleBurst(looks.splashOut, false, &view->transform()));
    script->submergeFx = SystemOf(BuildSteadyParticles(looks.submerge, &view->transform()));
    view->SetActive(true);
    return script;
}

// The template's body is in this source file, so other files can link only to the types
// instantiated here. A new view type needs its own line.
template GroundTerrainView* BuildTerrainView<GroundTerrainView>(engine::Transform&, const char*, int);
template DeepWaterTerrain* BuildTerrainView<DeepWaterTerrain>(engine::Transform&, const char*, int);
