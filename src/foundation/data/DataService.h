#pragma once
// The player's local data as typed properties, each one key of the save store with a fixed default.
// Setters change memory only; the save service writes the file at its own times. The dark-mode switch
// alone lives in the engine's preference store.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "foundation/config/CurrencyID.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/SavedDate.h"
#include "foundation/legacy/LegacyStatistics.h"
#include "foundation/save/SaveService.h"

namespace foundation {

class DataService : public core::IInitializable {
public:
    static constexpr std::string_view SaveKeyPrefix = "Korvel.DataService";
    static constexpr std::string_view SaveLevelKeyPrefix = "Korvel.LevelService";
    static constexpr std::string_view CurrentLevelNumberKey = "Korvel.LevelService.CurrentLevelNumber";
    static constexpr std::string_view DarkModePreferenceKey = "Korvel.DataService.IsDarkModeEnabled";
    // Rows of the guess counts reported by GuessCountDict.
    static constexpr int GuessCountRows = 7;

    // The configuration gives the defaults of the dark-mode and appearing-hint switches: the injected
    // one, else the one KorvelFrameworkWrapper publishes, else the record's own defaults.
    using Inject = core::Deps<SaveService, core::SignalBus, core::Optional<StandardSetupConfigs>>;
    DataService(std::shared_ptr<SaveService> saveService, std::shared_ptr<core::SignalBus> signalBus,
                std::shared_ptr<StandardSetupConfigs> configs = nullptr);
    ~DataService() override;
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    // "Korvel.DataService." + the property name.
    static std::string KeyOf(std::string_view property);

    // Starts the legacy import when it has not completed yet (without waiting), then applies the
    // haptics switch.
    void Initialize() override;
    // The one-time import of the earlier edition's statistics. Fails (leaving HasEmigratedData false,
    // so the next start tries again) when the legacy file cannot be read or is incomplete.
    core::Task<void> EmigrateData();
    // Tests and other file sources: how EmigrateData reads the legacy file.
    void SetLegacyFileReader(LegacyStatisticsFile::Reader reader) { legacyReader_ = std::move(reader); }

    // ---- settings switches
    bool IsHapticEnabled() const { return Get("IsHapticEnabled", true); }
    // Stores the value, switches haptics, tells OnHapticStatusChanged and stops a running pulse when off.
    void SetIsHapticEnabled(bool value);
    core::Event<bool> OnHapticStatusChanged;

    bool IsNotificationsEnabled() const { return Get("IsNotificationsEnabled", true); }
    void SetIsNotificationsEnabled(bool value) { Set("IsNotificationsEnabled", value); }
    // The preference "Korvel.DataService.IsDarkModeEnabled" (1 or 0); unset: the configuration's flag.
    bool IsDarkModeEnabled() const;
    // Sets the preference; the preference store is not saved at once.
    void SetIsDarkModeEnabled(bool value);
    bool IsColorBlindModeEnabled() const { return Get("IsColorBlindModeEnabled", false); }
    void SetIsColorBlindModeEnabled(bool value) { Set("IsColorBlindModeEnabled", value); }
    // Unset: the configuration's HasAppearingHintButton.
    bool IsAppearingHintEnabled() const;
    void SetIsAppearingHintEnabled(bool value) { Set("IsAppearingHintEnabled", value); }

    // ---- local account
    std::string LocalUserID() const { return Get("LocalUserID", std::string()); }
    void SetLocalUserID(std::string value) { Set("LocalUserID", std::move(value)); }
    bool LocalUserIDCreated() const { return Get("LocalUserIDCreated", false); }
    void SetLocalUserIDCreated(bool value) { Set("LocalUserIDCreated", value); }
    std::string LocalUserData() const { return Get("LocalUserData", std::string()); }
    void SetLocalUserData(std::string value) { Set("LocalUserData", std::move(value)); }
    bool IsLocalDataMigrated() const { return Get("IsLocalDataMigrated", false); }
    void SetIsLocalDataMigrated(bool value) { Set("IsLocalDataMigrated", value); }
    bool V_1_9_7_IsLocalDataMigrated() const { return Get("V_1_9_7_IsLocalDataMigrated", false); }
    void SetV_1_9_7_IsLocalDataMigrated(bool value) { Set("V_1_9_7_IsLocalDataMigrated", value); }
    // Keyed by the running app's version, so every new version starts with false.
    bool VersionBasedDataChangeControl() const;
    void SetVersionBasedDataChangeControl(bool value);
    static std::string VersionBasedDataChangeControlKey();
    bool IsNewUser() const { return Get("IsNewUser", true); }
    void SetIsNewUser(bool value) { Set("IsNewUser", value); }
    bool LocalDataSentToServer() const { return Get("LocalDataSentToServer", false); }
    void SetLocalDataSentToServer(bool value) { Set("LocalDataSentToServer", value); }
    std::string PlayerNickname() const { return Get("PlayerNickname", std::string()); }
    void SetPlayerNickname(std::string value) { Set("PlayerNickname", std::move(value)); }

