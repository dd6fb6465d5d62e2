/*
 * Turns the device's reachability into the local cloud's fault, once at construction and again on
 * a reachability change.
 */
#include "app/CloudNetwork.h"

#include "core/log/Log.h"
#include "engine/app/Application.h"

namespace app {

using services::firebase::CloudFault;
using services::firebase::LocalCloud;

CloudNetwork::CloudNetwork(CloudFault fault) : fault_(fault) {
    Apply();
    auto& changed = engine::Application::reachabilityChanged();
    // The event's argument is ignored: Apply reads the current reachability itself, as it does for
    // the constructor.
    reachabilityChanged_ = changed.Add([this](engine::NetworkReachability) {
        Apply();
        core::Log::Info("[LocalCloud] the network is " +
                        std::string(engine::Application::internetReachability() ==
                                            engine::NetworkReachability::NotReachable
                                        ? "off"
                                        : "on") +
                        "; the cloud fault is now " + services::firebase::ToString(LocalCloud::Fault()));
    });
}

void CloudNetwork::Apply() {
    const bool reachable =
        engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    // Without a network, Offline replaces the chosen fault; fault_ itself stays untouched, so it
    // can apply again later. SetFault runs only when the value differs.
    const CloudFault wanted = reachable ? fault_ : CloudFault::Offline;
    if (LocalCloud::Fault() != wanted) LocalCloud::SetFault(wanted);
}

} // namespace app
