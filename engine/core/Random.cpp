/*
 * Expands a 64-bit seed into four words of state, which each raw draw advances; the distributions
 * are arithmetic on one such draw.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // Each call advances seed, so a and b come from different states and cannot both be zero, a
    // state the generator would never leave.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    // Saved before s_[1] is overwritten below.
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// 24 bits fit a float exactly, so the largest result stays below 1.
float Random::Value() { return float(NextUInt() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1 instead lets t reach 1.
    float t = float(NextUInt() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - min);
    // Scales the draw by span: for 10..16, 0x80000000 gives 10 + 3 = 13.
    return int(int64_t(min) + int64_t((uint64_t(NextUInt()) * span) >> 32));
}

bool Random::Chance(double p) {
    // Certain outcomes consume no draw.
    if (p <= 0) return false;
    if (p >= 1) return true;
    return double(NextUInt()) * (1.0 / 4294967296.0) < p;
}

}  // namespace engine
