#pragma once
// Fades the group alpha of its own object: to appearFade on appear, to disappearFade on disappear.
#include "ui/panels/TimedPanelExtension.h"

namespace ui {

class FadePanelExtension : public TimedPanelExtension {
public:
    float appearFade = 1;
    float disappearFade = 0;
    bool isVisibleAtStart = false;

protected:
    void OnInitialized() override;
    void Run(bool appearing, OptionalFloat delay, OptionalFloat duration) override;
};

} // namespace ui
