#pragma once
// The ad service of this build, behind the parent SDK's own mediation: it registers the configured
// placements with the SDK's ads object, routes the SDK's state, reward and revenue reports to the
// units, sends revenue to analytics (and Firebase's "ad_impression"), and starts the banner and the
// rewarded preload once the SDK side is up.
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdService.h"
#include "analytics/AdAnalyticsTypes.h"
#include "analytics/IFirebaseAppEvents.h"
#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"

namespace framework::ads {

class SondelAdsSdkHandler : public AdService {
public:
    static constexpr std::string_view TypeName = "SondelAdsSdkHandler";

    using Inject = core::Deps<IDebugAdapter, core::Optional<KorvelFrameworkSettings>,
                              core::Optional<KorvelFrameworkConfigs>, core::Optional<analytics::IAnalyticsProvider>,
                              core::Optional<AdUnitDetails>, core::Optional<BannerAd>, core::Optional<InterstitialAd>,
                              core::Optional<RewardedVideoAd>, core::Optional<AppOpenAd>, core::Optional<PortfolioAd>,
                              core::Optional<ISessionProvider>, core::Optional<privacy::IPrivacyProvider>,
                              core::Optional<analytics::IFirebaseAppEvents>>;
    // Only the debug adapter is needed: a part left out is missing, as the container leaves it.
    explicit SondelAdsSdkHandler(std::shared_ptr<IDebugAdapter> debugAdapter,
                                 std::shared_ptr<KorvelFrameworkSettings> settings = nullptr,
                                 std::shared_ptr<KorvelFrameworkConfigs> configs = nullptr,
                                 std::shared_ptr<analytics::IAnalyticsProvider> analytics = nullptr,
                                 std::shared_ptr<AdUnitDetails> adUnitDetails = nullptr,
                                 std::shared_ptr<BannerAd> banner = nullptr,
                                 std::shared_ptr<InterstitialAd> interstitial = nullptr,
                                 std::shared_ptr<RewardedVideoAd> rewarded = nullptr,
                                 std::shared_ptr<AppOpenAd> appOpen = nullptr,
                                 std::shared_ptr<PortfolioAd> portfolio = nullptr,
                                 std::shared_ptr<ISessionProvider> session = nullptr,
                                 std::shared_ptr<privacy::IPrivacyProvider> privacy = nullptr,
                                 std::shared_ptr<analytics::IFirebaseAppEvents> firebaseEvents = nullptr);
    ~SondelAdsSdkHandler() override;

    const char* TAG() const override { return TypeName.data(); }

    core::Task<void> LoadInitAsync() override;
    void Dispose() override;

    bool ShouldShowConsent() override { return isConsentAvailable_; }
    void SetConsent(bool) override {}
    core::Task<void> GameReadyToStart() override;

    // Banner, then interstitial, then rewarded placements; Undefined for anything else.
    AdType GetAdType(const std::string& placement) const;
    bool IsValidPlacement(const std::string& placement, AdType adType) const;

    const std::vector<std::string>& BannerAdUnits() const { return bannerAdUnits_; }
    const std::vector<std::string>& InterstitialAdUnits() const { return interstitialAdUnits_; }
    const std::vector<std::string>& RewardedVideoAdUnits() const { return rewardedVideoAdUnits_; }

protected:
    void OnInitialized() override;
    void OnAdsObjectReady() override;

private:
    void SetUpMediation();
    void RouteState(const std::string& placement, Sondel::Ads::State state);
    void OnRewardResult(const std::string& placement, Sondel::Ads::RewardResult result);
    void OnRevenue(const std::string& placement, const Sondel::Ads::Revenue& revenue);
    void TryTrackTRoasEvent(const std::string& placementName, const Sondel::Ads::Revenue& revenue);
    void SubscribePremium();

    std::vector<std::string> bannerAdUnits_;
    std::vector<std::string> interstitialAdUnits_;
    std::vector<std::string> rewardedVideoAdUnits_;
    bool isConsentAvailable_ = false;
    core::Subscription premiumEnabled_; // until Dispose; a restart's LoadInit subscribes again
    // The units' and the SDK's reports, from the SDK's initialization until Dispose.
    core::Subscription router_;
    core::Subscription rewardedAvailability_;
    core::Subscription interstitialAvailability_;
    core::Subscription bannerLoaded_;
    core::Subscription bannerFailed_;
    core::CancellationTokenSource lifetime_; // one run: cancelled by Dispose, new for a restart
    std::shared_ptr<analytics::IFirebaseAppEvents> firebaseEvents_;
};

} // namespace framework::ads
