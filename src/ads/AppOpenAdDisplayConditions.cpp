/*
 * Decides whether an app-open ad fits the pacing rules and remembers the events those rules depend
 * on. The On... methods stamp the time of the last app-open, interstitial and rewarded ad, and
 * AreConditionsMet compares those stamps and the soft launch counter with the current
 * configuration. Evaluating changes no state, so the owner has to report shown ads and soft
 * launches itself, or the cooldowns and the counter stay where they were.
 */
#include "ads/AppOpenAdDisplayConditions.h"

#include "ads/ConfigValues.h"
#include "ads/PlainDecimal.h"
#include "core/time/DeviceClock.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"

namespace framework::ads {
namespace {
void Log(const std::string& message) {
    KorvelLog::Log(AppOpenAdDisplayConditions::Tag, message);
}
} // namespace

AppOpenAdDisplayConditions::AppOpenAdDisplayConditions(std::shared_ptr<KorvelFrameworkSettings> settings,
                                                       std::shared_ptr<KorvelFrameworkConfigs> configs)
    : settings_(std::move(settings)), configs_(std::move(configs)) {}

int AppOpenAdDisplayConditions::SessionCount() {
    return KorvelFrameworkData::SessionCount();
}

AppOpenAdDisplayConditions::TimePoint AppOpenAdDisplayConditions::Now() {
    return core::DeviceClock::Current().localNow();
}

std::optional<double> AppOpenAdDisplayConditions::SecondsSince(const std::optional<TimePoint>& then) {
    if (!then) return std::nullopt;
    return std::chrono::duration<double>(Now() - *then).count();
}

// True means the ad must wait. With a cooldown of 30, 12.5 elapsed seconds block and exactly 30 do
// not. An event that has not happened since the app started leaves `last` empty and does not block
// either.
bool AppOpenAdDisplayConditions::BlockedByCooldown(const std::optional<TimePoint>& last, double cooldown,
                                                   const char* what) const {
    const auto elapsed = SecondsSince(last);
    // A clock set back (a negative time) never blocks.
    if (!elapsed || *elapsed < 0 || *elapsed >= cooldown) return false;
    Log("Not showing app open ad (only " + PlainDecimal(*elapsed) + "s / " + PlainDecimal(cooldown) + "s since last " +
        what + " ad).");
    return true;
}

bool AppOpenAdDisplayConditions::AreConditionsMet(Placement placement) {
    // Holding the shared pointer keeps this record alive for the whole evaluation, so the
    // reference below stays valid even if the configuration is replaced meanwhile.
    const auto values = ConfigValues(configs_);
    const auto& config = *values;
    const int sessions = SessionCount();
    const int coldThreshold = config.SessionBeforeFirstAppOpenColdStart();
    auto refuseForSessions = [&] {
        Log("Not showing app open ad (only played " + std::to_string(sessions) + " sessions / " +
            std::to_string(coldThreshold) + " before first app open ad).");
        return false;
    };
    switch (placement) {
    case Placement::ColdStart:
        if (!config.AppOpenAdOnColdStart()) {
            Log("Cold start app open ad is disabled.");
            return false;
        }
        // The comparison is strict: with a threshold of 2, the third session is the first that
        // qualifies.
        if (sessions > coldThreshold) return true;
        return refuseForSessions();
    case Placement::SoftLaunch:
        if (!config.AppOpenAdOnSoftLaunch()) {
            Log("Soft launch app open ad is disabled.");
            return false;
        }
        // A soft launch must exceed both session thresholds. With 3 for soft launch and 5 for cold
        // start, session 4 is still refused and session 6 is the first to pass.
        if (sessions <= config.SessionBeforeFirstAppOpenSoftLaunch() || sessions <= coldThreshold)
            return refuseForSessions();
        if (BlockedByCooldown(lastAppOpenAdTime_, config.AppOpenAdCooldownDuration(), "app open")) return false;
        if (BlockedByCooldown(lastInterstitialTime_, config.AppOpenAdCooldownInterstitial(), "interstitial"))
            return false;
        if (BlockedByCooldown(lastRewardedVideoTime_, config.AppOpenAdCooldownRewardedVideo(), "rewarded video"))
            return false;
        // Reached only when no cooldown blocks. With a required count of 2, the counter must have
        // been raised twice since it was last reset.
        if (softLaunchWithoutShow_ >= config.AppOpenAdCooldownLaunch()) return true;
        Log("Not showing app open ad (only " + std::to_string(softLaunchWithoutShow_) + " / " +
            std::to_string(config.AppOpenAdCooldownLaunch()) +
            " soft launches without showing an app open ad).");
        return false;
    }
    // Only a value outside the two enumerators gets here, and it is refused.
    return false;
}

void AppOpenAdDisplayConditions::OnAdShown(Placement placement) {
    lastAppOpenAdTime_ = Now();
    // A cold start ad restarts the app-open cooldown but keeps the soft launches counted so far.
    if (placement == Placement::SoftLaunch) softLaunchWithoutShow_ = 0;
}

void AppOpenAdDisplayConditions::OnInterstitialShown(bool shown) {
    // An interstitial reported as not shown leaves the earlier stamp, and so any running cooldown,
    // untouched.
    if (shown) lastInterstitialTime_ = Now();
}

void AppOpenAdDisplayConditions::OnRewardedVideoShown(bool shown) {
    if (shown) lastRewardedVideoTime_ = Now();
}

} // namespace framework::ads
