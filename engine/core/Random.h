#pragma once
// A seedable pseudo-random generator with its own distributions, so that one seed
// gives the same sequence on every compiler and standard library.

#include <cstdint>

namespace engine {

/// xoshiro128** with integer and float helpers. Cheap to copy; O(1) per draw.
class Random {
public:
    explicit Random(uint64_t seed = 0) { Seed(seed); }

    /// Restarts the sequence from `seed`.
    void Seed(uint64_t seed);
    /// The next raw 32-bit value.
    uint32_t NextUInt();
    /// A float in [0, 1).
    float Value();
    /// A float in [min, max] (both ends reachable within float rounding).
    float Range(float min, float max);
    /// An int in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    /// True with probability p (p <= 0 never, p >= 1 always).
    bool Chance(double p);

private:
    uint32_t s_[4];
};

}  // namespace engine
