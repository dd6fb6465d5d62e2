#include "framework/config/KorvelFrameworkConfigData.h"

namespace framework {

void ReadJson(const core::JsonReader& reader, KorvelFrameworkConfigData& v) {
    reader.Read("tcfConsentDialogEnabled", v.tcfConsentDialogEnabled);
    reader.Read("fevEnabled", v.fevEnabled);
    reader.Read("forceFevEnabled", v.forceFevEnabled);
    reader.Read("webSocketSessionEnabled", v.webSocketSessionEnabled);
    reader.Read("webSocketSessionPingUrl", v.webSocketSessionPingUrl);
    reader.Read("webSocketSessionApiVersion", v.webSocketSessionApiVersion);
    reader.Read("webSocketSessionAppIdOverride", v.webSocketSessionAppIdOverride);
    reader.Read("hasSondelLiveOpsCalendar", v.hasSondelLiveOpsCalendar);
    reader.Read("pushNotificationsEnabled", v.pushNotificationsEnabled);
    reader.Read("newsFeedMaxCount", v.newsFeedMaxCount);
    reader.Read("directMessageMaxCount", v.directMessageMaxCount);
    reader.Read("sessionBeforeFirstAppOpenSoftLaunchSoftLaunch",
                v.sessionBeforeFirstAppOpenSoftLaunchSoftLaunch);
    reader.Read("sessionBeforeFirstAppOpenColdStartSoftLaunch",
                v.sessionBeforeFirstAppOpenColdStartSoftLaunch);
    reader.Read("appOpenAdOnColdStart", v.appOpenAdOnColdStart);
    reader.Read("appOpenAdOnSoftLaunch", v.appOpenAdOnSoftLaunch);
    reader.Read("appOpenAdCooldownDuration", v.appOpenAdCooldownDuration);
    reader.Read("appOpenAdCooldownLaunch", v.appOpenAdCooldownLaunch);
    reader.Read("appOpenAdCooldownInterstitial", v.appOpenAdCooldownInterstitial);
    reader.Read("appOpenAdCooldownRewardedVideo", v.appOpenAdCooldownRewardedVideo);
    reader.Read("timeBeforeFirstInterstitial", v.timeBeforeFirstInterstitial);
    reader.Read("interstitialFrequency", v.interstitialFrequency);
    reader.Read("maxGameCountForInterstitial", v.maxGameCountForInterstitial);
    reader.Read("delayBetweenRewardedVideoAndInterstitial", v.delayBetweenRewardedVideoAndInterstitial);
    reader.Read("levelsBeforeFirstInterstitial", v.levelsBeforeFirstInterstitial);
    reader.Read("isAdsEnabled", v.isAdsEnabled);
    reader.Read("mediationType", v.mediationType);
    reader.Read("autoShowBanner", v.sondelAutoShowBanner);
    reader.Read("IsAudioResetEnabled", v.isAudioResetEnabled);
    reader.Read("directIapProvider", v.directIapProvider);
    reader.Read("stashSettings", v.stashSettings);
    reader.Read("RatingLevelThresholds", v.ratingLevelThresholds);
    reader.Read("IsAppRaterEnabled", v.isAppRaterEnabled);
    reader.Read("StoreCut", v.storeCut);
    reader.Read("latestAppVersion", v.latestAppVersion);
    reader.Read("showUpdatePopup", v.showUpdatePopup);
    reader.Read("forceToUpdate", v.forceToUpdate);
    reader.Read("shouldShowTracking", v.shouldShowTracking);
    reader.Read("supportMail", v.supportMail);
    reader.Read("allowOfflinePlay", v.allowOfflinePlay);
    reader.Read("loadingScreenTextEnabled", v.loadingScreenTextEnabled);
    reader.Read("loadingMessages", v.loadingMessages);
    reader.Read("loadingMessageSelectionMode", v.loadingMessageSelectionMode);
    reader.Read("loadingMessageIntervalSeconds", v.loadingMessageIntervalSeconds);
}

core::Json ToJson(const KorvelFrameworkConfigData& v) {
    const auto number = [](float f) { return core::JsonNumberFromFloat(f); };
    core::Json out = core::Json::object();
    out["tcfConsentDialogEnabled"] = v.tcfConsentDialogEnabled;
    out["fevEnabled"] = v.fevEnabled;
    out["forceFevEnabled"] = v.forceFevEnabled;
    out["webSocketSessionEnabled"] = v.webSocketSessionEnabled;
    out["webSocketSessionPingUrl"] = v.webSocketSessionPingUrl;
    out["webSocketSessionApiVersion"] = v.webSocketSessionApiVersion;
    out["webSocketSessionAppIdOverride"] = v.webSocketSessionAppIdOverride;
    out["hasSondelLiveOpsCalendar"] = v.hasSondelLiveOpsCalendar;
    out["pushNotificationsEnabled"] = v.pushNotificationsEnabled;
    out["newsFeedMaxCount"] = v.newsFeedMaxCount;
    out["directMessageMaxCount"] = v.directMessageMaxCount;
    out["sessionBeforeFirstAppOpenSoftLaunchSoftLaunch"] = v.sessionBeforeFirstAppOpenSoftLaunchSoftLaunch;
    out["sessionBeforeFirstAppOpenColdStartSoftLaunch"] = v.sessionBeforeFirstAppOpenColdStartSoftLaunch;
    out["appOpenAdOnColdStart"] = v.appOpenAdOnColdStart;
    out["appOpenAdOnSoftLaunch"] = v.appOpenAdOnSoftLaunch;
    out["appOpenAdCooldownDuration"] = number(v.appOpenAdCooldownDuration);
    out["appOpenAdCooldownLaunch"] = v.appOpenAdCooldownLaunch;
    out["appOpenAdCooldownInterstitial"] = v.appOpenAdCooldownInterstitial;
    out["appOpenAdCooldownRewardedVideo"] = v.appOpenAdCooldownRewardedVideo;
    out["timeBeforeFirstInterstitial"] = number(v.timeBeforeFirstInterstitial);
    out["interstitialFrequency"] = number(v.interstitialFrequency);
    out["maxGameCountForInterstitial"] = v.maxGameCountForInterstitial;
    out["delayBetweenRewardedVideoAndInterstitial"] = number(v.delayBetweenRewardedVideoAndInterstitial);
    out["levelsBeforeFirstInterstitial"] = v.levelsBeforeFirstInterstitial;
    out["isAdsEnabled"] = v.isAdsEnabled;
    out["mediationType"] = static_cast<std::int32_t>(v.mediationType);
    out["autoShowBanner"] = v.sondelAutoShowBanner;
    out["IsAudioResetEnabled"] = v.isAudioResetEnabled;
    out["directIapProvider"] = static_cast<std::int32_t>(v.directIapProvider);
    out["stashSettings"] = ToJson(v.stashSettings);
    out["RatingLevelThresholds"] = v.ratingLevelThresholds;
    out["IsAppRaterEnabled"] = v.isAppRaterEnabled;
    out["StoreCut"] = number(v.storeCut);
    out["latestAppVersion"] = v.latestAppVersion;
    out["showUpdatePopup"] = v.showUpdatePopup;
    out["forceToUpdate"] = v.forceToUpdate;
    out["shouldShowTracking"] = v.shouldShowTracking;
    out["supportMail"] = v.supportMail;
    out["allowOfflinePlay"] = v.allowOfflinePlay;
    out["loadingScreenTextEnabled"] = v.loadingScreenTextEnabled;
    out["loadingMessages"] = v.loadingMessages ? core::Json(*v.loadingMessages) : core::Json(nullptr);
    out["loadingMessageSelectionMode"] = static_cast<std::int32_t>(v.loadingMessageSelectionMode);
    out["loadingMessageIntervalSeconds"] = number(v.loadingMessageIntervalSeconds);
    return out;
}

} // namespace framework
