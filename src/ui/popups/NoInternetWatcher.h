#pragma once
// Shows the no-internet popup whenever the device network goes away (and at start when it is away
// already); the popup closes itself once the network is back. One popup at a time.
#include <memory>

#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Subscription.h"
#include "core/tasks/Task.h"

namespace ui {

class PopupService;

class NoInternetWatcher : public core::IInitializable, public core::IDisposable {
public:
    void Construct(core::Optional<PopupService> popupService);
    void Initialize() override;
    void Dispose() override;

private:
    void ShowWhenOffline();

    std::shared_ptr<PopupService> popups_;
    core::Subscription reachability_;
    core::Task<void> showTask_;
};

} // namespace ui
