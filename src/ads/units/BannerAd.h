#pragma once
// The banner format between the ad facade and a mediation layer: whether it shows and whether an ad is
// loaded, and the banner's size when one arrives.
#include <memory>
#include <string>

#include "core/events/Event.h"

namespace framework::analytics {
class IAnalyticsProvider;
}

namespace framework::ads {

class BannerAd {
public:
    static constexpr const char* Tag = "BannerAd";

    virtual ~BannerAd() = default;

    // (height, safe height) in pixels.
    core::Event<float, float> OnAdShown;
    core::Event<> OnAdClicked;
    core::Event<> OnAdFailed;

    virtual std::string Mediation() const = 0;
    const std::string& AdUnit() const { return adUnit_; }
    const std::string& Placement() const { return placement_; }
    bool IsShowing() const { return isShowing_; }
    bool IsLoaded() const { return isLoaded_; }

    virtual void InitializeAd() {}
    virtual void Show();
    virtual void Hide();
    virtual void StopAutoRefresh();
    virtual void StartAutoRefresh();
    virtual void Destroy();
    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    virtual void OnAdClickedCallback();
    virtual void Dispose() {}

    void OnAdLoadedCallback(float height);
    void OnAdFailedCallback(const std::string& error);

protected:
    BannerAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::string adUnit, bool autoShow);
    void Log(const std::string& message) const;

    std::shared_ptr<analytics::IAnalyticsProvider> Analytics;
    std::string adUnit_;
    std::string placement_ = "default_banner";
    bool isShowing_ = false;
    bool isLoaded_ = false;
};

// The bottom inset of the screen's safe area, in pixels.
float BottomSafeAreaInset();

} // namespace framework::ads
