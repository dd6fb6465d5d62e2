#include "ads/AdService.h"

#include <chrono>

#include "engine/loop/FrameLoop.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {

AdService::AdService(std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag), lastAdShowTime_(engine::Time::utcNow()) {}

void AdService::LogTagged(const std::string& message) const {
    KorvelLog::Log(TAG(), message);
}

bool AdService::AdsAllowed() const {
    return !KorvelFrameworkData::IsPremium() && !KorvelFrameworkData::IsVip();
}

// ---- life cycle

core::Task<void> AdService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    if (IsOfflineMode()) {
        Log("Skipping ad service initialization in offline mode");
        co_return;
    }
    co_await InitializeAdServiceAsync();
}

core::Task<void> AdService::InitializeAdServiceAsync() {
    if (!NetworkMonitor::IsConnected()) co_return;
    Log("Initializing AdService");
    SetIsReady(true);
}

void AdService::InitializeOfflineMode() {
    LogWarning(
        "Ad service initialized in offline mode - ads will not be available until connection is restored");
}

core::Task<void> AdService::OnConnectionRestored() {
    Log("Connection restored. Reloading ad service");
    InitializeAdServiceAsync().Forget();
    return core::Tasks::CompletedTask();
}

void AdService::Dispose() {
    BaseService::Dispose();
    DestroyAds();
}

void AdService::EnablePremium() {
    OnBannerFail();
    DestroyAds();
}

// ---- banner

void AdService::InitializeBanner() {
    if (!AdsAllowed()) {
        LogTagged("User is premium, not displaying banner");
        return;
    }
    LogTagged("No registered banner ad unit.");
}

void AdService::ShowBanner() {
    if (!AdsAllowed()) {
        LogTagged("User is premium, not displaying banner");
        return;
    }
    if (!isSdkInitialized_) {
        LogTagged(std::string("Banner will show after ") + TAG() + "  init");
        return;
    }
    LogTagged("No registered banner ad unit.");
}

void AdService::HideBanner() {
    if (!isSdkInitialized_) {
        LogTagged(std::string("Banner will no longer show after ") + TAG() + " init");
        return;
    }
    LogTagged("No registered banner ad unit.");
}

void AdService::OnBannerLoad(float height, float safeHeight) {
    bannerHeight_ = height;
    bannerSafeHeight_ = safeHeight;
    isBannerLoaded_ = true;
    onBannerLoaded_.Invoke(height, safeHeight);
}

void AdService::OnBannerFail() {
    isBannerLoaded_ = false;
    onBannerFailed_.Invoke();
}

bool AdService::TryGetBannerHeight(float& height, bool appendSafeArea) {
    if (!isBannerLoaded_) {
        height = -1.0f;
        return false;
    }
    height = appendSafeArea ? bannerSafeHeight_ : bannerHeight_;
    return true;
}

// ---- full-screen ads: without ad units every request ends in the "no unit" refusal

bool AdService::CanShowInterstitial(const std::string& placement) {
    return HasInterstitial(placement) && AdsAllowed();
}

core::Task<bool> AdService::ShowInterstitial(const std::string&, const core::Json&) {
    if (isInterstitialSkipped_) {
        LogTagged("Tester skipped interstitial video.");
        onInterstitialShown_.Invoke(true);
        return core::Tasks::FromResult(true);
    }
    LogTagged(AdsAllowed() ? "No registered interstitial ad unit."
                           : "User is premium, not displaying interstitial");
    onInterstitialShown_.Invoke(false);
    return core::Tasks::FromResult(false);
}

core::Task<bool> AdService::ShowRewarded(const std::string&, const core::Json&) {
    if (isRewardedSkipped_) {
        LogTagged("Tester skipped rewarded video.");
        onRewardedShown_.Invoke(true);
        return core::Tasks::FromResult(true);
    }
    LogTagged("No registered rewarded video ad unit.");
    onRewardedShown_.Invoke(false);
    return core::Tasks::FromResult(false);
}

bool AdService::WillShowAppOpen(AppOpenAdDisplayConditions::Placement) {
    // No app-open display conditions exist without an ad network.
    return false;
}

bool AdService::CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                               const std::string& adUnitPlacement) {
    return HasAppOpen(adUnitPlacement) && WillShowAppOpen(placement);
}

core::Task<bool> AdService::ShowAppOpen(AppOpenAdDisplayConditions::Placement, const std::string&,
                                        const core::Json&) {
    LogTagged(AdsAllowed() ? "No registered app open ad unit." : "User is premium, not displaying app open");
    onAppOpenShown_.Invoke(false);
    return core::Tasks::FromResult(false);
}

void AdService::ShowPortfolio(const std::string&, std::function<void(bool)> onComplete, std::function<void()>,
                              const core::Json&) {
    LogTagged("No registered portfolio ad unit.");
    if (onComplete) onComplete(false);
}

core::Task<bool> AdService::ForceToShowInterstitial() {
    LogTagged("No registered interstitial ad unit.");
    return core::Tasks::FromResult(false);
}

core::Task<bool> AdService::ForceToShowAppOpen() {
    LogTagged("No registered app open ad unit.");
    return core::Tasks::FromResult(false);
}

int AdService::GetSecondsSinceLastAd() {
    const auto elapsed = engine::Time::utcNow() - lastAdShowTime_;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
}

void AdService::AddCustomInterstitialCondition(std::function<bool()> condition) {
    customInterstitialConditions_.push_back(std::move(condition));
}

} // namespace framework::ads
