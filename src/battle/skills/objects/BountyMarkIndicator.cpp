/*
 * Builds the mark's four sprites and runs them through pop-in, hit punch and exit. Init puts the
 * parts into spriteList, and Spawn, Hit and Exit walk that list, stopping whatever still runs on a
 * part before starting their own tweens, so the latest phase wins. The damage subscription made in
 * Init drives Hit until Exit or Cleanup drops it. Update turns the parts independently of those
 * phases.
 */
#include "src/battle/skills/objects/BountyMarkIndicator.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Vec3 kOne{1, 1, 1};
constexpr engine::Vec3 kSpawnScale{2, 2, 2};
constexpr engine::Vec3 kHiddenScale{0.5f, 0.5f, 0.5f};
/// Over the enemy's own sprites and its HP bar.
constexpr int kOrder = 14;

engine::GameObject* BuildIndicator(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BountyMarkIndicator", parent);
    auto* mark = root->AddComponent<BountyMarkIndicatorScript>();
    // The Aimer's crosshairs and rings, painted white and tinted pink here.
    mark->circleOuter = viewparts::SpritePart(root->transform(), "Aimer", "landingIndicatorCircle", {1.05f, 1.05f}, kOrder);
    // Draw orders rise from 14 for the outer circle to 17 for the inner crosshair, so the
    // crosshairs lie over the circles.
    mark->circleInner = viewparts::SpritePart(root->transform(), "Aimer", "circlePoint", {0.55f, 0.55f}, kOrder + 1);
    mark->crosshairOuter = viewparts::SpritePart(root->transform(), "Aimer", "outerCrosshair", {0.9f, 0.9f}, kOrder + 2);
    mark->crosshairInner = viewparts::SpritePart(root->transform(), "Aimer", "innerCrosshair", {0.5f, 0.5f}, kOrder + 3);
    return root;
}

void Turn(const engine::Handle<engine::SpriteRenderer>& part, float degrees) {
    if (engine::SpriteRenderer* sprite = part.Get())
        sprite->transform().SetLocalRotation(sprite->transform().LocalRotation() + degrees);
}

}  // namespace

void BountyMarkIndicatorScript::RegisterTemplate() { engine::Templates::Register(TemplatePath, BuildIndicator); }

void BountyMarkIndicatorScript::Init(Effect* effect) {
    BaseEffectPSScript::Init(effect);
    // A null effect and an owner of another type both give null here, so both end in the error
    // branch below.
    owner = effect ? dynamic_cast<EnemyScript*>(effect->Owner()) : nullptr;
    // The order sets the stagger: Spawn multiplies the index by SPAWN_OFFSET_TIME, so the inner
    // crosshair settles first and the outer one last.
    spriteList = {crosshairInner, circleInner, circleOuter, crosshairOuter};
    // Has to come before the owner check: the early return then leaves all parts at alpha 0.
    ColorCrosshair(crosshairColorClear);
    EnemyScript* marked = owner.Get();
    if (!marked) {
        ZVDebug::LogError("BountyMarkIndicator should only be placed on enemies", this);
        return;
    }
    damaged_ = marked->EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript*, const CoreGameController::SourcePtr&, float, float, float) { Hit(); });
    Spawn();
}

void BountyMarkIndicatorScript::Spawn() {
    for (size_t i = 0; i < spriteList.size(); ++i) {
        engine::SpriteRenderer* sprite = spriteList[i].Get();
        if (!sprite) continue;
        engine::GameObject* part = &sprite->gameObject();
        const float offset = float(i) * SPAWN_OFFSET_TIME;
        ZVTool::StopAnimation(part);
        // Init left the part at alpha 0; white makes it visible while its tint fade still waits.
        sprite->color = kWhite;
        // The scale starts at once but lasts longer per index, while the fade starts later, so
        // both end together. For index 3 the offset is 0.3: the scale takes 1.0 s, the fade runs
        // from 0.3 s to 1.0 s.
        ZVTool::Scale(part, kSpawnScale, kOne, SPAWN_TIME + offset, engine::Ease::OutBack);
        ZVTool::Fade(part, kWhite, crosshairColor, SPAWN_TIME, offset);
    }
}

void BountyMarkIndicatorScript::Hit() {
    for (const engine::Handle<engine::SpriteRenderer>& each : spriteList) {
        engine::SpriteRenderer* sprite = each.Get();
        if (!sprite) continue;
        engine::GameObject* part = &sprite->gameObject();
        // A hit during the pop-in cuts it short; the fade below still ends on the opaque pink, so
        // no part stays half tinted.
        ZVTool::StopAnimation(part);
        ZVTool::Scale(part, kOne, {HIT_SCALE, HIT_SCALE, HIT_SCALE}, HIT_TIME, engine::Ease::Punch);
        ZVTool::Fade(part, kWhite, crosshairColor, HIT_FADE_TIME);
    }
}

void BountyMarkIndicatorScript::Destroy() { Exit(); }

void BountyMarkIndicatorScript::Exit() {
    // Dropped first, so a late hit cannot stop the exit tweens and bring the parts back to pink.
    damaged_.Reset();
    // Off the enemy, in place, so the exit plays out even when the enemy goes now; under the
    // battle's root, so it still goes with the battle.
    const CoreGameController* battle = BattleLink::Of(*this);
    engine::GameObject* root = battle ? battle->State().CoreGameGO.Get() : nullptr;
    transform().SetParent(root ? &root->transform() : nullptr, true);
    for (const engine::Handle<engine::SpriteRenderer>& each : spriteList) {
        engine::SpriteRenderer* sprite = each.Get();
        if (!sprite) continue;
        engine::GameObject* part = &sprite->gameObject();
        ZVTool::StopAnimation(part);
        ZVTool::Fade(part, crosshairColor, crosshairColorClear, HIDE_TIME);
        ZVTool::Scale(part, kOne, kHiddenScale, HIDE_TIME, engine::Ease::OutBack);
    }
    engine::GameObject* self = &gameObject();
    // The wait equals the length of the fade and the scale. The handle covers a mark that goes
    // with the battle in the meantime.
    ZVTool::ScheduleCallback(HIDE_TIME, [self = engine::Handle<engine::GameObject>(self)] {
        if (engine::GameObject* mark = self.Get()) engine::Destroy(mark);
    }, self);
}

void BountyMarkIndicatorScript::ColorCrosshair(engine::Color colour) {
    for (const engine::Handle<engine::SpriteRenderer>& each : spriteList)
        if (engine::SpriteRenderer* sprite = each.Get()) sprite->color = colour;
}

void BountyMarkIndicatorScript::Update() {
    // Added once per frame, not scaled by time: at 60 frames a second 0.55 makes 33 degrees a
    // second.
    Turn(circleInner, CIRCLE_INNER_ROT_SPEED);
    Turn(circleOuter, CIRCLE_OUTER_ROT_SPEED);
    Turn(crosshairInner, CROSSHAIR_INNER_ROT_SPEED);
    Turn(crosshairOuter, CROSSHAIR_OUTER_ROT_SPEED);
}

void BountyMarkIndicatorScript::Cleanup() {
    BaseEffectPSScript::Cleanup();
    // Covers an object torn down without Destroy having been called.
    damaged_.Reset();
}
