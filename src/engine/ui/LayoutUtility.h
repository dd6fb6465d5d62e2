#pragma once
// What layout reads from an element: the combined opinion of its enabled ILayoutElement components
// (see ILayoutElement.h). Axis 0 is horizontal, 1 vertical. Preferred is never below min; flexible
// and min default to 0.
#include <functional>

#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
    // The winning value of one property, or `defaultValue` when no element has an opinion.
    static float GetLayoutProperty(const RectTransform& rect,
                                   const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // True when the element is left out of its parent's layout group.
    static bool IgnoresLayout(const RectTransform& rect);
};

} // namespace engine
