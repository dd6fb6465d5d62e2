#pragma once
// The interstitial format between the ad facade and a mediation layer.
#include "ads/units/FullScreenAdUnit.h"

namespace framework::ads {

class InterstitialAd : public FullScreenAdUnit {
public:
    static constexpr const char* Tag = "InterstitialAd";

    // Raised by mediation layers when their SDK shows (true) or dismisses (false) the ad.
    core::Event<bool> OnInterstitialShown;

    void Show(const std::string& placement, const core::Json& extras) override;
    void OnAdFailedCallback(const std::string& error) override;
    void OnShowCallback(const std::string& placement) override;

protected:
    InterstitialAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autofetch);
    void Log(const std::string& message) const override;
    void LogWarning(const std::string& message) const override;
};

} // namespace framework::ads
