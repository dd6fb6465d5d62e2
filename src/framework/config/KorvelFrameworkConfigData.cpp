/*
 * Ties the configuration record to its JSON form through one table of keys and member pointers.
 * ReadJson and ToJson both hand that table to the JSON helpers, so a field listed there is read
 * and written under the same key, and a field left out is neither read nor written.
 */
#include "framework/config/KorvelFrameworkConfigData.h"

#include "core/json/JsonMembers.h"

namespace framework {

// The return type is deduced from the body, so this definition has to stand before ReadJson and
// ToJson; moved below them, the file would not compile. For the same reason the table can be used
// only where this body is visible, which is this file.
constexpr auto KorvelFrameworkConfigData::Members() {
    // The key texts are the contract with the remote configuration: a C++ member can be renamed
    // freely, but a changed key no longer matches what is sent, and the field stays at its
    // default. Five keys differ from their member's name: "autoShowBanner" fills
    // sondelAutoShowBanner, while "IsAudioResetEnabled", "RatingLevelThresholds",
    // "IsAppRaterEnabled" and "StoreCut" begin with a capital that the member lacks.
    return core::JsonMembers(
        core::Member("tcfConsentDialogEnabled", &KorvelFrameworkConfigData::tcfConsentDialogEnabled),
        core::Member("fevEnabled", &KorvelFrameworkConfigData::fevEnabled),
        core::Member("forceFevEnabled", &KorvelFrameworkConfigData::forceFevEnabled),
        core::Member("webSocketSessionEnabled", &KorvelFrameworkConfigData::webSocketSessionEnabled),
        core::Member("webSocketSessionPingUrl", &KorvelFrameworkConfigData::webSocketSessionPingUrl),
        core::Member("webSocketSessionApiVersion", &KorvelFrameworkConfigData::webSocketSessionApiVersion),
        core::Member("webSocketSessionAppIdOverride",
                     &KorvelFrameworkConfigData::webSocketSessionAppIdOverride),
        core::Member("hasSondelLiveOpsCalendar", &KorvelFrameworkConfigData::hasSondelLiveOpsCalendar),
        core::Member("pushNotificationsEnabled", &KorvelFrameworkConfigData::pushNotificationsEnabled),
        core::Member("newsFeedMaxCount", &KorvelFrameworkConfigData::newsFeedMaxCount),
        core::Member("directMessageMaxCount", &KorvelFrameworkConfigData::directMessageMaxCount),
        core::Member("sessionBeforeFirstAppOpenSoftLaunchSoftLaunch",
                     &KorvelFrameworkConfigData::sessionBeforeFirstAppOpenSoftLaunchSoftLaunch),
        core::Member("sessionBeforeFirstAppOpenColdStartSoftLaunch",
                     &KorvelFrameworkConfigData::sessionBeforeFirstAppOpenColdStartSoftLaunch),
        core::Member("appOpenAdOnColdStart", &KorvelFrameworkConfigData::appOpenAdOnColdStart),
        core::Member("appOpenAdOnSoftLaunch", &KorvelFrameworkConfigData::appOpenAdOnSoftLaunch),
        core::Member("appOpenAdCooldownDuration", &KorvelFrameworkConfigData::appOpenAdCooldownDuration),
        core::Member("appOpenAdCooldownLaunch", &KorvelFrameworkConfigData::appOpenAdCooldownLaunch),
        core::Member("appOpenAdCooldownInterstitial",
                     &KorvelFrameworkConfigData::appOpenAdCooldownInterstitial),
        core::Member("appOpenAdCooldownRewardedVideo",
                     &KorvelFrameworkConfigData::appOpenAdCooldownRewardedVideo),
        core::Member("timeBeforeFirstInterstitial", &KorvelFrameworkConfigData::timeBeforeFirstInterstitial),
        core::Member("interstitialFrequency", &KorvelFrameworkConfigData::interstitialFrequency),
        core::Member("maxGameCountForInterstitial", &KorvelFrameworkConfigData::maxGameCountForInterstitial),
        core::Member("delayBetweenRewardedVideoAndInterstitial",
                     &KorvelFrameworkConfigData::delayBetweenRewardedVideoAndInterstitial),
        core::Member("levelsBeforeFirstInterstitial",
                     &KorvelFrameworkConfigData::levelsBeforeFirstInterstitial),
        core::Member("isAdsEnabled", &KorvelFrameworkConfigData::isAdsEnabled),
        core::Member("mediationType", &KorvelFrameworkConfigData::mediationType),
        core::Member("autoShowBanner", &KorvelFrameworkConfigData::sondelAutoShowBanner),
        core::Member("IsAudioResetEnabled", &KorvelFrameworkConfigData::isAudioResetEnabled),
        core::Member("directIapProvider", &KorvelFrameworkConfigData::directIapProvider),
        core::Member("stashSettings", &KorvelFrameworkConfigData::stashSettings),
        core::Member("RatingLevelThresholds", &KorvelFrameworkConfigData::ratingLevelThresholds),
        core::Member("IsAppRaterEnabled", &KorvelFrameworkConfigData::isAppRaterEnabled),
        core::Member("StoreCut", &KorvelFrameworkConfigData::storeCut),
        core::Member("latestAppVersion", &KorvelFrameworkConfigData::latestAppVersion),
        core::Member("showUpdatePopup", &KorvelFrameworkConfigData::showUpdatePopup),
        core::Member("forceToUpdate", &KorvelFrameworkConfigData::forceToUpdate),
        core::Member("shouldShowTracking", &KorvelFrameworkConfigData::shouldShowTracking),
        core::Member("supportMail", &KorvelFrameworkConfigData::supportMail),
        core::Member("allowOfflinePlay", &KorvelFrameworkConfigData::allowOfflinePlay),
        core::Member("loadingScreenTextEnabled", &KorvelFrameworkConfigData::loadingScreenTextEnabled),
        core::Member("loadingMessages", &KorvelFrameworkConfigData::loadingMessages),
        core::Member("loadingMessageSelectionMode", &KorvelFrameworkConfigData::loadingMessageSelectionMode),
        core::Member("loadingMessageIntervalSeconds",
                     &KorvelFrameworkConfigData::loadingMessageIntervalSeconds));
}

// Works on the record in place, so what `value` held before the call matters. On a fresh record,
// an entry with only "newsFeedMaxCount" set to 8 changes that field to 8 and leaves
// directMessageMaxCount at 5. Being a friend of the class gives it access to the private table.
void ReadJson(const core::JsonReader& reader, KorvelFrameworkConfigData& value) {
    core::ReadMembers(reader, value, KorvelFrameworkConfigData::Members());
}

// Writes the stored fields, not the getters' results. With mediationType MAX and
// sondelAutoShowBanner false, the JSON carries "autoShowBanner" as false although AutoShowBanner()
// returns true, so reading the text back restores the same fields.
core::Json ToJson(const KorvelFrameworkConfigData& value) {
    return core::MembersToJson(value, KorvelFrameworkConfigData::Members());
}

} // namespace framework
