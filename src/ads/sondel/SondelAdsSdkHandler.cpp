/*
 * Connects the ad units to the SDK's ads object and carries its reports back to them.
 * LoadInitAsync, or OnAdsObjectReady after an offline start, leads to SetUpMediation, which
 * collects the placement ids, gives the ads object to the units and calls OnInitialized. That
 * registers the placements, installs the report handlers and starts GameReadyToStart. From then on
 * the three placement lists decide which unit a state or reward report goes to. Dispose drops the
 * subscriptions and handlers and clears both flags, so the service can start again.
 */
#include "ads/sondel/SondelAdsSdkHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/sondel/SondelUnits.h"
#include "ads/units/PortfolioAd.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/tasks/Waits.h"
#include "core/text/AsciiCase.h"
#include "framework/common/PixelPointUtils.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"
#include "framework/settings/AdUnitDetails.h"

namespace framework::ads {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddUnique(std::vector<std::string>& list, const std::string& value) {
    if (!Contains(list, value)) list.push_back(value);
}

// Cuts blanks at both ends and lowers ASCII letters: " Rewarded \n" has its first kept character
// at 1 and its last at 8, so 8 characters remain and give "rewarded". Text of blanks alone gives
// an empty string.
std::string TrimLower(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return core::AsciiLower(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

core::Json RevenueJson(const Sondel::Ads::Revenue& revenue) {
    return core::Json{{"AdType", revenue.AdType},
                      {"NetworkName", revenue.NetworkName},
                      {"EcpmSource", revenue.EcpmSource},
                      {"Ecpm", revenue.Ecpm}};
}

} // namespace

SondelAdsSdkHandler::SondelAdsSdkHandler(
    std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<KorvelFrameworkSettings> settings,
    std::shared_ptr<KorvelFrameworkConfigs> configs, std::shared_ptr<analytics::IAnalyticsProvider> analytics,
    std::shared_ptr<AdUnitDetails> adUnitDetails, std::shared_ptr<BannerAd> banner,
    std::shared_ptr<InterstitialAd> interstitial, std::shared_ptr<RewardedVideoAd> rewarded,
    std::shared_ptr<AppOpenAd> appOpen, std::shared_ptr<PortfolioAd> portfolio, std::shared_ptr<ISessionProvider> session,
    std::shared_ptr<privacy::IPrivacyProvider> privacy, std::shared_ptr<analytics::IFirebaseAppEvents> firebaseEvents)
    : AdService(AdServiceParts{std::move(debugAdapter), std::move(settings), std::move(configs), std::move(analytics),
                               std::move(adUnitDetails), std::move(banner), std::move(interstitial), std::move(rewarded),
                               std::move(appOpen), std::move(portfolio), std::move(session), std::move(privacy)}),
      firebaseEvents_(std::move(firebaseEvents)) {
    // Subscribed at construction, so a premium notice that comes before LoadInitAsync still
    // reaches EnablePremium.
    SubscribePremium();
}

SondelAdsSdkHandler::~SondelAdsSdkHandler() {
    // A pending wait in GameReadyToStart would go on to use this object; cancelling ends it first.
    lifetime_.Cancel();
}

void SondelAdsSdkHandler::SubscribePremium() {
    if (!premiumEnabled_)
        premiumEnabled_ = KorvelFrameworkData::OnPremiumEnabled.Add([this] { EnablePremium(); });
}

AdType SondelAdsSdkHandler::GetAdType(const std::string& placement) const {
    if (Contains(bannerAdUnits_, placement)) return AdType::Banner;
    if (Contains(interstitialAdUnits_, placement)) return AdType::Interstitial;
    if (Contains(rewardedVideoAdUnits_, placement)) return AdType::RewardedVideo;
    return AdType::Undefined;
}

// Looks only at the list of the asked format, unlike GetAdType, which stops at the first match. An
// id configured as both banner and rewarded is valid for either here, while GetAdType calls it a
// banner.
bool SondelAdsSdkHandler::IsValidPlacement(const std::string& placement, AdType adType) const {
    switch (adType) {
    case AdType::RewardedVideo:
        return Contains(rewardedVideoAdUnits_, placement);
    case AdType::Interstitial:
        return Contains(interstitialAdUnits_, placement);
    case AdType::Banner:
        return Contains(bannerAdUnits_, placement);
    default:
        return false;
    }
}

// ---- start-up

core::Task<void> SondelAdsSdkHandler::LoadInitAsync() {
    if (IsReady()) co_return;
    // A restart disposed the previous run, which let go of the premium notice.
    SubscribePremium();
    auto base = AdService::LoadInitAsync();
    co_await base;
    // Offline, both flags stay false, which is what lets OnAdsObjectReady do the set-up later.
    if (IsOfflineMode()) co_return;
    SetUpMediation();
}

void SondelAdsSdkHandler::OnAdsObjectReady() {
    // An offline start never registered anything: the returning connection does it now.
    if (!isSdkInitialized_) SetUpMediation();
}

void SondelAdsSdkHandler::SetUpMediation() {
    // Without an ads object nothing is registered and the service does not become ready.
    if (!sondelAds_) return;
    if (auto details = UnitDetails()) {
        // Ids without text are not placements: the SDK refuses them.
        auto add = [](std::vector<std::string>& list, const KorvelPlatformSpecificString& id) {
            // The single id may appear again in the list of ids, and the lists outlive Dispose, so
            // a restart adds the same ids again. With "a" as the single id and "a", "b" in the
            // list, the result stays "a", "b".
            if (!id.Value().empty()) AddUnique(list, id.Value());
        };
        add(bannerAdUnits_, details->BannerAdUnit);
        add(interstitialAdUnits_, details->InterstitialAdUnit);
        for (const auto& id : details->InterstitialAdUnits)
            add(interstitialAdUnits_, id);
        add(rewardedVideoAdUnits_, details->RewardedVideoAdUnit);
        for (const auto& id : details->RewardedVideoAdUnits)
            add(rewardedVideoAdUnits_, id);
    }
    // The units are injected as base types; one of another mediation fails the cast and is left
    // without the ads object.
    if (auto banner = std::dynamic_pointer_cast<SondelBanner>(bannerAd_)) banner->SetAds(sondelAds_);
    if (auto interstitial = std::dynamic_pointer_cast<SondelInterstitial>(interstitialAd_))
        interstitial->SetAds(sondelAds_, this);
    if (auto rewarded = std::dynamic_pointer_cast<SondelRewarded>(rewardedVideoAd_))
        rewarded->SetAds(sondelAds_, this);
    // Comes last: the units must hold the ads object before placements are registered and reports
    // begin to arrive.
    OnInitialized();
}

// Relies on SetUpMediation having checked sondelAds_, which is used here without a further check.
void SondelAdsSdkHandler::OnInitialized() {
    AdService::OnInitialized();
    Log("Sdk Initialized");
    isSdkInitialized_ = true;
    SetIsReady(true);
    for (const auto* list : {&bannerAdUnits_, &interstitialAdUnits_, &rewardedVideoAdUnits_})
        for (const auto& placement : *list)
            sondelAds_->AddPlacement(placement);

    // Rewarded ads stay on for premium players, so this relay is outside the premium check that
    // guards the interstitial and banner relays below.
    if (rewardedVideoAd_) {
        rewardedAvailability_ = rewardedVideoAd_->OnAvailabilityChanged.Add(
            [this](bool available) { InvokeOnRewardedAvailabilityChanged(available); });
    }
    if (!KorvelFrameworkData::IsPremium()) {
        if (bannerAd_ && !bannerAd_->AdUnit().empty()) {
            bannerLoaded_ = bannerAd_->OnAdShown.Add(
                [this](float height, float safe) { InvokeOnBannerLoaded(height, safe); });
            bannerFailed_ = bannerAd_->OnAdFailed.Add([this] { InvokeOnBannerFailed(); });
        }
        if (interstitialAd_) {
            interstitialAvailability_ = interstitialAd_->OnAvailabilityChanged.Add(
                [this](bool available) { InvokeOnInterstitialAvailabilityChanged(available); });
        }
    }
    // The router and the two handlers below capture this object, so Dispose has to detach them
    // before it goes away.
    router_ = SondelAdsStateChangedAction.Add(
        [this](const std::string& placement, Sondel::Ads::State state) { RouteState(placement, state); });
    sondelAds_->SetRewardResultHandler(
        [this](const std::string& placement, Sondel::Ads::RewardResult result, const std::string&) {
            OnRewardResult(placement, result);
        });
    sondelAds_->SetRevenueHandler(
        [this](const std::string& placement, const Sondel::Ads::Revenue& revenue) { OnRevenue(placement, revenue); });
    // Not awaited: the start-up ends here while the delayed banner and rewarded steps run on by
    // themselves.
    GameReadyToStart().Forget();
}

core::Task<void> SondelAdsSdkHandler::GameReadyToStart() {
    // A wait cancelled by Dispose ends the task there, quietly: the service is not touched again.
    const auto token = lifetime_.Token();
    if (!KorvelFrameworkData::IsPremium()) {
        if (interstitialAd_ && !interstitialAd_->AdUnit().empty()) interstitialAd_->AutoFetch();
        if (bannerAd_ && !bannerAd_->AdUnit().empty()) {
            // The waits add up: with a banner and a rewarded unit, the banner starts after 0.25 s
            // and the rewarded fetch after 1.25 s. For a premium player only the rewarded wait
            // remains, so the fetch starts after 1 s.
            co_await core::Tasks::Delay(0.25, token);
            InitializeBanner();
        }
    }
    if (rewardedVideoAd_ && !rewardedVideoAd_->AdUnit().empty()) {
        co_await core::Tasks::Delay(1.0, token);
        rewardedVideoAd_->AutoFetch();
    }
}

// ---- the SDK's reports

void SondelAdsSdkHandler::RouteState(const std::string& placement, Sondel::Ads::State state) {
    LogTagged(fmt::format("State Changed Placement : {0} ---- State: {1}", placement, Sondel::ToString(state)));
    using State = Sondel::Ads::State;
    // A placement found in none of the lists gives Undefined and its report ends after the log
    // line.
    switch (GetAdType(placement)) {
    case AdType::RewardedVideo: {
        auto rewarded = std::dynamic_pointer_cast<SondelRewarded>(rewardedVideoAd_);
        // A rewarded unit of another mediation has no OnDisplayed or OnDismissed to call, so the
        // report is dropped.
        if (!rewarded) return;
        if (state == State::Ready) rewarded->OnAdLoadedCallback();
        if (state == State::Shown) rewarded->OnDisplayed();
        if (state == State::Hidden) rewarded->OnDismissed();
        return;
    }
    case AdType::Interstitial: {
        // Checked on each report, so interstitial states stop being passed on as soon as the
        // player turns premium, even with placements already registered.
        if (KorvelFrameworkData::IsPremium()) return;
        auto interstitial = std::dynamic_pointer_cast<SondelInterstitial>(interstitialAd_);
        if (!interstitial) return;
        if (state == State::Ready) interstitial->OnAdLoadedCallback();
        if (state == State::Shown) interstitial->OnDisplayed();
        if (state == State::Hidden) interstitial->OnDismissed();
        return;
    }
    case AdType::Banner: {
        if (KorvelFrameworkData::IsPremium() || !bannerAd_) return;
        // For a banner, Hidden is handled like Failed; for the full-screen formats it means the ad
        // was dismissed.
        if (state == State::Hidden || state == State::Failed) bannerAd_->OnAdFailedCallback("");
        if (state == State::Shown) {
            // Tablets use a banner of 728 by 90 points, other devices 320 by 50. Only the second
            // value of the converted pair, the height, is passed on.
            const auto pixels = PixelPointUtils::IsTablet() ? PixelPointUtils::GetPixelsFromPoints(728, 90)
                                                            : PixelPointUtils::GetPixelsFromPoints(320, 50);
            bannerAd_->OnAdLoadedCallback(pixels.second);
        }
        // The SDK's Expanded state is what counts as a click on the banner.
        if (state == State::Expanded) bannerAd_->OnAdClickedCallback();
        return;
    }
    default:
        return;
    }
}

void SondelAdsSdkHandler::OnRewardResult(const std::string& placement, Sondel::Ads::RewardResult result) {
    LogTagged(fmt::format("Reward Result Handler Placement : {0} ---- Result: {1}", placement, Sondel::ToString(result)));
    // Results for other formats are ignored, and there is no premium check, since premium players
    // may still watch rewarded ads.
    if (GetAdType(placement) != AdType::RewardedVideo || !rewardedVideoAd_) return;
    using Result = Sondel::Ads::RewardResult;
    // Canceled and Failed close the ad without a reward; Completed and Confirmed both lead to the
    // reward callback. Any other result is only logged.
    if (result == Result::RewardCanceled || result == Result::RewardFailed) rewardedVideoAd_->OnAdClosedCallback();
    if (result == Result::RewardCompleted || result == Result::RewardConfirmed)
        rewardedVideoAd_->OnAdReceivedRewardCallback();
}

void SondelAdsSdkHandler::OnRevenue(const std::string& placement, const Sondel::Ads::Revenue& revenue) {
    // Fetched once and kept, because the analytics call, the Firebase event and the log line all
    // need the same name.
    const std::string placementName = GetCurrentPlacementNameAndClear(revenue.AdType);
    const core::Json extras = GetExtraImpressionParams(revenue.AdType);
    if (Analytics()) {
        // A failing analytics call is only logged, so the Firebase event below is still sent.
        try {
            // eCPM is the revenue of a thousand impressions, so one impression is worth a
            // thousandth of it: 2.5 becomes 0.0025.
            Analytics()->OnSondelImpressionTracked(revenue.Ecpm * 0.001, revenue.NetworkName, revenue.AdType, placement,
                                                   placementName, extras);
        } catch (const std::exception& e) {
            LogWarning(e.what());
        }
    }
    TryTrackTRoasEvent(placementName, revenue);
    LogTagged("Revenue Placement : " + placementName + " ---- Result: " + core::WriteJson(RevenueJson(revenue)));
}

void SondelAdsSdkHandler::TryTrackTRoasEvent(const std::string& placementName, const Sondel::Ads::Revenue& revenue) {
    // Building the parameters is inside the try as well, so a failure there is also reported to
    // analytics instead of reaching the SDK's revenue callback.
    try {
        const std::string source = TrimLower(revenue.NetworkName);
        const std::string format = TrimLower(revenue.AdType);
        // Empty texts are sent as the word "null", not as a JSON null. A network name " Net ", no
        // ad type and an eCPM of 2.5 give ad_source "net", ad_format "null" and value 0.0025.
        core::Json parameters{{"ad_platform", "Sondel"},
                              {"ad_source", source.empty() ? std::string("null") : source},
                              {"ad_unit_name", placementName.empty() ? std::string("null") : placementName},
                              {"ad_format", format.empty() ? std::string("null") : format},
                              {"currency", "USD"},
                              {"value", revenue.Ecpm * 0.001}};
        if (firebaseEvents_) firebaseEvents_->LogAppEvent("ad_impression", parameters);
    } catch (const std::exception& e) {
        if (Analytics()) Analytics()->TrackCrash(std::runtime_error(std::string("TRoas event exception: ") + e.what()));
    }
}

void SondelAdsSdkHandler::Dispose() {
    // Cancelled before anything is torn down, so no delayed step of GameReadyToStart resumes on a
    // half-disposed service.
    lifetime_.Cancel();
    // A cancelled source stays cancelled; without a new one, the waits of the next run would end
    // at once.
    lifetime_ = core::CancellationTokenSource();
    AdService::Dispose();
    premiumEnabled_.Reset();
    router_.Reset();
    rewardedAvailability_.Reset();
    interstitialAvailability_.Reset();
    bannerLoaded_.Reset();
    bannerFailed_.Reset();
    if (sondelAds_) {
        // The handlers are cleared before the SDK object is disposed, so that nothing it reports
        // while closing comes back to this service.
        sondelAds_->SetStateChangedHandler(nullptr);
        sondelAds_->SetRewardResultHandler(nullptr);
        sondelAds_->SetRevenueHandler(nullptr);
        sondelAds_->Dispose();
    }
    sondelAds_.reset();
    // LoadInitAsync returns early while the service is ready, so a restart depends on this being
    // cleared.
    SetIsReady(false);
    // OnAdsObjectReady tests this flag; left set, it would skip the set-up of the next run.
    isSdkInitialized_ = false;
}

} // namespace framework::ads
