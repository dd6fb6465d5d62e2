/*
 * Forwards two narrow ports to the framework gateway and to the push-message service, adding only
 * the choice of which gateway to use.
 */
#include "app/SocialAdapters.h"

#include "core/log/Log.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "social/CloudMessagingService.h"

namespace app {

void GatewayRestarter::Restart() {
    // The injected gateway is optional, so the one held by the framework wrapper stands in when it
    // is null. With neither, the restart is logged and dropped.
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    if (!gateway) {
        core::Log::Error("Restart: no framework gateway to start the game again with");
        return;
    }
    gateway->Restart();
}

void PushMessagingAdapter::Initialize() {
    service_->Initialize();
}

} // namespace app
