#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <cstdint>  // tweeny uses uint16_t and uint32_t without including it
#include <numbers>

#include <tweeny/tweeny.h>

namespace engine {

namespace {

using E = tweeny::easing;

// Tweeny's curves take (position, start, end); ours are the unit curve from 0 to 1.
template <class Curve>
float Unit(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

// Tweeny's exponential curves are 2^(10(t-1)) and kin, which miss 0 and 1 by 2^-10:
// a tween that ends there would stop short, so the ends are pinned.
template <class Curve>
float PinnedEnds(const Curve& curve, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Unit(curve, t);
}

// A damped spring released from 0 towards 1: it overshoots by about 18% at t = 1/3,
// swings under, and the (1 - t) factor lets it come to rest exactly at 1.
float SpringCurve(float t) {
    constexpr float kDamping = 4.0f;
    constexpr float kSwings = 1.5f;  // full oscillations over the tween
    float wave = std::cos(2 * std::numbers::pi_v<float> * kSwings * t);
    return 1 - (1 - t) * std::exp(-kDamping * t) * wave;
}

}  // namespace

float PunchCurve(float t, int vibrato) {
    t = std::clamp(t, 0.0f, 1.0f);
    float swings = float(std::max(vibrato, 1));
    return (1 - t) * std::sin(2 * std::numbers::pi_v<float> * swings * t);
}

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return Unit(E::quadraticIn, t);
        case Ease::OutQuad: return Unit(E::quadraticOut, t);
        case Ease::InOutQuad: return Unit(E::quadraticInOut, t);
        case Ease::InCubic: return Unit(E::cubicIn, t);
        case Ease::OutCubic: return Unit(E::cubicOut, t);
        case Ease::InOutCubic: return Unit(E::cubicInOut, t);
        case Ease::InQuart: return Unit(E::quarticIn, t);
        case Ease::OutQuart: return Unit(E::quarticOut, t);
        case Ease::InOutQuart: return Unit(E::quarticInOut, t);
        case Ease::InQuint: return Unit(E::quinticIn, t);
        case Ease::OutQuint: return Unit(E::quinticOut, t);
        case Ease::InOutQuint: return Unit(E::quinticInOut, t);
        case Ease::InSine: return Unit(E::sinusoidalIn, t);
        case Ease::OutSine: return Unit(E::sinusoidalOut, t);
        case Ease::InOutSine: return Unit(E::sinusoidalInOut, t);
        case Ease::InExpo: return PinnedEnds(E::exponentialIn, t);
        case Ease::OutExpo: return PinnedEnds(E::exponentialOut, t);
        case Ease::InOutExpo: return PinnedEnds(E::exponentialInOut, t);
        case Ease::InCirc: return Unit(E::circularIn, t);
        case Ease::OutCirc: return Unit(E::circularOut, t);
        case Ease::InOutCirc: return Unit(E::circularInOut, t);
        case Ease::InBounce: return Unit(E::bounceIn, t);
        case Ease::OutBounce: return Unit(E::bounceOut, t);
        case Ease::InOutBounce: return Unit(E::bounceInOut, t);
        case Ease::InBack: return Unit(E::backIn, t);
        case Ease::OutBack: return Unit(E::backOut, t);
        case Ease::InOutBack: return Unit(E::backInOut, t);
        case Ease::InElastic: return Unit(E::elasticIn, t);
        case Ease::OutElastic: return Unit(E::elasticOut, t);
        case Ease::InOutElastic: return Unit(E::elasticInOut, t);
        case Ease::Spring: return SpringCurve(t);
        case Ease::Punch: return PunchCurve(t, kDefaultPunchVibrato);
    }
    return t;
}

}  // namespace engine
