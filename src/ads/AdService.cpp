/*
 * Puts the banner, interstitial, rewarded, app open and portfolio units behind one service that
 * decides whether an ad may show. Initialization makes or reuses one Sondel ads object while the
 * network is connected; OnInitialized then registers the portfolio placements on it and routes its
 * state and size callbacks. A full-screen show first looks for a reason to refuse, then subscribes
 * to the unit's OnComplete and last calls Show; except for the portfolio, it returns a task which
 * that callback completes. showHandlers_ holds these subscriptions, and results also reach the
 * display conditions that gate later shows.
 */
#include "ads/AdService.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "ads/ConfigValues.h"
#include "ads/units/AppOpenAd.h"
#include "ads/units/BannerAd.h"
#include "ads/units/InterstitialAd.h"
#include "ads/units/PortfolioAd.h"
#include "ads/units/RewardedVideoAd.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/context/ProcessContext.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/text/AsciiCase.h"
#include "core/time/DeviceClock.h"
#include "engine/audio/AudioSettings.h"
#include "framework/common/PixelPointUtils.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/ISessionProvider.h"
#include "framework/settings/AdUnitDetails.h"
#include "privacy/IPrivacyProvider.h"

namespace framework::ads {
namespace {

// The unit ids of the service built last, for whoever asks without a service at hand.
struct UnitDetailsPart {
    std::shared_ptr<AdUnitDetails> details;
};
// Returns a reference into the current process context, so the constructor's assignment replaces
// what UnitDetails() hands out from then on.
std::shared_ptr<AdUnitDetails>& UnitDetailsSlot() {
    return core::ProcessContext::Current().Get<UnitDetailsPart>().details;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Some character is known to be kept here, so the second search cannot fail. For " Banner\n"
    // first is 1 and the last kept index 6, which gives a length of 6 - 1 + 1 = 6.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

core::UtcTime UtcNow() {
    return core::DeviceClock::Current().utcNow();
}

} // namespace

// settings and configs are passed on without a move because both display-condition members need
// them too. lastAdShowTime_ starts at construction, which gives GetSecondsSinceLastAd a starting
// point before the first ad.
AdService::AdService(AdServiceParts parts)
    : BaseService(std::move(parts.debugAdapter), Tag), bannerAd_(std::move(parts.banner)),
      interstitialAd_(std::move(parts.interstitial)), rewardedVideoAd_(std::move(parts.rewarded)),
      appOpenAd_(std::move(parts.appOpen)), portfolioAd_(std::move(parts.portfolio)), settings_(parts.settings),
      configs_(parts.configs), analytics_(std::move(parts.analytics)), session_(std::move(parts.session)),
      privacy_(std::move(parts.privacy)), interstitialAdDisplayConditions_(parts.settings, parts.configs),
      appOpenAdDisplayConditions_(parts.settings, parts.configs), lastAdShowTime_(UtcNow()) {
    UnitDetailsSlot() = std::move(parts.adUnitDetails);
}

AdService::~AdService() = default;

void AdService::KeepForShow(core::Subscription subscription) {
    // Inactive subscriptions are dropped before the new one is added, so the list does not keep
    // growing with handlers that have already ended.
    std::erase_if(showHandlers_, [](const core::Subscription& kept) { return !kept.Active(); });
    showHandlers_.push_back(std::move(subscription));
}

std::shared_ptr<AdUnitDetails> AdService::UnitDetails() {
    return UnitDetailsSlot();
}

void AdService::LogTagged(const std::string& message) const {
    KorvelLog::Log(TAG(), message);
}

// Asked for banners, interstitials and app open ads, but not for rewarded or portfolio ones.
// Callers log "User is premium" for any refusal from here, so that line can also mean a VIP user
// or ads switched off in the configuration.
bool AdService::AdsAllowed() const {
    return !KorvelFrameworkData::IsPremium() && !KorvelFrameworkData::IsVip() && ConfigValues(configs_)->IsAdsEnabled();
}

// ---- life cycle

core::Task<void> AdService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    // Offline mode ends here without an ads object; OnConnectionRestored runs the skipped
    // initialization later.
    if (IsOfflineMode()) {
        Log("Skipping ad service initialization in offline mode");
        co_return;
    }
    co_await InitializeAdServiceAsync();
}

core::Task<void> AdService::InitializeAdServiceAsync() {
    // Returning here leaves sondelAds_ as it was and does not reach SetIsReady, so callers have to
    // check the ads object themselves.
    if (!NetworkMonitor::IsConnected()) co_return;
    Log("Initializing AdService");
    // The ads object of an earlier start-up keeps its placements and handlers: a new one would have
    // none, and every question to it about them would be refused.
    if (!sondelAds_ || sondelAds_->IsDisposed()) {
        // A missing session provider and a provider without an adapter both end in the throw
        // below, which reaches whoever awaits this coroutine.
        auto session = session_ ? session_->Get()->GetAdapter() : nullptr;
        if (!session) throw std::runtime_error("No parent SDK session to make the ads object over");
        sondelAds_ = std::make_shared<Sondel::Ads>(session);
    }
    const auto status = privacy_ ? privacy_->GetTrackingStatus() : privacy::TrackingAuthorizationStatus::NotDetermined;
    // An undecided status counts as consent, and so does a missing privacy provider, because it is
    // read as NotDetermined. Any status other than these two gives false.
    const bool consent = status == privacy::TrackingAuthorizationStatus::NotDetermined ||
                         status == privacy::TrackingAuthorizationStatus::Authorized;
    SetConsent(consent);
    Log(fmt::format("Audience Network Advertiser Tracking enabled:{0}", consent ? "True" : "False"));
    if (portfolioAd_) portfolioAd_->SetAds(sondelAds_);
    SetIsReady(true);
}

void AdService::InitializeOfflineMode() {
    LogWarning("Ad service initialized in offline mode - ads will not be available until connection is restored");
}

core::Task<void> AdService::OnConnectionRestored() {
    Log("Connection restored. Reloading ad service");
    // The service is passed as a parameter, not captured: a coroutine copies its parameters into
    // its frame, while captures would die with this temporary lambda at the first suspension. The
    // work is detached and the caller gets a completed task at once, so the service has to outlive
    // it.
    [](AdService* self) -> core::Task<void> {
        auto init = self->InitializeAdServiceAsync();
        co_await init;
        // The initialization may have returned early because the connection was lost again, and
        // then there may be no ads object to set up.
        if (self->sondelAds_) self->OnAdsObjectReady();
    }(this)
                               .Forget();
    return core::Tasks::CompletedTask();
}

void AdService::Dispose() {
    BaseService::Dispose();
    DestroyAds();
}

// A unit that was not registered is null, hence the check before each call.
void AdService::DestroyAds() {
    if (bannerAd_) bannerAd_->Destroy();
    if (interstitialAd_) interstitialAd_->Destroy();
    if (rewardedVideoAd_) rewardedVideoAd_->Destroy();
    if (appOpenAd_) appOpenAd_->Destroy();
}

void AdService::OnInitialized() {
    // Both handlers below are set on the ads object, so without one there is nothing to do;
    // OnConnectionRestored continues once it exists.
    if (!NetworkMonitor::IsConnected() || !sondelAds_) return;
    if (portfolioAd_) {
        for (const auto& id : portfolioAd_->AdUnits())
            if (!id.empty()) sondelAds_->AddPlacementNormalized(id, 0, 0, 1, 1);
        portfolioAvailability_ = portfolioAd_->OnAvailabilityChanged.Add(
            [this](bool available) { InvokeOnPortfolioAvailabilityChanged(available); });
    }
    sondelAds_->SetStateChangedHandler([this](const std::string& placement, Sondel::Ads::State state) {
        // Listeners get the state of every placement, before the filter below keeps only the
        // portfolio's own placements for the portfolio unit.
        SondelAdsStateChangedAction.Invoke(placement, state);
        if (!portfolioAd_) return;
        const auto& units = portfolioAd_->AdUnits();
        if (std::find(units.begin(), units.end(), placement) == units.end()) return;
        switch (state) {
        case Sondel::Ads::State::Hidden:
            portfolioAd_->OnDismissed();
            break;
        case Sondel::Ads::State::Shown:
            portfolioAd_->OnDisplayed();
            break;
        case Sondel::Ads::State::Ready:
            portfolioAd_->OnAdLoadedCallback();
            break;
        case Sondel::Ads::State::Failed:
            portfolioAd_->OnAdFailedCallback("");
            break;
        // Expanded has no matching portfolio callback and is passed over on purpose of the switch;
        // listeners have already received it above.
        case Sondel::Ads::State::Expanded:
            break;
        }
    });
    sondelAds_->SetSizeChangedHandler([this](const std::string& placement, int width, int height) {
        // The SDK names its placement id; the banner's analytics name would never match it.
        if (!bannerAd_ || (placement != bannerAd_->Placement() && placement != bannerAd_->AdUnit())) return;
        const auto pixels = PixelPointUtils::GetPixelsFromPoints(width, height);
        // The second value of the pair is the height. With 150 pixels and an inset of 34,
        // listeners get 150 and 184.
        OnBannerLoad(pixels.second, pixels.second + BottomSafeAreaInset());
    });
}

// ---- banner

void AdService::InitializeBanner() {
    if (!AdsAllowed()) {
        LogTagged("User is premium, not displaying banner");
        return;
    }
    if (!bannerAd_) {
        LogTagged("No registered banner ad unit.");
        return;
    }
    bannerAd_->InitializeAd();
    if (ConfigValues(configs_)->AutoShowBanner())
        ShowBanner();
    else
        bannerAd_->Hide();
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
    if (!bannerAd_) {
        LogTagged("No registered banner ad unit.");
    } else if (bannerShown_) {
        LogTagged("Banner is already showing");
    } else {
        // Records that showing was requested, not that an ad has arrived; isBannerLoaded_ tracks
        // that. Until HideBanner clears it, further calls only log.
        bannerShown_ = true;
        LogTagged("Showing banner ...");
        bannerAd_->Show();
    }
}

// Does not ask AdsAllowed, so a banner shown earlier can still be hidden after the user becomes
// premium.
void AdService::HideBanner() {
    if (!isSdkInitialized_) {
        LogTagged(std::string("Banner will no longer show after ") + TAG() + " init");
        return;
    }
    if (!bannerAd_) {
        LogTagged("No registered banner ad unit.");
    } else if (!bannerShown_) {
        LogTagged("Banner is not displayed");
    } else {
        bannerShown_ = false;
        LogTagged("Hiding banner ...");
        bannerAd_->Hide();
    }
}

void AdService::StartAutoRefresh() {
    if (bannerAd_) bannerAd_->StartAutoRefresh();
}

void AdService::StopAutoRefresh() {
    if (bannerAd_) bannerAd_->StopAutoRefresh();
}

void AdService::OnBannerLoad(float height, float safeHeight) {
    // The heights and the flag are stored before the event goes out, so a listener that calls
    // TryGetBannerHeight already sees the new values.
    bannerHeight_ = height;
    bannerSafeHeight_ = safeHeight;
    isBannerLoaded_ = true;
    InvokeOnBannerLoaded(height, safeHeight);
}

void AdService::OnBannerFail() {
    isBannerLoaded_ = false;
    InvokeOnBannerFailed();
}

// Without a loaded banner the height is set to -1 and the result is false, so callers must check
// the result before using the height in a layout.
bool AdService::TryGetBannerHeight(float& height, bool appendSafeArea) {
    if (!isBannerLoaded_) {
        height = -1.0f;
        return false;
    }
    height = appendSafeArea ? bannerSafeHeight_ : bannerHeight_;
    return true;
}

// ---- availability

bool AdService::HasInterstitial(const std::string& placement) {
    return interstitialAd_ && interstitialAd_->IsLoaded(placement);
}
bool AdService::HasAppOpen(const std::string& placement) {
    return appOpenAd_ && appOpenAd_->IsLoaded(placement);
}
bool AdService::HasPortfolio(const std::string& placement) {
    return portfolioAd_ && portfolioAd_->IsLoaded(placement);
}
bool AdService::HasRewardedVideo(const std::string& placement) {
    return rewardedVideoAd_ && rewardedVideoAd_->IsLoaded(placement);
}

// Applies the same checks as ShowInterstitial, apart from the tester's skip flag, without showing
// anything or raising an event.
bool AdService::CanShowInterstitial(const std::string& placement) {
    return HasInterstitial(placement) && AdsAllowed() && interstitialAdDisplayConditions_.AreConditionsMet();
}

// Leaves out whether an ad is loaded; CanShowAppOpen adds that check.
bool AdService::WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) {
    if (!AdsAllowed()) return false;
    return appOpenAdDisplayConditions_.AreConditionsMet(placement);
}

