#include "engine/render/LineStyle.h"

#include <algorithm>

namespace engine {

namespace {
// The value of sorted-by-time keys at `t`: held before the first and after the last, linear
// between; `value(key)` and `mix(a, b, k)` read and blend the kind of key.
template <class Key, class Value, class Mix>
auto Sample(std::vector<Key> keys, float t, Value value, Mix mix) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        return mix(value(keys[i - 1]), value(keys[i]), span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
    }
    return value(keys.back());
}
}  // namespace

Color ColorGradient::Evaluate(float t) const {
    Color colour = Color::White();
    if (!colorKeys.empty())
        colour = Sample(colorKeys, t, [](const ColorKey& k) { return k.color; },
                        [](Color a, Color b, float k) { return Color::Lerp(a, b, k); });
    float alpha = 1;
    if (!alphaKeys.empty())
        alpha = Sample(alphaKeys, t, [](const AlphaKey& k) { return std::clamp(k.alpha, 0.0f, 1.0f); },
                       [](float a, float b, float k) { return a + (b - a) * k; });
    return colour.WithAlpha(alpha);
}

float WidthCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    return Sample(keys, t, [](const Key& k) { return k.value; }, [](float a, float b, float k) { return a + (b - a) * k; });
}

}  // namespace engine
