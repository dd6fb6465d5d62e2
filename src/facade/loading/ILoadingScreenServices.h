#pragma once
// The few framework answers the loading screen needs, behind one small interface so the screen can
// be driven without the whole gateway.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/AppOpenAdDisplayConditions.h"
#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace framework {

class IKorvelFrameworkGateway;

class ILoadingScreenServices {
public:
    using Placement = ads::AppOpenAdDisplayConditions::Placement;

    virtual ~ILoadingScreenServices() = default;
    virtual bool IsAppConfigurationReady() = 0;
    virtual bool WillShowAppOpen(Placement placement) = 0;
    virtual bool CanShowAppOpen(Placement placement, const std::string& adUnitPlacement) = 0;
    virtual core::Task<bool> ShowAppOpen(Placement placement, const std::string& adUnitPlacement,
                                         const core::Json& extras) = 0;
    // The parent SDK's server clock in seconds; 0 while it does not know the server time.
    virtual std::int64_t ServerTime() = 0;
};

// The answers from the framework gateway's services and the parent SDK's session clock.
class GatewayLoadingScreenServices final : public ILoadingScreenServices {
public:
    explicit GatewayLoadingScreenServices(std::shared_ptr<IKorvelFrameworkGateway> gateway)
        : gateway_(std::move(gateway)) {}

    bool IsAppConfigurationReady() override;
    bool WillShowAppOpen(Placement placement) override;
    bool CanShowAppOpen(Placement placement, const std::string& adUnitPlacement) override;
    core::Task<bool> ShowAppOpen(Placement placement, const std::string& adUnitPlacement,
                                 const core::Json& extras) override;
    std::int64_t ServerTime() override;

private:
    std::shared_ptr<IKorvelFrameworkGateway> gateway_;
};

} // namespace framework
