#pragma once
// Easing curves: map a tween's linear progress t in 0..1 to how far along its value is.
//
// Every curve starts at 0 and ends at 1, except Punch, which starts and ends at 0: it is an
// offset that shakes around the start value. Back, Elastic and Spring overshoot 0..1 on
// the way.

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    Spring,  ///< overshoots 1, swings back and settles at 1
    Punch,   ///< a decaying shake: 0 at both ends, peaks near +1 first
};

/// How many times a punch swings when the caller does not say.
constexpr int kDefaultPunchVibrato = 10;

/// The eased progress of `ease` at `t`; t is clamped to 0..1. O(1).
float Evaluate(Ease ease, float t);

/// The punch curve with `vibrato` full swings (at least 1), amplitude falling linearly to 0.
/// Evaluate(Ease::Punch, t) is PunchCurve(t, kDefaultPunchVibrato). O(1).
float PunchCurve(float t, int vibrato);

}  // namespace engine
