/*
 * Adapter classes that let the word service run on the game's services while it knows only the
 * port interfaces. Each one shares ownership of the service it wraps and adds no state of its own.
 * Control goes from a port method straight to the service, with conversion only where the types
 * differ.
 */
#pragma once
// The word service's ports over the game's real services.
#include <memory>

#include "core/signals/SignalBus.h"
#include "level/words/WordServicePorts.h"

namespace cloud {
// Forward declarations are enough here because the services are held only through shared pointers;
// the source file includes the full types.
class IDailyController;
class IUserController;
} // namespace cloud

namespace foundation {
class DataService;
class LocalizationService;
class StandardSetupConfigs;
} // namespace foundation

namespace level {

// Progress of the word walk and the used-word list, read from and written to the player data on
// the spot, with no buffering.
class DataServiceWordProgress : public IWordProgressData {
public:
    // Needs a non-null service, since every method dereferences it without a check.
    explicit DataServiceWordProgress(std::shared_ptr<foundation::DataService> dataService);
    std::vector<std::u16string> UsedTargetWords() const override;
    void SetUsedTargetWords(const std::vector<std::u16string>& words) override;
    std::int32_t TargetWordIndex() const override;
    void SetTargetWordIndex(std::int32_t value) override;
    std::int32_t TargetWordSublistIndex() const override;
    void SetTargetWordSublistIndex(std::int32_t value) override;
    std::int32_t TargetWordSeedIndex() const override;
    void SetTargetWordSeedIndex(std::int32_t value) override;
    bool IsTargetWordSeedIndexDecided() const override;
    void SetIsTargetWordSeedIndexDecided(bool value) override;

private:
    std::shared_ptr<foundation::DataService> dataService_;
};

// The given record, or the one KorvelFrameworkWrapper publishes, read at every use; the record's own
// defaults when there is none.
class ConfigsWordConfig : public IWordConfig {
public:
    explicit ConfigsWordConfig(std::shared_ptr<foundation::StandardSetupConfigs> configs = nullptr);
    std::vector<foundation::TargetWordSetSelection> TargetWordSet() const override;
    foundation::DailySeedType DailySeed() const override;
    foundation::HardLevelSettings HardLevelSettings() const override;

private:
    // Never null. The returned pointer keeps the record alive while a getter copies its value out.
    std::shared_ptr<const foundation::StandardSetupConfigData> Data() const;
    // May be null, which selects the published record at each call.
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
};

// The localization service's locale and the bus's LocaleChangedSignal.
class LocalizationWordLocale : public IWordLocale {
public:
    // Either pointer may be null: no service gives an empty locale code, no bus gives an empty
    // subscription.
    LocalizationWordLocale(std::shared_ptr<foundation::LocalizationService> localizationService,
                           std::shared_ptr<core::SignalBus> signalBus);
    std::string CurrentLocaleCode() const override;
    core::Subscription
    SubscribeLocaleChanged(std::function<void(const std::string& localeCode)> handler) override;

private:
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<core::SignalBus> signalBus_;
};

// Copies the controller's month document into the port's own structures, so the word service does
// not depend on the cloud types.
class DailyControllerWords : public IDailyWords {
public:
    explicit DailyControllerWords(std::shared_ptr<cloud::IDailyController> dailyController);
    core::Task<DailyMonthWords> GetMonthWords(int year, int month, core::CancellationToken token) override;

private:
    std::shared_ptr<cloud::IDailyController> dailyController_;
};

// Looks the user up at each call, so an id appears as soon as the profile is loaded.
class UserControllerWordUser : public IWordUser {
public:
    explicit UserControllerWordUser(std::shared_ptr<cloud::IUserController> userController);
    std::optional<std::string> UserId() const override;

private:
    std::shared_ptr<cloud::IUserController> userController_;
};

} // namespace level
