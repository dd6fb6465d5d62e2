/*
 * Paces interstitials by play time, games played and recent rewarded ads. AreConditionsMet only
 * reads state; InterstitialDisplayed and RewardedVideoDisplayed move the time stamps, and the
 * former also clears the game count. A stored preference selects between the rules for the first
 * interstitial and those for later ones, while stamps and counts live in memory and restart with
 * the object.
 */
#include "ads/InterstitialAdDisplayConditions.h"

#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ads/ConfigValues.h"
#include "ads/PlainDecimal.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {
namespace {

const auto Num = PlainDecimal;

void Log(const std::string& message) {
    KorvelLog::Log(InterstitialAdDisplayConditions::Tag, message);
}

} // namespace

InterstitialAdDisplayConditions::InterstitialAdDisplayConditions(std::shared_ptr<KorvelFrameworkSettings> settings,
                                                                 std::shared_ptr<KorvelFrameworkConfigs> configs)
    : settings_(std::move(settings)), configs_(std::move(configs)) {}

double InterstitialAdDisplayConditions::Now() const {
    return engine::Time::unscaledTime();
}

bool InterstitialAdDisplayConditions::AreConditionsMet() {
    // Custom conditions run first, in the order they were added, and the first false ends the
    // check without a log line. Empty functions are skipped.
    for (const auto& condition : customConditions_)
        if (condition && !condition()) return false;
    const auto values = ConfigValues(configs_);
    const auto& config = *values;
    const double now = Now();
    const double timeBeforeFirst = config.TimeBeforeFirstInterstitial();
    const double frequency = config.InterstitialFrequency();
    const double rewardedDelay = config.DelayBetweenRewardedVideoAndInterstitial();
    const int games = gamesPlayedSinceLastInterstitial_;

    // The flag defaults to 0 and is set by InterstitialDisplayed, so this branch applies until an
    // interstitial completion has been reported.
    if (engine::PlayerPrefs::GetInt(FirstInterstitialKey, 0) == 0) {
        // Both minimums must be reached: with 60 seconds and 3 games required, 90 seconds and 2
        // games are still refused.
        if (timeBeforeFirst > now || games < config.LevelsBeforeFirstInterstitial()) {
            Log("Not showing interstitial (only played " + Num(now) + "s / " + Num(timeBeforeFirst) +
                "s and at level: " + std::to_string(games) + " / " +
                std::to_string(config.LevelsBeforeFirstInterstitial()) + "before first interstitial).");
            return false;
        }
        if (rewardedDelay > now - lastRewardedVideoTime_) {
            Log("First interstitial is skipped. Player watched a Rewarded.");
            return false;
        }
        Log("Showing first interstitial after " + Num(now) + "s / " + Num(timeBeforeFirst) + "s");
        return true;
    }

    Log("Time since last interstitial ad : " + Num(now - lastInterstitialTime_) + "s / " + Num(frequency) + "s");
    Log("Time since last rewarded video ad : " + Num(now - lastRewardedVideoTime_) + "s / " + Num(rewardedDelay) +
        "s");
    Log("Games played since last interstitial ad : " + std::to_string(games) + " / " +
        std::to_string(config.MaxGameCountForInterstitial()));
    // The stamp starts at -1, so in a new run this wait counts from about the app's start: a
    // frequency of 60 is satisfied once `now` reaches 59.
    if (frequency > now - lastInterstitialTime_) {
        Log("Conditions are not met, not showing an interstitial.");
        return false;
    }
    Log("Time since last interstitial is OK to display a new one.");
    // Enough games can replace the pause after a rewarded ad, but not the frequency wait above.
    // With a delay of 30 and a maximum of 3 games, a reward 10 seconds ago still allows an
    // interstitial after 3 games.
    if (rewardedDelay <= now - lastRewardedVideoTime_ || games >= config.MaxGameCountForInterstitial()) {
        Log("Time since last rewarded video or Games played since last interstitial is OK to display an "
            "interstitial.");
        return true;
    }
    Log("A rewarded video was played recently...");
    Log("Conditions are not met, not showing an interstitial.");
    return false;
}

void InterstitialAdDisplayConditions::InterstitialDisplayed(bool) {
    // Stored in the preferences, so later runs skip the first-interstitial rules.
    engine::PlayerPrefs::SetInt(FirstInterstitialKey, 1);
    gamesPlayedSinceLastInterstitial_ = 0;
    lastInterstitialTime_ = Now();
}

void InterstitialAdDisplayConditions::RewardedVideoDisplayed(bool completed) {
    // An unfinished rewarded video delays nothing.
    if (!completed) return;
    Log("Rewarded Videos Delay Fullscreen is enabled. Delaying the next interstitial by " +
        Num(ConfigValues(configs_)->DelayBetweenRewardedVideoAndInterstitial()) + "...");
    lastRewardedVideoTime_ = Now();
    // Stamping the interstitial time too makes the frequency wait restart from the reward. With a
    // frequency of 60, a delay of 30 and a reward at 100, the delay ends at 130 but interstitials
    // stay refused until 160. The game count is kept.
    lastInterstitialTime_ = Now();
}

std::string InterstitialAdDisplayConditions::ToString() const {
    const auto values = ConfigValues(configs_);
    const auto& config = *values;
    return "Interstitial display conditions = " + Num(config.TimeBeforeFirstInterstitial()) +
           "s before the first interstitial, " + Num(config.InterstitialFrequency()) + "s OR " +
           std::to_string(config.MaxGameCountForInterstitial()) + " max games between two interstitial ads.";
}

} // namespace framework::ads
