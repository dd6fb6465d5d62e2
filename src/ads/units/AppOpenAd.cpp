/*
 * Supplies the app-open format's log lines, placement suffix and analytics report on top of the
 * shared full-screen unit. Show records the placement and extras, while presenting the ad is left
 * to the deriving mediation layer.
 */
#include "ads/units/AppOpenAd.h"

#include <fmt/format.h>

#include "analytics/IAnalyticsProvider.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {

AppOpenAd::AppOpenAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch)
    : FullScreenAdUnit(std::move(analytics), std::move(adUnit), autoFetch) {
    // Logs directly because Log calls Mediation(), which is still pure virtual during
    // construction. It reads adUnit_ since the parameter has been moved from.
    KorvelLog::Log(Tag, "Creating an app-open-ad for ad unit " + adUnit_);
}

void AppOpenAd::Log(const std::string& message) const {
    KorvelLog::Log(Tag, fmt::format("Mediation: {0} - AdUnit: {1} - Placement: {2} - {3}", Mediation(), adUnit_,
                                    placement_, message));
}

void AppOpenAd::LogWarning(const std::string& message) const {
    KorvelLog::LogWarning(Tag, fmt::format("Mediation: {0} - AdUnit: {1} - Placement: {2} - {3}", Mediation(),
                                           adUnit_, placement_, message));
}

void AppOpenAd::LogAutoFetchDisabled() const {
    LogWarning("AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE");
}

void AppOpenAd::Show(const std::string& placement, const core::Json& extras) {
    // Must precede Log, which prints placement_: "Main" is logged as "main_app_open".
    SetShow(placement, "_app_open", extras);
    Log("Show");
}

void AppOpenAd::OnShowCallback(const std::string& placement) {
    if (!Analytics) return;
    analytics::ImpressionData data;
    data.Placement = placement;
    data.MediationType = "max";
    Analytics->OnAppOpenShown(data);
}

} // namespace framework::ads
