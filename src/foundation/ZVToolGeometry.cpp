/*
 * Places and tints effects in the scene and does the small vector arithmetic that moving things
 * need. The functions are independent of one another and keep no state between calls; what they
 * change lives in the scene objects passed in or spawned. A null particle system or parent object
 * is passed over silently, while a template that cannot be built and a curve without points are
 * logged as errors and still return a value the caller must expect: null or the zero vector.
 */
#include "src/foundation/ZVToolGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/AutoDestroy.h"
#include "src/foundation/ZVDebug.h"

namespace ZVTool {

engine::GameObject* SpawnParticleSystem(const std::string& path, engine::Vec3 position, float autoDestroyTime,
                                        std::function<void()> callbackAction, float scaleX, float scaleY,
                                        engine::Transform* parent) {
    // Built under its parent, so that its components find their battle when they wake; placed
    // as one built apart and then moved there keeping its world place, rotation and scale.
    engine::GameObject* effect =
        engine::Templates::Expect(path) ? engine::Templates::Instantiate(path, parent) : nullptr;
    if (!effect) {
        ZVDebug::LogError("SpawnParticleSystem: the effect's template \"" + path + "\" is null");
        if (callbackAction) callbackAction();
        return nullptr;
    }
    engine::Transform& placed = effect->transform();
    // Read before anything is changed: under a parent this local angle is applied again as the
    // world rotation, so a parent turned by 90 degrees does not turn the effect.
    const float rotation = placed.LocalRotation();
    placed.SetPosition(position);
    if (parent) {
        placed.SetRotation(rotation);
        const engine::Vec3 ps = parent->LossyScale();
        // Dividing by the parent's world scale cancels it: scaleX 1 under a parent scaled by 2
        // gives a local 0.5. A parent axis of scale 0 gives 0 instead of an infinite scale.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        placed.SetLocalScale({div(scaleX, ps.x), div(scaleY, ps.y), div(1, ps.z)});
    } else {
        placed.SetLocalScale({scaleX, scaleY, 1});
    }
    if (autoDestroyTime > 0) {
        auto* autoDestroy = effect->AddComponent<AutoDestroy>();
        autoDestroy->Time = autoDestroyTime;
        autoDestroy->callbackAction = std::move(callbackAction);
    }
    return effect;
}

engine::Vec3 GetPointAlongBezierCurve(float interpolationValue, std::span<const engine::Vec3> controlPoints) {
    if (controlPoints.empty()) {
        ZVDebug::LogError("Cannot define a Bezier curve without any points.");
        return {};
    }
    const float t = std::clamp(interpolationValue, 0.0f, 1.0f);
    // A working copy, since the rounds overwrite it in place; each point is read before it is
    // replaced. With (0,0), (10,20), (20,0) and t 0.5, the first round gives (5,10), (15,10) and
    // the second (10,10), left at the front.
    std::vector<engine::Vec3> points(controlPoints.begin(), controlPoints.end());
    // Each round replaces the points by the interpolations between neighbours, one fewer.
    for (size_t count = points.size(); count > 1; --count)
        for (size_t i = 0; i + 1 < count; ++i) points[i] = engine::Vec3::Lerp(points[i], points[i + 1], t);
    return points.front();
}

// The length of the direction is lost, and angles come back wrapped: 190 degrees through
// DegreeToVector2 returns here as -170.
float Vector2ToDegree(engine::Vec2 direction) { return engine::Vec2::SignedAngle({1, 0}, direction); }

engine::Vec2 DegreeToVector2(float degree) { return engine::Vec2::Rotate({1, 0}, degree); }

engine::Vec2 RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

void SetTransformPosition(engine::Transform& transform, std::optional<float> x, std::optional<float> y,
                          std::optional<float> z) {
    const engine::Vec3 current = transform.Position();
    transform.SetPosition({x.value_or(current.x), y.value_or(current.y), z.value_or(current.z)});
}

void SetLayerRecursively(engine::Transform& transform, int layer) { transform.gameObject().SetLayerRecursively(layer); }

void SetEmission(engine::ParticleSystem* particleSystem, bool emit) {
    if (!particleSystem) return;
    if (emit)
        particleSystem->Play(true);
    else
        particleSystem->Stop(true);
}

void SetParticleSystemColoursInChildren(engine::GameObject* parentObject, engine::Color color, engine::Color lerpColor,
                                        engine::Color colorMin, engine::Color /*colorMax*/) {
    if (!parentObject) return;
    for (engine::ParticleSystem* system : parentObject->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        // Computed from the arguments alone, not from the current colours, so repeating the call
        // does not shift the tint further.
        system->colorStart = engine::Color::Lerp(color, lerpColor, 0.5f);
        system->colorEnd = engine::Color::Lerp(colorMin, lerpColor, 0.5f);
    }
}

void SetTrailRendererColoursInChildren(engine::GameObject* parentObject, engine::Color startColor,
                                       engine::Color endColor) {
    if (!parentObject) return;
    for (engine::LineRenderer* trail : parentObject->GetComponentsInChildren<engine::LineRenderer>(false)) {
        // A trail with no end colour of its own takes the alpha of its main colour here, and has
        // an explicit end colour from then on.
        const float endAlpha = trail->endColor.value_or(trail->color).a;
        trail->color = {startColor.r, startColor.g, startColor.b, trail->color.a};
        trail->endColor = engine::Color{endColor.r, endColor.g, endColor.b, endAlpha};
    }
}

}  // namespace ZVTool