bool AdService::CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement, const std::string& adUnitPlacement) {
    return HasAppOpen(adUnitPlacement) && WillShowAppOpen(placement);
}

// Fractions are cut off, so 59.9 seconds give 59. ShowInterstitial, ShowRewarded and ShowPortfolio
// move the starting time; app open and forced shows leave it alone.
int AdService::GetSecondsSinceLastAd() {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(UtcNow() - lastAdShowTime_).count());
}

void AdService::AddCustomInterstitialCondition(std::function<bool()> condition) {
    interstitialAdDisplayConditions_.AddCustomCondition(std::move(condition));
}

void AdService::FixAudio(bool) const {
    // The current configuration is handed back to Reset, so the reset brings in no settings of its
    // own.
    engine::AudioSettings::Reset(engine::AudioSettings::GetConfiguration());
    KorvelLog::Log(TAG(), "Fixing audio after ads...");
}

// ---- full-screen ads

core::Task<bool> AdService::ShowInterstitial(const std::string& placement, const core::Json& extras) {
    // The skip is tested before everything else and reports success through both the event and the
    // task, without touching the unit or the display conditions.
    if (isInterstitialSkipped_) {
        LogTagged("Tester skipped interstitial video.");
        InvokeOnInterstitialShown(true);
        return core::Tasks::FromResult(true);
    }
    // The first matching reason wins. The null check has to stay ahead of IsLoaded, which calls
    // through the pointer.
    const char* refusal = nullptr;
    if (!AdsAllowed())
        refusal = "User is premium, not displaying interstitial";
    else if (!interstitialAd_)
        refusal = "No registered interstitial ad unit.";
    else if (!interstitialAdDisplayConditions_.AreConditionsMet())
        refusal = "Interstitial ad display conditions are not met.";
    else if (!interstitialAd_->IsLoaded(placement))
        refusal = "Interstitial ad is not loaded yet.";
    if (refusal) {
        LogTagged(refusal);
        InvokeOnInterstitialShown(false);
        return core::Tasks::FromResult(false);
    }
    // The handler below captures a copy of this source, and completing that copy finishes the task
    // returned at the end, after this local is gone.
    core::TaskCompletionSource<bool> completion;
    LogTagged("Displaying an interstitial ad ...");
    // All handlers are added before Show, so a completion raised during Show itself is not missed.
    KeepForShow(interstitialAd_->OnComplete.Add(
        [this](bool shown) { interstitialAdDisplayConditions_.InterstitialDisplayed(shown); }));
    KeepForShow(interstitialAd_->OnComplete.Add(
        [this](bool shown) { appOpenAdDisplayConditions_.OnInterstitialShown(shown); }));
    KeepForShow(interstitialAd_->OnComplete.Add([this, completion](bool shown) {
        InvokeOnInterstitialShown(shown);
        // Captures are const inside a lambda that is not mutable, so TrySetResult is called on a
        // local copy.
        auto source = completion;
        source.TrySetResult(shown);
    }));
    // The setting is read when the show starts, so a later configuration change does not affect
    // this ad.
    if (ConfigValues(configs_)->IsAudioResetEnabled())
        KeepForShow(interstitialAd_->OnComplete.Add([this](bool shown) {
            if (shown) FixAudio(shown);
        }));
    interstitialAd_->Show(placement, extras);
    // Taken as soon as Show returns, whatever result OnComplete brings later.
    lastAdShowTime_ = UtcNow();
    return completion.GetTask();
}

