/*
 * Answers the loading screen's questions by forwarding them to the gateway's services, looked up
 * anew on each call. A missing gateway or service is an exception, not a "no", because the screen
 * polls some of these answers without a time limit and would otherwise wait forever.
 */
#include "facade/loading/ILoadingScreenServices.h"

#include <stdexcept>

#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "framework/sondel/Session.h"

namespace framework {
namespace {
// Builds the error but leaves the throwing to the caller: "ad service" becomes "The loading screen
// has no ad service."
std::runtime_error Missing(const char* what) {
    return std::runtime_error(std::string("The loading screen has no ") + what + ".");
}
} // namespace

bool GatewayLoadingScreenServices::IsAppConfigurationReady() {
    if (!gateway_ || !gateway_->Services().AppConfiguration()) throw Missing("app configuration service");
    return gateway_->Services().AppConfiguration()->IsReady();
}

bool GatewayLoadingScreenServices::WillShowAppOpen(Placement placement) {
    if (!gateway_ || !gateway_->Services().Ad()) throw Missing("ad service");
    return gateway_->Services().Ad()->WillShowAppOpen(placement);
}

bool GatewayLoadingScreenServices::CanShowAppOpen(Placement placement, const std::string& adUnitPlacement) {
    if (!gateway_ || !gateway_->Services().Ad()) throw Missing("ad service");
    return gateway_->Services().Ad()->CanShowAppOpen(placement, adUnitPlacement);
}

// Hands on the ad service's own task. As this is no coroutine, a missing service throws at the
// call and not when the task is awaited.
core::Task<bool> GatewayLoadingScreenServices::ShowAppOpen(Placement placement,
                                                           const std::string& adUnitPlacement,
                                                           const core::Json& extras) {
    if (!gateway_ || !gateway_->Services().Ad()) throw Missing("ad service");
    return gateway_->Services().Ad()->ShowAppOpen(placement, adUnitPlacement, extras);
}

// Needs no gateway, unlike the other answers.
std::int64_t GatewayLoadingScreenServices::ServerTime() {
    return Sondel::Session::GetTime();
}

} // namespace framework
