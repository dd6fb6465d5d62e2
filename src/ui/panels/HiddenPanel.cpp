#include "ui/panels/HiddenPanel.h"

#include "core/tasks/DelayThen.h"

namespace ui {

void HiddenPanel::PostAppear() {
    BasePanel::PostAppear();
    // Nothing cancels the wait but the loop itself; a panel gone by then is left alone.
    engine::ObjectRef<HiddenPanel> self(this);
    core::Tasks::DelayThen(HideAfterSeconds, {}, [self] {
        if (auto* panel = self.Get()) panel->Disappear();
    }).Forget();
}

} // namespace ui
