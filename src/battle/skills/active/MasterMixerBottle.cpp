/*
 * Builds the mixer's bottle and its liquid layers as templates, then stacks, colours and sways the
 * layers. AddLiquid instantiates a layer under the container, starts its pour and places the whole
 * stack again; the layer's own Update then raises its top sprite. Each bottle step turns sideways
 * movement into a force and two running phases, and hands every layer a tilt and a stretch through
 * UpdateLiquid, which also rebuilds the body mesh. Init must come before the first pour, since it
 * sets the capacity and the layer height. Layers and parts are held by handles that may come back
 * null.
 */
#include "src/battle/skills/active/MasterMixerBottle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVDebug.h"

// Index: the looks and the templates, the layer, the bottle.

namespace {

constexpr const char* kCollection = "SkillEffects";
constexpr const char* kLiquidClass = "MasterMixerLiquidScript";
constexpr const char* kBottleClass = "MasterMixerBottleScript";

// ---- the looks (world units; the bottle hangs beside its hero) ----

constexpr engine::Vec2 kGlassSize{0.62f, 0.78f};
/// The liquid stands in the jar's body, from its floor up.
constexpr engine::Vec3 kContainerOffset{0, -0.3f, -0.01f};
constexpr float kContainerHeight = 0.42f;
constexpr float kLiquidWidth = 0.4f;
constexpr engine::Vec2 kSurfaceSize{kLiquidWidth, 0.07f};
constexpr engine::Vec2 kMarkSize{0.16f, 0.16f};
constexpr float kMarkX = 0.38f;
constexpr float kMarkTop = 0.12f, kMarkStep = 0.17f;
// Drawn over the hero's figure: body, surfaces, bubbles, the glass over them, the marks.
constexpr int kBodyOrder = 20, kSurfaceOrder = 21, kBubbleOrder = 22, kGlassOrder = 23, kMarkOrder = 24;

constexpr engine::Color kBlue{0.25f, 0.5f, 1, 0.95f}, kBlueTop{0.55f, 0.78f, 1, 1};
constexpr engine::Color kYellow{1, 0.8f, 0.15f, 0.95f}, kYellowTop{1, 0.93f, 0.55f, 1};
constexpr engine::Color kRed{0.9f, 0.15f, 0.15f, 0.95f}, kRedTop{1, 0.5f, 0.45f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The second colour is the first with zero alpha, so the sparkle fades out without changing hue.
constexpr BurstLook kAddedLook(engine::Color colour) {
    return {"Sparkle", colour, {colour.r, colour.g, colour.b, 0}, 1.2f, 0.12f, 0.5f, 12};
}
constexpr BurstLook kSkillUsed{"Sparkle", {1, 1, 1, 1}, {0.8f, 0.6f, 1, 0}, 1.8f, 0.16f, 0.6f, 20};

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const char* sprite, engine::Vec2 size,
                                  int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(kCollection, sprite);
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

// The point sits at a sprite's edge as its child, so it inherits the sprite's tilt, stretch and
// rise. UpdateLiquid reads the body's corners from these points.
engine::Handle<engine::GameObject> AddTrackPoint(engine::Transform* parent, const char* name, float x) {
    engine::GameObject* point = engine::GameObject::Create(name, parent);
    point->transform().SetLocalPosition({x, 0, 0});
    return point->handle();
}

engine::GameObject* BuildLiquid(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MasterMixerLiquid", parent);
    auto* layer = root->AddComponent<MasterMixerLiquidScript>();
    layer->yellowLiquidColor = kYellow;
    layer->yellowLiquidTopColor = kYellowTop;
    layer->blueLiquidColor = kBlue;
    layer->blueLiquidTopColor = kBlueTop;
    layer->redLiquidColor = kRed;
    layer->redLiquidTopColor = kRedTop;
    auto* body = root->AddComponent<engine::MeshRenderer>();
    // The four corners start at zero and get their places in the first UpdateLiquid. They must
    // exist already, because SetLiquidColor sizes the colour list by the vertex count.
    body->mesh.vertices.assign(4, engine::Vec3{});
    body->mesh.colors.assign(4, kWhite);
    // Two triangles share the diagonal from corner 0 to corner 2. This relies on the track running
    // round the outline: bottom left, bottom right, top right, top left.
    body->mesh.triangles = {0, 1, 2, 0, 2, 3};
    body->sortingOrder = kBodyOrder;
    layer->liquidMid = engine::Handle<engine::MeshRenderer>(body);
    engine::SpriteRenderer* bottom =
        AddSprite(&root->transform(), "Bottom", "mixerLiquidSurface", kSurfaceSize, kBodyOrder);
    engine::SpriteRenderer* top =
        AddSprite(&root->transform(), "Top", "mixerLiquidSurface", kSurfaceSize, kSurfaceOrder);
    layer->liquidBottom = engine::Handle<engine::SpriteRenderer>(bottom);
    layer->liquidTop = engine::Handle<engine::SpriteRenderer>(top);
    const float half = kLiquidWidth / 2;
    layer->track = {AddTrackPoint(&bottom->transform(), "TrackBottomLeft", -half),
                    AddTrackPoint(&bottom->transform(), "TrackBottomRight", half),
                    AddTrackPoint(&top->transform(), "TrackTopRight", half),
                    AddTrackPoint(&top->transform(), "TrackTopLeft", -half)};
    // As a child of the top sprite, the emitter rises with the pour.
    engine::GameObject* bubbles = engine::GameObject::Create("Bubbles", &top->transform());
    auto* fizz = bubbles->AddComponent<engine::ParticleSystem>();
    fizz->spriteName = "Particle";
    // Six a second, each living half a second, keeps about three bubbles alive, under the cap of
    // six.
    fizz->emissionRate = 6;
    fizz->startLifetime = 0.5f;
    fizz->startSpeed = 0.18f;
    fizz->startSize = 0.05f;
    fizz->maxParticles = 6;
    fizz->sortingOrder = kBubbleOrder;
    layer->fizzyBubbleh = engine::Handle<engine::ParticleSystem>(fizz);
    return root;
}

engine::GameObject* BuildBottle(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("MasterMixerBottle", parent);
    auto* bottle = root->AddComponent<MasterMixerBottleScript>();
    bottle->yellowOutlineColor = kYellowTop;
    bottle->blueOutlineColor = kBlueTop;
    bottle->redOutlineColor = kRedTop;
    engine::GameObject* container = engine::GameObject::Create("Liquids", &root->transform());
    container->transform().SetLocalPosition(kContainerOffset);
    bottle->liquidSpawnContainer = container->handle();
    bottle->liquidContainerHeight = kContainerHeight;
    bottle->bottleOutlineSprite = engine::Handle<engine::SpriteRenderer>(
        AddSprite(&root->transform(), "Glass", "mixerBottleGlass", kGlassSize, kGlassOrder));
    // Each sprite name is paired with the address of the handle it fills, so one loop can build
    // and store all the marks.
    const std::pair<const char*, engine::Handle<engine::GameObject>*> marks[] = {
        {"mixerPurityBlue", &bottle->bluePassiveIndicatorGo},
        {"mixerPurityYellow", &bottle->yellowPassiveIndicatorGo},
        {"mixerPurityRed", &bottle->redPassiveIndicatorGo}};
    for (size_t i = 0; i < std::size(marks); ++i) {
        engine::SpriteRenderer* mark =
            AddSprite(&root->transform(), marks[i].first, marks[i].first, kMarkSize, kMarkOrder);
        // The marks run downwards at y 0.12, -0.05 and -0.22.
        mark->transform().SetLocalPosition({kMarkX, kMarkTop - kMarkStep * float(i), -0.02f});
        mark->gameObject().SetActive(false);
        *marks[i].second = mark->gameObject().handle();
    }
    return root;
}

// White stands for a value outside the three. The result alone doesn't show that this happened, so
// callers that want it logged test Known first.
engine::Color Pick(MixerIngredient ingredient, engine::Color blue, engine::Color yellow, engine::Color red) {
    switch (ingredient) {
    case MixerIngredient::Blue:
        return blue;
    case MixerIngredient::Yellow:
        return yellow;
    case MixerIngredient::Red:
        return red;
    }
    return kWhite;
}

bool Known(MixerIngredient ingredient) {
    return ingredient == MixerIngredient::Blue || ingredient == MixerIngredient::Yellow ||
           ingredient == MixerIngredient::Red;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void LogUnhandledIngredient(MixerIngredient ingredient, std::string_view operation, std::string_view className) {
    ZVDebug::LogError(
        ZVTool::Format("Ingredient {0} not handled by {1} in {2}.", int(ingredient), operation, className));
}

void MasterMixerBottleScript::RegisterTemplates() {
    engine::Templates::Register(TemplatePath, BuildBottle);
    engine::Templates::Register(LiquidTemplatePath, BuildLiquid);
    RegisterBurstTemplate(SkillUsedPath, kSkillUsed);
    // The path is the prefix plus the enum's name. SpawnIngredientAddedVisuals joins it the same
    // way, and the two must stay in step or the effect won't be found.
    for (MixerIngredient ingredient : {MixerIngredient::Blue, MixerIngredient::Yellow, MixerIngredient::Red})
        RegisterBurstTemplate(std::string(IngredientAddedPrefix) + ZVTool::GetEnumString(ingredient),
                              kAddedLook(Pick(ingredient, kBlueTop, kYellowTop, kRedTop)));
}

// ---------------------------------------------------------------------------------------
// One layer

void MasterMixerLiquidScript::Init(float height, MixerIngredient ingredient) {
    // The top goes to the floor first, so a new layer shows no height before its first growth
    // step.
    PlaceTop(0);
    liquidHeight = height;
    SetLiquidColor(ingredient);
    growing_ = true;
    elapsed_ = 0;
}

void MasterMixerLiquidScript::PlaceTop(float height) {
    if (engine::SpriteRenderer* top = liquidTop.Get()) top->transform().SetLocalPosition({0, height, Z_OFFSET});
}

// Gives the top sprite's current local height, which lags behind liquidHeight during a pour; 0 if
// the sprite is gone.
float MasterMixerLiquidScript::TopHeight() const {
    const engine::SpriteRenderer* top = liquidTop.Get();
    return top ? top->transform().LocalPosition().y : 0;
}

void MasterMixerLiquidScript::Update() {
    if (!growing_) return;
    elapsed_ += engine::Time::Current().DeltaTime();
    // The last step lands exactly on the full height, however long the frame was.
    if (elapsed_ >= GROW_TIME) {
        SnapToMaxGrowHeight();
        return;
    }
    // Growth is linear: a layer of height 0.115 stands at 0.0575 after 0.25 of its 0.5 seconds.
    PlaceTop(liquidHeight * elapsed_ / GROW_TIME);
}

void MasterMixerLiquidScript::SnapToMaxGrowHeight() {
    // Clearing the flag stops the next Update from pulling the top back to a partial height.
    growing_ = false;
    PlaceTop(liquidHeight);
}

void MasterMixerLiquidScript::SetLiquidColor(MixerIngredient ingredient) {
    potionIngredientColour = ingredient;
    if (!Known(ingredient)) LogUnhandledIngredient(ingredient, "SetLiquidColor", kLiquidClass);
    const engine::Color body = Pick(ingredient, blueLiquidColor, yellowLiquidColor, redLiquidColor);
    const engine::Color top = Pick(ingredient, blueLiquidTopColor, yellowLiquidTopColor, redLiquidTopColor);
    if (engine::SpriteRenderer* sprite = liquidTop.Get()) sprite->color = top;
    if (engine::SpriteRenderer* sprite = liquidBottom.Get()) sprite->color = body;
    if (engine::ParticleSystem* fizz = fizzyBubbleh.Get()) {
        // The bubbles start in the top colour and fade to the same hue at zero alpha.
        fizz->colorStart = top;
        fizz->colorEnd = {top.r, top.g, top.b, 0};
    }
    if (engine::MeshRenderer* mesh = liquidMid.Get()) {
        // The mesh needs one colour per vertex.
        mesh->mesh.colors.assign(mesh->mesh.vertices.size(), body);
    }
}

void MasterMixerLiquidScript::SetAsTop(bool isTop) {
    if (engine::ParticleSystem* fizz = fizzyBubbleh.Get()) fizz->gameObject().SetActive(isTop);
}

void MasterMixerLiquidScript::UpdateLiquid(float liquidAngleX, float liquidAngleZ) {
    const float radians = liquidAngleX * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    // A tilted strip covers less width, so it is lengthened by 1 / cosine. At 14 degrees the
    // factor is about 1.031: a strip 0.4 wide becomes 0.412 and still spans 0.4. Near a right
    // angle the factor is fixed at 1000, which avoids dividing by zero.
    const float widen = std::abs(cosine) < SMALL_COS ? 1 / SMALL_COS : 1 / cosine;
    // The second argument is a change in height scale, not an angle: -0.4 gives 0.6 and 0.3 gives
    // 1.3.
    const engine::Vec3 scale{widen, 1 + liquidAngleZ, 1};
    // The lower sprite of the bottom layer is left out, so the sway doesn't turn it while it rests
    // on the jar's floor.
    for (engine::SpriteRenderer* sprite : {liquidTop.Get(), IsBottomPiece ? nullptr : liquidBottom.Get()}) {
        if (!sprite) continue;
        sprite->transform().SetLocalRotation(liquidAngleX);
        sprite->transform().SetLocalScale(scale);
    }
    engine::MeshRenderer* body = liquidMid.Get();
    if (!body) return;
    body->mesh.vertices.resize(track.size());
    // The corners are read after the sprites have moved, otherwise the body would trail them by a
    // step. World positions are brought into this object's space because the mesh sits on the same
    // object. A lost point leaves its corner where it was.
    for (size_t i = 0; i < track.size(); ++i)
        if (const engine::GameObject* point = track[i].Get())
            body->mesh.vertices[i] = transform().InverseTransformPoint(point->transform().Position());
}

// ---------------------------------------------------------------------------------------
// The bottle

void MasterMixerBottleScript::Init(int count, MixerIngredient startingIngredient) {
    if (count < 1) {
        ZVDebug::LogError(
            ZVTool::Format("{0} is not suited to handle liquid counts of less than 1 (was provided with "
                           "{1}).  Setting to 0 but something is clearly wrong here.",
                           kBottleClass, count));
        // Zero capacity makes AddLiquid return at once. The height takes the whole container here,
        // which avoids dividing by zero.
        maxLiquidCount = 0;
        liquidHeight = liquidContainerHeight;
    } else {
        maxLiquidCount = count;
        // With the built container height of 0.42 and a count of 3, the layers sit 0.14 apart and
        // each fills 0.115, leaving the 0.025 gap.
        liquidHeight = liquidContainerHeight / float(count);
    }
    liquidHeightWithoutGap = liquidHeight - LIQUID_GAP;
    // Starting from the present position keeps the first sway step from reading the bottle's
    // placement as a sudden move.
    prevPosX = transform().Position().x;
    EmptyBottle();
    ColourBottle(startingIngredient);
}

// Null means either an index out of range or a layer whose object has gone, so callers test the
// result.
MasterMixerLiquidScript* MasterMixerBottleScript::Layer(int index) const {
    return index >= 0 && index < LayerCount() ? liquidLayers[size_t(index)].Get() : nullptr;
}

void MasterMixerBottleScript::AddLiquid(MixerIngredient ingredient) {
    engine::GameObject* container = liquidSpawnContainer.Get();
    if (!container || maxLiquidCount < 1) return;
    // One removal is enough, since a call adds at most one layer and Init empties the bottle when
    // the capacity changes.
    if (LayerCount() >= maxLiquidCount) {
        if (MasterMixerLiquidScript* oldest = liquidLayers.front().Get()) engine::Destroy(&oldest->gameObject());
        liquidLayers.erase(liquidLayers.begin());
    }
    engine::GameObject* made = engine::Templates::Instantiate(LiquidTemplatePath, &container->transform());
    auto* layer = made ? made->GetComponent<MasterMixerLiquidScript>() : nullptr;
    if (!layer) return;
    liquidLayers.emplace_back(layer);
    layer->Init(liquidHeightWithoutGap, ingredient);
    for (int i = 0; i < LayerCount(); ++i) {
        MasterMixerLiquidScript* each = Layer(i);
        if (!each) continue;
        // Indices shift when the oldest layer leaves, so the bottom flag, the bubbles and the
        // position are set again for the whole stack.
        each->IsBottomPiece = i == 0;
        const bool isTop = each == layer;
        each->SetAsTop(isTop);
        // A second pour within half a second finishes the earlier one at once, so only the newest
        // layer is ever growing.
        if (!isTop) each->SnapToMaxGrowHeight();
        // Each slot is one full pitch up and 0.01 further in negative z. With a capacity of 3,
        // index 1 sits at y 0.14 and z -0.02.
        each->transform().SetLocalPosition({0, liquidHeight * float(i), float(i + 1) * LIQUID_Z_OFFSET});
    }
    // Run at once so that the new layer's body gets real corners now; the template leaves them all
    // at zero.
    UpdateAnimation();
    SpawnIngredientAddedVisuals(ingredient);
}

void MasterMixerBottleScript::EmptyBottle() {
    // The objects are destroyed before the list is cleared, since the handles in it are how they
    // are reached. The capacity stays, so the bottle can be filled again without Init.
    for (const engine::Handle<MasterMixerLiquidScript>& layer : liquidLayers)
        if (MasterMixerLiquidScript* each = layer.Get()) engine::Destroy(&each->gameObject());
    liquidLayers.clear();
    for (const engine::Handle<engine::GameObject>* mark :
         {&yellowPassiveIndicatorGo, &redPassiveIndicatorGo, &bluePassiveIndicatorGo})
        if (engine::GameObject* object = mark->Get()) object->SetActive(false);
}

void MasterMixerBottleScript::ColourBottle(MixerIngredient ingredient) {
    if (!Known(ingredient)) LogUnhandledIngredient(ingredient, "ColourBottle", kBottleClass);
    if (engine::SpriteRenderer* outline = bottleOutlineSprite.Get())
        outline->color = Pick(ingredient, blueOutlineColor, yellowOutlineColor, redOutlineColor);
}

// A known ingredient whose mark has gone also gives null, but without a log entry.
engine::GameObject* MasterMixerBottleScript::PurityMark(MixerIngredient ingredient, std::string_view operation) const {
    switch (ingredient) {
    case MixerIngredient::Blue:
        return bluePassiveIndicatorGo.Get();
    case MixerIngredient::Yellow:
        return yellowPassiveIndicatorGo.Get();
    case MixerIngredient::Red:
        return redPassiveIndicatorGo.Get();
    }
    LogUnhandledIngredient(ingredient, operation, kBottleClass);
    return nullptr;
}

void MasterMixerBottleScript::SetPotionPurityVisuals(MixerIngredient ingredient, bool isActive) {
    if (engine::GameObject* mark = PurityMark(ingredient, "SetPotionPurityVisuals")) mark->SetActive(isActive);
}

void MasterMixerBottleScript::HandleSkillUsed() {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), SkillUsedPath,
                                                     transform().Position() + skillUsedPsOffset, EffectSeconds);
    EmptyBottle();
}

void MasterMixerBottleScript::SpawnIngredientAddedVisuals(MixerIngredient ingredient) {
    // An unknown value stops here, because no effect is registered for it.
    if (!Known(ingredient)) {
        LogUnhandledIngredient(ingredient, "SpawnIngredientAddedVisuals", kBottleClass);
        return;
    }
    CoreGameUtilities::SpawnParticleSystemInCoreGame(
        BattleLink::Of(*this), std::string(IngredientAddedPrefix) + ZVTool::GetEnumString(ingredient),
        transform().Position() + psOffset, EffectSeconds);
}

void MasterMixerBottleScript::UpdateAnimation() {
    const float dt = engine::Time::Current().DeltaTime();
    const float x = transform().Position().x;
    // Only sideways movement counts. In a frame of 0.016 s, a move of 0.03 gives 0.24, raised to
    // 0.3; 0.1 gives 0.8; 0.12 gives 0.96.
    const float force = std::clamp(dt * std::abs(x - prevPosX) * FORCE_MULTIPLIER, MIN_SWAY_THRESHOLD, 1.0f);
    // At the floor the bottle counts as still and keeps its last direction, so tiny movements
    // don't flip it.
    if (force > MIN_SWAY_THRESHOLD) swayDirection = x < prevPosX ? -1.0f : 1.0f;
    // Only a strong move restarts the sway. A force between 0.3 and 0.9 updates the direction but
    // otherwise decays like rest.
    if (force >= FORCE_SWAY_THRESHOLD) {
        swayForce = force;
        swaySpeedUp = MAX_SWAY_SPEED_UP;
        // Sets the phase so that the swing starts near its extreme. Full force to the right gives
        // pi, where the cosine puts layer 0 at -14 degrees; full force to the left gives 0 and
        // +14.
        swayZOnCosTimeline = (force * swayDirection + 1) * 0.5f * std::numbers::pi_v<float>;
    } else {
        // From a full kick the force takes 1.4 s to sink from 1 to 0.3, and the speed-up 4 s to
        // sink from 5 to 1. Both fields begin at 0, so the first quiet step also lifts them to
        // these floors. A resting bottle therefore still tilts by up to 4.2 degrees.
        swayForce = std::max(MIN_SWAY_THRESHOLD, swayForce - SWAY_FORCE_DECAY * dt);
        swaySpeedUp = std::max(1.0f, swaySpeedUp - SWAY_SPEED_DECAY * dt);
        swayZOnCosTimeline += dt * DEFAULT_SWAY_SPEED_Z * swaySpeedUp;
    }
    for (int i = 0; i < LayerCount(); ++i) {
        // The cosine is mapped from -1..1 to -14..14 degrees. Each layer runs 0.7 radians ahead of
        // the one below, so the stack ripples instead of turning as one block.
        const float tilt =
            LIQUID_ANGLE_Z_MIN + (LIQUID_ANGLE_Z_MAX - LIQUID_ANGLE_Z_MIN) *
                                     Clamp01((std::cos(float(i) * OFFSET_TIME + swayZOnCosTimeline) + 1) / 2);
        swayXOnCosTimeline += dt * DEFAULT_SWAY_SPEED_X * swaySpeedUp;
        // The sine is mapped to -0.4..0.3. At the resting force of 0.3 the height scale stays
        // between 0.88 and 1.09.
        const float stretch =
            LIQUID_ANGLE_X_MIN + (LIQUID_ANGLE_X_MAX - LIQUID_ANGLE_X_MIN) *
                                     Clamp01((std::sin(float(i) * OFFSET_TIME + swayXOnCosTimeline) + 1) / 2);
        // The tilt goes in as the rotation in degrees and the stretch as the height change; the
        // force scales both.
        if (MasterMixerLiquidScript* layer = Layer(i)) layer->UpdateLiquid(swayForce * tilt, swayForce * stretch);
    }
    // Stored last, because the force and the direction above both compare against the previous
    // position.
    prevPosX = x;
}
