#pragma once
// A panel that goes away by itself 10 seconds of game time after it has appeared, whatever happened
// to it meanwhile.
#include "ui/panels/BasePanel.h"

namespace ui {

class HiddenPanel : public BasePanel {
public:
    static constexpr float HideAfterSeconds = 10;

protected:
    void PostAppear() override;
};

} // namespace ui
