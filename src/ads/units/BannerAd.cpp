/*
 * Tracks a banner's showing and loaded flags and turns the mediation's callbacks into events for
 * the facade. The two flags are independent: Show and Hide never touch the loaded state, and a
 * load or failure never changes whether the banner counts as showing. Destroy clears both and
 * drops the subscribers.
 */
#include "ads/units/BannerAd.h"

#include <fmt/format.h>

#include "analytics/IAnalyticsProvider.h"
#include "engine/app/Screen.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {

float BottomSafeAreaInset() {
    // The safe area is measured from the bottom edge, as the engine's screen reports it.
    return engine::Screen::safeArea().y;
}

// The unnamed third argument is ignored; a new banner starts hidden.
BannerAd::BannerAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool)
    : Analytics(std::move(analytics)), adUnit_(std::move(adUnit)) {}

void BannerAd::Log(const std::string& message) const {
    KorvelLog::Log(Tag, fmt::format("BannerAd - Mediation: {0} - AdUnit: {1} - {2}", Mediation(), adUnit_, message));
}

void BannerAd::Show() {
    isShowing_ = true;
    Log("Show");
}

void BannerAd::Hide() {
    isShowing_ = false;
    Log("Hide");
}

void BannerAd::StopAutoRefresh() {
    Log("Stop Auto Refresh");
}

void BannerAd::StartAutoRefresh() {
    Log("Start Auto Refresh");
}

void BannerAd::Destroy() {
    isShowing_ = false;
    isLoaded_ = false;
    Log("Destroy");
    UnregisterEvents();
}

void BannerAd::RegisterEvents() {
    Log("RegisterEvents");
}

void BannerAd::UnregisterEvents() {
    Log("UnregisterEvents");
    OnAdShown.Clear();
    OnAdClicked.Clear();
    OnAdFailed.Clear();
}

void BannerAd::OnAdLoadedCallback(float height) {
    isLoaded_ = true;
    Log(fmt::format("OnAdLoadedCallback, height: {}", height));
    // Raised on every load, refreshes included, rather than on Show. A height of 150 with a bottom
    // inset of 34 is sent as (150, 184).
    OnAdShown.Invoke(height, height + BottomSafeAreaInset());
    if (Analytics) Analytics->OnBannerRefresh();
}

void BannerAd::OnAdFailedCallback(const std::string& error) {
    isLoaded_ = false;
    Log("OnAdFailedCallback, error: " + error);
    OnAdFailed.Invoke();
}

void BannerAd::OnAdClickedCallback() {
    Log("OnAdClickedCallback");
    OnAdClicked.Invoke();
}

} // namespace framework::ads
