/*
 * Enabling takes a silent baseline of the child count; a later mismatch replaces it before the
 * event goes out, so handlers calling CheckChildren don't loop.
 */
#include "ui/scroll/ChildrenChangedListener.h"

#include "engine/scene/Transform.h"

namespace ui {

void ChildrenChangedListener::OnEnable() {
    childCount_ = transform().childCount();
}

void ChildrenChangedListener::Start() {
    onChildrenChangedEvent.Invoke();
}

void ChildrenChangedListener::CheckChildren() {
    const int count = transform().childCount();
    if (count == childCount_) return;
    childCount_ = count;
    onChildrenChangedEvent.Invoke();
}

} // namespace ui
