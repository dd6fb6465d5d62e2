/*
 * Turns typed properties into prefixed keys of the save service, apart from the dark-mode switch,
 * which goes to the engine's preferences. Initialize starts the import of the legacy statistics
 * when its flag is unset and applies the haptics switch. The import fills the guess, level, win
 * and fail counts first and sets the flag last. Dates pass through SavedDate's 64-bit form, with
 * the device's UTC offset supplied on each read.
 */
#include "foundation/data/DataService.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "core/time/DeviceClock.h"
#include "engine/app/Application.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace foundation {
namespace {

// Rows of the legacy edition's wins that are imported (guesses 1 to 6).
constexpr int kLegacyRounds = 6;

core::UtcTime UtcNow() {
    return core::DeviceClock::Current().utcNow();
}

int UtcOffsetSeconds() {
    return core::DeviceClock::Current().utcOffsetSeconds();
}

} // namespace

// The legacy reader starts out as the disk reader. A replacement must be set before Initialize,
// because EmigrateData copies the reader when it starts.
DataService::DataService(std::shared_ptr<SaveService> saveService, std::shared_ptr<core::SignalBus> signalBus,
                         std::shared_ptr<StandardSetupConfigs> configs)
    : saveService_(std::move(saveService)), signalBus_(std::move(signalBus)), configs_(std::move(configs)),
      legacyReader_(LegacyStatisticsFile::ReadFromDisk) {}

DataService::~DataService() {
    lifetime_.Cancel();
}

std::string DataService::KeyOf(std::string_view property) {
    return fmt::format("{}.{}", SaveKeyPrefix, property);
}

// Never returns null: a configuration whose Data() is null is passed over like a missing one, down
// to the shared default record. The returned pointer keeps its record alive for the caller even if
// a reload replaces it.
std::shared_ptr<const StandardSetupConfigData> DataService::Config() const {
    if (configs_) {
        if (auto data = configs_->Data()) return data;
    }
    if (auto published = KorvelFrameworkWrapper::Configs()) {
        if (auto data = published->Data()) return data;
    }
    static const auto defaults = std::make_shared<const StandardSetupConfigData>();
    return defaults;
}

void DataService::Initialize() {
    if (!HasEmigratedData()) EmigrateData().Forget();
    engine::haptics::Haptics::SetEnabled(IsHapticEnabled());
}

core::Task<void> DataService::EmigrateData() {
    // The token is taken before the wait, and the reader is copied into the coroutine below,
    // because the service may be destroyed while the file is being read. After the wait the token
    // is checked before any member is touched.
    const core::CancellationToken token = lifetime_.Token();
    const std::string path = LegacyStatisticsFile::FullPath(engine::Paths::persistentDataPath());
    if (engine::Files::Exists(path)) {
        LegacyStatisticsFile::Reader reader = legacyReader_;
        auto bytes = co_await reader(path);
        token.ThrowIfCancellationRequested();
        const LegacyStatistics stats = LegacyStatisticsFile::Parse(bytes);

        std::int32_t sum = 0;
        for (int index = 0; index < kLegacyRounds; ++index) {
            // Checked row by row, so a short list throws after the earlier rows were stored. A
            // later run overwrites those rows instead of adding to them, so nothing is counted
            // twice.
            if (index >= static_cast<int>(stats.nbGamesWonPerRound.size()))
                throw LegacyImportError(fmt::format("The legacy statistics hold {} win counts, not {}",
                                                    stats.nbGamesWonPerRound.size(), kLegacyRounds));
            const std::int32_t amount = stats.nbGamesWonPerRound[static_cast<std::size_t>(index)];
            // Index 0 holds the wins in one guess and goes to step 1. Step 0 is left alone.
            SetGuessCount(index + 1, amount);
            sum += amount;
        }

        // This key has the level service's prefix, so it bypasses Set, which would put the data
        // service's prefix in front. With wins 1, 2, 3, 4, 5, 6 the sum is 21: 25 games played
        // give 4 failures, and 20 played give 0.
        saveService_->Set<std::int32_t>(CurrentLevelNumberKey, stats.nbGamesPlayed);
        SetWinCount(sum);
        // Played below won is a broken record; a negative failure count would show as such.
        SetFailCount(std::max<std::int32_t>(0, stats.nbGamesPlayed - sum));
    }
    // Reached without a legacy file too, so a fresh install looks for one only until this flag is
    // kept. Any exception above skips it.
    SetHasEmigratedData(true);
}

// The value is stored and applied before the event fires, so a handler that reads IsHapticEnabled
// sees the new state.
void DataService::SetIsHapticEnabled(bool value) {
    Set("IsHapticEnabled", value);
    engine::haptics::Haptics::SetEnabled(value);
    OnHapticStatusChanged.Invoke(value);
    if (!value) engine::haptics::Haptics::Stop();
}

// Any stored number other than 1 reads as off. The configuration's flag counts only while no
// preference is stored.
bool DataService::IsDarkModeEnabled() const {
    const int fallback = Config()->IsDarkModeEnabled() ? 1 : 0;
    return engine::PlayerPrefs::GetInt(DarkModePreferenceKey, fallback) == 1;
}

