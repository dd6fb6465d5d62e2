/*
 * Finds edge children and rectangles, empties a transform, and rebuilds a UI component as another
 * kind on the same object. The rebuilding functions share one order: read the settings of the old
 * component into locals, disable it, then write them to the new one. Null component, object, group
 * and scroll view pointers end in std::invalid_argument before anything is changed. The child
 * lookups report absence with a null pointer instead.
 */
#include "ui/scroll/ScrollHelpers.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/scroll/InfiniteScroll.h"

namespace ui {

namespace {
[[noreturn]] void Missing(const char* parameter) {
    throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + parameter + "')");
}

// Serves both directions because the two group kinds share the same getters and setters. The old
// group is off before the other one is added or switched on, so the two do not arrange the same
// children together.
template <typename To, typename From> To& Switch(From& from) {
    auto& object = from.gameObject();
    const float spacing = from.spacing();
    const auto padding = from.padding();
    const auto alignment = from.childAlignment();
    const bool controlW = from.childControlWidth(), controlH = from.childControlHeight();
    const bool scaleW = from.childScaleWidth(), scaleH = from.childScaleHeight();
    const bool expandW = from.childForceExpandWidth(), expandH = from.childForceExpandHeight();
    // The engine cannot take a component off its object: the old group is switched off for good
    // (one left off from an earlier switch is taken again).
    from.setEnabled(false);
    // Switching horizontal to vertical and back ends on the first group again instead of adding a
    // third. A reused group still holds the settings of its last use, so each copied setting is
    // written again below.
    To* reused = object.template GetComponent<To>();
    auto& to = reused ? *reused : object.template AddComponent<To>();
    to.setEnabled(true);
    to.setSpacing(spacing);
    to.setPadding(padding);
    to.setChildAlignment(alignment);
    to.setChildControlWidth(controlW);
    to.setChildControlHeight(controlH);
    to.setChildScaleWidth(scaleW);
    to.setChildScaleHeight(scaleH);
    to.setChildForceExpandWidth(expandW);
    to.setChildForceExpandHeight(expandH);
    return to;
}
} // namespace

engine::Transform* GetFirstChild(engine::Transform& transform) {
    return transform.childCount() > 0 ? &transform.GetChild(0) : nullptr;
}

engine::Transform* GetLastChild(engine::Transform& transform) {
    return transform.childCount() > 0 ? &transform.GetChild(transform.childCount() - 1) : nullptr;
}

// dynamic_cast passes null through, so an empty transform and a first child that is not a
// RectTransform both give null.
engine::RectTransform* GetFirstRectChild(engine::Transform& transform) {
    return dynamic_cast<engine::RectTransform*>(GetFirstChild(transform));
}

engine::RectTransform* GetLastRectChild(engine::Transform& transform) {
    return dynamic_cast<engine::RectTransform*>(GetLastChild(transform));
}

// Walks from the last index to the first because detaching a child moves its later siblings down;
// a forward walk would skip some. Three children are visited as 2, 1, 0, and each index is still
// valid when used, whether or not Destroy takes the child out at once.
engine::Transform& RemoveChildren(engine::Transform& transform, bool destroy) {
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        auto& child = transform.GetChild(i);
        if (destroy)
            engine::Object::Destroy(child.gameObject());
        else
            child.SetParent(nullptr);
    }
    return transform;
}

engine::RectTransform& GetRectTransform(const engine::Component* component) {
    if (!component) Missing("component");
    auto* rt = dynamic_cast<engine::RectTransform*>(&component->transform());
    if (!rt) throw std::invalid_argument("The component's object has no rectangle");
    return *rt;
}

// A null object and an object with a plain transform raise the same exception type; only the
// message tells them apart.
engine::RectTransform& GetRectTransform(const engine::GameObject* object) {
    if (!object) Missing("gameObject");
    auto* rt = dynamic_cast<engine::RectTransform*>(&object->transform());
    if (!rt) throw std::invalid_argument("The object has no rectangle");
    return *rt;
}

engine::HorizontalLayoutGroup& SwitchToHorizontalLayoutGroup(engine::VerticalLayoutGroup* verticalLayoutGroup) {
    if (!verticalLayoutGroup) Missing("verticalLayoutGroup");
    return Switch<engine::HorizontalLayoutGroup>(*verticalLayoutGroup);
}

engine::VerticalLayoutGroup& SwitchToVerticalLayoutGroup(engine::HorizontalLayoutGroup* horizontalLayoutGroup) {
    if (!horizontalLayoutGroup) Missing("horizontalLayoutGroup");
    return Switch<engine::VerticalLayoutGroup>(*horizontalLayoutGroup);
}

// Picks the direction from the group's runtime type. The result is a different component from the
// argument, which is now disabled, so callers should carry on with the returned reference.
engine::HorizontalOrVerticalLayoutGroup&
SwitchBetweenHorizontalAndVerticalLayoutGroup(engine::HorizontalOrVerticalLayoutGroup* group) {
    // Tested first because both casts below turn null into null, which would end in the wrong-kind
    // error.
    if (!group) Missing("layoutGroup");
    if (auto* horizontal = dynamic_cast<engine::HorizontalLayoutGroup*>(group))
        return SwitchToVerticalLayoutGroup(horizontal);
    if (auto* vertical = dynamic_cast<engine::VerticalLayoutGroup*>(group))
        return SwitchToHorizontalLayoutGroup(vertical);
    throw std::invalid_argument("The SwitchBetweenHorizontalAndVerticalLayoutGroup method only works with "
                                "Horizontal and Vertical layout groups.");
}

InfiniteScroll& ToInfiniteScroll(engine::ScrollRect* scrollView) {
    if (!scrollView) Missing("scrollView");
    auto& object = scrollView->gameObject();
    auto* content = scrollView->content();
    auto* viewport = scrollView->viewport();
    const bool horizontal = scrollView->horizontal(), vertical = scrollView->vertical();
    const bool inertia = scrollView->inertia();
    const float deceleration = scrollView->decelerationRate();
    const float sensitivity = scrollView->scrollSensitivity();
    // A scroll view may have no viewport: the resize is then skipped and the null is handed on to
    // the new view.
    if (viewport) viewport->setSizeDelta({0, 0});
    // The plain view is switched off for good (the engine cannot take a component off its object).
    scrollView->setEnabled(false);
    auto& scroll = object.AddComponent<InfiniteScroll>();
    scroll.setContent(content);
    scroll.setViewport(viewport);
    scroll.setHorizontal(horizontal);
    scroll.setVertical(vertical);
    scroll.setInertia(inertia);
    scroll.setDecelerationRate(deceleration);
    scroll.setScrollSensitivity(sensitivity);
    // The plain view's listeners keep hearing about moves: it stays on the object, switched off.
    engine::ObjectRef<engine::ScrollRect> plain(scrollView);
    // Forwards each position unchanged, in one direction only: from the looping view to the plain
    // view's listeners. The result of Add is not kept, so nothing here takes the listener off
    // again and it has to cope with the plain view being gone.
    scroll.onValueChanged
        .Add([plain](engine::Vector2 position) {
            // Get gives null once the plain view is destroyed, which a captured raw pointer could
            // not show.
            if (auto* view = plain.Get()) view->onValueChanged.Invoke(position);
        })
        .Forget();
    return scroll;
}

} // namespace ui
