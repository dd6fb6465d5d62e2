/*
 * Declares the contract between the code that reports something and the code that delivers it,
 * with no implementation of its own. Callers pass in event names with JSON maps, ImpressionData
 * records or shared GameEvents, and the only thing that flows back out by subscription is the
 * impression event. Ad calls come either as a bare placement or as a full ImpressionData, and the
 * revenue calls take loose values. Consent, pause, scene and level changes arrive through the same
 * object.
 */
#pragma once
// The analytics facade every subsystem reaches through the framework gateway. Parameter maps are JSON
// objects (text keys, values in insertion order); a null map means "none".
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "analytics/ImpressionData.h"
#include "analytics/ProgressionEvent.h"
#include "core/events/Event.h"
#include "core/json/Json.h"

namespace framework::analytics {

// Every method but the destructor is pure, so a method added here stops each concrete implementer
// from being instantiated until it follows.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual bool IsReady() const = 0;
    // Whole seconds since 1970 as decimal text; "0" when none is stored.
    virtual std::string FirstOpenTime() const = 0;
    // Returns a reference, so the implementer must own an event that outlives the call; listeners
    // attach to that one object.
    virtual core::Event<const ImpressionData&>& OnImpressionTracked() = 0;

    virtual void TrackProgression(const std::string& eventName, const ProgressionEvent& progressionEvent) = 0;
    // "log_progress" with "progress_name" and "progress_status".
    virtual void TrackLogProgress(const std::string& progress, std::int32_t status) = 0;
    virtual void TrackEvent(const std::string& eventName, const core::Json& parameter) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    // In the Sondel sink a flag of this name asks billing to refresh its catalog once the property
    // is saved.
    virtual void SetUserProperty(const std::string& property, const core::Json& value,
                                 bool refreshCatalog) = 0;
    // Prefer this for several properties: the Sondel sink writes a map with one save, but single
    // properties with one save each.
    virtual void SetUserProperties(const core::Json& param, bool refreshCatalog) = 0;
    virtual void LogPostInstallEvent(const std::string& eventName) = 0;

    virtual void OnBannerRefresh() = 0;
    virtual void OnRewardedComplete(const std::string& placement) = 0;
    virtual void OnRewardedShown(const std::string& placement, const core::Json& extras) = 0;
    virtual void OnRewardedShown(const ImpressionData& data) = 0;
    virtual void OnRewardedClicked(const ImpressionData& data) = 0;
    virtual void OnInterstitialShown(const std::string& placement) = 0;
    virtual void OnInterstitialShown(const ImpressionData& data) = 0;
    virtual void OnInterstitialClicked(const ImpressionData& data) = 0;
    virtual void OnAppOpenShown(const ImpressionData& data) = 0;
    virtual void OnAppOpenClicked(const ImpressionData& data) = 0;
    virtual void OnPortfolioShown(const std::string& placement) = 0;
    // The five texts share one type, so a swapped pair still compiles. The order differs from the
    // two calls below, which have no ad type before the placement.
    virtual void OnMaxImpressionTracked(double revenue, const std::string& networkName,
                                        const std::string& adUnitId, const std::string& adType,
                                        const std::string& placement, const std::string& placementName,
                                        const core::Json& extras) = 0;
    virtual void OnSondelImpressionTracked(double revenue, const std::string& networkName,
                                           const std::string& adUnit, const std::string& placement,
                                           const std::string& placementName, const core::Json& extras) = 0;
    virtual void OnBannerShow(const ImpressionData& data) = 0;
    virtual void OnBannerClick(const ImpressionData& data) = 0;
    virtual void OnIronsourceImpressionTracked(double revenue, const std::string& networkName,
                                               const std::string& adUnit, const std::string& placement,
                                               const std::string& placementName,
                                               const core::Json& extras) = 0;

    // A handled exception as a non-fatal crash report.
    virtual void TrackCrash(const std::exception& exception) = 0;
    virtual void SetCurrentScene(const std::string& scene) = 0;
    virtual void OnApplicationPaused(bool paused) = 0;
    // A missing event (null) or one without a level id is refused with an error line.
    virtual void OnGameStarted(std::shared_ptr<GameEvent> gameEvent) = 0;
    // The pointer is shared and the event is not const: an implementer may keep it after the call,
    // and parameters it adds are visible to the caller.
    virtual void OnGamePlayed(std::shared_ptr<GameEvent> gameEvent) = 0;
    virtual void SetLevelId(std::int32_t levelIndex, const std::string& levelId) = 0;
    virtual void SetConsent(bool consent) = 0;
};

} // namespace framework::analytics