// Asks neither AdsAllowed nor the display conditions, so premium users can still watch a video for
// its reward.
core::Task<bool> AdService::ShowRewarded(const std::string& placement, const core::Json& extras) {
    if (isRewardedSkipped_) {
        LogTagged("Tester skipped rewarded video.");
        InvokeOnRewardedShown(true);
        return core::Tasks::FromResult(true);
    }
    if (!rewardedVideoAd_ || !rewardedVideoAd_->IsLoaded(placement)) {
        LogTagged(rewardedVideoAd_ ? "Rewarded video ad is not loaded yet." : "No registered rewarded video ad unit.");
        InvokeOnRewardedShown(false);
        return core::Tasks::FromResult(false);
    }
    core::TaskCompletionSource<bool> completion;
    LogTagged("Displaying a rewarded video ad ...");
    // Both sets of conditions hear the result, so a rewarded video can influence when the next
    // interstitial or app open ad may show.
    KeepForShow(rewardedVideoAd_->OnComplete.Add(
        [this](bool rewarded) { interstitialAdDisplayConditions_.RewardedVideoDisplayed(rewarded); }));
    KeepForShow(rewardedVideoAd_->OnComplete.Add(
        [this](bool rewarded) { appOpenAdDisplayConditions_.OnRewardedVideoShown(rewarded); }));
    KeepForShow(rewardedVideoAd_->OnComplete.Add([this, completion](bool rewarded) {
        InvokeOnRewardedShown(rewarded);
        auto source = completion;
        source.TrySetResult(rewarded);
    }));
    if (ConfigValues(configs_)->IsAudioResetEnabled())
        KeepForShow(rewardedVideoAd_->OnComplete.Add([this](bool rewarded) { FixAudio(rewarded); }));
    rewardedVideoAd_->Show(placement, extras);
    lastAdShowTime_ = UtcNow();
    return completion.GetTask();
}

