/*
 * Lets a screen test decide when and how a rewarded video ends. ShowRewarded marks a video as
 * playing and hands out the task of a completion source; code awaiting that task goes on once the
 * test calls FinishRewarded with the outcome. Interstitials, app-open ads and the portfolio answer
 * false within the call itself, and the setup and banner methods do nothing. Rewarded videos are
 * therefore the one path whose state changes, and a test drives it by alternating the two calls.
 */
#pragma once
// An ad provider for screen tests: every rewarded video waits until the test finishes it (watched to
// its reward or not); interstitials show nothing. It records the placements asked for.
#include <string>
#include <vector>

#include "ads/IAdProvider.h"
#include "core/tasks/TaskCompletionSource.h"

namespace testsupport {

class ScriptedAdProvider : public framework::ads::IAdProvider {
public:
    // Gets one entry per call, in call order and with repeats, so a test can check how often a
    // placement was asked for as well as which.
    std::vector<std::string> rewardedPlacements;
    std::vector<std::string> interstitialPlacements;

    // Ends the video on screen; false when none plays.
    bool FinishRewarded(bool watched) {
        // Keeps a stray or second call away from the source: after one finish the flag is down, so
        // the next call answers false until another video is shown.
        if (!playing_) return false;
        // Cleared before the result is set: if the waiting code resumes inside TrySetResult and
        // shows another video, the playing_ = true of that call stands.
        playing_ = false;
        return video_.TrySetResult(watched);
    }
    bool IsRewardedPlaying() const { return playing_; }

    core::Task<bool> ShowRewarded(const std::string& placement, const core::Json&) override {
        rewardedPlacements.push_back(placement);
        // A completion source takes one result, so each showing needs a new one; FinishRewarded
        // then ends the latest video.
        video_ = core::TaskCompletionSource<bool>();
        playing_ = true;
        return video_.GetTask();
    }
    core::Task<bool> ShowInterstitial(const std::string& placement, const core::Json&) override {
        interstitialPlacements.push_back(placement);
        return core::Tasks::FromResult(false);
    }

    bool IsRewardedSkipped() const override { return false; }
    // The value is dropped, so the getter goes on answering false after a set.
    void SetIsRewardedSkipped(bool) override {}
    bool IsInterstitialSkipped() const override { return false; }
    void SetIsInterstitialSkipped(bool) override {}
    // One event serves all the bool accessors, availability and shown alike, so handlers added
    // through different accessors share a list. Nothing in this class raises it.
    core::Event<bool>& OnAppOpenAvailabilityChanged() override { return boolEvent_; }
    core::Event<bool>& OnRewardedAvailabilityChanged() override { return boolEvent_; }
    core::Event<bool>& OnInterstitialAvailabilityChanged() override { return boolEvent_; }
    core::Event<bool>& OnPortfolioAvailabilityChanged() override { return boolEvent_; }
    core::Event<float, float>& OnBannerLoaded() override { return bannerLoaded_; }
    core::Event<>& OnBannerFailed() override { return bannerFailed_; }
    core::Event<bool>& OnInterstitialShown() override { return boolEvent_; }
    core::Event<bool>& OnRewardedShown() override { return boolEvent_; }
    core::Event<bool>& OnAppOpenShown() override { return boolEvent_; }
    bool IsReady() const override { return true; }
    void InitializeBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void StartAutoRefresh() override {}
    void StopAutoRefresh() override {}
    bool CanShowInterstitial(const std::string&) override { return false; }
    bool HasInterstitial(const std::string&) override { return false; }
    bool HasAppOpen(const std::string&) override { return false; }
    bool CanShowAppOpen(framework::ads::AppOpenAdDisplayConditions::Placement, const std::string&) override {
        return false;
    }
    core::Task<bool> ShowAppOpen(framework::ads::AppOpenAdDisplayConditions::Placement, const std::string&,
                                 const core::Json&) override {
        return core::Tasks::FromResult(false);
    }
    core::Task<bool> ForceToShowAppOpen() override { return core::Tasks::FromResult(false); }
    bool WillShowAppOpen(framework::ads::AppOpenAdDisplayConditions::Placement) override { return false; }
    void ShowPortfolio(const std::string&, std::function<void(bool)> onComplete, std::function<void()>,
                       const core::Json&) override {
        // Runs before ShowPortfolio returns, so a caller must be ready for its callback during the
        // call. The second callback is never used.
        if (onComplete) onComplete(false);
    }
    bool HasPortfolio(const std::string&) override { return false; }
    // Answers yes, unlike the other Has queries, so code that asks before offering a video gets as
    // far as ShowRewarded.
    bool HasRewardedVideo(const std::string&) override { return true; }
    int GetSecondsSinceLastAd() override { return 0; }
    void IncreaseInterstitialCounter() override {}
    void OnApplicationPaused(bool) override {}
    void ShowMediationDebugger() override {}
    void ShowCreativeDebugger() override {}
    core::Task<bool> ForceToShowInterstitial() override { return core::Tasks::FromResult(false); }
    void DestroyAds() override {}
    bool IsBannerShowing() override { return false; }
    // Leaves the height unwritten; the caller's variable keeps what it held.
    bool TryGetBannerHeight(float&, bool) override { return false; }
    void EnablePremium() override {}
    bool ShouldShowConsent() override { return false; }
    void SetConsent(bool) override {}
    core::Task<void> GameReadyToStart() override { return core::Tasks::CompletedTask(); }
    void AddCustomInterstitialCondition(std::function<bool()>) override {}
    bool IsBannerLoaded() const override { return false; }

private:
    core::TaskCompletionSource<bool> video_;
    bool playing_ = false;
    core::Event<bool> boolEvent_;
    core::Event<float, float> bannerLoaded_;
    core::Event<> bannerFailed_;
};

} // namespace testsupport
