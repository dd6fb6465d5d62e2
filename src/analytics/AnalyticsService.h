#pragma once
// The framework's analytics facade, target of the "korvel_analytics" loading step. It turns every call
// into events, user properties, crash-report data and counters for the five sinks (the parent SDK,
// Firebase Analytics and Crashlytics, GameAnalytics, Facebook app events), keeps one timer per started
// level, sends the reach-level and reach-day events and reports successful purchases. It works offline
// and starts again when the connection returns.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/AdAnalyticsTypes.h"
#include "analytics/IAnalyticsProvider.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "framework/core/BaseService.h"

namespace framework {
class IAppConfigurationProvider;
class ISessionProvider;
class KorvelFrameworkConfigs;
class KorvelFrameworkSettings;
namespace billing {
class IBillingProvider;
struct PurchaseData;
} // namespace billing
} // namespace framework

namespace framework::analytics {

class DayIndexTracker;

class AnalyticsService final : public BaseService,
                               public IAnalyticsInitializer,
                               public IAnalyticsProvider,
                               public core::ITickable {
public:
    static constexpr std::string_view TypeName = "AnalyticsService";
    static constexpr const char* Tag = "KorvelAnalyticsService";
    static constexpr const char* FirstOpenTimeKey = "KorvelGames.Framework.Config.FirstOpenTime";

    using Inject = core::Deps<IDebugAdapter, core::Optional<KorvelFrameworkSettings>,
                              core::Optional<KorvelFrameworkConfigs>, core::Optional<DayIndexTracker>,
                              core::Optional<IAppConfigurationProvider>>;
    AnalyticsService(std::shared_ptr<IDebugAdapter> debugAdapter,
                     std::shared_ptr<KorvelFrameworkSettings> settings = nullptr,
                     std::shared_ptr<KorvelFrameworkConfigs> configs = nullptr,
                     std::shared_ptr<DayIndexTracker> dayIndexTracker = nullptr,
                     std::shared_ptr<IAppConfigurationProvider> appConfiguration = nullptr);
    ~AnalyticsService() override;
    // Billing and the session reach back to analytics, so they come after construction.
    void Construct(core::Optional<billing::IBillingProvider> billing, core::Optional<ISessionProvider> session);

    // ---- service life cycle
    bool IsReady() const override { return BaseService::IsReady(); }
    core::Task<void> LoadInitAsync() override;
    void InitializeOfflineMode() override;
    core::Task<void> OnConnectionRestored() override;
    void Dispose() override;
    // Advances the open level timers while counting is on.
    void Tick() override;

    // ---- IAnalyticsProvider
    std::string FirstOpenTime() const override;
    core::Event<const ImpressionData&>& OnImpressionTracked() override { return onImpressionTracked_; }
    void TrackProgression(const std::string& eventName, const ProgressionEvent& progressionEvent) override;
    void TrackLogProgress(const std::string& progress, std::int32_t status) override;
    void TrackEvent(const std::string& eventName, const core::Json& parameter) override;
    void TrackEvent(const std::string& eventName) override;
    void SetUserProperty(const std::string& property, const core::Json& value, bool refreshCatalog) override;
    void SetUserProperties(const core::Json& param, bool refreshCatalog) override;
    void LogPostInstallEvent(const std::string& eventName) override;
    void OnBannerRefresh() override {}
    void OnRewardedComplete(const std::string&) override {}
    void OnRewardedShown(const std::string& placement, const core::Json& extras) override;
    void OnRewardedShown(const ImpressionData& data) override;
    void OnRewardedClicked(const ImpressionData& data) override;
    void OnInterstitialShown(const std::string&) override {}
    void OnInterstitialShown(const ImpressionData& data) override;
    void OnInterstitialClicked(const ImpressionData& data) override;
    void OnAppOpenShown(const ImpressionData& data) override;
    void OnAppOpenClicked(const ImpressionData& data) override;
    void OnPortfolioShown(const std::string& placement) override;
    void OnMaxImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnitId,
                                const std::string& adType, const std::string& placement,
                                const std::string& placementName, const core::Json& extras) override;
    void OnSondelImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                   const std::string& placement, const std::string& placementName,
                                   const core::Json& extras) override;
    void OnBannerShow(const ImpressionData& data) override;
    void OnBannerClick(const ImpressionData& data) override;
    void OnIronsourceImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                       const std::string& placement, const std::string& placementName,
                                       const core::Json& extras) override;
    void TrackCrash(const std::exception& exception) override;
    void SetCurrentScene(const std::string& scene) override;
    void OnApplicationPaused(bool paused) override { canCount_ = !paused; }
    void OnGameStarted(std::shared_ptr<GameEvent> gameEvent) override;
    void OnGamePlayed(std::shared_ptr<GameEvent> gameEvent) override;
    void SetLevelId(std::int32_t levelIndex, const std::string& levelId) override;
    void SetConsent(bool consent) override;

    // One GameAnalytics business event for a succeeded purchase.
    void TrackPurchase(const billing::PurchaseData& data);

    // ---- for tests and the developer panel
    // Every event passed to the parent SDK's sink by TrackEvent: the name and the sanitised map (null:
    // none).
    core::Event<const std::string&, const core::Json&> OnTrackEventForTest;
    // Every user property set: name and value text. Subscribing replays the latest values.
    [[nodiscard]] core::Subscription
    SubscribeSetUserPropertyForTest(std::function<void(const std::string&, const std::string&)> handler);
    // The latest value text (JSON) of each user property.
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
    const std::vector<CustomDuration>& OpenLevelTimers() const { return timers_; }

private:
    core::Task<void> InitializeAnalytics();
    void SubscribeTrackEvent();
    bool CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const;
    void RaiseSetUserPropertyForTest(const std::string& name, const std::string& value);
    void TrackImpression(const std::string& adType, double revenue, const std::string& networkName,
                         const std::string& placementName, const core::Json& extras);
    void TrackAdEvent(AdAction action, AdType type, const ImpressionData& data);
    void CheckInternetStatus();

    std::shared_ptr<KorvelFrameworkSettings> settings_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::shared_ptr<DayIndexTracker> dayIndexTracker_;
    std::shared_ptr<IAppConfigurationProvider> appConfiguration_;
    std::shared_ptr<billing::IBillingProvider> billing_;
    std::shared_ptr<ISessionProvider> session_;

    core::Event<const ImpressionData&> onImpressionTracked_;
    core::Event<const std::string&, const std::string&> onSetUserPropertyForTest_;
    std::map<std::string, std::string> userProperties_;
    std::vector<CustomDuration> timers_;
    std::string lastInternetStatus_;
    bool canCount_ = false;
    core::Subscription trackEvent_;       // from the first initialization until Dispose or a reconnection
    core::Subscription purchaseComplete_; // from the first initialization
    core::Subscription configSet_;        // for the service's life
};

} // namespace framework::analytics
