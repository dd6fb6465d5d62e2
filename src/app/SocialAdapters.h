#pragma once
// The framework behind the ports the account screens declare (a clean restart through the gateway), and
// the push-message service behind the home menu's port.
#include <memory>

#include "core/di/Inject.h"
#include "screens/ScreenPorts.h"
#include "social/SocialPorts.h"

namespace framework {
class IKorvelFrameworkGateway;
}

namespace app {

class GatewayRestarter final : public social::IGameRestarter {
public:
    using Inject = core::Deps<core::Optional<framework::IKorvelFrameworkGateway>>;
    explicit GatewayRestarter(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway)
        : gateway_(std::move(gateway)) {}
    // The gateway reloads the loading scene, which signs the new player in; no quit path runs.
    void Restart() override;

private:
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
};

} // namespace app

namespace social {
class CloudMessagingService;
}

namespace app {

// The home menu's push-message start.
class PushMessagingAdapter final : public screens::IPushMessaging {
public:
    using Inject = core::Deps<social::CloudMessagingService>;
    explicit PushMessagingAdapter(std::shared_ptr<social::CloudMessagingService> service) : service_(std::move(service)) {}
    void Initialize() override;

private:
    std::shared_ptr<social::CloudMessagingService> service_;
};

} // namespace app
