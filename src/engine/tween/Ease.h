#pragma once
// The easing curves of the tween engine. A curve maps the time spent in one cycle of a tween to the
// share of the change it has covered (0 at the start, 1 at the end; Back, Elastic and Flash may leave
// 0..1 on the way).
#include <functional>

namespace engine {

enum class Ease {
    Unset, // the engine's default: OutQuad for tweens, Linear for sequences
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// A curve of our own: progress 0..1 in, eased progress out.
using EaseFunction = std::function<float(float)>;

// Back's overshoot and Elastic's amplitude when none is given.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;
// Flash's number of flashes when none is given: one flash runs to the end value and stays there.
inline constexpr float kDefaultFlashCount = 1.0f;

struct EaseCurves {
    // The eased share at `time` seconds of a cycle of `duration` seconds. `overshootOrAmplitude` is Back's
    // overshoot, Elastic's amplitude or Flash's number of flashes; `period` is Elastic's period in seconds
    // (0: 0.3 of the duration) or Flash's weighting in -1..1. A negative overshoot means "not given".
    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = -1,
                          float period = 0);
    // The curve at progress `t` of a one-second cycle, for code that eases a value by a progress of its
    // own: as Evaluate, except that the exponential curves keep their formula at the ends (InExpo at 0
    // is 1/1024, not 0). The polynomial, sine and back curves extrapolate outside 0..1.
    static float AtProgress(Ease ease, float t, float overshootOrAmplitude = -1, float period = 0);
};

} // namespace engine
