#pragma once
// Scroll-view arithmetic: distances as fractions of the scrollable length, and centring a child.
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace foundation {

// `distance` as a fraction of the content's hidden length on `axis` (0 x, 1 y, 2 z): distance /
// (content size - view size). Zero when nothing is hidden on that axis. Throws std::out_of_range
// for another axis.
float NormalizeScrollDistance(const engine::ScrollRect& scrollView, int axis, float distance);
// The normalised positions (each 0..1) that bring `target`'s centre to the view's centre.
engine::Vector2 GetScrollToCenter(const engine::ScrollRect& scrollView, const engine::RectTransform& target);
void ScrollToCenter(engine::ScrollRect& scrollView, const engine::RectTransform& target);

} // namespace foundation
