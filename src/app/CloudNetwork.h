#pragma once
// The local cloud follows the device's network: while the device reports no reachability the
// cloud's server cannot be reached (reads fall back to the device's copy, writes wait); when the
// network comes back, the fault chosen on the command line (none by default) applies again and
// the waiting writes go out.
#include "core/events/Event.h"
#include "services/firebase/LocalCloud.h"

namespace app {

class CloudNetwork {
public:
    // `fault`: the fault the cloud has while the network is up.
    explicit CloudNetwork(services::firebase::CloudFault fault);
    CloudNetwork(const CloudNetwork&) = delete;
    CloudNetwork& operator=(const CloudNetwork&) = delete;

private:
    void Apply();

    services::firebase::CloudFault fault_;
    core::Subscription reachabilityChanged_;
};

} // namespace app
