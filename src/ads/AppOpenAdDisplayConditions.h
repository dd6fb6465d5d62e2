#pragma once
// Whether an app-open ad may be shown at cold start (the loading screen) or at a soft launch (the app
// returns from the background). Cold start depends on a switch and the number of app starts; a soft
// launch adds pauses after the last app-open, interstitial and rewarded ad and a number of soft launches
// without an app-open ad. Thresholds come from the remote configuration at every evaluation; the times
// and the counter start afresh at every app start.
#include <chrono>
#include <memory>
#include <optional>

namespace framework {
class KorvelFrameworkConfigs;
class KorvelFrameworkSettings;
} // namespace framework

namespace framework::ads {

class AppOpenAdDisplayConditions {
public:
    static constexpr const char* Tag = "AdDisplayConditions";
    enum class Placement { ColdStart = 0, SoftLaunch = 1 };

    AppOpenAdDisplayConditions(std::shared_ptr<KorvelFrameworkSettings> settings = nullptr,
                               std::shared_ptr<KorvelFrameworkConfigs> configs = nullptr);

    bool AreConditionsMet(Placement placement);
    // An app-open ad completed.
    void OnAdShown(Placement placement);
    void OnInterstitialShown(bool shown);
    void OnRewardedVideoShown(bool shown);
    void IncreaseSoftLaunchCounter() { ++softLaunchWithoutShow_; }
    static int SessionCount();
    int SoftLaunchWithoutShow() const { return softLaunchWithoutShow_; }

private:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Seconds since `then`, none when it never happened.
    static std::optional<double> SecondsSince(const std::optional<TimePoint>& then);
    bool BlockedByCooldown(const std::optional<TimePoint>& last, double cooldown, const char* what) const;

    std::shared_ptr<KorvelFrameworkSettings> settings_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::optional<TimePoint> lastAppOpenAdTime_;
    std::optional<TimePoint> lastInterstitialTime_;
    std::optional<TimePoint> lastRewardedVideoTime_;
    int softLaunchWithoutShow_ = 0;
};

} // namespace framework::ads
