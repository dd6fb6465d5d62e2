#pragma once
// Small helpers of the looping scroll view: a transform's first and last child, removing children,
// switching a stacking layout group to the other kind, and turning a plain scroll view into a
// looping one.
#include "engine/scene/Transform.h"

namespace engine {
class Component;
class GameObject;
class HorizontalLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
} // namespace engine

namespace ui {

class InfiniteScroll;

// Null for a childless transform.
engine::Transform* GetFirstChild(engine::Transform& transform);
engine::Transform* GetLastChild(engine::Transform& transform);
engine::RectTransform* GetFirstRectChild(engine::Transform& transform);
engine::RectTransform* GetLastRectChild(engine::Transform& transform);
// Destroys every child, or detaches each one; gives the transform back.
engine::Transform& RemoveChildren(engine::Transform& transform, bool destroy);
// The rectangle of a component's or an object's own transform; an argument-missing error for nothing.
engine::RectTransform& GetRectTransform(const engine::Component* component);
engine::RectTransform& GetRectTransform(const engine::GameObject* object);

// Each replaces the group by one of the other kind on the same object (the old one is switched off), copying spacing, padding,
// child alignment and the control, scale and force-expand flags of both axes. An argument-missing
// error for nothing; the general one fails for any other kind of group.
engine::HorizontalLayoutGroup& SwitchToHorizontalLayoutGroup(engine::VerticalLayoutGroup* verticalLayoutGroup);
engine::VerticalLayoutGroup& SwitchToVerticalLayoutGroup(engine::HorizontalLayoutGroup* horizontalLayoutGroup);
engine::HorizontalOrVerticalLayoutGroup&
SwitchBetweenHorizontalAndVerticalLayoutGroup(engine::HorizontalOrVerticalLayoutGroup* group);

// Replaces a plain scroll view by a looping one on the same object (the plain one is switched off), keeping its content, axes,
// inertia, deceleration, sensitivity, viewport and value-changed listeners; the viewport's size delta
// becomes zero.
InfiniteScroll& ToInfiniteScroll(engine::ScrollRect* scrollView);

// While the predicate holds, runs the action; at most `maxSteps` times.
template <typename P, typename A> int RetryUntil(P predicate, A action, int maxSteps) {
    int steps = 0;
    while (steps < maxSteps && predicate()) {
        action();
        ++steps;
    }
    return steps;
}

} // namespace ui
