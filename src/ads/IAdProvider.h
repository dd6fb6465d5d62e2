/*
 * Separates the callers of ads from the mediation that serves them. Callers can query
 * availability, request a show and await its result, or subscribe to events that report changes as
 * they happen. AdService implements most of this contract and leaves the consent and start members
 * to its subclasses.
 */
#pragma once
// The one interface through which game code, the loading screen and the gateway ask for ads. Extras
// are JSON objects (null: none). Every show answers whether an ad was shown (or, for rewarded ads,
// whether the reward was earned).
#include <functional>
#include <string>

#include "ads/AppOpenAdDisplayConditions.h"
#include "core/events/Event.h"
#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace framework::ads {

// Everything except the destructor is pure virtual, so a member added here must be implemented
// before any concrete ad service compiles again.
class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // Tester switches: a skipped ad counts as shown.
    virtual bool IsRewardedSkipped() const = 0;
    virtual void SetIsRewardedSkipped(bool value) = 0;
    virtual bool IsInterstitialSkipped() const = 0;
    virtual void SetIsInterstitialSkipped(bool value) = 0;

    // The events are returned by reference, so subscribers attach to the provider's own event
    // objects rather than to copies.
    virtual core::Event<bool>& OnAppOpenAvailabilityChanged() = 0;
    virtual core::Event<bool>& OnRewardedAvailabilityChanged() = 0;
    virtual core::Event<bool>& OnInterstitialAvailabilityChanged() = 0;
    virtual core::Event<bool>& OnPortfolioAvailabilityChanged() = 0;
    // (height, safe height) in pixels.
    virtual core::Event<float, float>& OnBannerLoaded() = 0;
    virtual core::Event<>& OnBannerFailed() = 0;
    virtual core::Event<bool>& OnInterstitialShown() = 0;
    virtual core::Event<bool>& OnRewardedShown() = 0;
    virtual core::Event<bool>& OnAppOpenShown() = 0;

    virtual bool IsReady() const = 0;

    virtual void InitializeBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void StartAutoRefresh() = 0;
    virtual void StopAutoRefresh() = 0;

    virtual bool CanShowInterstitial(const std::string& placement) = 0;
    virtual core::Task<bool> ShowInterstitial(const std::string& placement, const core::Json& extras) = 0;
    virtual bool HasInterstitial(const std::string& placement) = 0;
    virtual bool HasAppOpen(const std::string& placement) = 0;
    // The two placements are different things: the enum selects the cold start or soft launch
    // pacing rules, while the string is a separate placement name.
    virtual bool CanShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                const std::string& adUnitPlacement) = 0;
    virtual core::Task<bool> ShowAppOpen(AppOpenAdDisplayConditions::Placement placement,
                                         const std::string& adUnitPlacement, const core::Json& extras) = 0;
    virtual core::Task<bool> ForceToShowAppOpen() = 0;
    virtual bool WillShowAppOpen(AppOpenAdDisplayConditions::Placement placement) = 0;
    // Reports through callbacks, unlike the interstitial, rewarded and app-open shows, which
    // return a task.
    virtual void ShowPortfolio(const std::string& placement, std::function<void(bool)> onComplete,
                               std::function<void()> onStart, const core::Json& extras) = 0;
    virtual bool HasPortfolio(const std::string& placement) = 0;
    virtual core::Task<bool> ShowRewarded(const std::string& placement, const core::Json& extras) = 0;
    virtual bool HasRewardedVideo(const std::string& placement) = 0;
    virtual int GetSecondsSinceLastAd() = 0;
    // Feeds the game count in InterstitialAdDisplayConditions, which does not count games by
    // itself. Without these calls the minimum number of games before the first interstitial is not
    // reached, unless that minimum is zero.
    virtual void IncreaseInterstitialCounter() = 0;
    virtual void OnApplicationPaused(bool paused) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void ShowCreativeDebugger() = 0;
    virtual core::Task<bool> ForceToShowInterstitial() = 0;
    virtual void DestroyAds() = 0;
    virtual bool IsBannerShowing() = 0;
    // false (and height -1) until a banner size was reported.
    virtual bool TryGetBannerHeight(float& height, bool appendSafeArea) = 0;
    virtual void EnablePremium() = 0;
    // AdService does not override this member or the next two, so it stays abstract until a
    // mediation subclass supplies them.
    virtual bool ShouldShowConsent() = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual core::Task<void> GameReadyToStart() = 0;
    // In InterstitialAdDisplayConditions a condition that returns false vetoes the interstitial.
    // Conditions cannot be removed there, so whatever the callback captures must remain valid.
    virtual void AddCustomInterstitialCondition(std::function<bool()> condition) = 0;
    // AdService keeps loaded and showing as separate flags, so neither answer implies the other.
    virtual bool IsBannerLoaded() const = 0;
};

} // namespace framework::ads
