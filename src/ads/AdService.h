#pragma once
// The ad facade: one unit per ad format, the interstitial and app-open pacing rules, the parent SDK's
// ads object (made in the Load phase), and the gate that keeps banner, interstitial and app-open ads from
// premium and VIP players and from a configuration that switches ads off (rewarded ads are never gated).
// A mediation subclass wires the SDK's reports to the units. Every refusal is a log line, a false shown
// event and an already completed false result: no request throws to game code.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AppOpenAdDisplayConditions.h"
#include "ads/IAdProvider.h"
#include "ads/InterstitialAdDisplayConditions.h"
#include "core/time/Clock.h"
#include "framework/core/BaseService.h"
#include "framework/sondel/Ads.h"

namespace framework {
class ISessionProvider;
class KorvelFrameworkConfigs;
class KorvelFrameworkSettings;
struct AdUnitDetails;
namespace analytics {
class IAnalyticsProvider;
}
namespace privacy {
class IPrivacyProvider;
}
} // namespace framework

namespace framework::ads {

class BannerAd;
class InterstitialAd;
class RewardedVideoAd;
class AppOpenAd;
class PortfolioAd;

// What the facade is built from; the installer binds each part.
struct AdServiceParts {
    std::shared_ptr<IDebugAdapter> debugAdapter;
    std::shared_ptr<KorvelFrameworkSettings> settings;
    std::shared_ptr<KorvelFrameworkConfigs> configs;
    std::shared_ptr<analytics::IAnalyticsProvider> analytics;
    std::shared_ptr<AdUnitDetails> adUnitDetails;
    std::shared_ptr<BannerAd> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> rewarded;
    std::shared_ptr<AppOpenAd> appOpen;
    std::shared_ptr<PortfolioAd> portfolio;
    std::shared_ptr<ISessionProvider> session;
    std::shared_ptr<privacy::IPrivacyProvider> privacy;
};

class AdService : public BaseService, public IAdProvider, public IAdInitializer {
public:
    static constexpr const char* Tag = "AdService";

    ~AdService() override;

    // The concrete class name: the tag of the lines written straight to the static logger.
    virtual const char* TAG() const = 0;

    // The unit ids every instance shares (the mediation layer reads them).
    static std::shared_ptr<AdUnitDetails> UnitDetails();

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    void InitializeOfflineMode() override;
    bool SupportsOfflineMode() const override { return false; }
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;

    // ---- IAdProvider
    bool IsRewardedSkipped() const override { return isRewardedSkipped_; }
    void SetIsRewardedSkipped(bool value) override { isRewardedSkipped_ = value; }
    bool IsInterstitialSkipped() const override { return isInterstitialSkipped_; }
    void SetIsInterstitialSkipped(bool value) override { isInterstitialSkipped_ = value; }

    core::Event<bool>& OnAppOpenAvailabilityChanged() override { return onAppOpenAvailabilityChanged_; }
    core::Event<bool>& OnRewardedAvailabilityChanged() override { return onRewardedAvailabilityChanged_; }
    core::Event<bool>& OnInterstitialAvailabilityChanged() override { return onInterstitialAvailabilityChanged_; }
    core::Event<bool>& OnPortfolioAvailabilityChanged() override { return onPortfolioAvailabilityChanged_; }
    core::Event<float, float>& OnBannerLoaded() override { return onBannerLoaded_; }
    core::Event<>& OnBannerFailed() override { return onBannerFailed_; }
    core::Event<bool>& OnInterstitialShown() override { return onInterstitialShown_; }
    core::Event<bool>& OnRewardedShown() override { return onRewardedShown_; }
    core::Event<bool>& OnAppOpenShown() override { return onAppOpenShown_; }

    void InitializeBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void StartAutoRefresh() override;
    void StopAutoRefresh() override;

    bool CanShowInterstitial(const std::string& placement) override;
    core::Task<bool> ShowInterstitial(const std::string& placement, const core::Json& extras) override;
    bool HasInterstitial(const std::string& placement) override;
    bool HasAppOpen(const std::string& placement) override;
    bool CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                        const std::string& adUnitPlacement) override;
    core::Task<bool> ShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                 const std::string& adUnitPlacement, const core::Json& extras) override;
    core::Task<bool> ForceToShowAppOpen() override;
    bool WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) override;
    void ShowPortfolio(const std::string& placement, std::function<void(bool)> onComplete,
                       std::function<void()> onStart, const core::Json& extras) override;
    bool HasPortfolio(const std::string& placement) override;
    core::Task<bool> ShowRewarded(const std::string& placement, const core::Json& extras) override;
    bool HasRewardedVideo(const std::string& placement) override;
    int GetSecondsSinceLastAd() override;
    void IncreaseInterstitialCounter() override { interstitialAdDisplayConditions_.IncreaseInterstitialCounter(); }
    void OnApplicationPaused(bool) override {}
    void ShowMediationDebugger() override {}
    void ShowCreativeDebugger() override {}
    core::Task<bool> ForceToShowInterstitial() override;
    void DestroyAds() override;
    bool IsBannerShowing() override { return bannerShown_; }
    bool TryGetBannerHeight(float& height, bool appendSafeArea) override;
    void EnablePremium() override;
    void AddCustomInterstitialCondition(std::function<bool()> condition) override;
    bool IsBannerLoaded() const override { return isBannerLoaded_; }

    // ---- for the mediation layer and tests
    const std::shared_ptr<Sondel::Ads>& SondelAds() const { return sondelAds_; }
    InterstitialAdDisplayConditions& InterstitialConditions() { return interstitialAdDisplayConditions_; }
    AppOpenAdDisplayConditions& AppOpenConditions() { return appOpenAdDisplayConditions_; }
    bool IsSdkInitialized() const { return isSdkInitialized_; }

