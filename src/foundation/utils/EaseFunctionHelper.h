/*
 * Offers easing as plain static functions, so a caller owns the timer and passes progress in on
 * each step. The forms with one argument forward to the matching form with three and the range 0
 * to 1, so a change to a curve reaches both. Their result is a blend factor that the caller can
 * apply to other types. No call depends on an earlier one, and progress may jump or run backwards.
 */
#pragma once
// Easing curves for code that animates a value itself from a progress value (0..1). Each curve has a
// (start, end, value) form and a (value) form from 0 to 1. The named curves are the tween engine's
// (engine::EaseCurves::AtProgress) stretched from start to end; Linear, Slerp, Spring and Punch are
// this helper's own. Only Linear and Spring clamp the progress; the polynomial, sine, back and bounce
// curves extrapolate outside 0..1, elastic ones hold their ends.
#include "engine/math/Vector.h"

namespace foundation {

// Holds no data and needs no instance.
struct EaseFunctionHelper {
    // Linear(10, 20, 1.5) is 20, because progress stops at 1.
    static float Linear(float start, float end, float value);
    // Angle interpolation that takes the short way through 360.
    static float Slerp(float start, float end, float value);
    // Passes the end before settling: Spring(0, 100, 0.5) is about 105. Both ends are exact, but a
    // target that must not exceed its range needs its own clamp.
    static float Spring(float start, float end, float value);

    // For this and the other named curves `start` may be greater than `end`; the value then falls
    // instead of rising.
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    // Progress is not clamped here, so a frame that overshoots the duration gives a value past the
    // end. Clamp the progress first where that matters.
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    // The exponential curves do not pin their ends: EaseInExpo(0, 1, 0) is 1/1024.
    static float EaseInExpo(float start, float end, float value);
    // The last value may miss `end` slightly, so assign the final value when the animation
    // finishes.
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    // Pass progress within 0..1; the circular curves promise nothing outside it.
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    // The three elastic forms share one amplitude and one period. The period is a fraction of the
    // whole progress, so a longer animation swings more slowly, not more often.
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    // Per component.
    static engine::Vector3 EaseInSine(engine::Vector3 start, engine::Vector3 end, float value);
    // An overload of the float form, chosen by the argument types. It suits positions; angles
    // would not take the short way round.
    static engine::Vector3 EaseOutSine(engine::Vector3 start, engine::Vector3 end, float value);
    static engine::Vector3 EaseOutCirc(engine::Vector3 start, engine::Vector3 end, float value);

    // A decaying shake around 0, zero at both ends.
    static float Punch(float amplitude, float value);

    // The result is the progress itself, held within 0..1. The number of arguments tells the two
    // forms apart, so this call reaches the longer form and does not recurse.
    static float Linear(float value) { return Linear(0, 1, value); }
    // The range 0 to 1 is far below 180, so the short-way branches are not taken and the progress
    // comes back unchanged: 1.5 stays 1.5, where Linear gives 1.
    static float Slerp(float value) { return Slerp(0, 1, value); }
    static float Spring(float value) { return Spring(0, 1, value); }
    // As a factor it can drive types that have no overload here, such as a colour or a position:
    // from + (to - from) * factor.
    static float EaseInQuad(float value) { return EaseInQuad(0, 1, value); }
    static float EaseOutQuad(float value) { return EaseOutQuad(0, 1, value); }
    static float EaseInOutQuad(float value) { return EaseInOutQuad(0, 1, value); }
    static float EaseInCubic(float value) { return EaseInCubic(0, 1, value); }
    static float EaseOutCubic(float value) { return EaseOutCubic(0, 1, value); }
    static float EaseInOutCubic(float value) { return EaseInOutCubic(0, 1, value); }
    static float EaseInQuart(float value) { return EaseInQuart(0, 1, value); }
    static float EaseOutQuart(float value) { return EaseOutQuart(0, 1, value); }
    static float EaseInOutQuart(float value) { return EaseInOutQuart(0, 1, value); }
    static float EaseInQuint(float value) { return EaseInQuint(0, 1, value); }
    static float EaseOutQuint(float value) { return EaseOutQuint(0, 1, value); }
    static float EaseInOutQuint(float value) { return EaseInOutQuint(0, 1, value); }
    // The float literals match the float overload exactly; a Vector3 overload with the same number
    // of arguments exists beside it. The same holds for the other curves that have a vector form.
    static float EaseInSine(float value) { return EaseInSine(0.0f, 1.0f, value); }
    static float EaseOutSine(float value) { return EaseOutSine(0.0f, 1.0f, value); }
    static float EaseInOutSine(float value) { return EaseInOutSine(0, 1, value); }
    static float EaseInExpo(float value) { return EaseInExpo(0, 1, value); }
    static float EaseOutExpo(float value) { return EaseOutExpo(0, 1, value); }
    static float EaseInOutExpo(float value) { return EaseInOutExpo(0, 1, value); }
    static float EaseInCirc(float value) { return EaseInCirc(0, 1, value); }
    // Float literals again, because of the Vector3 overload.
    static float EaseOutCirc(float value) { return EaseOutCirc(0.0f, 1.0f, value); }
    static float EaseInOutCirc(float value) { return EaseInOutCirc(0, 1, value); }
    static float EaseInBounce(float value) { return EaseInBounce(0, 1, value); }
    static float EaseOutBounce(float value) { return EaseOutBounce(0, 1, value); }
    static float EaseInOutBounce(float value) { return EaseInOutBounce(0, 1, value); }
    static float EaseInBack(float value) { return EaseInBack(0, 1, value); }
    static float EaseOutBack(float value) { return EaseOutBack(0, 1, value); }
    static float EaseInOutBack(float value) { return EaseInOutBack(0, 1, value); }
    // Amplitude and period come from the longer form, so both forms swing alike.
    static float EaseInElastic(float value) { return EaseInElastic(0, 1, value); }
    static float EaseOutElastic(float value) { return EaseOutElastic(0, 1, value); }
    static float EaseInOutElastic(float value) { return EaseInOutElastic(0, 1, value); }
};

} // namespace foundation
