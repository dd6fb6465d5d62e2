#pragma once
// Tweens the size of its own rectangle: to appearSize on appear, to disappearSize on disappear.
#include "engine/math/Vector.h"
#include "ui/panels/TimedPanelExtension.h"

namespace ui {

class RectSizePanelExtension : public TimedPanelExtension {
public:
    engine::Vector2 appearSize{1, 1};
    engine::Vector2 disappearSize{1, 1};
    bool isActiveAtStart = false;

protected:
    void OnInitialized() override;
    void Run(bool appearing, OptionalFloat delay, OptionalFloat duration) override;
};

} // namespace ui