protected:
    explicit AdService(AdServiceParts parts);

    // The base start-up: the SDK ads object (kept across reconnections), consent and readiness.
    core::Task<void> InitializeAdServiceAsync();
    // After a returning connection has made the SDK object ready: the mediation registers what it has
    // not registered yet.
    virtual void OnAdsObjectReady() {}
    // The base part of the mediation's start-up: portfolio placements and the SDK's state and size
    // handlers.
    virtual void OnInitialized();
    virtual void OnBannerLoad(float height, float safeHeight);
    virtual void OnBannerFail();
    std::string GetCurrentPlacementNameAndClear(const std::string& adFormat) const;
    core::Json GetExtraImpressionParams(const std::string& adFormat) const;
    // Banner, interstitial and app-open ads: not for premium or VIP players, nor with ads switched off.
    bool AdsAllowed() const;
    void LogTagged(const std::string& message) const;

    void InvokeOnInterstitialShown(bool shown) { onInterstitialShown_.Invoke(shown); }
    void InvokeOnRewardedShown(bool shown) { onRewardedShown_.Invoke(shown); }
    void InvokeOnAppOpenShown(bool shown) { onAppOpenShown_.Invoke(shown); }
    void InvokeOnAppOpenAvalibilityChanged(bool available) { onAppOpenAvailabilityChanged_.Invoke(available); }
    void InvokeOnRewardedAvailabilityChanged(bool available) { onRewardedAvailabilityChanged_.Invoke(available); }
    void InvokeOnInterstitialAvailabilityChanged(bool available) {
        onInterstitialAvailabilityChanged_.Invoke(available);
    }
    void InvokeOnPortfolioAvailabilityChanged(bool available) { onPortfolioAvailabilityChanged_.Invoke(available); }
    void InvokeOnBannerLoaded(float height, float safeHeight) { onBannerLoaded_.Invoke(height, safeHeight); }
    void InvokeOnBannerFailed() { onBannerFailed_.Invoke(); }

    const std::shared_ptr<analytics::IAnalyticsProvider>& Analytics() const { return analytics_; }
    const std::shared_ptr<KorvelFrameworkSettings>& Settings() const { return settings_; }
    const std::shared_ptr<KorvelFrameworkConfigs>& Configs() const { return configs_; }

    std::shared_ptr<BannerAd> bannerAd_;
    std::shared_ptr<InterstitialAd> interstitialAd_;
    std::shared_ptr<RewardedVideoAd> rewardedVideoAd_;
    std::shared_ptr<AppOpenAd> appOpenAd_;
    std::shared_ptr<PortfolioAd> portfolioAd_;
    std::shared_ptr<Sondel::Ads> sondelAds_;
    // The SDK's placement state changes, before the facade routes the portfolio ones.
    core::Event<const std::string&, Sondel::Ads::State> SondelAdsStateChangedAction;
    bool isSdkInitialized_ = false;

private:
    void FixAudio(bool shown) const;
    // Keeps a handler of a show in progress; handlers of finished shows (the unit drops them after its
    // completion) are let go here too.
    void KeepForShow(core::Subscription subscription);

    std::shared_ptr<KorvelFrameworkSettings> settings_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::shared_ptr<analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<ISessionProvider> session_;
    std::shared_ptr<privacy::IPrivacyProvider> privacy_;
    InterstitialAdDisplayConditions interstitialAdDisplayConditions_;
    AppOpenAdDisplayConditions appOpenAdDisplayConditions_;

    core::Event<bool> onAppOpenAvailabilityChanged_;
    core::Event<bool> onRewardedAvailabilityChanged_;
    core::Event<bool> onInterstitialAvailabilityChanged_;
    core::Event<bool> onPortfolioAvailabilityChanged_;
    core::Event<float, float> onBannerLoaded_;
    core::Event<> onBannerFailed_;
    core::Event<bool> onInterstitialShown_;
    core::Event<bool> onRewardedShown_;
    core::Event<bool> onAppOpenShown_;
    core::Subscription portfolioAvailability_; // from the SDK's initialization
    std::vector<core::Subscription> showHandlers_;
    core::UtcTime lastAdShowTime_;
    float bannerHeight_ = 0.0f;
    float bannerSafeHeight_ = 0.0f;
    bool isRewardedSkipped_ = false;
    bool isInterstitialSkipped_ = false;
    bool isBannerLoaded_ = false;
    bool bannerShown_ = false;
};

} // namespace framework::ads
