#include "foundation/config/StandardSetupConfigData.h"

#include <type_traits>

#include "core/log/Log.h"
#include "foundation/config/JsonText.h"

namespace foundation {

namespace {

constexpr const char* kRecord = "StandardSetupConfigData";

std::string Context(const char* member) {
    return std::string(kRecord) + "." + member;
}

template <typename T> T ParseOr(const std::string& text, const char* member, T fallback) {
    auto parsed = ParseJsonText<T>(text, Context(member));
    return parsed ? std::move(*parsed) : std::move(fallback);
}

void LogInjected() {
    core::Log::Info("Data injected to Framework Settings.");
}

} // namespace

template <typename Self, typename F> void StandardSetupConfigData::VisitMembers(Self& v, F&& f) {
    f("HasAdOnLevelComplete", v.hasAdOnLevelComplete);
    f("HasAdOnRetryButton", v.hasAdOnRetryButton);
    f("HasAdOnNewLine", v.hasAdOnNewLine);
    f("HasAdOnApplicationPause", v.hasAdOnApplicationPause);
    f("HasAdOnSettingsPopupHomeButton", v.hasAdOnSettingsPopupHomeButton);
    f("ApplicationPauseAdWaitDuration", v.applicationPauseAdWaitDuration);
    f("EnableGarbageCollection", v.enableGarbageCollection);
    f("EnableUnloadUnusedAsset", v.enableUnloadUnusedAsset);
    f("UseServerTime", v.useServerTime);
    f("HasAppearingHintButton", v.hasAppearingHintButton);
    f("IsAutoLoadNextLevel", v.isAutoLoadNextLevel);
    f("IsDirectGameplay", v.isDirectGameplay);
    f("IsDarkModeEnabled", v.isDarkModeEnabled);
    f("MaxFailStreakForAssisted", v.maxFailStreakForAssisted);
    f("AssistedAmountPerFail", v.assistedAmountPerFail);
    f("LevelFetchKey", v.levelFetchKey);
    f("DailyFetchKey", v.dailyFetchKey);
    f("LeaderboardActive", v.leaderboardActive);
    f("StoreFetchKey", v.storeFetchKey);
    f("FreeGemOnShare", v.freeGemOnShare);
    f("FreeGemOnAccount", v.freeGemOnAccount);
    f("StorePageLeavingPopupInterval", v.storePageLeavingPopupInterval);
    f("CurrencyMultiplierEnabled", v.currencyMultiplierEnabled);
    f("FreeGemActivateMinute", v.freeGemActivateMinute);
    f("FreeGemAmount", v.freeGemAmount);
    f("SecondChanceGemAmount", v.secondChanceGemAmount);
    f("EconomyType", v.economyType);
    f("LoginPopupAppearInterval", v.loginPopupAppearInterval);
    f("BundlePopupAppearInterval", v.bundlePopupAppearInterval);
    f("NoAdsPopupAppearInterval", v.noAdsPopupAppearInterval);
    f("PlayerNamePopupAppearInterval", v.playerNamePopupAppearInterval);
    f("PiggyBankPopupAppearInterval", v.piggyBankPopupAppearInterval);
    f("DailyChallengePlayableAfterLevelCount", v.dailyChallengePlayableAfterLevelCount);
    f("DailySeed", v.dailySeed);
    f("LevelsBeforeHomeMenuUnlock", v.levelsBeforeHomeMenuUnlock);
    f("ForceToHomeMenuForPopup", v.forceToHomeMenuForPopup);
    f("ShowPopupAtLevelStart", v.showPopupAtLevelStart);
    f("LevelsBeforeLevelStartPopupUnlock", v.levelsBeforeLevelStartPopupUnlock);
    f("LevelsBeforeLevelStartPopupAppearPerSession", v.levelsBeforeLevelStartPopupAppearPerSession);
    f("HighPriceMultiplyFactor", v.highPriceMultiplyFactor);
    f("EndGameFastAnimation", v.endGameFastAnimation);
    f("StoreButtonNotificationIndex", v.storeButtonNotificationIndex);
    f("MinWinStreakForFlame", v.minWinStreakForFlame);
    f("Topics", v.topics);
    f("UnsubscribeTopics", v.unsubscribeTopics);
    f("HintButtonData", v.hintButtonData);
    f("TargetWordSet", v.targetWordSet);
    f("PiggyBankSettings", v.piggyBankSettings);
    f("BundlePopupProductKeys", v.bundlePopupProductKeys);
    f("DailyChallengeClaimRewards", v.dailyChallengeClaimRewards);
    f("DailyChallengeDaysRequiredToWin", v.dailyChallengeDaysRequiredToWin);
    f("HintBoosterData", v.hintBoosterData);
    f("ArrowBoosterData", v.arrowBoosterData);
    f("HammerBoosterData", v.hammerBoosterData);
    f("TargetBoosterData", v.targetBoosterData);
    f("SkipBoosterData", v.skipBoosterData);
    f("StarChestSettings", v.starChestSettings);
    f("LevelChestSettings", v.levelChestSettings);
    f("StoreSettings", v.storeSettings);
    f("FreeGemSettings", v.freeGemSettings);
    f("BundlePopupSettings", v.bundlePopupSettings);
    f("HardLevelSettings", v.hardLevelSettings);
}

void ReadJson(const core::JsonReader& reader, StandardSetupConfigData& value) {
    StandardSetupConfigData::VisitMembers(
        value, [&reader](const char* key, auto& field) { reader.Read(key, field); });
}

core::Json ToJson(const StandardSetupConfigData& value) {
    core::Json out = core::Json::object();
    StandardSetupConfigData::VisitMembers(value, [&out](const char* key, const auto& field) {
        using F = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<F, float>)
            out[key] = core::JsonNumberFromFloat(field);
        else if constexpr (std::is_enum_v<F>)
            out[key] = static_cast<std::underlying_type_t<F>>(field);
        else
            out[key] = field;
    });
    return out;
}

