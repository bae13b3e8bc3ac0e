#pragma once
// What a line can vary along its length: a colour gradient and a width curve, each read at
// the fraction of the line's length travelled (0 at its first point, 1 at its last).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A colour along 0..1 from colour keys and alpha keys kept apart, as the two run on their own
/// times. Between two keys the value runs linearly; before the first and after the last it
/// holds. Keys need not be sorted. Alpha keys are taken within 0..1.
struct ColorGradient {
    struct ColorKey {
        Color color;  ///< its alpha is ignored
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };
    std::vector<ColorKey> colorKeys;  ///< none: white
    std::vector<AlphaKey> alphaKeys;  ///< none: opaque

    /// The colour at `t`. O(keys log keys).
    Color Evaluate(float t) const;
};

/// A number along 0..1 through keys, linear between them and held beyond the ends.
struct WidthCurve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;  ///< none: 1 everywhere

    /// The value at `t`. O(keys log keys).
    float Evaluate(float t) const;
};

}  // namespace engine
