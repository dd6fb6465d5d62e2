/*
 * Computes how much of a tween's change is covered at a given moment. Evaluate divides time by
 * duration and picks a formula, handing the exponential, bounce, elastic and flash curves to the
 * helpers above it. AtProgress calls the exponential helpers directly and sends the other curves
 * through Evaluate with a duration of one second. Nothing is stored between calls, and the meaning
 * of the overshoot and period arguments depends on the curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, each moved to its own centre and raised so that neighbours
// meet at 1. At t = 1 the last one gives 7.5625 * 0.04545 squared, about 0.015625, plus 0.984375,
// which is 1.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The exponential curves as formulas; Evaluate pins their ends, AtProgress does not.
float InExpo(float t) {
    return std::pow(2.0f, 10 * (t - 1));
}
// At t = 1 this gives 1023/1024, just short of the end value.
float OutExpo(float t) {
    return -std::pow(2.0f, -10 * t) + 1;
}
float InOutExpo(float t) {
    // Doubling t gives each half its own 0..1 range; both formulas give 0.5 at the middle, so the
    // halves join.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
    t -= 1;
    return 0.5f * (-std::pow(2.0f, -10 * t) + 2);
}

float InBounce(float t) {
    // The mirror image of OutBounce: time runs backwards and the result is flipped.
    return 1 - OutBounce(1 - t);
}

float InOutBounce(float t) {
    if (t < 0.5f) return InBounce(t * 2) * 0.5f;
    return OutBounce(t * 2 - 1) * 0.5f + 0.5f;
}

// Elastic works in seconds so that a given period keeps its length whatever the duration.
float Elastic(Ease ease, float time, float duration, float amplitude, float period) {
    // The ends are returned as exact values because the sine term has only shrunk to about a
    // thousandth there, not to zero.
    if (time <= 0) return 0;
    if (ease == Ease::InOutElastic) {
        float t = time / (duration * 0.5f);
        if (t >= 2) return 1;
        // The default period is 0.45 of the duration here, against 0.3 for the one-sided curves
        // below.
        if (period == 0) period = duration * (0.3f * 1.5f);
        float s;
        // An amplitude below 1 is raised to 1, since asin needs an argument of at most 1. The
        // shift s makes the sine term equal -1 at its reference point: OutElastic then starts at
        // -1 + 1 = 0, and both halves of InOutElastic meet at 0.5.
        if (amplitude < 1) {
            amplitude = 1;
            s = period / 4;
        } else {
            s = period / kTwoPi * std::asin(1 / amplitude);
        }
        if (t < 1) {
            t -= 1;
            return -0.5f *
                   (amplitude * std::pow(2.0f, 10 * t) * std::sin((t * duration - s) * kTwoPi / period));
        }
        t -= 1;
        return amplitude * std::pow(2.0f, -10 * t) * std::sin((t * duration - s) * kTwoPi / period) * 0.5f +
               1;
    }
    float t = time / duration;
    if (t >= 1) return 1;
    if (period == 0) period = duration * 0.3f;
    float s;
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / amplitude);
    }
    if (ease == Ease::InElastic) {
        t -= 1;
        return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t * duration - s) * kTwoPi / period));
    }
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t * duration - s) * kTwoPi / period) + 1;
}

// Flash: `flashes` runs back and forth between start and end; an odd count ends on the end value, an
// even one on the start. `period` in -1..1 weakens the later (positive) or the earlier (negative) flashes.
float FlashWeighted(float flashes, float period, int stepIndex, float dir, float res) {
    // The index is raised on one side of each flash so that neighbouring rising and falling steps
    // get the same weight and join at the peak. With 4 flashes and a period of 1, steps 1 and 2
    // both use index 2 and peak at 0.5, while steps 3 and 4 use index 4 and vanish. A period of 0
    // leaves the result as it came.
    float easedRes = 0;
    float finalDecimals = 0;
    if (dir > 0 && static_cast<int>(flashes) % 2 == 0)
        ++stepIndex;
    else if (dir < 0 && static_cast<int>(flashes) % 2 != 0)
        ++stepIndex;
    if (period > 0) {
        const float truncated = std::trunc(flashes);
        finalDecimals = flashes - truncated;
        if (std::fmod(truncated, 2.0f) > 0) finalDecimals = 1 - finalDecimals;
        finalDecimals = finalDecimals * stepIndex / flashes;
        easedRes = res * (flashes - stepIndex) / flashes;
    } else if (period < 0) {
        period = -period;
        easedRes = res * stepIndex / flashes;
    }
    res += (easedRes - res) * period + finalDecimals;
    return res > 1 ? 1 : res;
}

float Flash(Ease ease, float time, float duration, float flashes, float period) {
    if (flashes < 1) flashes = 1;
    // With a duration of 1, 2 flashes and time 0.75, the step is ceil(1.5) = 2 and lasts 0.5. Its
    // direction is -1, so time becomes 0.25 - 0.5 = -0.25 and u is 0.5. At time 0 the ceiling is
    // 0, hence the lower limit of 1.
    int stepIndex = static_cast<int>(std::ceil(time / duration * flashes));
    if (stepIndex < 1) stepIndex = 1;
    const float stepDuration = duration / flashes;
    time -= stepDuration * static_cast<float>(stepIndex - 1);
    const float dir = stepIndex % 2 != 0 ? 1.0f : -1.0f;
    if (dir < 0) time -= stepDuration;
    const float u = time * dir / stepDuration; // 0..1 within the step
    float res;
    switch (ease) {
    case Ease::InFlash:
        res = u * u;
        break;
    case Ease::OutFlash:
        res = -u * (u - 2);
        break;
    case Ease::InOutFlash: {
        float w = u * 2;
        if (w < 1) {
            res = 0.5f * w * w;
        } else {
            w -= 1;
            res = -0.5f * (w * (w - 2) - 1);
        }
        break;
    }
    default:
        res = u;
        break;
    }
    return FlashWeighted(flashes, period, stepIndex, dir, res);
}

} // namespace

float EaseCurves::Evaluate(Ease ease, float time, float duration, float overshoot, float period) {
    // A cycle without length counts as finished, and the division below never sees a zero
    // duration.
    if (duration <= 0) return 1;
    float t = time / duration;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return -std::cos(t * kHalfPi) + 1;
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return t * t;
    // SequenceCore::Timeline returns before easing when the ease is Unset, which is how sequences
    // stay linear while this case gives OutQuad.
    case Ease::Unset:
    case Ease::OutQuad:
        return -t * (t - 2);
    case Ease::InOutQuad:
        // The InOut curves run the In formula on the first half and the Out formula on the second.
        // For t = 0.75, doubled to 1.5 and reduced to 0.5, the result is -0.5 * (0.5 * -1.5 - 1) =
        // 0.875.
        t *= 2;
        if (t < 1) return 0.5f * t * t;
        t -= 1;
        return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1;
        return t * t * t + 1;
    case Ease::InOutCubic:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t + 2);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1;
        return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t * t;
        t -= 2;
        return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1;
        return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t *= 2;
        if (t < 1) return 0.5f * t * t * t * t * t;
        t -= 2;
        return 0.5f * (t * t * t * t * t + 2);
    case Ease::InExpo:
        return time <= 0 ? 0 : InExpo(t);
    case Ease::OutExpo:
        return time >= duration ? 1 : OutExpo(t);
    case Ease::InOutExpo:
        if (time <= 0) return 0;
        if (time >= duration) return 1;
        return InOutExpo(t);
    case Ease::InCirc:
        // fmax keeps the root's argument from going negative when t lies outside 0..1, which would
        // give NaN.
        return -(std::sqrt(std::fmax(0.0f, 1 - t * t)) - 1);
    case Ease::OutCirc:
        t -= 1;
        return std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1) return -0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) - 1);
        t -= 2;
        return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - t * t)) + 1);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, time, duration, overshoot < 0 ? kDefaultEaseOvershoot : overshoot, period);
    case Ease::InBack: {
        const float s = overshoot < 0 ? kDefaultEaseOvershoot : overshoot;
        // The value is negative while t is below s / (s + 1), about 0.63 with the default
        // overshoot; that is the pull back before the move.
        return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
        const float s = overshoot < 0 ? kDefaultEaseOvershoot : overshoot;
        t -= 1;
        return t * t * ((s + 1) * t + s) + 1;
    }
    case Ease::InOutBack: {
        // Each half covers only half the change, so the overshoot is enlarged to make up for it.
        // The default becomes about 2.595, which swings about 10 percent of the whole change past
        // each end, as InBack does at its start.
        const float s = (overshoot < 0 ? kDefaultEaseOvershoot : overshoot) * 1.525f;
        t *= 2;
        if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
        t -= 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOutBounce(t);
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
        return Flash(ease, time, duration, overshoot < 0 ? kDefaultFlashCount : overshoot, period);
    }
    return t;
}

float EaseCurves::AtProgress(Ease ease, float t, float overshootOrAmplitude, float period) {
    switch (ease) {
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return OutExpo(t);
    case Ease::InOutExpo:
        return InOutExpo(t);
    default:
        // With a duration of 1, t serves as both time and progress, and an elastic period becomes
        // a fraction of the cycle.
        return Evaluate(ease, t, 1, overshootOrAmplitude, period);
    }
}

} // namespace engine
