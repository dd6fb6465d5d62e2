#pragma once
// The rewarded format between the ad facade and a mediation layer. A show completes with whether the
// reward was earned by the time the ad closed.
#include "ads/units/FullScreenAdUnit.h"

namespace framework::ads {

class RewardedVideoAd : public FullScreenAdUnit {
public:
    static constexpr const char* Tag = "RewardedVideoAd";

    core::Event<bool> OnRewardedShown;

    void Fetch() override;
    void Show(const std::string& placement, const core::Json& extras) override;
    void UnregisterEvents() override;
    void OnAdLoadedCallback() override;
    void OnAdClosedCallback() override;
    void OnAdFailedCallback(const std::string& error) override;
    void OnAdReceivedRewardCallback();
    void OnAdFailedToPlayCallback(const std::string& error);
    void OnShowCallback(const std::string& placement) override;
    bool HasReceivedReward() const { return hasReceivedReward_; }

protected:
    RewardedVideoAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);
    void Complete(bool complete);
    void Log(const std::string& message) const override;
    void LogWarning(const std::string& message) const override;

private:
    bool hasReceivedReward_ = false;
    double requestTime_ = 0;
    double loadDuration_ = 0;
};

} // namespace framework::ads
