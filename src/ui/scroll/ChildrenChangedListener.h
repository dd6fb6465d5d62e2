#pragma once
// Tells its scroll view when children were added to or removed from its object (the content): once
// when it first starts, then whenever the child count differs from the one it saw last. Reordering
// children, which a looping scroll view does all the time, raises nothing.
#include "core/events/Event.h"
#include "engine/scene/Component.h"

namespace ui {

class ChildrenChangedListener : public engine::Component {
public:
    core::Event<> onChildrenChangedEvent;
    // Checks the count now (also done once per frame).
    void CheckChildren();

protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override { CheckChildren(); }

private:
    int childCount_ = 0;
};

} // namespace ui
