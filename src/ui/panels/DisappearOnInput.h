#pragma once
// Makes its panel disappear at the first touch anywhere on the screen, or the first key or text typed,
// while the panel is appearing or visible; the input itself goes on to whatever takes it (an overlay
// that shows where to tap gets out of the way of that tap).
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace ui {

class BasePanel;

class DisappearOnInput : public engine::Component {
public:
    engine::ObjectRef<BasePanel> panel; // the one on the same object when unset

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Dismiss();
};

} // namespace ui
