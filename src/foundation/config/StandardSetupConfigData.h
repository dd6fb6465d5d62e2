#pragma once
// The game's remote tuning, entry "StandardSetupConfigData" of the remote configuration: ads at game
// moments, assistance, cloud document keys, gem amounts, popup intervals, daily-challenge rewards,
// boosters, chests, the store, the piggy bank, push topics and hard levels.
//
// Many members hold the JSON of a nested record as text; their properties parse that text at every
// read and hand back the reader's own copy. Where the text is empty (the built-in defaults, an offline
// first start) a list reads as empty and a record as that record's defaults, so readers never get
// nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "board/boosters/BoosterData.h"
#include "board/boosters/HintButtonData.h"
#include "core/json/JsonReader.h"
#include "foundation/config/BundlePopupSettings.h"
#include "foundation/config/ChestSettings.h"
#include "foundation/config/FreeGemSettings.h"
#include "foundation/config/HardLevelSettings.h"
#include "foundation/config/PiggyBankSettings.h"
#include "foundation/config/StoreSettings.h"
#include "foundation/config/TargetWordSetSelection.h"
#include "framework/config/IConfigurable.h"

namespace foundation {

enum class EconomyType : std::int32_t { CurrencyBased = 0, RewardedBased = 1 };

// How the daily word is seeded: a new random word after a restart, the same word for everyone, or a
// word of each player's own that survives restarts.
enum class DailySeedType : std::int32_t { Random = 0, Same = 1, Unique = 2 };

class StandardSetupConfigData : public framework::IConfigurable {
public:
    // ---- plain members
    bool HasAdOnLevelComplete() const { return hasAdOnLevelComplete; }
    bool HasAdOnRetryButton() const { return hasAdOnRetryButton; }
    bool HasAdOnNewLine() const { return hasAdOnNewLine; }
    bool HasAdOnApplicationPause() const { return hasAdOnApplicationPause; }
    bool HasAdOnSettingsPopupHomeButton() const { return hasAdOnSettingsPopupHomeButton; }
    std::int32_t ApplicationPauseAdWaitDuration() const { return applicationPauseAdWaitDuration; }
    bool EnableGarbageCollection() const { return enableGarbageCollection; }
    bool EnableUnloadUnusedAsset() const { return enableUnloadUnusedAsset; }
    bool UseServerTime() const { return useServerTime; }
    bool HasAppearingHintButton() const { return hasAppearingHintButton; }
    bool IsAutoLoadNextLevel() const { return isAutoLoadNextLevel; }
    bool IsDirectGameplay() const { return isDirectGameplay; }
    bool IsDarkModeEnabled() const { return isDarkModeEnabled; }
    std::int32_t MaxFailStreakForAssisted() const { return maxFailStreakForAssisted; }
    float AssistedAmountPerFail() const { return assistedAmountPerFail; }
    const std::string& LevelFetchKey() const { return levelFetchKey; }
    const std::string& DailyFetchKey() const { return dailyFetchKey; }
    bool LeaderboardActive() const { return leaderboardActive; }
    const std::string& StoreFetchKey() const { return storeFetchKey; }
    std::int32_t FreeGemOnShare() const { return freeGemOnShare; }
    std::int32_t FreeGemOnAccount() const { return freeGemOnAccount; }
    std::int32_t StorePageLeavingPopupInterval() const { return storePageLeavingPopupInterval; }
    bool CurrencyMultiplierEnabled() const { return currencyMultiplierEnabled; }
    std::int32_t FreeGemActivateMinute() const { return freeGemActivateMinute; }
    std::int32_t FreeGemAmount() const { return freeGemAmount; }
    std::int32_t SecondChanceGemAmount() const { return secondChanceGemAmount; }
    foundation::EconomyType EconomyType() const { return economyType; }
    std::int32_t LoginPopupAppearInterval() const { return loginPopupAppearInterval; }
    std::int32_t BundlePopupAppearInterval() const { return bundlePopupAppearInterval; }
    std::int32_t NoAdsPopupAppearInterval() const { return noAdsPopupAppearInterval; }
    std::int32_t PlayerNamePopupAppearInterval() const { return playerNamePopupAppearInterval; }
    std::int32_t PiggyBankPopupAppearInterval() const { return piggyBankPopupAppearInterval; }
    std::int32_t DailyChallengePlayableAfterLevelCount() const {
        return dailyChallengePlayableAfterLevelCount;
    }
    DailySeedType DailySeed() const { return dailySeed; }
    std::int32_t LevelsBeforeHomeMenuUnlock() const { return levelsBeforeHomeMenuUnlock; }
    bool ForceToHomeMenuForPopup() const { return forceToHomeMenuForPopup; }
    bool ShowPopupAtLevelStart() const { return showPopupAtLevelStart; }
    std::int32_t LevelsBeforeLevelStartPopupUnlock() const { return levelsBeforeLevelStartPopupUnlock; }
    std::int32_t LevelsBeforeLevelStartPopupAppearPerSession() const {
        return levelsBeforeLevelStartPopupAppearPerSession;
    }
    std::int32_t HighPriceMultiplyFactor() const { return highPriceMultiplyFactor; }
    bool EndGameFastAnimation() const { return endGameFastAnimation; }
    std::int32_t StoreButtonNotificationIndex() const { return storeButtonNotificationIndex; }
    std::int32_t MinWinStreakForFlame() const { return minWinStreakForFlame; }
    const std::string& Topics() const { return topics; }
    const std::string& UnsubscribeTopics() const { return unsubscribeTopics; }

