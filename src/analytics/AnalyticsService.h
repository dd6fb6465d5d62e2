#pragma once
// The framework's analytics service, target of the "korvel_analytics" loading step. This build has no
// real analytics backends: the sinks are a log line and a record of what reached them, which tests
// and the developer panel read. It still follows the service rules: offline entry, restart when the
// connection returns, level timers, and the framework data's track-event notice.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/IAnalyticsProvider.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "framework/core/BaseService.h"

namespace framework::analytics {

class AnalyticsService final : public BaseService,
                               public IAnalyticsInitializer,
                               public IAnalyticsProvider,
                               public core::ITickable {
public:
    static constexpr std::string_view TypeName = "AnalyticsService";
    static constexpr const char* Tag = "KorvelAnalyticsService";
    static constexpr const char* FirstOpenTimeKey = "KorvelGames.Framework.Config.FirstOpenTime";

    using Inject = core::Deps<IDebugAdapter>;
    explicit AnalyticsService(std::shared_ptr<IDebugAdapter> debugAdapter);
    ~AnalyticsService() override;

    // One event as it reached the sink; `parameters` is null for an event without parameters.
    struct TrackedEvent {
        std::string name;
        core::Json parameters;
    };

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
    // The ad hooks have no sink in this build.
    void OnRewardedShown(const std::string&, const core::Json&) override {}
    void OnRewardedShown(const ImpressionData&) override {}
    void OnRewardedClicked(const ImpressionData&) override {}
    void OnInterstitialShown(const std::string&) override {}
    void OnInterstitialShown(const ImpressionData&) override {}
    void OnInterstitialClicked(const ImpressionData&) override {}
    void OnAppOpenShown(const ImpressionData&) override {}
    void OnAppOpenClicked(const ImpressionData&) override {}
    void OnPortfolioShown(const std::string&) override {}
    void OnMaxImpressionTracked(double, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&, const core::Json&) override {}
    void OnSondelImpressionTracked(double, const std::string&, const std::string&, const std::string&,
                                   const std::string&, const core::Json&) override {}
    void OnBannerShow(const ImpressionData&) override {}
    void OnBannerClick(const ImpressionData&) override {}
    void OnIronsourceImpressionTracked(double, const std::string&, const std::string&, const std::string&,
                                       const std::string&, const core::Json&) override {}
    void TrackCrash(const std::exception& exception) override;
    void SetCurrentScene(const std::string& scene) override;
    void OnApplicationPaused(bool paused) override { canCount_ = !paused; }
    void OnGameStarted(std::shared_ptr<GameEvent> gameEvent) override;
    void OnGamePlayed(std::shared_ptr<GameEvent> gameEvent) override;
    void SetLevelId(std::int32_t, const std::string&) override {}
    void SetConsent(bool) override {}

    // ---- what reached the sink
    // Raised for every event that TrackEvent passes on: the name and the sanitised map (null: none).
    core::Event<const std::string&, const core::Json&> OnTrackEventForTest;
    const std::vector<TrackedEvent>& TrackedEvents() const { return tracked_; }
    void ClearTrackedEvents() { tracked_.clear(); }
    // The latest value text (JSON) of each user property.
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
    // Open level timers, oldest first.
    struct LevelTimer {
        std::int32_t levelIndex;
        std::string levelId;
        float duration = 0.0f;
    };
    const std::vector<LevelTimer>& OpenLevelTimers() const { return timers_; }

private:
    core::Task<void> InitializeAnalytics();
    void SubscribeTrackEvent();
    void SendToSink(const std::string& name, const core::Json& parameters);
    bool CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const;

    core::Event<const ImpressionData&> onImpressionTracked_;
    std::vector<TrackedEvent> tracked_;
    std::map<std::string, std::string> userProperties_;
    std::vector<LevelTimer> timers_;
    std::string lastInternetStatus_;
    bool canCount_ = false;
    core::Subscription trackEvent_; // from the first initialization until Dispose or a reconnection
};

} // namespace framework::analytics
