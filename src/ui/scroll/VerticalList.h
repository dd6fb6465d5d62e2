#pragma once
// A plain vertical list: a masked, clamped scroll view with its "Content" child pinned to the top.
namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace ui {

struct VerticalList {
    engine::ScrollRect& scroll;
    engine::RectTransform& content;
};

// Turns `viewport` into the list. The content spans the viewport's width, or stands centred at
// `contentWidth` when one is given; its height is the caller's (a size fitter, or set as rows come).
VerticalList MakeVerticalList(engine::RectTransform& viewport, float contentWidth = 0);

} // namespace ui
