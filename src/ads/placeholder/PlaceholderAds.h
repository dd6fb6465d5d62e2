#pragma once
// The ad classes of the placeholder mediation: no SDK behind them, so nothing ever loads. The service
// still makes the SDK's ads object and becomes ready in the Load phase, but never registers a placement
// nor marks its mediation started: every show is refused.
#include <string>
#include <string_view>

#include "ads/AdService.h"
#include "ads/units/AppOpenAd.h"
#include "ads/units/BannerAd.h"
#include "ads/units/InterstitialAd.h"
#include "ads/units/RewardedVideoAd.h"
#include "core/di/Inject.h"

namespace framework::ads {

class PlaceholderAdService final : public AdService {
public:
    static constexpr std::string_view TypeName = "PlaceholderAdService";

    explicit PlaceholderAdService(AdServiceParts parts);

    const char* TAG() const override { return TypeName.data(); }
    bool ShouldShowConsent() override { return false; }
    void SetConsent(bool) override {}
    core::Task<void> GameReadyToStart() override { return core::Tasks::CompletedTask(); }
};

class PlaceholderBannerAd final : public BannerAd {
public:
    PlaceholderBannerAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoShow)
        : BannerAd(std::move(analytics), std::move(adUnit), autoShow) {}
    std::string Mediation() const override { return "Placeholder"; }
};

class PlaceholderInterstitialAd final : public InterstitialAd {
public:
    PlaceholderInterstitialAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autofetch)
        : InterstitialAd(std::move(analytics), std::move(adUnit), autofetch) {}
    std::string Mediation() const override { return "Placeholder"; }
};

class PlaceholderRewardedVideoAd final : public RewardedVideoAd {
public:
    PlaceholderRewardedVideoAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch)
        : RewardedVideoAd(std::move(analytics), std::move(adUnit), autoFetch) {}
    std::string Mediation() const override { return "Placeholder"; }
};

class PlaceholderAppOpenAd final : public AppOpenAd {
public:
    PlaceholderAppOpenAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch)
        : AppOpenAd(std::move(analytics), std::move(adUnit), autoFetch) {}
    std::string Mediation() const override { return "Placeholder"; }
};

} // namespace framework::ads
