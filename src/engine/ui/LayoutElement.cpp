/*
 * Holds size overrides for one element and asks for a new layout when they change. Setters
 * compare, store and then go through SetDirty, as do enabling and disabling, so layout code reads
 * the new values on its next rebuild.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetDirty() {
    // A destroyed component must not queue its object for layout.
    if (IsDestroyed()) return;
    LayoutRebuilder::MarkLayoutForRebuild(gameObject().AddComponent<RectTransform>());
}

void LayoutElement::OnEnable() {
    SetDirty();
}

void LayoutElement::OnDisable() {
    // The overrides stop counting once disabled, so the sizes have to be worked out again without
    // them.
    SetDirty();
}

// The stored value changes before the rebuild is requested, and setting an equal value costs no
// rebuild.
#define PELLUM_LAYOUT_SETTER(Name, field)                                                                    \
    void LayoutElement::Name(float v) {                                                                      \
        if (field == v) return;                                                                              \
        field = v;                                                                                           \
        SetDirty();                                                                                          \
    }
PELLUM_LAYOUT_SETTER(setMinWidth, minWidth_)
PELLUM_LAYOUT_SETTER(setMinHeight, minHeight_)
PELLUM_LAYOUT_SETTER(setPreferredWidth, preferredWidth_)
PELLUM_LAYOUT_SETTER(setPreferredHeight, preferredHeight_)
PELLUM_LAYOUT_SETTER(setFlexibleWidth, flexibleWidth_)
PELLUM_LAYOUT_SETTER(setFlexibleHeight, flexibleHeight_)
#undef PELLUM_LAYOUT_SETTER

void LayoutElement::setIgnoreLayout(bool value) {
    if (ignoreLayout_ == value) return;
    ignoreLayout_ = value;
    SetDirty();
}

void LayoutElement::setLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    SetDirty();
}

} // namespace engine
