#pragma once
// Geometry shared by projectiles, enemy attacks and bar animations: points along Bezier
// curves, angles and directions, and setting parts of an object's world position or the
// layer of a whole object tree.

#include <optional>
#include <span>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace ZVTool {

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