std::vector<board::HintButtonData> StandardSetupConfigData::HintButtonData() const {
    return ParseOr<std::vector<board::HintButtonData>>(hintButtonData, "HintButtonData", {});
}

std::vector<TargetWordSetSelection> StandardSetupConfigData::TargetWordSet() const {
    return ParseOr<std::vector<TargetWordSetSelection>>(targetWordSet, "TargetWordSet", {});
}

PiggyBankSettings StandardSetupConfigData::PiggyBankSettings() const {
    return ParseOr<foundation::PiggyBankSettings>(piggyBankSettings, "PiggyBankSettings", {});
}

std::vector<std::string> StandardSetupConfigData::BundlePopupProductKeys() const {
    return ParseOr<std::vector<std::string>>(bundlePopupProductKeys, "BundlePopupProductKeys",
                                             {"starterPack", "bundlePack"});
}

std::vector<std::int32_t> StandardSetupConfigData::DailyChallengeClaimRewards() const {
    return ParseOr<std::vector<std::int32_t>>(dailyChallengeClaimRewards, "DailyChallengeClaimRewards", {});
}

std::vector<std::int32_t> StandardSetupConfigData::DailyChallengeDaysRequiredToWin() const {
    return ParseOr<std::vector<std::int32_t>>(dailyChallengeDaysRequiredToWin,
                                              "DailyChallengeDaysRequiredToWin", {});
}

