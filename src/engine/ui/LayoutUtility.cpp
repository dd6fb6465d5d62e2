/*
 * Combines what the ILayoutElement components on one object report into a single min, preferred or
 * flexible size per axis. The size getters pass a small property reader to GetLayoutProperty,
 * which picks the winner by priority and then by value. Nothing is cached, so each call reads the
 * components as they are now.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Layout also runs before objects wake (an immediate rebuild in a builder), so it looks at the
// enabled flag and the object's activity rather than the life-cycle state.
bool Counts(const Component* component) {
    // An element that is not a Component has no enabled flag to test, so it counts.
    return !component || (component->enabled() && component->gameObject().activeInHierarchy());
}
} // namespace

// The highest priority with a non-negative value wins, and the larger value wins a tie. Take
// priority 0 with 50, priority 1 with -1 and priority 1 with 30: the 50 is taken first, the -1 is
// skipped, and the 30 replaces the 50 although it is smaller.
float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    float best = defaultValue;
    int bestPriority = INT_MIN;
    for (ILayoutElement* e : rect.gameObject().GetComponents<ILayoutElement>()) {
        if (!Counts(dynamic_cast<const Component*>(e))) continue;
        const int priority = e->layoutPriority();
        if (priority < bestPriority) continue;
        const float value = property(*e);
        // A negative value means no opinion. The test comes before bestPriority is raised, so such
        // an element does not shut out lower priorities.
        if (value < 0) continue;
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (value > best) {
            best = value;
        }
    }
    return best;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? GetLayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : GetLayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // With a min of 80 and a preferred of 50 the result is 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// One enabled ignorer that says yes is enough. Only the enabled flag is tested here, not whether
// the object is active.
bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (ILayoutIgnorer* ignorer : rect.gameObject().GetComponents<ILayoutIgnorer>()) {
        auto* c = dynamic_cast<const Component*>(ignorer);
        if (c && !c->enabled()) continue;
        if (ignorer->ignoreLayout()) return true;
    }
    return false;
}

} // namespace engine
