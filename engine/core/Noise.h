#pragma once
// Smooth noise for looks that wobble: gradient noise over the plane, the same value for the
// same point in every run and on every platform, so it draws nothing from a random generator.

namespace engine {

/// Two-dimensional gradient noise in 0..1: 0.5 on every whole-number point, changing smoothly
/// in between, repeating every 256 units. O(1).
float PerlinNoise(float x, float y);

}  // namespace engine
