#pragma once
// The local ad network's ads on screen. A full-screen ad (interstitial, rewarded, portfolio) covers the
// whole window with a countdown and a close button; an app-open ad is a card over a dimmed screen; a
// banner is a strip along the bottom edge that refreshes itself. Each lives on its own canvas above the
// game's, survives scene loads, and reports what happens to it through its callbacks.
//
// Paths for scenarios: /AdOverlay/Close (active once an interstitial may be closed, at once for the
// others), /AdOverlay/Creative (a click), /AdOverlay/Countdown; /AppOpenAd/Card/Close; /AdBanner/Strip.
#include <string>

#include "engine/scene/Component.h"
#include "services/ads/AdNetworkCatalogue.h"
#include "services/ads/AdPresentation.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace services::ads {

class AdOverlay : public engine::Component {
public:
    static constexpr int SortingOrder = 30000; // above the game and the framework popups
    static constexpr const char* FullScreenName = "AdOverlay";
    static constexpr const char* AppOpenName = "AppOpenAd";

    // Builds the ad of a full-screen or app-open placement and reports the impression at once.
    static AdOverlay& Open(const AdPlacementSpec& spec, AdPresentationCallbacks callbacks);

    const std::string& Placement() const { return spec_.id; }
    AdFormat Format() const { return spec_.format; }
    bool RewardEarned() const { return rewardEarned_; }
    double Remaining() const { return remaining_; }

    // The player's close (or the SDK's hide): reports the close once and removes the ad.
    void Close();
    void Click();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown();
    void Finish();

    AdPlacementSpec spec_;
    AdPresentationCallbacks callbacks_;
    engine::GameObject* closeButton_ = nullptr;
    engine::Text* countdown_ = nullptr;
    double remaining_ = 0;
    bool rewardEarned_ = false;
    bool closed_ = false;
};

class AdBannerStrip : public engine::Component {
public:
    static constexpr int SortingOrder = 29000;
    static constexpr const char* Name = "AdBanner";
    // The strip's height on the 1080 x 1920 reference canvas: the margin the game leaves below its
    // keyboard, which has no room for a banner yet.
    static constexpr float Height = 40.0f;

    static AdBannerStrip& Open(const AdPlacementSpec& spec, double refreshSeconds,
                               AdPresentationCallbacks callbacks);

    const std::string& Placement() const { return spec_.id; }
    int Impressions() const { return impressions_; }
    // The SDK's hide: removes the strip without reporting a close.
    void Remove();

protected:
    void Update() override;

private:
    void Display();

    AdPlacementSpec spec_;
    AdPresentationCallbacks callbacks_;
    double refreshSeconds_ = 30;
    double untilRefresh_ = 30;
    int impressions_ = 0;
};

} // namespace services::ads