void DataService::SetIsDarkModeEnabled(bool value) {
    engine::PlayerPrefs::SetInt(DarkModePreferenceKey, value ? 1 : 0);
}

bool DataService::IsAppearingHintEnabled() const {
    return Get("IsAppearingHintEnabled", Config()->HasAppearingHintButton());
}

// Version 2.1.0 gives "Korvel.DataService.2.1.0.VersionBasedDataChangeControl".
std::string DataService::VersionBasedDataChangeControlKey() {
    return KeyOf(fmt::format("{}.VersionBasedDataChangeControl", engine::Application::version()));
}

// The key is already complete, so this calls the save service directly; Get would add the prefix a
// second time.
bool DataService::VersionBasedDataChangeControl() const {
    return saveService_->Get<bool>(VersionBasedDataChangeControlKey(), false);
}

void DataService::SetVersionBasedDataChangeControl(bool value) {
    saveService_->Set<bool>(VersionBasedDataChangeControlKey(), value);
}

// The zero check avoids dividing 0 by 0, and the casts keep the fraction: 3 wins and 1 failure
// give 75.
float DataService::WinPercentage() const {
    const std::int32_t wins = WinCount();
    const std::int32_t total = wins + FailCount();
    if (total == 0) return 0.0f;
    return static_cast<float>(wins) / static_cast<float>(total) * 100.0f;
}

// The default is worked out anew on each read, so an unset date stays one second in the past
// however late it is asked for.
SavedDate DataService::TargetFreeGemDate() const {
    const std::int64_t fallback = SavedDate::FromUtc(UtcNow() - std::chrono::seconds(1)).ToBinary();
    return SavedDate::FromBinary(Get("TargetFreeGemDate", fallback), UtcOffsetSeconds());
}

void DataService::SetTargetFreeGemDate(const SavedDate& value) {
    Set("TargetFreeGemDate", value.ToBinary(UtcOffsetSeconds()));
}

SavedDate DataService::LastTokenRefreshDate() const {
    // The raw ticks, without a kind: the default reads back as a wall-clock time.
    const std::int64_t fallback = SavedDate::FromUtc(UtcNow() - std::chrono::hours(24 * 102)).ticks;
    return SavedDate::FromBinary(Get("LastTokenRefreshDate", fallback), UtcOffsetSeconds());
}

void DataService::SetLastTokenRefreshDate(const SavedDate& value) {
    Set("LastTokenRefreshDate", value.ToBinary(UtcOffsetSeconds()));
}

std::string DataService::GuessCountKey(int stepOrder) {
    return fmt::format("{}.{}.{}", SaveKeyPrefix, "GuessCount", stepOrder);
}

// The step is not range-checked; one that was never stored reads as 0, so the first
// IncreaseGuessCount stores 1.
std::int32_t DataService::GetGuessCount(int stepOrder) const {
    return saveService_->Get<std::int32_t>(GuessCountKey(stepOrder), 0);
}

void DataService::SetGuessCount(int stepOrder, std::int32_t amount) {
    saveService_->Set<std::int32_t>(GuessCountKey(stepOrder), amount);
}

void DataService::IncreaseGuessCount(int stepOrder) {
    SetGuessCount(stepOrder, GetGuessCount(stepOrder) + 1);
}

// Rows without a stored count still appear, with 0, so the map has GuessCountRows entries,
// including row 0, which the import does not fill.
std::map<std::string, std::int32_t> DataService::GuessCountDict() const {
    std::map<std::string, std::int32_t> counts;
    for (int row = 0; row < GuessCountRows; ++row)
        counts.emplace(std::to_string(row), GetGuessCount(row));
    return counts;
}

// These names become parts of saved keys, so changing one would make flags already stored under it
// read as not given.
std::string DataService::CurrencyKeyName(CurrencyID id) {
    switch (id) {
    case CurrencyID::GemID:
        return "Gem";
    case CurrencyID::HintID:
        return "Hint";
    case CurrencyID::CupID:
        return "Cup";
    case CurrencyID::PiggyBankID:
        return "PiggyBank";
    case CurrencyID::LevelChestID:
        return "LevelChest";
    case CurrencyID::StarChestID:
        return "StarChest";
    case CurrencyID::HammerID:
        return "Hammer";
    case CurrencyID::ArrowID:
        return "Arrow";
    case CurrencyID::TargetID:
        return "Target";
    case CurrencyID::SkipID:
        return "Skip";
    }
    return "Gem";
}

// The key is the bare currency name, such as "Korvel.DataService.Hammer", so no other property may
// use one of these names.
bool DataService::IsFreeBoosterGiven(CurrencyID boosterId) const {
    return Get(CurrencyKeyName(boosterId), false);
}

void DataService::SetFreeBoosterGiven(CurrencyID boosterId) {
    Set(CurrencyKeyName(boosterId), true);
}

bool DataService::DidPurchaseItem(std::string_view productId) const {
    return Get(fmt::format("products.{}", productId), false);
}

void DataService::SetItemPurchased(std::string_view productId) {
    Set(fmt::format("products.{}", productId), true);
}

} // namespace foundation