    // ---- members held as JSON text, parsed at every read
    std::vector<board::HintButtonData> HintButtonData() const;
    // Empty when nothing is configured: the word service then finds no selection for a letter count
    // and takes the first answer list.
    std::vector<TargetWordSetSelection> TargetWordSet() const;
    foundation::PiggyBankSettings PiggyBankSettings() const;
    // "starterPack", "bundlePack" when nothing is configured; an empty JSON array gives an empty list.
    std::vector<std::string> BundlePopupProductKeys() const;
    std::vector<std::int32_t> DailyChallengeClaimRewards() const;
    std::vector<std::int32_t> DailyChallengeDaysRequiredToWin() const;
    board::HintBoosterData HintBoosterData() const;
    board::ArrowBoosterData ArrowBoosterData() const;
    board::HammerBoosterData HammerBoosterData() const;
    board::TargetBoosterData TargetBoosterData() const;
    board::SkipBoosterData SkipBoosterData() const;
    foundation::StarChestSettings StarChestSettings() const;
    foundation::LevelChestSettings LevelChestSettings() const;
    foundation::StoreSettings StoreSettings() const;
    foundation::FreeGemSettings FreeGemSettings() const;
    foundation::BundlePopupSettings BundlePopupSettings() const;
    foundation::HardLevelSettings HardLevelSettings() const;

    // The raw texts, as configured.
    const std::string& HintButtonDataText() const { return hintButtonData; }
    const std::string& TargetWordSetText() const { return targetWordSet; }
    const std::string& HardLevelSettingsText() const { return hardLevelSettings; }

