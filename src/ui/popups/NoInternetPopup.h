#pragma once
// Tells the player there is no connection and closes itself once the device network is reachable
// again (checked every 0.5 s of game time while it exists); its close button closes it at any time.
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "ui/popups/BasePopup.h"

namespace ui {

class NoInternetPopup : public BasePopup {
public:
    static constexpr float CheckInterval = 0.5f;

    engine::ObjectRef<engine::Button> closeButton;

    void OnCloseButtonPressed();
    bool IsChecking() const { return checking_; }

protected:
    void Initialize() override;
    void PreAppear() override;
    void OnDestroy() override;

private:
    static core::Task<void> CheckRoutine(engine::ObjectRef<NoInternetPopup> self, core::CancellationToken token);
    void StopCheck();

    core::CancellationTokenSource check_;
    core::Task<void> internetCheckRoutine;
    bool checking_ = false;
};

} // namespace ui