core::Task<bool> AdService::ShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                        const std::string& adUnitPlacement, const core::Json& extras) {
    const char* refusal = nullptr;
    if (!AdsAllowed()) {
        refusal = "User is premium, not displaying app open";
    } else if (!appOpenAd_) {
        refusal = "No registered app open ad unit.";
    } else if (!appOpenAd_->IsLoaded(adUnitPlacement)) {
        refusal = "App open ad is not loaded yet.";
        // An ad that is not loaded counts for any placement, while unmet conditions below count
        // for SoftLaunch alone. A refusal for premium or for a missing unit leaves the counter as
        // it is.
        appOpenAdDisplayConditions_.IncreaseSoftLaunchCounter();
    } else if (!appOpenAdDisplayConditions_.AreConditionsMet(placement)) {
        refusal = "App open ad display conditions are not met.";
        if (placement == AppOpenAdDisplayConditions::Placement::SoftLaunch)
            appOpenAdDisplayConditions_.IncreaseSoftLaunchCounter();
    }
    if (refusal) {
        LogTagged(refusal);
        InvokeOnAppOpenShown(false);
        return core::Tasks::FromResult(false);
    }
    LogTagged("Displaying an app open ad ...");
    core::TaskCompletionSource<bool> completion;
    KeepForShow(appOpenAd_->OnComplete.Add([this, placement, completion](bool shown) {
        appOpenAdDisplayConditions_.OnAdShown(placement);
        InvokeOnAppOpenShown(shown);
        auto source = completion;
        source.TrySetResult(shown);
    }));
    appOpenAd_->Show(adUnitPlacement, extras);
    return completion.GetTask();
}

