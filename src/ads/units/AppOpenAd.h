#pragma once
// The app-open format between the ad facade and a mediation layer.
#include "ads/units/FullScreenAdUnit.h"

namespace framework::ads {

class AppOpenAd : public FullScreenAdUnit {
public:
    static constexpr const char* Tag = "AppOpenAd";

    // Never raised in this build.
    core::Event<bool> OnAppOpenAdShown;

    void Show(const std::string& placement, const core::Json& extras) override;
    void OnShowCallback(const std::string& placement) override;

protected:
    AppOpenAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);
    void Log(const std::string& message) const override;
    void LogWarning(const std::string& message) const override;
    void LogAutoFetchDisabled() const override;
};

} // namespace framework::ads
