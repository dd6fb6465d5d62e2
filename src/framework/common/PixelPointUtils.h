#pragma once
// Banner sizes: points to pixels for the screen's density, and whether the screen is a tablet's.
#include <cstdint>
#include <utility>

namespace framework::PixelPointUtils {

// A density of 0 or less (unknown) counts as this.
inline constexpr float FallbackDpi = 163.0f;

// Width and height in points times a whole scale factor: the density rounded, divided by 160 and rounded
// again (halves go to the even neighbour: 240 dpi gives 2, 400 gives 2, 420 gives 3).
std::pair<float, float> GetPixelsFromPoints(std::int32_t width, std::int32_t height);
// The same for a given screen density.
std::pair<float, float> GetPixelsFromPoints(std::int32_t width, std::int32_t height, float dpi);

// A diagonal of at least 6.5 inches and a long side less than twice the short one (whole-number ratio).
bool IsTablet();
bool IsTablet(int widthPixels, int heightPixels, float dpi);

} // namespace framework::PixelPointUtils
