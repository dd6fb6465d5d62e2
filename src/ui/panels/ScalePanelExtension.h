#pragma once
// Tweens the local scale of its own rectangle: to appearScale on appear, to disappearScale on
// disappear. The disappear ease shapes the whole sequence rather than the scale tween alone.
#include "engine/math/Vector.h"
#include "ui/panels/TimedPanelExtension.h"

namespace ui {

class ScalePanelExtension : public TimedPanelExtension {
public:
    engine::Vector3 appearScale{1, 1, 1};
    engine::Vector3 disappearScale{0, 0, 0};
    bool isVisibleAtStart = false;

protected:
    void OnInitialized() override;
    void Run(bool appearing, OptionalFloat delay, OptionalFloat duration) override;
};

} // namespace ui
