/*
 * Runs one check at start and again on each reachability change, and shows the popup when the
 * network is off and none is still checking. Without a popup service the check does nothing.
 */
#include "ui/popups/NoInternetWatcher.h"

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "foundation/application/ApplicationService.h"
#include "ui/popups/NoInternetPopup.h"
#include "ui/popups/PopupService.h"

namespace ui {

void NoInternetWatcher::Construct(core::Optional<PopupService> popupService) {
    popups_ = popupService.Ptr();
}

void NoInternetWatcher::Initialize() {
    // The handler captures a plain this, so Dispose must drop the subscription before the watcher
    // goes away.
    reachability_ = engine::Application::reachabilityChanged().Add([this](engine::NetworkReachability) { ShowWhenOffline(); });
    ShowWhenOffline();
}

void NoInternetWatcher::ShowWhenOffline() {
    if (!popups_ || foundation::ApplicationService::HasInternetReachability()) return;
    // The newest one is still up (or coming up): it goes by itself when the network is back.
    if (auto* shown = popups_->Get<NoInternetPopup>(); shown && !shown->IsDestroyed() && shown->IsChecking()) return;
    core::Log::Info("NoInternetWatcher: the network is off; showing the no-internet popup");
    // The service is passed as a parameter, which the coroutine frame keeps. A capture would live
    // in the temporary lambda and be gone after the first suspension.
    showTask_ = [](std::shared_ptr<PopupService> popups) -> core::Task<void> {
        auto shown = popups->Show<NoInternetPopup>();
        co_await shown;
    }(popups_);
}

void NoInternetWatcher::Dispose() {
    reachability_.Reset();
}

} // namespace ui
