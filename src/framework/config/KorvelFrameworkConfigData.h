/*
 * Holds the remote settings with their defaults, so a record can be used before any configuration
 * has been read. ReadJson, a friend, fills the private fields directly, and callers then see them
 * through const getters that return the field as it is. AutoShowBanner is the exception, because
 * it combines its flag with the chosen mediation. A new setting needs a field, a getter and an
 * entry in the Members table; without the entry it stays at its default whatever the configuration
 * sends.
 */
#pragma once
// The framework's remote tuning: privacy dialogs, app-open and interstitial pacing, ad mediation, direct
// web-shop purchases, the rating prompt, forced updates and loading messages. Read from the remote
// configuration's "KorvelFrameworkConfigData" entry: the defaults below first, then every member present.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "framework/config/IConfigurable.h"
#include "framework/config/LoadingMessageSelectionMode.h"
#include "framework/config/StashSettings.h"

namespace framework {

// The numbers are written out, so adding or reordering members leaves the existing values
// unchanged.
enum class MediationType : std::int32_t { MAX = 0, Sondel = 1, Ironsource = 2 };
enum class DirectIapProviderType : std::int32_t { None = 0, FastSpring = 1, Stash = 2 };

// The base adds only a virtual destructor, so the record still copies as a value, and a copy has
// its own texts and lists.
class KorvelFrameworkConfigData : public IConfigurable {
public:
    bool TcfConsentDialogEnabled() const { return tcfConsentDialogEnabled; }
    bool FevEnabled() const { return fevEnabled; }
    bool ForceFevEnabled() const { return forceFevEnabled; }
    bool WebSocketSessionEnabled() const { return webSocketSessionEnabled; }
    // The getters for texts, lists and nested settings return references into the record: they
    // must not outlive it, and a later ReadJson on the same record changes what they show.
    const std::string& WebSocketSessionPingUrl() const { return webSocketSessionPingUrl; }
    const std::string& WebSocketSessionApiVersion() const { return webSocketSessionApiVersion; }
    const std::string& WebSocketSessionAppIdOverride() const { return webSocketSessionAppIdOverride; }
    bool HasSondelLiveOpsCalendar() const { return hasSondelLiveOpsCalendar; }
    bool PushNotificationsEnabled() const { return pushNotificationsEnabled; }
    // Numeric getters return the configured number unclamped; limiting its range is up to the
    // caller.
    std::int32_t NewsFeedMaxCount() const { return newsFeedMaxCount; }
    std::int32_t DirectMessageMaxCount() const { return directMessageMaxCount; }
    // The field and its JSON key end in a doubled "SoftLaunch" that the getter's name leaves out.
    std::int32_t SessionBeforeFirstAppOpenSoftLaunch() const {
        return sessionBeforeFirstAppOpenSoftLaunchSoftLaunch;
    }
    // This is the cold-start value, although the field and its key end in "SoftLaunch" as well.
    std::int32_t SessionBeforeFirstAppOpenColdStart() const {
        return sessionBeforeFirstAppOpenColdStartSoftLaunch;
    }
    bool AppOpenAdOnColdStart() const { return appOpenAdOnColdStart; }
    bool AppOpenAdOnSoftLaunch() const { return appOpenAdOnSoftLaunch; }
    float AppOpenAdCooldownDuration() const { return appOpenAdCooldownDuration; }
    std::int32_t AppOpenAdCooldownLaunch() const { return appOpenAdCooldownLaunch; }
    std::int32_t AppOpenAdCooldownInterstitial() const { return appOpenAdCooldownInterstitial; }
    std::int32_t AppOpenAdCooldownRewardedVideo() const { return appOpenAdCooldownRewardedVideo; }
    float TimeBeforeFirstInterstitial() const { return timeBeforeFirstInterstitial; }
    float InterstitialFrequency() const { return interstitialFrequency; }
    std::int32_t MaxGameCountForInterstitial() const { return maxGameCountForInterstitial; }
    float DelayBetweenRewardedVideoAndInterstitial() const {
        return delayBetweenRewardedVideoAndInterstitial;
    }
    std::int32_t LevelsBeforeFirstInterstitial() const { return levelsBeforeFirstInterstitial; }
    bool IsAdsEnabled() const { return isAdsEnabled; }
    // The type is written with its namespace because inside the class the method of the same name
    // hides the enumeration.
    framework::MediationType MediationType() const { return mediationType; }
    // Only the parent SDK's own mediation lets the configuration switch the banner off.
    bool AutoShowBanner() const {
        // With MAX or Ironsource the left side is already true and the flag is ignored. With
        // Sondel the left side is false, so the result is the flag itself.
        return mediationType != framework::MediationType::Sondel || sondelAutoShowBanner;
    }
    bool IsAudioResetEnabled() const { return isAudioResetEnabled; }
    DirectIapProviderType DirectIapProvider() const { return directIapProvider; }
    const framework::StashSettings& StashSettings() const { return stashSettings; }
    const std::vector<std::int32_t>& RatingLevelThresholds() const { return ratingLevelThresholds; }
    bool IsAppRaterEnabled() const { return isAppRaterEnabled; }
    const std::string& LatestAppVersion() const { return latestAppVersion; }
    bool ShowUpdatePopup() const { return showUpdatePopup; }
    bool ForceToUpdate() const { return forceToUpdate; }
    bool ShouldShowTracking() const { return shouldShowTracking; }
    const std::string& SupportMail() const { return supportMail; }
    bool AllowOfflinePlay() const { return allowOfflinePlay; }
    bool LoadingScreenTextEnabled() const { return loadingScreenTextEnabled; }
    // Nothing when the configuration sends no list.
    const std::optional<std::vector<std::string>>& LoadingMessages() const { return loadingMessages; }
    framework::LoadingMessageSelectionMode LoadingMessageSelectionMode() const {
        return loadingMessageSelectionMode;
    }
    float LoadingMessageIntervalSeconds() const { return loadingMessageIntervalSeconds; }

