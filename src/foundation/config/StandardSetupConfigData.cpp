/*
 * Moves the game's tuning between JSON and the class's private fields, and nested records between
 * their stored text and typed values. Loading fills the fields through the Members() table and
 * leaves nested texts unparsed. A getter for such a text goes through ParseOr, which parses it on
 * the spot and falls back to a default; a setter logs, serialises its argument and replaces the
 * text, so the next getter call sees the new value. The stored string is the only state between
 * the two, with no cache to refresh. Nothing here locks, so a setter must not run while another
 * thread reads.
 */
#include "foundation/config/StandardSetupConfigData.h"

#include "core/json/JsonMembers.h"
#include "core/log/Log.h"
#include "foundation/config/JsonText.h"

namespace foundation {

namespace {

constexpr const char* kRecord = "StandardSetupConfigData";

// Names the member in parse warnings: Context("StoreSettings") gives
// "StandardSetupConfigData.StoreSettings".
std::string Context(const char* member) {
    return std::string(kRecord) + "." + member;
}

// The fallback is used when ParseJsonText gives nothing: for empty text, text that is not JSON,
// JSON null, or JSON that cannot be read as T. A text of [] is a valid empty list, so it is
// returned as such and does not bring in the fallback.
template <typename T> T ParseOr(const std::string& text, const char* member, T fallback) {
    auto parsed = ParseJsonText<T>(text, Context(member));
    // Both branches are moved from, so neither the parsed record nor the fallback is copied on the
    // way out.
    return parsed ? std::move(*parsed) : std::move(fallback);
}

// Shared by the setters, which call it before they serialise: the line is logged even if
// serialising then throws, and in that case the old text stays in place.
void LogInjected() {
    core::Log::Info("Data injected to Framework Settings.");
}

} // namespace

// A static member rather than a constant in the unnamed namespace, because the pointers name
// private fields. Its return type is deduced, so this definition has to stay above ReadJson and
// ToJson, which call it.
constexpr auto StandardSetupConfigData::Members() {
    // From HintButtonData to the end, the fields are strings that hold JSON themselves. In the
    // outer document such a member is therefore a quoted string with its inner quotes escaped, not
    // a nested object or array.
    return core::JsonMembers(
        core::Member("HasAdOnLevelComplete", &StandardSetupConfigData::hasAdOnLevelComplete),
        core::Member("HasAdOnRetryButton", &StandardSetupConfigData::hasAdOnRetryButton),
        core::Member("HasAdOnNewLine", &StandardSetupConfigData::hasAdOnNewLine),
        core::Member("HasAdOnApplicationPause", &StandardSetupConfigData::hasAdOnApplicationPause),
        core::Member("HasAdOnSettingsPopupHomeButton",
                     &StandardSetupConfigData::hasAdOnSettingsPopupHomeButton),
        core::Member("ApplicationPauseAdWaitDuration",
                     &StandardSetupConfigData::applicationPauseAdWaitDuration),
        core::Member("EnableGarbageCollection", &StandardSetupConfigData::enableGarbageCollection),
        core::Member("EnableUnloadUnusedAsset", &StandardSetupConfigData::enableUnloadUnusedAsset),
        core::Member("UseServerTime", &StandardSetupConfigData::useServerTime),
        core::Member("HasAppearingHintButton", &StandardSetupConfigData::hasAppearingHintButton),
        core::Member("IsAutoLoadNextLevel", &StandardSetupConfigData::isAutoLoadNextLevel),
        core::Member("IsDirectGameplay", &StandardSetupConfigData::isDirectGameplay),
        core::Member("IsDarkModeEnabled", &StandardSetupConfigData::isDarkModeEnabled),
        core::Member("MaxFailStreakForAssisted", &StandardSetupConfigData::maxFailStreakForAssisted),
        core::Member("AssistedAmountPerFail", &StandardSetupConfigData::assistedAmountPerFail),
        core::Member("LevelFetchKey", &StandardSetupConfigData::levelFetchKey),
        core::Member("DailyFetchKey", &StandardSetupConfigData::dailyFetchKey),
        core::Member("LeaderboardActive", &StandardSetupConfigData::leaderboardActive),
        core::Member("StoreFetchKey", &StandardSetupConfigData::storeFetchKey),
        core::Member("FreeGemOnShare", &StandardSetupConfigData::freeGemOnShare),
        core::Member("FreeGemOnAccount", &StandardSetupConfigData::freeGemOnAccount),
        core::Member("StorePageLeavingPopupInterval",
                     &StandardSetupConfigData::storePageLeavingPopupInterval),
        core::Member("CurrencyMultiplierEnabled", &StandardSetupConfigData::currencyMultiplierEnabled),
        core::Member("FreeGemActivateMinute", &StandardSetupConfigData::freeGemActivateMinute),
        core::Member("FreeGemAmount", &StandardSetupConfigData::freeGemAmount),
        core::Member("SecondChanceGemAmount", &StandardSetupConfigData::secondChanceGemAmount),
        core::Member("EconomyType", &StandardSetupConfigData::economyType),
        core::Member("LoginPopupAppearInterval", &StandardSetupConfigData::loginPopupAppearInterval),
        core::Member("BundlePopupAppearInterval", &StandardSetupConfigData::bundlePopupAppearInterval),
        core::Member("NoAdsPopupAppearInterval", &StandardSetupConfigData::noAdsPopupAppearInterval),
        core::Member("PlayerNamePopupAppearInterval",
                     &StandardSetupConfigData::playerNamePopupAppearInterval),
        core::Member("PiggyBankPopupAppearInterval", &StandardSetupConfigData::piggyBankPopupAppearInterval),
        core::Member("DailyChallengePlayableAfterLevelCount",
                     &StandardSetupConfigData::dailyChallengePlayableAfterLevelCount),
        core::Member("DailySeed", &StandardSetupConfigData::dailySeed),
        core::Member("LevelsBeforeHomeMenuUnlock", &StandardSetupConfigData::levelsBeforeHomeMenuUnlock),
        core::Member("ForceToHomeMenuForPopup", &StandardSetupConfigData::forceToHomeMenuForPopup),
        core::Member("ShowPopupAtLevelStart", &StandardSetupConfigData::showPopupAtLevelStart),
        core::Member("LevelsBeforeLevelStartPopupUnlock",
                     &StandardSetupConfigData::levelsBeforeLevelStartPopupUnlock),
        core::Member("LevelsBeforeLevelStartPopupAppearPerSession",
                     &StandardSetupConfigData::levelsBeforeLevelStartPopupAppearPerSession),
        core::Member("HighPriceMultiplyFactor", &StandardSetupConfigData::highPriceMultiplyFactor),
        core::Member("EndGameFastAnimation", &StandardSetupConfigData::endGameFastAnimation),
        core::Member("StoreButtonNotificationIndex", &StandardSetupConfigData::storeButtonNotificationIndex),
        core::Member("MinWinStreakForFlame", &StandardSetupConfigData::minWinStreakForFlame),
        core::Member("Topics", &StandardSetupConfigData::topics),
        core::Member("UnsubscribeTopics", &StandardSetupConfigData::unsubscribeTopics),
        core::Member("HintButtonData", &StandardSetupConfigData::hintButtonData),
        core::Member("TargetWordSet", &StandardSetupConfigData::targetWordSet),
        core::Member("PiggyBankSettings", &StandardSetupConfigData::piggyBankSettings),
        core::Member("BundlePopupProductKeys", &StandardSetupConfigData::bundlePopupProductKeys),
        core::Member("DailyChallengeClaimRewards", &StandardSetupConfigData::dailyChallengeClaimRewards),
        core::Member("DailyChallengeDaysRequiredToWin",
                     &StandardSetupConfigData::dailyChallengeDaysRequiredToWin),
        core::Member("HintBoosterData", &StandardSetupConfigData::hintBoosterData),
        core::Member("ArrowBoosterData", &StandardSetupConfigData::arrowBoosterData),
        core::Member("HammerBoosterData", &StandardSetupConfigData::hammerBoosterData),
        core::Member("TargetBoosterData", &StandardSetupConfigData::targetBoosterData),
        core::Member("SkipBoosterData", &StandardSetupConfigData::skipBoosterData),
        core::Member("StarChestSettings", &StandardSetupConfigData::starChestSettings),
        core::Member("LevelChestSettings", &StandardSetupConfigData::levelChestSettings),
        core::Member("StoreSettings", &StandardSetupConfigData::storeSettings),
        core::Member("FreeGemSettings", &StandardSetupConfigData::freeGemSettings),
        core::Member("BundlePopupSettings", &StandardSetupConfigData::bundlePopupSettings),
        core::Member("HardLevelSettings", &StandardSetupConfigData::hardLevelSettings));
}

// Being a friend gives access to the private Members(). Nested texts are taken as strings, so a
// malformed one goes unnoticed here and shows only when its getter is called.
void ReadJson(const core::JsonReader& reader, StandardSetupConfigData& value) {
    core::ReadMembers(reader, value, StandardSetupConfigData::Members());
}

// Nested records go out as their stored text without being parsed, so the defaults that a getter
// would substitute do not appear in the output.
core::Json ToJson(const StandardSetupConfigData& value) {
    return core::MembersToJson(value, StandardSetupConfigData::Members());
}

// Each call parses the whole text again, so code that needs several entries should keep the result
// in a local.
std::vector<board::HintButtonData> StandardSetupConfigData::HintButtonData() const {
    return ParseOr<std::vector<board::HintButtonData>>(hintButtonData, "HintButtonData", {});
}

std::vector<TargetWordSetSelection> StandardSetupConfigData::TargetWordSet() const {
    return ParseOr<std::vector<TargetWordSetSelection>>(targetWordSet, "TargetWordSet", {});
}

PiggyBankSettings StandardSetupConfigData::PiggyBankSettings() const {
    // Inside the body, PiggyBankSettings means this method, so the type needs foundation:: in
    // front. The return type above does without it because it stands before the class scope
    // begins. The other getters named after their type follow the same pattern.
    return ParseOr<foundation::PiggyBankSettings>(piggyBankSettings, "PiggyBankSettings", {});
}

std::vector<std::string> StandardSetupConfigData::BundlePopupProductKeys() const {
    // Unlike the other getters, this one has a fallback with content. Empty text or null gives
    // both keys, ["starterPack"] gives one and [] gives none.
    return ParseOr<std::vector<std::string>>(bundlePopupProductKeys, "BundlePopupProductKeys",
                                             {"starterPack", "bundlePack"});
}

std::vector<std::int32_t> StandardSetupConfigData::DailyChallengeClaimRewards() const {
    // A text of [10,20] gives two numbers and an empty text gives none, so check the size before
    // indexing.
    return ParseOr<std::vector<std::int32_t>>(dailyChallengeClaimRewards, "DailyChallengeClaimRewards", {});
}

std::vector<std::int32_t> StandardSetupConfigData::DailyChallengeDaysRequiredToWin() const {
    // Parsed independently of DailyChallengeClaimRewards. Nothing here makes the two lists equal
    // in length, so an index valid in one may be out of range in the other.
    return ParseOr<std::vector<std::int32_t>>(dailyChallengeDaysRequiredToWin,
                                              "DailyChallengeDaysRequiredToWin", {});
}

// For this and the other booster getters, {} is a value-initialised record, so a missing or
// unreadable text yields the type's own defaults.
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

// The star and level chests have separate texts, so one that cannot be read falls back without
// affecting the other.
StarChestSettings StandardSetupConfigData::StarChestSettings() const {
    return ParseOr<foundation::StarChestSettings>(starChestSettings, "StarChestSettings", {});
}
LevelChestSettings StandardSetupConfigData::LevelChestSettings() const {
    return ParseOr<foundation::LevelChestSettings>(levelChestSettings, "LevelChestSettings", {});
}
StoreSettings StandardSetupConfigData::StoreSettings() const {
    return ParseOr<foundation::StoreSettings>(storeSettings, "StoreSettings", {});
}
// The result is a copy: editing it changes nothing in the configuration until it is passed to
// SetFreeGemSettings.
FreeGemSettings StandardSetupConfigData::FreeGemSettings() const {
    return ParseOr<foundation::FreeGemSettings>(freeGemSettings, "FreeGemSettings", {});
}
BundlePopupSettings StandardSetupConfigData::BundlePopupSettings() const {
    return ParseOr<foundation::BundlePopupSettings>(bundlePopupSettings, "BundlePopupSettings", {});
}
// The fallback has a win streak of 3, an interval of 3, an unlock of 10 and no patterns. An
// unreadable text therefore also removes the patterns, and with them the escape.
HardLevelSettings StandardSetupConfigData::HardLevelSettings() const {
    return ParseOr<foundation::HardLevelSettings>(hardLevelSettings, "HardLevelSettings", {});
}

// Writes the text that HintButtonData() parses, despite the different name. Lists go through
// core::ToJsonValue, while the setters for single records call ToJson directly.
void StandardSetupConfigData::SetLevelHintData(const std::vector<board::HintButtonData>& list) {
    LogInjected();
    hintButtonData = core::WriteJson(core::ToJsonValue(list));
}
void StandardSetupConfigData::SetTargetWordSet(const std::vector<TargetWordSetSelection>& list) {
    LogInjected();
    targetWordSet = core::WriteJson(core::ToJsonValue(list));
}
// The parameter type needs foundation:: because parameters are looked up in class scope, where the
// bare name is the getter.
void StandardSetupConfigData::SetPiggyBankSettings(const foundation::PiggyBankSettings& settings) {
    LogInjected();
    piggyBankSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetHintBoosterData(const board::HintBoosterData& data) {
    LogInjected();
    // The unqualified ToJson call also searches board, the namespace of the argument's type, so no
    // qualifier is needed here or in the other booster setters.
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
// Replaces the whole text. To change one field, take the record from StoreSettings(), edit that
// copy and pass it back.
void StandardSetupConfigData::SetStoreSettings(const foundation::StoreSettings& settings) {
    LogInjected();
    storeSettings = core::WriteJson(ToJson(settings));
}
void StandardSetupConfigData::SetFreeGemSettings(const foundation::FreeGemSettings& settings) {
    LogInjected();
    freeGemSettings = core::WriteJson(ToJson(settings));
}
// Leaves bundlePopupProductKeys alone, since that is a separate text with its own getter.
void StandardSetupConfigData::SetBundlePopupSettings(const foundation::BundlePopupSettings& settings) {
    LogInjected();
    bundlePopupSettings = core::WriteJson(ToJson(settings));
}
// If the present text is unreadable, a copy taken from HardLevelSettings() holds the defaults, so
// editing it and storing it here overwrites that text with defaults plus the edit.
void StandardSetupConfigData::SetHardLevelSettings(const foundation::HardLevelSettings& settings) {
    LogInjected();
    hardLevelSettings = core::WriteJson(ToJson(settings));
}

} // namespace foundation
