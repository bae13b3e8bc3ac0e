// The templates the firing input creates once: the aimer view, the launch indicator, the
// ball attack line and the hint arrow; and the mimic aimer a portal effect creates. Their
// sprites are named as the aimer's parts (a labelled placeholder where the art lacks one).

#include <memory>
#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/heroes/AimerMimicScript.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallAttackLineScript.h"
#include "src/battle/heroes/BallLineShootFXScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HintAimerVisuals.h"
#include "src/battle/presentation/LaunchIndicator.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"

namespace {

// Serves two ways: as the sprite group handed to the viewparts helpers and as the folder prefix of
// the path texture, which becomes "Aimer/aimerPath". Changing it moves both together.
constexpr const char* kSprites = "Aimer";
/// Path segments and contact sprites of a template: enough for the longest preview style.
constexpr int kPathSegments = 12;
constexpr float kShaftWidth = 0.08f, kShaftTopWidth = 0.05f;
constexpr BurstLook kReleaseLook{"AimerRelease", {1, 1, 1, 1}, {0.7f, 0.9f, 1, 0}, 4, 0.15f, 0.35f, 16};

// The default colours show on dark sceneries; the bright ones on the four bright sceneries.
constexpr AimerScript::ColourSet kDefaultColours{
    {1, 1, 1, 0.9f}, {1, 1, 1, 0.6f}, {1, 1, 1, 0.1f}, {1, 1, 1, 1}, {1, 1, 1, 0.35f}};
// Entry by entry the alphas equal those of kDefaultColours (0.9, 0.6, 0.1, 1, 0.35), so switching
// sets changes the tint but not how strongly a part shows. Keep the order of the two sets the
// same, as the entries are matched by position.
constexpr AimerScript::ColourSet kBrightColours{{0.15f, 0.2f, 0.35f, 0.9f}, {0.15f, 0.2f, 0.35f, 0.6f},
                                                {0.15f, 0.2f, 0.35f, 0.1f}, {0.1f, 0.15f, 0.3f, 1},
                                                {0.1f, 0.15f, 0.3f, 0.35f}};

// Puts the sprite on an object that already exists and returns the renderer, for fields that hold
// a renderer. SpritePart below makes a new child instead and returns its object.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* name, engine::Vec2 size) {
    return viewparts::Sprite(object, kSprites, name, size);
}

engine::GameObject* SpritePart(engine::Transform& parent, const char* name, engine::Vec2 size) {
    return &viewparts::SpritePart(parent, kSprites, name, size)->gameObject();
}

// With `local` true the points are relative to the line's own transform and follow the aimer when
// it moves; with false they are world positions and stay put whatever the parent does.
engine::LineRenderer* LinePart(engine::Transform& parent, const char* name, float width, bool local) {
    auto* line = engine::GameObject::Create(name, &parent)->AddComponent<engine::LineRenderer>();
    line->width = width;
    line->useWorldSpace = !local;
    return line;
}

/// Every part of an aimer under `root`, handed to `aimer` (still asleep).
void BuildAimerParts(engine::GameObject& root, AimerScript& aimer) {
    engine::Transform& at = root.transform();
    aimer.outerCrosshair = SpritePart(at, "outerCrosshair", {1.2f, 1.2f});
    aimer.outerCrosshair2 = SpritePart(at, "outerCrosshair2", {1.2f, 1.2f});
    aimer.innerCrosshair = SpritePart(at, "innerCrosshair", {0.8f, 0.8f});
    aimer.followCrosshair = SpritePart(at, "followCrosshair", {1, 1});
    aimer.horizontalLine = SpritePart(at, "horizontalLine", {2, 0.08f});
    aimer.aimerHandle = SpritePart(at, "aimerHandle", {0.4f, 0.4f});
    aimer.circlePoint = SpritePart(at, "circlePoint", {0.5f, 0.5f});
    aimer.diamond = SpritePart(at, "diamond", {0.35f, 0.35f});
    // The shaft lines are local, so they travel with the aimer root. The path lines further down
    // are in world space, so their points must be given as world positions.
    aimer.shaft = LinePart(at, "shaft", kShaftWidth, true);
    aimer.shaftTop = LinePart(at, "shaftTop", kShaftTopWidth, true);
    aimer.ReleasePS = BuildParticleBurst(kReleaseLook, false, &at)->GetComponent<engine::ParticleSystem>();

    engine::GameObject* paths = engine::GameObject::Create("AimerPaths", &at);
    engine::GameObject* contacts = engine::GameObject::Create("CollisionPoints", &at);
    // Each pass adds one path line and one contact sprite, so both parents end with 12 children
    // and child i of one pairs with child i of the other. Siblings share a name; tell them apart
    // by index, not by name.
    for (int i = 0; i < kPathSegments; ++i) {
        LinePart(paths->transform(), "aimerPath", aimer.pathLineWidth, false)->texture = std::string(kSprites) + "/aimerPath";
        SpritePart(contacts->transform(), "collisionPoint", {0.3f, 0.3f});
    }
    aimer.aimerPathsParent = paths;
    aimer.collisionPointsParent = contacts;

    // Built by hand rather than with SpritePart because the aimer keeps the renderer here, not the
    // object. The mimic aimer looks this child up by its name, so a rename must be made there too.
    engine::GameObject* origin = engine::GameObject::Create("fingerPositionOrigin", &at);
    aimer.fingerPositionOrigin = AddSprite(*origin, "fingerPositionOrigin", {1, 1});
    aimer.fingerPositionOrigin->color = aimer.clearWhite;

    engine::GameObject* ready = SpritePart(at, "ballReadyFX", {0.9f, 0.9f});
    // At zero scale the ready effect is active but has no size. The flash is its child and
    // inherits that scale, so showing the flash takes both activating it and giving this parent a
    // scale above zero.
    ready->transform().SetLocalScale({0, 0, 0});
    engine::GameObject* flash = SpritePart(ready->transform(), "ballReadyFXFlash", {1.1f, 1.1f});
    flash->SetActive(false);
    aimer.ballReadyFX = ready;
    aimer.ballReadyFXFlash = flash;

    // Each aimer built gets its own material instance, so changing one aimer's default material
    // leaves another's alone.
    auto material = std::make_shared<engine::Material>();
    material->name = "defaultAimerPath";
    aimer.defaultAimerPathMat = material;
    aimer.defaultColours = kDefaultColours;
    aimer.brightColours = kBrightColours;
}