    // ---- target words and levels
    std::vector<std::string> UsedTargetWords() const {
        return Get("UsedTargetWords", std::vector<std::string>());
    }
    void SetUsedTargetWords(std::vector<std::string> value) { Set("UsedTargetWords", std::move(value)); }
    std::int32_t TargetWordIndex() const { return Get("TargetWordIndex", 0); }
    void SetTargetWordIndex(std::int32_t value) { Set("TargetWordIndex", value); }
    std::int32_t TargetWordSublistIndex() const { return Get("TargetWordSublistIndex", 0); }
    void SetTargetWordSublistIndex(std::int32_t value) { Set("TargetWordSublistIndex", value); }
    std::int32_t TargetWordSeedIndex() const { return Get("TargetWordSeedIndex", 0); }
    void SetTargetWordSeedIndex(std::int32_t value) { Set("TargetWordSeedIndex", value); }
    bool IsTargetWordSeedIndexDecided() const { return Get("IsTargetWordSeedIndexDecided", false); }
    void SetIsTargetWordSeedIndexDecided(bool value) { Set("IsTargetWordSeedIndexDecided", value); }
    std::int32_t HardLevelIndex() const { return Get("HardLevelIndex", 0); }
    void SetHardLevelIndex(std::int32_t value) { Set("HardLevelIndex", value); }
    std::int32_t LastLosedLevel() const { return Get("LastLosedLevel", -1); }
    void SetLastLosedLevel(std::int32_t value) { Set("LastLosedLevel", value); }
    bool HasEmigratedData() const { return Get("HasEmigratedData", false); }
    void SetHasEmigratedData(bool value) { Set("HasEmigratedData", value); }

    // ---- statistics
    std::int32_t WinCount() const { return Get("WinCount", 0); }
    void SetWinCount(std::int32_t value) { Set("WinCount", value); }
    std::int32_t FailCount() const { return Get("FailCount", 0); }
    void SetFailCount(std::int32_t value) { Set("FailCount", value); }
    std::int32_t WinStreak() const { return Get("WinStreak", 0); }
    void SetWinStreak(std::int32_t value) { Set("WinStreak", value); }
    std::int32_t MaxWinStreak() const { return Get("MaxWinStreak", 0); }
    void SetMaxWinStreak(std::int32_t value) { Set("MaxWinStreak", value); }
    std::int32_t FailStreak() const { return Get("FailStreak", 0); }
    void SetFailStreak(std::int32_t value) { Set("FailStreak", value); }
    std::int32_t AverageGuessOrder() const { return Get("AverageGuessOrder", 0); }
    void SetAverageGuessOrder(std::int32_t value) { Set("AverageGuessOrder", value); }
    std::int32_t TotalGameCount() const { return WinCount() + FailCount(); }
    // 0 with no games, else the share of wins in percent.
    float WinPercentage() const;

    // ---- sharing, daily, leagues
    bool IsFirstShare() const { return Get("IsFirstShare", true); }
    void SetIsFirstShare(bool value) { Set("IsFirstShare", value); }
    bool IsFirstConnect() const { return Get("IsFirstConnect", true); }
    void SetIsFirstConnect(bool value) { Set("IsFirstConnect", value); }
    bool IsRegularDailyAvailable() const { return Get("IsRegularDailyAvailable", false); }
    void SetIsRegularDailyAvailable(bool value) { Set("IsRegularDailyAvailable", value); }
    bool IsRewardedDailyPlayed() const { return Get("IsRewardedDailyPlayed", false); }
    void SetIsRewardedDailyPlayed(bool value) { Set("IsRewardedDailyPlayed", value); }
    std::int32_t OldLeague() const { return Get("OldLeague", -1); }
    void SetOldLeague(std::int32_t value) { Set("OldLeague", value); }
    std::int32_t League() const { return Get("League", -1); }
    void SetLeague(std::int32_t value) { Set("League", value); }