    // ---- editor tools: store the JSON text of the argument
    void SetLevelHintData(const std::vector<board::HintButtonData>& list);
    void SetTargetWordSet(const std::vector<TargetWordSetSelection>& list);
    void SetPiggyBankSettings(const foundation::PiggyBankSettings& settings);
    void SetHintBoosterData(const board::HintBoosterData& data);
    void SetArrowBoosterData(const board::ArrowBoosterData& data);
    void SetHammerBoosterData(const board::HammerBoosterData& data);
    void SetTargetBoosterData(const board::TargetBoosterData& data);
    void SetSkipBoosterData(const board::SkipBoosterData& data);
    void SetStarChestSettings(const foundation::StarChestSettings& settings);
    void SetLevelChestSettings(const foundation::LevelChestSettings& settings);
    void SetStoreSettings(const foundation::StoreSettings& settings);
    void SetFreeGemSettings(const foundation::FreeGemSettings& settings);
    void SetBundlePopupSettings(const foundation::BundlePopupSettings& settings);
    void SetHardLevelSettings(const foundation::HardLevelSettings& settings);

private:
    friend void ReadJson(const core::JsonReader& reader, StandardSetupConfigData& value);
    friend core::Json ToJson(const StandardSetupConfigData& value);
    // Every member with its JSON key, in declaration order (reading and writing share the table).
    static constexpr auto Members();

    bool hasAdOnLevelComplete = true;
    bool hasAdOnRetryButton = true;
    bool hasAdOnNewLine = false;
    bool hasAdOnApplicationPause = true;
    bool hasAdOnSettingsPopupHomeButton = true;
    std::int32_t applicationPauseAdWaitDuration = 60;
    bool enableGarbageCollection = false;
    bool enableUnloadUnusedAsset = false;
    bool useServerTime = true;
    bool hasAppearingHintButton = false;
    bool isAutoLoadNextLevel = false;
    bool isDirectGameplay = false;
    bool isDarkModeEnabled = true;
    std::int32_t maxFailStreakForAssisted = 3;
    float assistedAmountPerFail = 5;
    std::string levelFetchKey = "main";
    std::string dailyFetchKey = "Daily/main";
    bool leaderboardActive = false;
    std::string storeFetchKey = "StoreItems/main";
    std::int32_t freeGemOnShare = 50;
    std::int32_t freeGemOnAccount = 50;
    std::int32_t storePageLeavingPopupInterval = 5;
    bool currencyMultiplierEnabled = false;
    std::int32_t freeGemActivateMinute = 60;
    std::int32_t freeGemAmount = 50;
    std::int32_t secondChanceGemAmount = 40;
    foundation::EconomyType economyType = EconomyType::CurrencyBased;
    std::int32_t loginPopupAppearInterval = 5;
    std::int32_t bundlePopupAppearInterval = 5;
    std::int32_t noAdsPopupAppearInterval = 5;
    std::int32_t playerNamePopupAppearInterval = 5;
    std::int32_t piggyBankPopupAppearInterval = 5;
    std::int32_t dailyChallengePlayableAfterLevelCount = 2;
    DailySeedType dailySeed = DailySeedType::Random;
    std::int32_t levelsBeforeHomeMenuUnlock = 1;
    bool forceToHomeMenuForPopup = false;
    bool showPopupAtLevelStart = false;
    std::int32_t levelsBeforeLevelStartPopupUnlock = 1;
    std::int32_t levelsBeforeLevelStartPopupAppearPerSession = 1;
    std::int32_t highPriceMultiplyFactor = 4;
    bool endGameFastAnimation = false;
    std::int32_t storeButtonNotificationIndex = 0;
    std::int32_t minWinStreakForFlame = 3;
    std::string topics;
    std::string unsubscribeTopics;

    // JSON texts
    std::string hintButtonData;
    std::string targetWordSet;
    std::string piggyBankSettings;
    std::string bundlePopupProductKeys;
    std::string dailyChallengeClaimRewards;
    std::string dailyChallengeDaysRequiredToWin;
    std::string hintBoosterData;
    std::string arrowBoosterData;
    std::string hammerBoosterData;
    std::string targetBoosterData;
    std::string skipBoosterData;
    std::string starChestSettings;
    std::string levelChestSettings;
    std::string storeSettings;
    std::string freeGemSettings;
    std::string bundlePopupSettings;
    std::string hardLevelSettings;
};

void ReadJson(const core::JsonReader& reader, StandardSetupConfigData& value);
core::Json ToJson(const StandardSetupConfigData& value);

} // namespace foundation
