/*
 * Follows a rewarded video from fetch to close and completes it with whether the reward was
 * earned. Show clears the reward flag, OnAdReceivedRewardCallback sets it, and OnAdClosedCallback
 * passes it to Complete. The reward therefore has to be reported before the close, or the show
 * completes with false.
 */
#include "ads/units/RewardedVideoAd.h"

#include <fmt/format.h>

#include "analytics/IAnalyticsProvider.h"
#include "engine/loop/FrameLoop.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {
namespace {
// Without a running frame loop the time is 0, so fetching still works there.
double GameTime() {
    return engine::FrameLoop::HasCurrent() ? engine::Time::time() : 0.0;
}
} // namespace

RewardedVideoAd::RewardedVideoAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit,
                                 bool autoFetch)
    : FullScreenAdUnit(std::move(analytics), std::move(adUnit), autoFetch) {
    KorvelLog::Log(Tag, "Creating a rewarded video for ad unit " + adUnit_);
}

void RewardedVideoAd::Log(const std::string& message) const {
    KorvelLog::Log(Tag, fmt::format("RewardedVideoAd - Mediation: {0} - AdUnit: {1} - {2}", Mediation(), adUnit_,
                                    message));
}

void RewardedVideoAd::LogWarning(const std::string& message) const {
    KorvelLog::LogWarning(Tag, fmt::format("RewardedVideoAd - Mediation: {0} - AdUnit: {1} - Placement: {2} - {3}",
                                           Mediation(), adUnit_, placement_, message));
}

void RewardedVideoAd::Fetch() {
    // Stamped before the base fetch, as the start of the load time.
    requestTime_ = GameTime();
    FullScreenAdUnit::Fetch();
}

void RewardedVideoAd::Show(const std::string& placement, const core::Json& extras) {
    SetShow(placement, "_rewarded", extras);
    // The ad is spent as soon as it is shown; the shared unit waits for completion to do this.
    SetLoaded(false);
    hasReceivedReward_ = false;
}

void RewardedVideoAd::UnregisterEvents() {
    Log("UnregisterEvents");
    OnComplete.Clear();
    OnAdFailed.Clear();
    OnAvailabilityChanged.Clear();
}

void RewardedVideoAd::OnAdLoadedCallback() {
    // A fetch at 12.0 that loads at 14.5 gives 2.5.
    loadDuration_ = GameTime() - requestTime_;
    Log(fmt::format("OnAdLoadedCallback Load Time: {}", loadDuration_));
    SetLoaded(true);
}

void RewardedVideoAd::OnAdClosedCallback() {
    Log("OnAdClosedCallback");
    Complete(hasReceivedReward_);
}

void RewardedVideoAd::OnAdFailedCallback(const std::string& error) {
    Log("OnAdFailedCallback, error: " + error);
    OnAdFailed.Invoke();
}

void RewardedVideoAd::OnAdReceivedRewardCallback() {
    Log("OnAdReceivedRewardCallback");
    hasReceivedReward_ = true;
}

void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string& error) {
    Log("OnAdFailedToPlayCallback, error: " + error);
    // A video that cannot play still completes, so whoever waits on OnComplete gets an answer.
    Complete(false);
}

// Overloads the base's parameterless Complete rather than overriding it. The close callback is
// overridden too, so closing a rewarded ad comes here and not to the version that reports true.
void RewardedVideoAd::Complete(bool complete) {
    auto subscribers = std::move(OnComplete);
    OnComplete = core::Event<bool>();
    subscribers.Invoke(complete);
    hasReceivedReward_ = complete;
    // Only an earned reward is counted, under the suffixed placement from SetShow.
    if (complete && Analytics) Analytics->OnRewardedComplete(placement_);
    AutoFetch();
}

void RewardedVideoAd::OnShowCallback(const std::string& placement) {
    if (Analytics) Analytics->OnRewardedShown(placement, core::Json());
}

} // namespace framework::ads
