/*
 * Turns the show, hide and load questions of the ad units into calls on the SDK's ads object, and
 * its reports into unit callbacks, events and analytics. SetAds must come first: until then the
 * full-screen units report nothing loaded. A requested placement is checked against the handler's
 * lists and replaced by the unit's own id when unknown. A show ends through OnDismissed, or
 * through Complete when the SDK refuses a rewarded ad or an interstitial does not appear in time.
 */
#include "ads/sondel/SondelUnits.h"

#include "ads/sondel/SondelAdsSdkHandler.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/tasks/DelayThen.h"
#include "framework/logging/KorvelLog.h"
#include "framework/sondel/Ads.h"

namespace framework::ads {
namespace {

analytics::ImpressionData Impression(const std::string& placement) {
    analytics::ImpressionData data;
    data.MediationType = "sondel";
    data.Placement = placement;
    return data;
}

// Analytics must never break an ad: its failures are dropped.
template <typename F> void Report(const std::shared_ptr<analytics::IAnalyticsProvider>& analytics, F&& f) {
    // Analytics is optional; without it there is nothing to report.
    if (!analytics) return;
    try {
        f(*analytics);
    } catch (const std::exception&) {
    }
}

// The requested placement when the handler knows it for the format, else the unit's own id.
std::string Checked(const SondelAdsSdkHandler& handler, const std::string& requested, AdType type,
                    const std::string& adUnit, const char* tag, const std::string& verb) {
    // With "x" requested, "main" as the unit's id and only "main" registered for the format, the
    // result is "main" and a warning is logged.
    if (handler.IsValidPlacement(requested, type)) return requested;
    KorvelLog::LogWarning(tag, verb + " - Placement:" + requested + " not found! Using default placement:" + adUnit + ".");
    return adUnit;
}

// An exception from the SDK counts as not ready, so callers need no try of their own.
bool IsReadyState(Sondel::Ads& ads, const std::string& placement) {
    try {
        return ads.GetState(placement) == Sondel::Ads::State::Ready;
    } catch (const std::exception&) {
        return false; // a placement the SDK was never given
    }
}

} // namespace

// ---- interstitial

SondelInterstitial::SondelInterstitial(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit,
                                       bool)
    : InterstitialAd(std::move(analytics), std::move(adUnit), false) {}

void SondelInterstitial::SetAds(std::shared_ptr<Sondel::Ads> ads, SondelAdsSdkHandler* handler) {
    ads_ = std::move(ads);
    handler_ = handler;
}

bool SondelInterstitial::IsLoaded(const std::string& placement) {
    // Both pointers are dereferenced below, so both have to be set.
    if (!IsSondelAdsReady()) {
        Log("IsLoaded - Sondel Ads is not ready yet!.");
        return false;
    }
    return IsReadyState(*ads_, Checked(*handler_, placement, AdType::Interstitial, adUnit_, Tag, "IsLoaded"));
}

void SondelInterstitial::Show(const std::string& placement, const core::Json& extras) {
    const std::string resolved =
        handler_ ? Checked(*handler_, placement, AdType::Interstitial, adUnit_, Tag, "IsLoaded") : placement;
    // Cleared before the SDK is asked, so that an OnDisplayed arriving during the call is not
    // wiped out afterwards.
    shown_ = false;
    InterstitialAd::Show(resolved, extras);
    try {
        // The answer is not looked at: a refused or throwing show never sets shown_, and the
        // timeout below then ends it.
        if (ads_) ads_->Show(resolved);
    } catch (const std::exception& e) {
        LogWarning(e.what());
    }
    // Each show gets its own number. If show 1 starts at 0 s and show 2 at 2 s, the timer at 3 s
    // finds 2 instead of 1 and leaves; the one at 5 s still matches and decides.
    const auto show = ++show_;
    core::Tasks::DelayThen(ShowTimeoutSeconds, LifetimeToken(), [this, show] {
        if (show != show_) return; // a later show owns the unit now
        // Logs "True" when the ad did not appear in time.
        Log(std::string("Interstitial show timeout: ") + (shown_ ? "False" : "True"));
        if (shown_) return;
        Log("Interstitial forced to complete after timeout");
        // Ends the show, which would otherwise stay open when the SDK never reports the ad as
        // shown.
        Complete();
    }).Forget();
}

void SondelInterstitial::OnDisplayed() {
    // Set first, so the pending timeout leaves this show alone from here on.
    shown_ = true;
    OnShowCallback(Placement());
    OnInterstitialShown.Invoke(true);
    Report(Analytics, [&](auto& a) { a.OnInterstitialShown(Impression(Placement())); });
}

void SondelInterstitial::OnDismissed() {
    OnAdClosedCallback();
    OnInterstitialShown.Invoke(false);
}

void SondelInterstitial::OnAdClickedCallback() {
    InterstitialAd::OnAdClickedCallback();
    Report(Analytics, [&](auto& a) { a.OnInterstitialClicked(Impression(Placement())); });
}

// ---- rewarded

SondelRewarded::SondelRewarded(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool)
    : RewardedVideoAd(std::move(analytics), std::move(adUnit), false) {
    RegisterEvents();
}

void SondelRewarded::SetAds(std::shared_ptr<Sondel::Ads> ads, SondelAdsSdkHandler* handler) {
    ads_ = std::move(ads);
    handler_ = handler;
}

bool SondelRewarded::IsLoaded(const std::string& placement) {
    if (!IsSondelAdsReady()) {
        Log("IsLoaded - Sondel Ads is not ready yet!.");
        return false;
    }
    return IsReadyState(*ads_, Checked(*handler_, placement, AdType::RewardedVideo, adUnit_, Tag, "IsLoaded"));
}

void SondelRewarded::Show(const std::string& placement, const core::Json& extras) {
    // Both early returns come before the base Show, so a request that cannot be met never begins a
    // show.
    if (!IsSondelAdsReady()) return;
    const std::string resolved = Checked(*handler_, placement, AdType::RewardedVideo, adUnit_, Tag, "IsLoaded");
    if (!IsReadyState(*ads_, resolved)) return;
    RewardedVideoAd::Show(resolved, extras);
    bool accepted = false;
    try {
        accepted = ads_->Show(resolved);
    } catch (const std::exception& e) {
        LogWarning(e.what());
    }
    // A refusal and an exception both leave accepted false, so the show that the base has just
    // begun is ended here as not successful.
    if (!accepted) Complete(false);
}

void SondelRewarded::OnDisplayed() {
    OnShowCallback(Placement());
    OnRewardedShown.Invoke(true);
    Report(Analytics, [&](auto& a) { a.OnRewardedShown(Impression(Placement())); });
}

void SondelRewarded::OnDismissed() {
    OnAdClosedCallback();
    OnRewardedShown.Invoke(false);
}

// ---- banner

SondelBanner::SondelBanner(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoShow)
    : BannerAd(std::move(analytics), std::move(adUnit), autoShow) {
    RegisterEvents();
}

void SondelBanner::Show() {
    if (IsShowing()) return;
    BannerAd::Show();
    try {
        // A banner without an id has no placement in the SDK, so only the base state changes.
        if (ads_ && !adUnit_.empty()) ads_->Show(adUnit_);
    } catch (const std::exception& e) {
        KorvelLog::LogWarning(Tag, e.what());
    }
    Report(Analytics, [&](auto& a) { a.OnBannerShow(Impression(Placement())); });
}

void SondelBanner::Hide() {
    // The SDK is asked to hide only a banner that is showing, and before the base Hide runs; the
    // base is called in both cases.
    if (IsShowing()) {
        try {
            if (ads_ && !adUnit_.empty()) ads_->Hide(adUnit_);
        } catch (const std::exception& e) {
            KorvelLog::LogWarning(Tag, e.what());
        }
    }
    BannerAd::Hide();
}

void SondelBanner::Destroy() {
    // Hides first, so the SDK takes the banner off the screen before the base destroys the unit.
    if (IsShowing()) Hide();
    BannerAd::Destroy();
}

void SondelBanner::OnAdClickedCallback() {
    BannerAd::OnAdClickedCallback();
    Report(Analytics, [&](auto& a) { a.OnBannerClick(Impression(Placement())); });
}

} // namespace framework::ads
