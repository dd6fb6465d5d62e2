#pragma once
// What the interstitial, rewarded, app-open and portfolio units share: the loaded state with its
// availability event, the placement and extras of the current show, the completion of a show (whose
// subscribers are dropped after each completion, so every show subscribes afresh) and the mediation's
// callbacks. A mediation layer derives from the formats and feeds them its SDK's reports.
#include <memory>
#include <string>

#include "core/events/Event.h"
#include "core/json/Json.h"

namespace framework::analytics {
class IAnalyticsProvider;
}

namespace framework::ads {

class FullScreenAdUnit {
public:
    virtual ~FullScreenAdUnit() = default;

    core::Event<bool> OnComplete;
    core::Event<> OnAdClicked;
    core::Event<bool> OnAvailabilityChanged;
    core::Event<> OnAdFailed;

    virtual std::string Mediation() const = 0;
    const std::string& AdUnit() const { return adUnit_; }
    // The placement of the current show as analytics sees it ("default" before any show).
    const std::string& Placement() const { return placement_; }
    const core::Json& Extras() const { return extras_; }
    bool AutoFetchEnabled() const { return autoFetch_; }

    virtual void Fetch();
    void AutoFetch();
    // Whether an ad is loaded; the placement is not consulted here.
    virtual bool IsLoaded(const std::string& placement);
    virtual void Show(const std::string& placement, const core::Json& extras) = 0;
    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    void Destroy();
    virtual void Dispose() {}

    virtual void OnAdLoadedCallback();
    virtual void OnAdClickedCallback();
    virtual void OnAdClosedCallback();
    void OnAdExpiredCallback();
    virtual void OnAdFailedCallback(const std::string& error);
    // Reports the show to analytics.
    virtual void OnShowCallback(const std::string& placement) = 0;

protected:
    FullScreenAdUnit(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);

    // Raises the availability event when the state changes.
    void SetLoaded(bool loaded);
    bool isLoaded() const { return isLoaded_; }
    // `Placement` becomes the placement with its suffix, in lower case.
    void SetShow(const std::string& placement, const char* suffix, const core::Json& extras);
    // The completion of an interstitial, app-open or portfolio show: always true.
    virtual void Complete();

    virtual void Log(const std::string& message) const = 0;
    virtual void LogWarning(const std::string& message) const { Log(message); }
    // The app-open unit warns where the others only log.
    virtual void LogAutoFetchDisabled() const;

    std::shared_ptr<analytics::IAnalyticsProvider> Analytics;
    std::string adUnit_;
    std::string placement_ = "default";
    core::Json extras_;
    bool autoFetch_;

private:
    bool isLoaded_ = false;
};

} // namespace framework::ads
