/*
 * Computes eased values between two ends from a progress number, keeping no state between calls.
 * The named curves differ only in the engine curve they pass to one shared function, which gets a
 * factor from the engine and stretches it over the range. Linear, the angle blend, the spring and
 * the punch do their own arithmetic here. The vector forms run the scalar form once for each axis.
 */
#include "foundation/utils/EaseFunctionHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace foundation {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kElasticPeriod = 0.3f; // of the whole curve, the in-out one too
constexpr float kElasticAmplitude = 1; // the change itself

// The engine's curve, stretched from start to end.
float Eased(engine::Ease ease, float start, float end, float value, float amplitude = -1, float period = 0) {
    // The factor is not clamped: from 10 to 20, a factor of 1.1 gives 21, so curves that overshoot
    // still do so after stretching. An end below the start makes the difference negative and the
    // curve runs downwards.
    return start + (end - start) * engine::EaseCurves::AtProgress(ease, value, amplitude, period);
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Exp2(float x) {
    return std::pow(2.0f, x);
}
} // namespace

float EaseFunctionHelper::Linear(float start, float end, float value) {
    // Progress below 0 gives `start` and above 1 gives `end`, so a timer that runs past its
    // duration does no harm to the result.
    return start + (end - start) * Clamp01(value);
}

// Angles are in degrees and should differ by at most 360. The result is not wrapped: 350 to 10
// ends at 370, and 10 to 350 ends at -10, the same directions as 10 and 350. A caller that
// compares angles must wrap them first.
float EaseFunctionHelper::Slerp(float start, float end, float value) {
    const float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * value;
    // From 10 to 350 the difference is 340, so the path goes down by 360 - 350 + 10 = 20 degrees
    // and is at 0 halfway. A difference of exactly 180 takes the plain path below.
    if (d > 180.0f) return start - (360.0f - end + start) * value;
    return start + d * value;
}

float EaseFunctionHelper::Spring(float start, float end, float value) {
    // The clamp is needed for more than the range: above 1 the base of the power below would be
    // negative, and with exponent 2.2 that gives NaN.
    const float u = Clamp01(value);
    // The sine term is zero at progress 0 and the power term is zero at 1, so both ends are exact.
    // In between, the value can pass the end: progress 0.5 gives about 1.05.
    const float shaped = (std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1.0f - u, 2.2f) + u) *
                         (1.0f + 1.2f * (1.0f - u));
    return start + (end - start) * shaped;
}

// The curves from here to the back family leave amplitude and period at the defaults of Eased.
float EaseFunctionHelper::EaseInQuad(float start, float end, float value) {
    return Eased(engine::Ease::InQuad, start, end, value);
}
float EaseFunctionHelper::EaseOutQuad(float start, float end, float value) {
    return Eased(engine::Ease::OutQuad, start, end, value);
}
float EaseFunctionHelper::EaseInOutQuad(float start, float end, float value) {
    return Eased(engine::Ease::InOutQuad, start, end, value);
}

float EaseFunctionHelper::EaseInCubic(float start, float end, float value) {
    return Eased(engine::Ease::InCubic, start, end, value);
}
float EaseFunctionHelper::EaseOutCubic(float start, float end, float value) {
    return Eased(engine::Ease::OutCubic, start, end, value);
}
float EaseFunctionHelper::EaseInOutCubic(float start, float end, float value) {
    return Eased(engine::Ease::InOutCubic, start, end, value);
}

float EaseFunctionHelper::EaseInQuart(float start, float end, float value) {
    return Eased(engine::Ease::InQuart, start, end, value);
}
float EaseFunctionHelper::EaseOutQuart(float start, float end, float value) {
    return Eased(engine::Ease::OutQuart, start, end, value);
}
float EaseFunctionHelper::EaseInOutQuart(float start, float end, float value) {
    return Eased(engine::Ease::InOutQuart, start, end, value);
}

float EaseFunctionHelper::EaseInQuint(float start, float end, float value) {
    return Eased(engine::Ease::InQuint, start, end, value);
}
float EaseFunctionHelper::EaseOutQuint(float start, float end, float value) {
    return Eased(engine::Ease::OutQuint, start, end, value);
}
float EaseFunctionHelper::EaseInOutQuint(float start, float end, float value) {
    return Eased(engine::Ease::InOutQuint, start, end, value);
}

float EaseFunctionHelper::EaseInSine(float start, float end, float value) {
    return Eased(engine::Ease::InSine, start, end, value);
}
float EaseFunctionHelper::EaseOutSine(float start, float end, float value) {
    return Eased(engine::Ease::OutSine, start, end, value);
}
float EaseFunctionHelper::EaseInOutSine(float start, float end, float value) {
    return Eased(engine::Ease::InOutSine, start, end, value);
}