/// An aimer object whose aimer reads its parts as it wakes; `extra` adds more components
/// first.
template <class Extra>
engine::GameObject* BuildAimerObject(const char* name, engine::Transform* parent, Extra extra) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    // Must come before AddComponent: on an active object the aimer would wake at once, with its
    // part pointers still unset. Activating the root at the end wakes it with everything in place.
    root->SetActive(false);
    auto* aimer = root->AddComponent<AimerScript>();
    BuildAimerParts(*root, *aimer);
    // Runs after BuildAimerParts, so `extra` may look up the standard parts, and before
    // activation, so the components it adds wake with their fields set.
    extra(*root);
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildAimer(engine::Transform* parent) {
    return BuildAimerObject("Aimer", parent, [](engine::GameObject&) {});
}

engine::GameObject* BuildMimicAimer(engine::Transform* parent) {
    return BuildAimerObject("AimerMimic", parent, [](engine::GameObject& root) {
        auto* mimic = root.AddComponent<AimerMimicScript>();
        mimic->mimicAimerGlow = SpritePart(root.transform(), "mimicAimerGlow", {1.6f, 1.6f});
        // Find matches the child made in BuildAimerParts. Its result is dereferenced unchecked,
        // which holds as long as that name stays the same and the parts are built first. The mimic
        // and the aimer then share this one object, one holding the object and the other its
        // renderer.
        mimic->fingerPositionOrigin = &root.transform().Find("fingerPositionOrigin")->gameObject();
    });
}

engine::GameObject* BuildLaunchIndicator(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("LaunchIndicator", parent);
    BuildLaunchIndicatorDisplay(*root);
    return root;
}

engine::GameObject* BuildBallAttackLine(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BallAttackLine", parent);
    engine::GameObject* line = engine::GameObject::Create("Line", &root->transform());
    // The line sprite hangs under the scaler while the glow hangs directly under Line. Scaling the
    // scaler therefore stretches the line without the glow, and hiding Line hides both.
    engine::GameObject* scaler = engine::GameObject::Create("Scaler", &line->transform());
    SpritePart(scaler->transform(), "ballAttackLine", {7, 0.05f});
    engine::GameObject* glow = SpritePart(line->transform(), "ballAttackLineGlow", {7, 0.12f});
    root->SetActive(false);
    auto* script = root->AddComponent<BallAttackLineScript>();
    script->ballAttackLine = line;
    script->lineScaler = scaler;
    script->glowLine = glow;
    root->SetActive(true);
    return root;
}

/// Two pale blue bolts along the launch line, flashed as a shot leaves.
engine::GameObject* BuildBallLineShootFX(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BallLineShootFX", parent);
    root->SetActive(false);
    auto* fx = root->AddComponent<BallLineShootFXScript>();
    fx->color = {0.7f, 0.88f, 1, 1};
    for (const char* name : {"Bolt", "Bolt2"}) {
        // The bolts skip LinePart, so their width and coordinate space are not set here, unlike
        // the aimer's lines.
        auto* bolt = engine::GameObject::Create(name, &root->transform())->AddComponent<engine::LineRenderer>();
        bolt->sortingOrder = 5;
        fx->lightningBolts.emplace_back(bolt);
    }
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildHintAimer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HintAimer", parent);
    engine::GameObject* arrow = engine::GameObject::Create("Arrow", &root->transform());
    // The burst and the glow are bare objects without a renderer; the arrow is the one part of the
    // hint that gets a sprite here.
    engine::GameObject* burst = engine::GameObject::Create("LockedBurst", &root->transform());
    engine::GameObject* glow = engine::GameObject::Create("Glow", &root->transform());
    // The view clears itself as it wakes: its parts are set first.
    root->SetActive(false);
    auto* visuals = root->AddComponent<HintAimerVisuals>();
    visuals->arrow = AddSprite(*arrow, "hintArrow", {0.6f, 4});
    visuals->lockedBurst = burst;
    visuals->glow = glow;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterFiringTemplates() {
    // Registration hands over the builder functions without calling them, so no object is created
    // here. The keys are the constants the owning classes declare, which keeps a lookup by those
    // constants and its builder in step.
    engine::Templates::Register(FiringScript::AimerTemplatePath, BuildAimer);
    engine::Templates::Register(AimerMimicScript::TemplatePath, BuildMimicAimer);
    engine::Templates::Register(FiringScript::LaunchIndicatorTemplatePath, BuildLaunchIndicator);
    engine::Templates::Register(FiringScript::BallAttackLineTemplatePath, BuildBallAttackLine);
    engine::Templates::Register(FiringScript::BallLineShootFXTemplatePath, BuildBallLineShootFX);
    engine::Templates::Register(FiringScript::HintAimerTemplatePath, BuildHintAimer);
}