// Reports through callbacks instead of a task. A refusal calls onComplete(false) without onStart;
// otherwise onStart runs before Show, and onComplete waits for the unit's OnComplete.
void AdService::ShowPortfolio(const std::string& placement, std::function<void(bool)> onComplete,
                              std::function<void()> onStart, const core::Json& extras) {
    if (!portfolioAd_ || !portfolioAd_->IsLoaded(placement)) {
        LogTagged(portfolioAd_ ? "Portfolio ad is not loaded yet." : "No registered portfolio ad unit.");
        if (onComplete) onComplete(false);
        return;
    }
    LogTagged("Displaying a portfolio ad ...");
    if (onStart) onStart();
    if (onComplete) KeepForShow(portfolioAd_->OnComplete.Add(std::move(onComplete)));
    portfolioAd_->Show(placement, extras);
    lastAdShowTime_ = UtcNow();
}

// Passes over the skip flag, AdsAllowed and the display conditions, and raises no shown event. The
// interstitial conditions still hear the result, so a forced ad counts towards later ones.
core::Task<bool> AdService::ForceToShowInterstitial() {
    if (!interstitialAd_ || !interstitialAd_->IsLoaded("")) {
        LogTagged(interstitialAd_ ? "Interstitial ad is not loaded yet." : "No registered interstitial ad unit.");
        return core::Tasks::FromResult(false);
    }
    LogTagged("Displaying an interstitial ad ...");
    core::TaskCompletionSource<bool> completion;
    KeepForShow(interstitialAd_->OnComplete.Add(
        [this](bool shown) { interstitialAdDisplayConditions_.InterstitialDisplayed(shown); }));
    KeepForShow(interstitialAd_->OnComplete.Add([completion](bool shown) {
        auto source = completion;
        source.TrySetResult(shown);
    }));
    interstitialAd_->Show("forced", core::Json());
    return completion.GetTask();
}

