#pragma once
// The ad facade's base: premium gating, the tester switches, the show refusals and the service life
// cycle (no offline support; restarts its start-up when the connection returns). This build has no
// ad network: there are no ad units, so every show is refused the way a missing unit is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdProvider.h"
#include "core/time/Clock.h"
#include "framework/core/BaseService.h"

namespace framework::ads {

class AdService : public BaseService, public IAdProvider, public IAdInitializer {
public:
    static constexpr const char* Tag = "AdService";

    // The concrete class name: the tag of the lines written straight to the static logger.
    virtual const char* TAG() const = 0;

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
    core::Event<bool>& OnInterstitialAvailabilityChanged() override {
        return onInterstitialAvailabilityChanged_;
    }
    core::Event<bool>& OnPortfolioAvailabilityChanged() override { return onPortfolioAvailabilityChanged_; }
    core::Event<float, float>& OnBannerLoaded() override { return onBannerLoaded_; }
    core::Event<>& OnBannerFailed() override { return onBannerFailed_; }
    core::Event<bool>& OnInterstitialShown() override { return onInterstitialShown_; }
    core::Event<bool>& OnRewardedShown() override { return onRewardedShown_; }
    core::Event<bool>& OnAppOpenShown() override { return onAppOpenShown_; }

    void InitializeBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void StartAutoRefresh() override {}
    void StopAutoRefresh() override {}

    bool CanShowInterstitial(const std::string& placement) override;
    core::Task<bool> ShowInterstitial(const std::string& placement, const core::Json& extras) override;
    bool HasInterstitial(const std::string&) override { return false; }
    bool HasAppOpen(const std::string&) override { return false; }
    bool CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                        const std::string& adUnitPlacement) override;
    core::Task<bool> ShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                 const std::string& adUnitPlacement, const core::Json& extras) override;
    core::Task<bool> ForceToShowAppOpen() override;
    bool WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) override;
    void ShowPortfolio(const std::string& placement, std::function<void(bool)> onComplete,
                       std::function<void()> onStart, const core::Json& extras) override;
    bool HasPortfolio(const std::string&) override { return false; }
    core::Task<bool> ShowRewarded(const std::string& placement, const core::Json& extras) override;
    bool HasRewardedVideo(const std::string&) override { return false; }
    int GetSecondsSinceLastAd() override;
    void IncreaseInterstitialCounter() override {}
    void OnApplicationPaused(bool) override {}
    void ShowMediationDebugger() override {}
    void ShowCreativeDebugger() override {}
    core::Task<bool> ForceToShowInterstitial() override;
    void DestroyAds() override {}
    bool IsBannerShowing() override { return bannerShown_; }
    bool TryGetBannerHeight(float& height, bool appendSafeArea) override;
    void EnablePremium() override;
    void AddCustomInterstitialCondition(std::function<bool()> condition) override;
    bool IsBannerLoaded() const override { return isBannerLoaded_; }

protected:
    explicit AdService(std::shared_ptr<IDebugAdapter> debugAdapter);

    // The base start-up: nothing while the network is unreachable, otherwise ready.
    core::Task<void> InitializeAdServiceAsync();
    // Banner, interstitial and app-open ads are off for premium and VIP players.
    bool AdsAllowed() const;
    void OnBannerLoad(float height, float safeHeight);
    void OnBannerFail();
    void LogTagged(const std::string& message) const;

    bool isSdkInitialized_ = false;

private:
    core::Event<bool> onAppOpenAvailabilityChanged_;
    core::Event<bool> onRewardedAvailabilityChanged_;
    core::Event<bool> onInterstitialAvailabilityChanged_;
    core::Event<bool> onPortfolioAvailabilityChanged_;
    core::Event<float, float> onBannerLoaded_;
    core::Event<> onBannerFailed_;
    core::Event<bool> onInterstitialShown_;
    core::Event<bool> onRewardedShown_;
    core::Event<bool> onAppOpenShown_;
    std::vector<std::function<bool()>> customInterstitialConditions_;
    core::UtcTime lastAdShowTime_;
    float bannerHeight_ = 0.0f;
    float bannerSafeHeight_ = 0.0f;
    bool isRewardedSkipped_ = false;
    bool isInterstitialSkipped_ = false;
    bool isBannerLoaded_ = false;
    bool bannerShown_ = false;
};

} // namespace framework::ads
