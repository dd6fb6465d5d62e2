/*
 * Declares the units that SondelAdsSdkHandler feeds. It gives them the ads object through SetAds,
 * then calls OnDisplayed and OnDismissed on the full-screen units as the SDK reports states. The
 * banner needs no handler, because it shows only its own ad unit id and has no requested placement
 * to check.
 */
#pragma once
// The ad units of the parent SDK's own mediation: interstitial, rewarded and banner drive the SDK's
// placements; the app-open unit only names its mediation, so no app-open ad ever loads under it.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/units/AppOpenAd.h"
#include "ads/units/BannerAd.h"
#include "ads/units/InterstitialAd.h"
#include "ads/units/RewardedVideoAd.h"
#include "core/di/ServiceLifetime.h"

namespace Sondel {
class Ads;
}

namespace framework::ads {

// Declared only, since the units hold no more than a pointer to it.
class SondelAdsSdkHandler;

// The full-screen unit that guards each show with a timeout. The timeout is bound to
// LifetimeToken(), so it does not outlast the unit's lifetime.
class SondelInterstitial final : public InterstitialAd, public core::ServiceLifetime {
public:
    // Seconds the SDK has to report the ad as shown before the show is completed without it.
    static constexpr double ShowTimeoutSeconds = 3.0;

    // Auto-fetch is always off: the SDK loads its placements itself.
    SondelInterstitial(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit,
                       bool autofetch);

    std::string Mediation() const override { return "SondelAds"; }
    void SetAds(std::shared_ptr<Sondel::Ads> ads, SondelAdsSdkHandler* handler);
    bool IsSondelAdsReady() const { return ads_ && handler_; }

    bool IsLoaded(const std::string& placement) override;
    void Show(const std::string& placement, const core::Json& extras) override;
    void OnAdClickedCallback() override;
    void OnDisplayed();
    void OnDismissed();

private:
    std::shared_ptr<Sondel::Ads> ads_;
    // Not owned: the handler passes itself in and has to outlive its use here.
    SondelAdsSdkHandler* handler_ = nullptr;
    // Number of the latest show; a timeout with an older number does nothing.
    std::uint64_t show_ = 0;
    // Whether the current show was reported as displayed; reset by each Show.
    bool shown_ = false;
};

// Unlike the interstitial it has no timeout: Show checks readiness first and ends at once when the
// SDK does not accept.
class SondelRewarded final : public RewardedVideoAd {
public:
    // The autoFetch argument is ignored and the base is given false.
    SondelRewarded(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);

    std::string Mediation() const override { return "SondelAds"; }
    void SetAds(std::shared_ptr<Sondel::Ads> ads, SondelAdsSdkHandler* handler);
    bool IsSondelAdsReady() const { return ads_ && handler_; }

    bool IsLoaded(const std::string& placement) override;
    void Show(const std::string& placement, const core::Json& extras) override;
    void OnDisplayed();
    void OnDismissed();

private:
    std::shared_ptr<Sondel::Ads> ads_;
    SondelAdsSdkHandler* handler_ = nullptr;
};

// Works on adUnit_ alone; Show and Hide skip the SDK call while the ads object or the id is
// missing.
class SondelBanner final : public BannerAd {
public:
    SondelBanner(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoShow);

    std::string Mediation() const override { return "SondelAds"; }
    void SetAds(std::shared_ptr<Sondel::Ads> ads) { ads_ = std::move(ads); }
    bool IsSondelAdsReady() const { return ads_ != nullptr; }

    void Show() override;
    void Hide() override;
    void Destroy() override;
    void OnAdClickedCallback() override;

private:
    std::shared_ptr<Sondel::Ads> ads_;
};

// Takes no ads object, so the handler has nothing to set on it.
class SondelAppOpenAd final : public AppOpenAd {
public:
    SondelAppOpenAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoFetch)
        : AppOpenAd(std::move(analytics), std::move(adUnit), autoFetch) {}
    std::string Mediation() const override { return "SondelAds"; }
};

} // namespace framework::ads
