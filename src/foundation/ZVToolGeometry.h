#pragma once
// Geometry shared by projectiles, enemy attacks and bar animations: points along Bezier
// curves, angles and directions, setting parts of an object's world position or the layer of
// a whole object tree, and spawning one-shot effects at a position.

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}

namespace ZVTool {

/// An effect from the template at `path` placed at `position` with scale (scaleX, scaleY, 1);
/// with `autoDestroyTime` above 0 it goes that long after its first frame, `callbackAction`
/// running just before (0 or less: it stays and the action never runs); re-parented under
/// `parent` keeping its world position. An unknown template logs an error, runs the action at
/// once and gives none.
engine::GameObject* SpawnParticleSystem(const std::string& path, engine::Vec3 position, float autoDestroyTime,
                                        std::function<void()> callbackAction, float scaleX = 1, float scaleY = 1,
                                        engine::Transform* parent = nullptr);
/// Switches the emission of `particleSystem` and of every system below it on (playing again)
/// or off (the living particles run out); nothing for a missing system.
void SetEmission(engine::ParticleSystem* particleSystem, bool emit);
/// Tints every active particle system at or under `parentObject`: its colour at birth halfway
/// between `color` and `lerpColor`, its colour at the end of life halfway between `colorMin`
/// and `lerpColor`, alpha included (`colorMax` changes nothing; the skill views pass it).
/// Nothing for a null object.
void SetParticleSystemColoursInChildren(engine::GameObject* parentObject, engine::Color color, engine::Color lerpColor,
                                        engine::Color colorMin, engine::Color colorMax);
/// Sets the start and end colour of every active trail (line) at or under `parentObject`, each
/// keeping its own alpha at either end. Nothing for a null object.
void SetTrailRendererColoursInChildren(engine::GameObject* parentObject, engine::Color startColor,
                                       engine::Color endColor);
/// The point at `interpolationValue` (clamped to 0..1) along the Bezier curve of
/// `controlPoints`, by de Casteljau's construction; one point is itself. No points logs an
/// error and gives the zero vector. O(n^2) for n points.
engine::Vec3 GetPointAlongBezierCurve(float interpolationValue, std::span<const engine::Vec3> controlPoints);
/// The direction's angle in degrees, counter-clockwise from +x, in -180..180.
float Vector2ToDegree(engine::Vec2 direction);
/// (cos, sin) of an angle in degrees.
engine::Vec2 DegreeToVector2(float degree);
/// (cos, sin) of an angle in radians.
engine::Vec2 RadianToVector2(float radian);

/// Sets the world position; a coordinate given as none keeps its current value.
void SetTransformPosition(engine::Transform& transform, std::optional<float> x, std::optional<float> y,
                          std::optional<float> z);
/// Sets the layer of the object and of every descendant, inactive ones included.
void SetLayerRecursively(engine::Transform& transform, int layer);

}  // namespace ZVTool
