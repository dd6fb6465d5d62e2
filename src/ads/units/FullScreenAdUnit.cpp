/*
 * Holds the state machine that full-screen formats share: Fetch marks the unit unloaded,
 * OnAdLoadedCallback marks it loaded, and closing the ad runs Complete, which notifies the show's
 * subscribers and fetches again. Derived classes override the virtual steps, so the calls made
 * here may land in a format or mediation class.
 */
#include "ads/units/FullScreenAdUnit.h"

#include "core/text/AsciiCase.h"

namespace framework::ads {

FullScreenAdUnit::FullScreenAdUnit(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit,
                                   bool autoFetch)
    : Analytics(std::move(analytics)), adUnit_(std::move(adUnit)), autoFetch_(autoFetch) {}

void FullScreenAdUnit::SetLoaded(bool loaded) {
    // Repeated reports of the same state raise nothing, so subscribers see transitions only.
    if (isLoaded_ == loaded) return;
    isLoaded_ = loaded;
    OnAvailabilityChanged.Invoke(loaded);
}

void FullScreenAdUnit::SetShow(const std::string& placement, const char* suffix, const core::Json& extras) {
    // "Shop" with "_interstitial" becomes "shop_interstitial".
    placement_ = core::AsciiLower(placement + suffix);
    extras_ = extras;
}

void FullScreenAdUnit::Fetch() {
    Log("Fetch");
    SetLoaded(false);
}

void FullScreenAdUnit::AutoFetch() {
    if (autoFetch_)
        Fetch();
    else
        LogAutoFetchDisabled();
}

void FullScreenAdUnit::LogAutoFetchDisabled() const {
    Log("AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE");
}

bool FullScreenAdUnit::IsLoaded(const std::string&) {
    return isLoaded_;
}

void FullScreenAdUnit::RegisterEvents() {
    Log("RegisterEvents");
}

void FullScreenAdUnit::UnregisterEvents() {
    Log("UnregisterEvents");
    OnComplete.Clear();
    OnAdClicked.Clear();
    OnAvailabilityChanged.Clear();
    OnAdFailed.Clear();
}

void FullScreenAdUnit::Destroy() {
    Log("Destroy");
    UnregisterEvents();
}

void FullScreenAdUnit::OnAdLoadedCallback() {
    Log("OnAdLoadedCallback");
    SetLoaded(true);
}

void FullScreenAdUnit::OnAdClickedCallback() {
    Log("OnAdClickedCallback");
    OnAdClicked.Invoke();
}

void FullScreenAdUnit::OnAdClosedCallback() {
    Log("OnAdClosedCallback");
    Complete();
}

void FullScreenAdUnit::OnAdExpiredCallback() {
    Log("OnAdExpiredCallback");
    AutoFetch();
}

void FullScreenAdUnit::OnAdFailedCallback(const std::string&) {
    Log("OnAdFailedCallback");
    OnAdFailed.Invoke();
}

void FullScreenAdUnit::Complete() {
    // Cleared before the subscribers run, so one that asks whether an ad is loaded gets false.
    SetLoaded(false);
    // A late second completion of the same show reaches nobody.
    auto subscribers = std::move(OnComplete);
    // Replaced before Invoke, so a handler added by a running subscriber waits for the next
    // completion.
    OnComplete = core::Event<bool>();
    subscribers.Invoke(true);
    AutoFetch();
}

} // namespace framework::ads
