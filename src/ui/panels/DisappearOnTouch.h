#pragma once
// Makes its panel disappear at the first touch anywhere on the screen while the panel is appearing or
// visible; the touch itself goes on to whatever is under it (an overlay that shows where to tap gets
// out of the way of that tap).
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace ui {

class BasePanel;

class DisappearOnTouch : public engine::Component {
public:
    engine::ObjectRef<BasePanel> panel; // the one on the same object when unset

protected:
    void OnEnable() override;

private:
    void OnFingerDown();
};

} // namespace ui