board::HintBoosterData StandardSetupConfigData::HintBoosterData() const {
    return ParseOr<board::HintBoosterData>(hintBoosterData, "HintBoosterData", {});
}
board::ArrowBoosterData StandardSetupConfigData::ArrowBoosterData() const {
    return ParseOr<board::ArrowBoosterData>(arrowBoosterData, "ArrowBoosterData", {});
}
board::HammerBoosterData StandardSetupConfigData::HammerBoosterData() const {
    return ParseOr<board::HammerBoosterData>(hammerBoosterData, "HammerBoosterData", {});
}
board::TargetBoosterData StandardSetupConfigData::TargetBoosterData() const {
    return ParseOr<board::TargetBoosterData>(targetBoosterData, "TargetBoosterData", {});
}
board::SkipBoosterData StandardSetupConfigData::SkipBoosterData() const {
    return ParseOr<board::SkipBoosterData>(skipBoosterData, "SkipBoosterData", {});
}

StarChestSettings StandardSetupConfigData::StarChestSettings() const {
    return ParseOr<foundation::StarChestSettings>(starChestSettings, "StarChestSettings", {});
}
LevelChestSettings StandardSetupConfigData::LevelChestSettings() const {
    return ParseOr<foundation::LevelChestSettings>(levelChestSettings, "LevelChestSettings", {});
}
StoreSettings StandardSetupConfigData::StoreSettings() const {
    return ParseOr<foundation::StoreSettings>(storeSettings, "StoreSettings", {});
}
FreeGemSettings StandardSetupConfigData::FreeGemSettings() const {
    return ParseOr<foundation::FreeGemSettings>(freeGemSettings, "FreeGemSettings", {});
}
BundlePopupSettings StandardSetupConfigData::BundlePopupSettings() const {
    return ParseOr<foundation::BundlePopupSettings>(bundlePopupSettings, "BundlePopupSettings", {});
}
HardLevelSettings StandardSetupConfigData::HardLevelSettings() const {
    return ParseOr<foundation::HardLevelSettings>(hardLevelSettings, "HardLevelSettings", {});
}

void StandardSetupConfigData::SetLevelHintData(const std::vector<board::HintButtonData>& list) {
    LogInjected();
    hintButtonData = core::WriteJson(ListToJson(list));
}
void StandardSetupConfigData::SetTargetWordSet(const std::vector<TargetWordSetSelection>& list) {
    LogInjected();
    targetWordSet = core::WriteJson(ListToJson(list));
}
void StandardSetupConfigData::SetPiggyBankSettings(const foundation::PiggyBankSettings& settings) {
    LogInjected();
    piggyBankSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetHintBoosterData(const board::HintBoosterData& data) {
    LogInjected();
    hintBoosterData = core::WriteJson(ToJson(data));
}
void StandardSetupConfigData::SetArrowBoosterData(const board::ArrowBoosterData& data) {
    LogInjected();
    arrowBoosterData = core::WriteJson(ToJson(data));
}
void StandardSetupConfigData::SetHammerBoosterData(const board::HammerBoosterData& data) {
    LogInjected();
    hammerBoosterData = core::WriteJson(ToJson(data));
}
void StandardSetupConfigData::SetTargetBoosterData(const board::TargetBoosterData& data) {
    LogInjected();
    targetBoosterData = core::WriteJson(ToJson(data));
}
void StandardSetupConfigData::SetSkipBoosterData(const board::SkipBoosterData& data) {
    LogInjected();
    skipBoosterData = core::WriteJson(ToJson(data));
}
void StandardSetupConfigData::SetStarChestSettings(const foundation::StarChestSettings& settings) {
    LogInjected();
    starChestSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetLevelChestSettings(const foundation::LevelChestSettings& settings) {
    LogInjected();
    levelChestSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetStoreSettings(const foundation::StoreSettings& settings) {
    LogInjected();
    storeSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetFreeGemSettings(const foundation::FreeGemSettings& settings) {
    LogInjected();
    freeGemSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetBundlePopupSettings(const foundation::BundlePopupSettings& settings) {
    LogInjected();
    bundlePopupSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetHardLevelSettings(const foundation::HardLevelSettings& settings) {
    LogInjected();
    hardLevelSettings = core::WriteJson(ToJson(settings));
}

} // namespace foundation
