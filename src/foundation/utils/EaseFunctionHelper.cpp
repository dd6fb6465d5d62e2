#include "foundation/utils/EaseFunctionHelper.h"

#include <algorithm>
#include <cmath>

namespace foundation {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4; // amplitude equal to the change: a quarter period

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Exp2(float x) {
    return std::pow(2.0f, x);
}
} // namespace

float EaseFunctionHelper::Linear(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}

float EaseFunctionHelper::Slerp(float start, float end, float value) {
    const float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * value;
    if (d > 180.0f) return start - (360.0f - end + start) * value;
    return start + d * value;
}

float EaseFunctionHelper::Spring(float start, float end, float value) {
    const float u = Clamp01(value);
    const float shaped = (std::sin(u * kPi * (0.2f + 2.5f * u * u * u)) * std::pow(1.0f - u, 2.2f) + u) *
                         (1.0f + 1.2f * (1.0f - u));
    return start + (end - start) * shaped;
}

float EaseFunctionHelper::EaseInQuad(float start, float end, float value) {
    return (end - start) * value * value + start;
}

float EaseFunctionHelper::EaseOutQuad(float start, float end, float value) {
    return -(end - start) * value * (value - 2) + start;
}

float EaseFunctionHelper::EaseInOutQuad(float start, float end, float value) {
    const float c = end - start;
    const float u = value * 2;
    if (u < 1) return c * 0.5f * u * u + start;
    const float w = u - 1;
    return -c * 0.5f * (w * (w - 2) - 1) + start;
}

float EaseFunctionHelper::EaseInCubic(float start, float end, float value) {
    return (end - start) * value * value * value + start;
}

float EaseFunctionHelper::EaseOutCubic(float start, float end, float value) {
    const float u = value - 1;
    return (end - start) * (u * u * u + 1) + start;
}

float EaseFunctionHelper::EaseInOutCubic(float start, float end, float value) {
    const float c = end - start;
    const float u = value * 2;
    if (u < 1) return c * 0.5f * u * u * u + start;
    const float w = u - 2;
    return c * 0.5f * (w * w * w + 2) + start;
}

float EaseFunctionHelper::EaseInQuart(float start, float end, float value) {
    return (end - start) * value * value * value * value + start;
}

float EaseFunctionHelper::EaseOutQuart(float start, float end, float value) {
    const float u = value - 1;
    return -(end - start) * (u * u * u * u - 1) + start;
}

float EaseFunctionHelper::EaseInOutQuart(float start, float end, float value) {
    const float c = end - start;
    const float u = value * 2;
    if (u < 1) return c * 0.5f * u * u * u * u + start;
    const float w = u - 2;
    return -c * 0.5f * (w * w * w * w - 2) + start;
}

float EaseFunctionHelper::EaseInQuint(float start, float end, float value) {
    return (end - start) * value * value * value * value * value + start;
}

float EaseFunctionHelper::EaseOutQuint(float start, float end, float value) {
    const float u = value - 1;
    return (end - start) * (u * u * u * u * u + 1) + start;
}

float EaseFunctionHelper::EaseInOutQuint(float start, float end, float value) {
    const float c = end - start;
    const float u = value * 2;
    if (u < 1) return c * 0.5f * u * u * u * u * u + start;
    const float w = u - 2;
    return c * 0.5f * (w * w * w * w * w + 2) + start;
}

float EaseFunctionHelper::EaseInSine(float start, float end, float value) {
    const float c = end - start;
    return -c * std::cos(value * (kPi * 0.5f)) + c + start;
}

float EaseFunctionHelper::EaseOutSine(float start, float end, float value) {
    return (end - start) * std::sin(value * (kPi * 0.5f)) + start;
}

float EaseFunctionHelper::EaseInOutSine(float start, float end, float value) {
    return -(end - start) * 0.5f * (std::cos(kPi * value) - 1) + start;
}

float EaseFunctionHelper::EaseInExpo(float start, float end, float value) {
    return (end - start) * Exp2(10 * (value - 1)) + start;
}

float EaseFunctionHelper::EaseOutExpo(float start, float end, float value) {
    return (end - start) * (1 - Exp2(-10 * value)) + start;
}

