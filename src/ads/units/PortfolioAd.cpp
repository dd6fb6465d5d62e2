/*
 * Drives portfolio placements directly on the SDK's ads object, which SetAds has to supply first.
 * Show asks the SDK for the placement and starts a timeout; OnDisplayed stops that timeout from
 * completing the show, and OnDismissed completes it normally.
 */
#include "ads/units/PortfolioAd.h"

#include <algorithm>

#include "analytics/IAnalyticsProvider.h"
#include "core/tasks/DelayThen.h"
#include "framework/logging/KorvelLog.h"
#include "framework/sondel/Ads.h"

namespace framework::ads {

// The base gets an empty ad unit because this format works with a list.
PortfolioAd::PortfolioAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::vector<std::string> adUnits,
                         bool autofetch)
    : FullScreenAdUnit(std::move(analytics), std::string(), autofetch), adUnits_(std::move(adUnits)) {
    KorvelLog::Log(Tag, "Creating portfolio for ad units: " + core::WriteJson(core::Json(adUnits_)));
}

PortfolioAd::~PortfolioAd() = default;

void PortfolioAd::Log(const std::string& message) const {
    KorvelLog::Log(Tag, "PortfolioAd: " + message);
}

bool PortfolioAd::IsLoaded(const std::string& placement) {
    if (!ads_) {
        Log("IsLoaded - Sondel Ads is not ready yet!.");
        return false;
    }
    // The list is matched against the raw placement, without the "_portfolio" suffix that SetShow
    // adds.
    if (std::find(adUnits_.begin(), adUnits_.end(), placement) == adUnits_.end()) return false;
    try {
        const auto state = ads_->GetState(placement);
        return state == Sondel::Ads::State::Ready || state == Sondel::Ads::State::Hidden;
    } catch (const std::exception&) {
        return false; // not registered with this ads object
    }
}

void PortfolioAd::Show(const std::string& placement, const core::Json& extras) {
    Log("Show - " + placement);
    // Reset before the SDK is called, so that a display reported during the call is kept.
    shown_ = false;
    SetShow(placement, "_portfolio", extras);
    bool accepted = false;
    try {
        accepted = ads_ && ads_->Show(placement);
    } catch (const std::exception&) {
        accepted = false;
    }
    // A refused show reports failure but does not return: shown_ stays false, so the timeout still
    // completes it 3 seconds later.
    if (!accepted) OnAdFailedCallback("");
    core::Tasks::DelayThen(ShowTimeoutSeconds, LifetimeToken(), [this] {
        Log(std::string("Portfolio show timeout: ") + (shown_ ? "False" : "True"));
        if (shown_) return;
        Log("Portfolio forced to complete after timeout");
        Complete();
    }).Forget();
}

void PortfolioAd::OnDisplayed() {
    shown_ = true;
    OnShowCallback(Placement());
    OnPortfolioShown.Invoke(true);
}

void PortfolioAd::OnDismissed() {
    // Completion subscribers run, and the next fetch is attempted, before listeners hear that the
    // portfolio closed.
    OnAdClosedCallback();
    OnPortfolioShown.Invoke(false);
}

void PortfolioAd::OnShowCallback(const std::string& placement) {
    if (Analytics) Analytics->OnPortfolioShown(placement);
}

} // namespace framework::ads
