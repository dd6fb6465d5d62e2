/*
 * Acts as an ad network inside the process: Load answers a request after a delay, and Present puts
 * an ad on screen. Both look the placement up in the catalogue, bend the outcome to the configured
 * fault, and append what happens to records_. Present does not ask whether a load has filled
 * before it. banners_ and overlays_ keep one reference per placement, through which Dismiss finds
 * the ad to take down.
 */
#include "services/ads/LocalAdNetwork.h"

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/tasks/Scheduler.h"

namespace services::ads {

LocalAdNetwork& LocalAdNetwork::Current() {
    return core::ProcessContext::Current().Get<LocalAdNetwork>();
}

// Ads already on screen keep their own copy of their spec, so the new catalogue shows only in
// later loads and presentations.
void LocalAdNetwork::Configure(AdNetworkCatalogue catalogue, AdNetworkFault fault) {
    catalogue_ = std::move(catalogue);
    fault_ = fault;
}

std::optional<AdPlacementSpec> LocalAdNetwork::Spec(const std::string& placement, bool normalized) const {
    return catalogue_.Find(placement, normalized);
}

void LocalAdNetwork::Load(const std::string& placement, bool normalized, std::function<void(AdLoadResult)> done) {
    records_.Append("load", core::Json{{"placement", placement}});
    // Without a current scheduler the request is recorded, but done is not called.
    if (!core::TaskScheduler::HasCurrent()) return;
    // The delay is fixed when the request is made, so a later Configure does not change it.
    const double seconds = fault_ == AdNetworkFault::Slow ? catalogue_.slowLoadSeconds : catalogue_.loadSeconds;
    // The placement and the callback are held by value because they outlive this call. The network
    // itself is held by pointer and must still exist when the delay ends.
    core::TaskScheduler::Current().After(seconds, true, [this, placement, normalized, done = std::move(done)] {
        AdLoadResult result;
        // The catalogue and fault are read when the delay ends, so a Configure in between decides
        // the answer. An unknown placement is reported as such even under the no-fill fault.
        if (!Spec(placement, normalized))
            result.error = "unknown placement";
        else if (fault_ == AdNetworkFault::NoFill)
            result.error = "no fill";
        else
            result.filled = true;
        if (result.filled)
            records_.Append("fill", core::Json{{"placement", placement}});
        else
            records_.Append("load_failed", core::Json{{"placement", placement}, {"error", result.error}});
        done(std::move(result));
    });
}

bool LocalAdNetwork::Present(const std::string& placement, bool normalized, AdPresentationCallbacks callbacks) {
    const auto spec = Spec(placement, normalized);
    records_.Append("show", core::Json{{"placement", placement}});
    // Checked before Dismiss, so a failed show leaves an earlier ad of this placement on screen.
    // None of the callbacks run; the caller learns of the failure from the return value alone.
    if (!spec || fault_ == AdNetworkFault::Error) {
        records_.Append("show_failed",
                        core::Json{{"placement", placement}, {"error", spec ? "internal error" : "unknown placement"}});
        return false;
    }
    // An earlier overlay of this placement is closed here, so its "close" is recorded ahead of the
    // new ad's "impression".
    Dismiss(placement);
    // Each answer is recorded before it goes on, so the record reads in the order things happened.
    AdPresentationCallbacks recorded;
    // The spec is captured by value, so each banner refresh records the price and network the ad
    // was opened with, even after Configure.
    recorded.onDisplayed = [this, placement, spec, next = callbacks.onDisplayed] {
        records_.Append("impression", core::Json{{"placement", placement},
                                                 {"format", ToString(spec->format)},
                                                 {"network", spec->network},
                                                 {"ecpm", spec->ecpm}});
        if (next) next();
    };
    recorded.onClicked = [this, placement, next = callbacks.onClicked] {
        records_.Append("click", core::Json{{"placement", placement}});
        if (next) next();
    };
    recorded.onRewardEarned = [this, placement, next = callbacks.onRewardEarned] {
        records_.Append("reward", core::Json{{"placement", placement}});
        if (next) next();
    };
    recorded.onClosed = [this, placement, next = callbacks.onClosed](bool earned) {
        records_.Append("close", core::Json{{"placement", placement}, {"rewardEarned", earned}});
        if (next) next(earned);
    };
    if (spec->format == AdFormat::Banner) {
        auto& banner = AdBannerStrip::Open(*spec, catalogue_.bannerRefreshSeconds, std::move(recorded));
        banners_[placement] = engine::ObjectRef<AdBannerStrip>(&banner);
    } else {
        // Open reports the impression before it returns, so during that callback OverlayOf does
        // not find the new ad yet.
        auto& overlay = AdOverlay::Open(*spec, std::move(recorded));
        overlays_[placement] = engine::ObjectRef<AdOverlay>(&overlay);
    }
    return true;
}

// A banner leaves with a "hide" record and no onClosed, while an overlay goes through Close, whose
// callback writes the "close" record. With nothing on screen only the map entries are erased.
void LocalAdNetwork::Dismiss(const std::string& placement) {
    if (auto* banner = BannerOf(placement)) {
        records_.Append("hide", core::Json{{"placement", placement}});
        banner->Remove();
    }
    banners_.erase(placement);
    if (auto* overlay = OverlayOf(placement)) overlay->Close();
    overlays_.erase(placement);
}

// Null means either that the placement has no entry or that its reference gives no object. A
// player's close does not erase the entry, so finding one is not enough.
AdOverlay* LocalAdNetwork::OverlayOf(const std::string& placement) {
    auto it = overlays_.find(placement);
    return it == overlays_.end() ? nullptr : it->second.Get();
}

AdBannerStrip* LocalAdNetwork::BannerOf(const std::string& placement) {
    auto it = banners_.find(placement);
    return it == banners_.end() ? nullptr : it->second.Get();
}

} // namespace services::ads
