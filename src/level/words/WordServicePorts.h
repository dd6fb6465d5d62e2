#pragma once
// What the word service and the escaping word need of the player data, the remote configuration, the
// localization service, the daily controller and the user controller. The real services sit behind
// these through small adapters bound by the main scene's installer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Subscription.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "foundation/config/HardLevelSettings.h"
#include "foundation/config/StandardSetupConfigData.h"
#include "foundation/config/TargetWordSetSelection.h"

namespace level {

// The player-data properties of the target-word walk and the used-word list ("Korvel.DataService.<name>").
class IWordProgressData {
public:
    virtual ~IWordProgressData() = default;
    virtual std::vector<std::u16string> UsedTargetWords() const = 0;
    virtual void SetUsedTargetWords(const std::vector<std::u16string>& words) = 0;
    virtual std::int32_t TargetWordIndex() const = 0;
    virtual void SetTargetWordIndex(std::int32_t value) = 0;
    virtual std::int32_t TargetWordSublistIndex() const = 0;
    virtual void SetTargetWordSublistIndex(std::int32_t value) = 0;
    virtual std::int32_t TargetWordSeedIndex() const = 0;
    virtual void SetTargetWordSeedIndex(std::int32_t value) = 0;
    virtual bool IsTargetWordSeedIndexDecided() const = 0;
    virtual void SetIsTargetWordSeedIndexDecided(bool value) = 0;
};

// The game configuration record's values, read afresh at every use.
class IWordConfig {
public:
    virtual ~IWordConfig() = default;
    // Empty when the configuration carries no selection.
    virtual std::vector<foundation::TargetWordSetSelection> TargetWordSet() const = 0;
    virtual foundation::DailySeedType DailySeed() const = 0;
    virtual foundation::HardLevelSettings HardLevelSettings() const = 0;
};

// The localization service's current locale and its change signal (LocaleChangedSignal.localeCode).
class IWordLocale {
public:
    virtual ~IWordLocale() = default;
    // Empty while no locale has been selected yet.
    virtual std::string CurrentLocaleCode() const = 0;
    // The handler hears every change while the handle lives.
    virtual core::Subscription
    SubscribeLocaleChanged(std::function<void(const std::string& localeCode)> handler) = 0;
};

// The month document of daily words, as the daily controller hands it over.
struct DailyLanguageWord {
    std::string language; // locale code
    std::string word;
};
struct DailyWordEntry {
    std::int32_t day = 0; // day of the month, from 0
    std::vector<DailyLanguageWord> words;
};
struct DailyMonthWords {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::vector<DailyWordEntry> dailyWords;
};

class IDailyWords {
public:
    virtual ~IDailyWords() = default;
    // Never fails: an unreadable month is an empty one.
    virtual core::Task<DailyMonthWords> GetMonthWords(int year, int month, core::CancellationToken token) = 0;
};

// The signed-in player's profile id (IUserController.User.Id); nothing before the profile is loaded.
class IWordUser {
public:
    virtual ~IWordUser() = default;
    virtual std::optional<std::string> UserId() const = 0;
};

} // namespace level
