/*
 * Adds the interstitial format's placement suffix, log lines and analytics report to the shared
 * full-screen unit. Loading, closing and completion run through the base class.
 */
#include "ads/units/InterstitialAd.h"

#include <fmt/format.h>

#include "analytics/IAnalyticsProvider.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {

InterstitialAd::InterstitialAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit,
                               bool autofetch)
    : FullScreenAdUnit(std::move(analytics), std::move(adUnit), autofetch) {
    // Bypasses Log, whose call to Mediation() has no implementation until the derived class is
    // constructed.
    KorvelLog::Log(Tag, "Creating an interstitial for ad unit " + adUnit_);
}

void InterstitialAd::Log(const std::string& message) const {
    KorvelLog::Log(Tag, fmt::format("InterstitialAd - Mediation: {0} - AdUnit: {1} - Placement: {2} - {3}",
                                    Mediation(), adUnit_, placement_, message));
}

void InterstitialAd::LogWarning(const std::string& message) const {
    KorvelLog::LogWarning(Tag, fmt::format("InterstitialAd - Mediation: {0} - AdUnit: {1} - Placement: {2} - {3}",
                                           Mediation(), adUnit_, placement_, message));
}

void InterstitialAd::Show(const std::string& placement, const core::Json& extras) {
    // Comes first so that the log line below shows the new placement, not the previous show's.
    SetShow(placement, "_interstitial", extras);
    Log("Show");
}

// Overrides the base only to log the error text, which the base discards.
void InterstitialAd::OnAdFailedCallback(const std::string& error) {
    Log("OnAdFailedCallback, error: " + error);
    OnAdFailed.Invoke();
}

void InterstitialAd::OnShowCallback(const std::string& placement) {
    if (Analytics) Analytics->OnInterstitialShown(placement);
}

} // namespace framework::ads