// The gap at an unpinned end grows with the range: from 0 to 1024, progress 0 gives 1. Code that
// needs the exact end value must set it itself.
float EaseFunctionHelper::EaseInExpo(float start, float end, float value) {
    return Eased(engine::Ease::InExpo, start, end, value);
}
float EaseFunctionHelper::EaseOutExpo(float start, float end, float value) {
    return Eased(engine::Ease::OutExpo, start, end, value);
}
float EaseFunctionHelper::EaseInOutExpo(float start, float end, float value) {
    return Eased(engine::Ease::InOutExpo, start, end, value);
}

// Progress goes to the engine unclamped, and the header does not list the circular curves among
// those that extrapolate, so keep it within 0..1.
float EaseFunctionHelper::EaseInCirc(float start, float end, float value) {
    return Eased(engine::Ease::InCirc, start, end, value);
}
float EaseFunctionHelper::EaseOutCirc(float start, float end, float value) {
    return Eased(engine::Ease::OutCirc, start, end, value);
}
float EaseFunctionHelper::EaseInOutCirc(float start, float end, float value) {
    return Eased(engine::Ease::InOutCirc, start, end, value);
}

float EaseFunctionHelper::EaseInBounce(float start, float end, float value) {
    return Eased(engine::Ease::InBounce, start, end, value);
}
float EaseFunctionHelper::EaseOutBounce(float start, float end, float value) {
    return Eased(engine::Ease::OutBounce, start, end, value);
}
float EaseFunctionHelper::EaseInOutBounce(float start, float end, float value) {
    return Eased(engine::Ease::InOutBounce, start, end, value);
}

float EaseFunctionHelper::EaseInBack(float start, float end, float value) {
    return Eased(engine::Ease::InBack, start, end, value);
}
float EaseFunctionHelper::EaseOutBack(float start, float end, float value) {
    return Eased(engine::Ease::OutBack, start, end, value);
}
float EaseFunctionHelper::EaseInOutBack(float start, float end, float value) {
    return Eased(engine::Ease::InOutBack, start, end, value);
}

// Amplitude and period are given explicitly in place of the defaults. The amplitude of 1 applies
// to the factor before stretching, so the swing grows with the distance from start to end.
float EaseFunctionHelper::EaseInElastic(float start, float end, float value) {
    return Eased(engine::Ease::InElastic, start, end, value, kElasticAmplitude, kElasticPeriod);
}
float EaseFunctionHelper::EaseOutElastic(float start, float end, float value) {
    return Eased(engine::Ease::OutElastic, start, end, value, kElasticAmplitude, kElasticPeriod);
}
float EaseFunctionHelper::EaseInOutElastic(float start, float end, float value) {
    return Eased(engine::Ease::InOutElastic, start, end, value, kElasticAmplitude, kElasticPeriod);
}

// All three axes use the same progress and curve, so the point stays on the straight line through
// start and end; only its speed along the line is eased.
engine::Vector3 EaseFunctionHelper::EaseInSine(engine::Vector3 start, engine::Vector3 end, float value) {
    return {EaseInSine(start.x, end.x, value), EaseInSine(start.y, end.y, value),
            EaseInSine(start.z, end.z, value)};
}

engine::Vector3 EaseFunctionHelper::EaseOutSine(engine::Vector3 start, engine::Vector3 end, float value) {
    return {EaseOutSine(start.x, end.x, value), EaseOutSine(start.y, end.y, value),
            EaseOutSine(start.z, end.z, value)};
}

engine::Vector3 EaseFunctionHelper::EaseOutCirc(engine::Vector3 start, engine::Vector3 end, float value) {
    return {EaseOutCirc(start.x, end.x, value), EaseOutCirc(start.y, end.y, value),
            EaseOutCirc(start.z, end.z, value)};
}

float EaseFunctionHelper::Punch(float amplitude, float value) {
    // The formula does not reach 0 at progress 1: it would leave about 0.00085 of the amplitude, a
    // small jump when the animation stops. The test is exact, so the caller's last step must be
    // exactly 1.
    if (value == 0 || value == 1) return 0;
    // One swing takes 0.3 of the progress, and the decay shrinks it to an eighth over that span.
    // With amplitude 10 the value at progress 0.075 is about 5.9.
    return amplitude * Exp2(-10 * value) * std::sin(value * kTwoPi / kElasticPeriod);
}

} // namespace foundation