    // ---- dates, offers, tutorials
    // Unset: one second before now (UTC).
    SavedDate TargetFreeGemDate() const;
    void SetTargetFreeGemDate(const SavedDate& value);
    // Unset: 102 days before now, as a time without a kind.
    SavedDate LastTokenRefreshDate() const;
    void SetLastTokenRefreshDate(const SavedDate& value);
    std::string LastSubscribedAppVersion() const { return Get("LastSubscribedAppVersion", std::string()); }
    void SetLastSubscribedAppVersion(std::string value) { Set("LastSubscribedAppVersion", std::move(value)); }
    bool StarterPackPurchased() const { return Get("StarterPackPurchased", false); }
    void SetStarterPackPurchased(bool value) { Set("StarterPackPurchased", value); }
    bool IsFreeGemsClaimed() const { return Get("IsFreeGemsClaimed", false); }
    void SetIsFreeGemsClaimed(bool value) { Set("IsFreeGemsClaimed", value); }
    bool IsStarChestTutorialShown() const { return Get("IsStarChestTutorialShown", false); }
    void SetIsStarChestTutorialShown(bool value) { Set("IsStarChestTutorialShown", value); }
    bool IsLevelChestTutorialShown() const { return Get("IsLevelChestTutorialShown", false); }
    void SetIsLevelChestTutorialShown(bool value) { Set("IsLevelChestTutorialShown", value); }
    // Seconds after UTC midnight of the day it was set; -1 for none.
    std::int32_t FakeDiscountDate() const { return Get("FakeDiscountDate", -1); }
    void SetFakeDiscountDate(std::int32_t value) { Set("FakeDiscountDate", value); }

    // ---- keyed families
    // "Korvel.DataService.GuessCount.<step>".
    static std::string GuessCountKey(int stepOrder);
    std::int32_t GetGuessCount(int stepOrder) const;
    void SetGuessCount(int stepOrder, std::int32_t amount);
    void IncreaseGuessCount(int stepOrder);
    // "0" to "6", each with its row's count.
    std::map<std::string, std::int32_t> GuessCountDict() const;

    // "Gem", "Hint", ... by id; "Gem" for any value outside the enumeration.
    static std::string CurrencyKeyName(CurrencyID id);
    bool IsFreeBoosterGiven(CurrencyID boosterId) const;
    void SetFreeBoosterGiven(CurrencyID boosterId);

    // "Korvel.DataService.products.<product id>".
    bool DidPurchaseItem(std::string_view productId) const;
    void SetItemPurchased(std::string_view productId);

    // ---- memory only (lost at restart)
    // The home screen's first page.
    std::int32_t HomePanelPageStartingIndex() const { return homePanelPageStartingIndex_; }
    void SetHomePanelPageStartingIndex(std::int32_t value) { homePanelPageStartingIndex_ = value; }
    // Counted up by each level start.
    std::int32_t LevelStartPopupTryAppearCounter() const { return levelStartPopupTryAppearCounter_; }
    void SetLevelStartPopupTryAppearCounter(std::int32_t value) { levelStartPopupTryAppearCounter_ = value; }

private:
    template <typename T> T Get(std::string_view property, const T& defaultValue) const {
        return saveService_->Get<T>(KeyOf(property), defaultValue);
    }
    template <typename T> void Set(std::string_view property, T value) {
        saveService_->Set<T>(KeyOf(property), std::move(value));
    }
    std::shared_ptr<const StandardSetupConfigData> Config() const;

    std::shared_ptr<SaveService> saveService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<StandardSetupConfigs> configs_;
    LegacyStatisticsFile::Reader legacyReader_;
    std::int32_t homePanelPageStartingIndex_ = 2;
    std::int32_t levelStartPopupTryAppearCounter_ = 0;
    // Cancelled when the service goes, so an import still reading does not come back to it.
    core::CancellationTokenSource lifetime_;
};

} // namespace foundation