float EaseFunctionHelper::EaseInOutExpo(float start, float end, float value) {
    const float c = end - start;
    const float u = value * 2;
    if (u < 1) return c * 0.5f * Exp2(10 * (u - 1)) + start;
    return c * 0.5f * (2 - Exp2(-10 * (u - 1))) + start;
}

float EaseFunctionHelper::EaseInCirc(float start, float end, float value) {
    return -(end - start) * (std::sqrt(1 - value * value) - 1) + start;
}

float EaseFunctionHelper::EaseOutCirc(float start, float end, float value) {
    const float u = value - 1;
    return (end - start) * std::sqrt(1 - u * u) + start;
}

float EaseFunctionHelper::EaseInOutCirc(float start, float end, float value) {
    const float c = end - start;
    const float u = value * 2;
    if (u < 1) return -c * 0.5f * (std::sqrt(1 - u * u) - 1) + start;
    const float w = u - 2;
    return c * 0.5f * (std::sqrt(1 - w * w) + 1) + start;
}

float EaseFunctionHelper::EaseOutBounce(float start, float end, float value) {
    const float c = end - start;
    if (value < 1 / 2.75f) return c * (7.5625f * value * value) + start;
    if (value < 2 / 2.75f) {
        const float u = value - 1.5f / 2.75f;
        return c * (7.5625f * u * u + 0.75f) + start;
    }
    // This threshold is compared in double precision, the others in single.
    if (static_cast<double>(value) < 2.5 / 2.75) {
        const float u = value - 2.25f / 2.75f;
        return c * (7.5625f * u * u + 0.9375f) + start;
    }
    const float u = value - 2.625f / 2.75f;
    return c * (7.5625f * u * u + 0.984375f) + start;
}

float EaseFunctionHelper::EaseInBounce(float start, float end, float value) {
    const float c = end - start;
    return c - EaseOutBounce(0, c, 1 - value) + start;
}

float EaseFunctionHelper::EaseInOutBounce(float start, float end, float value) {
    const float c = end - start;
    if (value < 0.5f) return EaseInBounce(0, c, value * 2) * 0.5f + start;
    return EaseOutBounce(0, c, value * 2 - 1) * 0.5f + c * 0.5f + start;
}

float EaseFunctionHelper::EaseInBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    return (end - start) * value * value * ((s + 1) * value - s) + start;
}

float EaseFunctionHelper::EaseOutBack(float start, float end, float value) {
    const float s = kBackOvershoot;
    const float u = value - 1;
    return (end - start) * (u * u * ((s + 1) * u + s) + 1) + start;
}

float EaseFunctionHelper::EaseInOutBack(float start, float end, float value) {
    const float c = end - start;
    const float s = kBackOvershoot * 1.525f;
    const float u = value * 2;
    if (u < 1) return c * 0.5f * (u * u * ((s + 1) * u - s)) + start;
    const float w = u - 2;
    return c * 0.5f * (w * w * ((s + 1) * w + s) + 2) + start;
}

float EaseFunctionHelper::EaseInElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0) return start;
    if (value == 1) return start + c;
    const float u = value - 1;
    return -(c * Exp2(10 * u) * std::sin((u - kElasticPhase) * kTwoPi / kElasticPeriod)) + start;
}

float EaseFunctionHelper::EaseOutElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0) return start;
    if (value == 1) return start + c;
    return c * Exp2(-10 * value) * std::sin((value - kElasticPhase) * kTwoPi / kElasticPeriod) + c + start;
}

float EaseFunctionHelper::EaseInOutElastic(float start, float end, float value) {
    const float c = end - start;
    if (value == 0) return start;
    const float twice = value * 2;
    if (twice == 2) return start + c;
    const float u = twice - 1;
    if (twice < 1)
        return -0.5f * (c * Exp2(10 * u) * std::sin((u - kElasticPhase) * kTwoPi / kElasticPeriod)) + start;
    return c * Exp2(-10 * u) * std::sin((u - kElasticPhase) * kTwoPi / kElasticPeriod) * 0.5f + c + start;
}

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
    if (value == 0 || value == 1) return 0;
    return amplitude * Exp2(-10 * value) * std::sin(value * kTwoPi / kElasticPeriod);
}

} // namespace foundation