// Needs just a loaded unit. Unlike ShowAppOpen it informs neither the conditions nor the event's
// listeners, so only the returned task carries the result.
core::Task<bool> AdService::ForceToShowAppOpen() {
    if (!appOpenAd_ || !appOpenAd_->IsLoaded("")) {
        LogTagged(appOpenAd_ ? "App open ad is not loaded yet." : "No registered app open ad unit.");
        return core::Tasks::FromResult(false);
    }
    LogTagged("Displaying an app open ad ...");
    core::TaskCompletionSource<bool> completion;
    KeepForShow(appOpenAd_->OnComplete.Add([completion](bool shown) {
        auto source = completion;
        source.TrySetResult(shown);
    }));
    appOpenAd_->Show("forced", core::Json());
    return completion.GetTask();
}

void AdService::EnablePremium() {
    if (bannerAd_) {
        // The flag is cleared and the failure event sent before the banner is destroyed, so
        // listeners can give up its space and TryGetBannerHeight no longer returns an old height.
        isBannerLoaded_ = false;
        InvokeOnBannerFailed();
        bannerAd_->Destroy();
    }
    // The rewarded and portfolio units are kept, because their shows do not depend on AdsAllowed.
    if (interstitialAd_) interstitialAd_->Destroy();
}

// ---- impression lookups

std::string AdService::GetCurrentPlacementNameAndClear(const std::string& adFormat) const {
    const std::string format = Trimmed(core::AsciiLower(adFormat));
    std::string placement;
    // The order decides mixed names: "Rewarded_Interstitial" contains both words and must go to
    // the rewarded unit, so that test comes first.
    if (Contains(format, "rewarded")) {
        if (rewardedVideoAd_) placement = rewardedVideoAd_->Placement();
    } else if (Contains(format, "inter") || Contains(format, "interstitial")) {
        if (interstitialAd_) placement = interstitialAd_->Placement();
    } else if (Contains(format, "appopen") || Contains(format, "app_open")) {
        if (appOpenAd_) placement = appOpenAd_->Placement();
    } else if (Contains(format, "banner") || Contains(format, "leader")) {
        if (bannerAd_) placement = bannerAd_->Placement();
    }
    // An unknown format, a missing unit and an empty placement all become the text "null", so the
    // result is never an empty string.
    return placement.empty() ? "null" : placement;
}

// Matches formats in the same order as the placement lookup, but has extras for rewarded and
// interstitial ads only; other formats get a default Json. Trimming is not needed, since the
// search finds the word anywhere in the text.
core::Json AdService::GetExtraImpressionParams(const std::string& adFormat) const {
    const std::string format = core::AsciiLower(adFormat);
    if (Contains(format, "rewarded")) return rewardedVideoAd_ ? rewardedVideoAd_->Extras() : core::Json();
    if (Contains(format, "inter") || Contains(format, "interstitial"))
        return interstitialAd_ ? interstitialAd_->Extras() : core::Json();
    return core::Json();
}

} // namespace framework::ads
