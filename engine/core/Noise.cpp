/*
 * Computes a smooth field by hashing the four whole-number corners around a point to gradients,
 * dotting each with the offset from its corner, and blending the four results with eased weights.
 * The only data is a constant table, so a call depends on nothing but its coordinates.
 */
#include "engine/core/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// The reference permutation of the improved gradient noise, so the field is the one the
// technique is known by.
constexpr std::array<unsigned char, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Masking with 255 wraps both lookups into the table and gives the 256-unit repeat, for negative
// coordinates too: -1 & 255 is 255.
int Hash(int x, int y) { return kPermutation[(kPermutation[x & 255] + y) & 255]; }

// Eases 0..1 onto itself (0.5 stays 0.5) with zero first and second derivatives at both ends, so
// neighbouring cells join without a visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

/// The dot product of the corner's gradient (one of eight directions) with the offset.
float Gradient(int hash, float x, float y) {
    // The low three bits choose the direction; as the table holds each byte value once, each
    // direction comes from 32 of the 256 hashes.
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float PerlinNoise(float x, float y) {
    // Floor, not a plain cast, keeps offsets in 0..1 below zero: -0.25 gives cell -1 and offset
    // 0.75, where a cast would give cell 0 and offset -0.25.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    // The right-hand corners subtract 1 because offsets are measured from each corner itself.
    const float bottom = Lerp(Gradient(Hash(ix, iy), dx, dy), Gradient(Hash(ix + 1, iy), dx - 1, dy), u);
    const float top = Lerp(Gradient(Hash(ix, iy + 1), dx, dy - 1), Gradient(Hash(ix + 1, iy + 1), dx - 1, dy - 1), u);
    // The sum of two unit gradients reaches at most 1 in magnitude here.
    return std::clamp((Lerp(bottom, top, v) + 1) / 2, 0.0f, 1.0f);
}

}  // namespace engine
