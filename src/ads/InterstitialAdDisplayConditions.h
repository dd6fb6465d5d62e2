#pragma once
// Whether an interstitial may be shown now. Until the installation's first interstitial it waits for a
// minimum time since the app started, a minimum number of games and a pause after a rewarded ad;
// afterwards it needs a minimum time since the last interstitial and either a pause since the last
// rewarded ad or enough games since the last interstitial. Thresholds come from the remote framework
// configuration at every evaluation; times are the engine's unscaled seconds since the app started.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace framework {
class KorvelFrameworkConfigs;
class KorvelFrameworkSettings;
} // namespace framework

namespace framework::ads {

class InterstitialAdDisplayConditions {
public:
    static constexpr const char* Tag = "AdDisplayConditions";
    static constexpr const char* FirstInterstitialKey =
        "KorvelGames.Framework.AdDisplaymentConditions.IsFirstInterstitialDisplayed";

    InterstitialAdDisplayConditions(std::shared_ptr<KorvelFrameworkSettings> settings,
                                    std::shared_ptr<KorvelFrameworkConfigs> configs);

    bool AreConditionsMet();
    // Subscribed to the interstitial's completion: whatever the value, the first one is now displayed.
    void InterstitialDisplayed(bool isShown);
    // Subscribed to the rewarded completion: an earned reward delays the next interstitial.
    void RewardedVideoDisplayed(bool completed);
    void IncreaseInterstitialCounter() { ++gamesPlayedSinceLastInterstitial_; }
    void AddCustomCondition(std::function<bool()> condition) { customConditions_.push_back(std::move(condition)); }
    std::string ToString() const;

    int GamesPlayedSinceLastInterstitial() const { return gamesPlayedSinceLastInterstitial_; }

private:
    double Now() const;

    std::shared_ptr<KorvelFrameworkSettings> settings_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::vector<std::function<bool()>> customConditions_;
    int gamesPlayedSinceLastInterstitial_ = 0;
    double lastInterstitialTime_ = -1;
    double lastRewardedVideoTime_ = -1;
};

} // namespace framework::ads
