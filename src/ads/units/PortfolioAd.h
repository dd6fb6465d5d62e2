#pragma once
// Portfolio ads: the maker's own games, shown through full-screen placements of the parent SDK that
// this unit drives itself. A show that the SDK never displays completes after 3 seconds.
#include <memory>
#include <string>
#include <vector>

#include "ads/units/FullScreenAdUnit.h"
#include "core/di/ServiceLifetime.h"

namespace Sondel {
class Ads;
}

namespace framework::ads {

class PortfolioAd : public FullScreenAdUnit, public core::ServiceLifetime {
public:
    static constexpr const char* Tag = "PortfolioAd";
    static constexpr double ShowTimeoutSeconds = 3.0;

    PortfolioAd(std::shared_ptr<analytics::IAnalyticsProvider> analytics, std::vector<std::string> adUnits,
                bool autofetch);
    ~PortfolioAd() override;

    core::Event<bool> OnPortfolioShown;

    std::string Mediation() const override { return "Portfolio"; }
    const std::vector<std::string>& AdUnits() const { return adUnits_; }
    void SetAds(std::shared_ptr<Sondel::Ads> ads) { ads_ = std::move(ads); }

    bool IsLoaded(const std::string& placement) override;
    void Show(const std::string& placement, const core::Json& extras) override;
    void OnShowCallback(const std::string& placement) override;
    // The SDK's Shown and Hidden states of a portfolio placement.
    void OnDisplayed();
    void OnDismissed();

protected:
    void Log(const std::string& message) const override;

private:
    std::vector<std::string> adUnits_;
    std::shared_ptr<Sondel::Ads> ads_;
    bool shown_ = false;
};

} // namespace framework::ads
