/*
 * Converts point sizes to pixels and tells tablets from other screens by physical size and shape.
 * The short overloads read the engine's screen and pass its values to the overloads that compute,
 * where a density of zero or less is replaced by FallbackDpi.
 */
#include "framework/common/PixelPointUtils.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"

namespace framework::PixelPointUtils {
namespace {
// Round half to even, whatever the floating-point environment's mode is.
double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

float UsableDpi(float dpi) {
    return dpi <= 0.0f ? FallbackDpi : dpi;
}
} // namespace

std::pair<float, float> GetPixelsFromPoints(std::int32_t width, std::int32_t height) {
    return GetPixelsFromPoints(width, height, engine::Screen::dpi());
}

std::pair<float, float> GetPixelsFromPoints(std::int32_t width, std::int32_t height, float dpi) {
    // The scale is a whole number: 240 dpi gives 1.5, rounded to 2, so 100 points become 200
    // pixels.
    const double scale = RoundHalfEven(RoundHalfEven(UsableDpi(dpi)) / 160.0);
    return {static_cast<float>(RoundHalfEven(width * scale)),
            static_cast<float>(RoundHalfEven(height * scale))};
}

bool IsTablet() {
    return IsTablet(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
}

bool IsTablet(int widthPixels, int heightPixels, float dpi) {
    const int longer = std::max(widthPixels, heightPixels);
    const int shorter = std::min(widthPixels, heightPixels);
    if (shorter <= 0) return false; // no screen to speak of; also keeps the ratio defined
    const double density = UsableDpi(dpi);
    const double w = widthPixels / density;
    const double h = heightPixels / density;
    const double diagonal = std::sqrt(w * w + h * h);
    // The ratio is an integer division: 1920 x 1200 gives 1 and passes, 2160 x 1080 gives 2 and
    // fails.
    return diagonal >= 6.5 && longer / shorter < 2;
}

} // namespace framework::PixelPointUtils