    // Factor applied to a purchase's price in hundredths before it is reported as a business event.
    float storeCut = 0.85f;

private:
    // These two need friendship because both the fields and the Members table are private.
    friend void ReadJson(const core::JsonReader& reader, KorvelFrameworkConfigData& value);
    friend core::Json ToJson(const KorvelFrameworkConfigData& value);
    // Every member with its JSON key (reading and writing share the table).
    static constexpr auto Members();

    // Each default is also the value that stays when an entry omits the key, so changing one here
    // changes the behaviour under every configuration that does not mention it.
    bool tcfConsentDialogEnabled = false;
    bool fevEnabled = false;
    bool forceFevEnabled = false;
    bool webSocketSessionEnabled = false;
    // The default points to the local machine, so a session with a remote server needs its own URL
    // from the configuration as well as the enabling flag.
    std::string webSocketSessionPingUrl = "ws://127.0.0.1:8080/ping";
    std::string webSocketSessionApiVersion = "v1";
    std::string webSocketSessionAppIdOverride;
    bool hasSondelLiveOpsCalendar = false;
    bool pushNotificationsEnabled = true;
    std::int32_t newsFeedMaxCount = 5;
    std::int32_t directMessageMaxCount = 5;
    std::int32_t sessionBeforeFirstAppOpenSoftLaunchSoftLaunch = 1;
    std::int32_t sessionBeforeFirstAppOpenColdStartSoftLaunch = 1;
    bool appOpenAdOnColdStart = true;
    bool appOpenAdOnSoftLaunch = true;
    float appOpenAdCooldownDuration = 60.0f;
    std::int32_t appOpenAdCooldownLaunch = 0;
    std::int32_t appOpenAdCooldownInterstitial = 0;
    std::int32_t appOpenAdCooldownRewardedVideo = 0;
    float timeBeforeFirstInterstitial = 10.0f;
    float interstitialFrequency = 20.0f;
    std::int32_t maxGameCountForInterstitial = 2;
    float delayBetweenRewardedVideoAndInterstitial = 5.0f;
    std::int32_t levelsBeforeFirstInterstitial = 0;
    bool isAdsEnabled = true;
    // With this default AutoShowBanner() returns true whatever sondelAutoShowBanner holds.
    framework::MediationType mediationType = framework::MediationType::MAX;
    bool sondelAutoShowBanner = true;
    bool isAudioResetEnabled = false;
    DirectIapProviderType directIapProvider = DirectIapProviderType::None;
    // The defaults of the nested settings come from their own type, not from this list.
    framework::StashSettings stashSettings;
    // The braces make a list with the single value 3; a vector constructed with (3) would hold
    // three zeros.
    std::vector<std::int32_t> ratingLevelThresholds{3};
    bool isAppRaterEnabled = true;
    std::string latestAppVersion = "0.0.0";
    bool showUpdatePopup = false;
    bool forceToUpdate = false;
    bool shouldShowTracking = true;
    std::string supportMail = "support@korvelgames.example";
    bool allowOfflinePlay = false;
    bool loadingScreenTextEnabled = false;
    // Unset and empty are different states: unset means no list was read, empty means a list
    // without texts. Callers have to test for a value before they dereference it.
    std::optional<std::vector<std::string>> loadingMessages;
    framework::LoadingMessageSelectionMode loadingMessageSelectionMode =
        framework::LoadingMessageSelectionMode::Sequential;
    float loadingMessageIntervalSeconds = 0.2f;
};

// Declared again at namespace level because a friend declaration alone can be found only through
// argument-dependent lookup.
void ReadJson(const core::JsonReader& reader, KorvelFrameworkConfigData& value);
// The remote entry's form (keys as the configuration sends them).
core::Json ToJson(const KorvelFrameworkConfigData& value);

} // namespace framework
