/*
 * Carries the word service's calls to the game's services and turns their answers into the port
 * types. Used words cross between UTF-16 here and UTF-8 in the player data, while daily words stay
 * UTF-8. The adapters keep nothing but their service pointers, so each question is put to the
 * service again. The player data service must be present; the other adapters accept a null service
 * and answer with defaults, an empty value or no subscription.
 */
#include "level/words/WordServiceAdapters.h"

#include "cloud/content/IDailyController.h"
#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "level/LevelText.h"

namespace level {

DataServiceWordProgress::DataServiceWordProgress(std::shared_ptr<foundation::DataService> dataService)
    : dataService_(std::move(dataService)) {}

// Builds a new list on each call, in stored order and with duplicates kept. Editing it changes
// nothing in the player data until it goes back through SetUsedTargetWords.
std::vector<std::u16string> DataServiceWordProgress::UsedTargetWords() const {
    std::vector<std::u16string> words;
    for (const auto& w : dataService_->UsedTargetWords())
        words.push_back(FromUtf8(w));
    return words;
}

// Hands over the complete list, not an addition, so a caller adding one word must first read the
// list and pass the old words along with the new one.
void DataServiceWordProgress::SetUsedTargetWords(const std::vector<std::u16string>& words) {
    std::vector<std::string> stored;
    stored.reserve(words.size());
    for (const auto& w : words)
        stored.push_back(ToUtf8(w));
    dataService_->SetUsedTargetWords(std::move(stored));
}

std::int32_t DataServiceWordProgress::TargetWordIndex() const {
    return dataService_->TargetWordIndex();
}
void DataServiceWordProgress::SetTargetWordIndex(std::int32_t value) {
    dataService_->SetTargetWordIndex(value);
}
std::int32_t DataServiceWordProgress::TargetWordSublistIndex() const {
    return dataService_->TargetWordSublistIndex();
}
void DataServiceWordProgress::SetTargetWordSublistIndex(std::int32_t value) {
    dataService_->SetTargetWordSublistIndex(value);
}
std::int32_t DataServiceWordProgress::TargetWordSeedIndex() const {
    return dataService_->TargetWordSeedIndex();
}
void DataServiceWordProgress::SetTargetWordSeedIndex(std::int32_t value) {
    dataService_->SetTargetWordSeedIndex(value);
}
// A flag separate from the seed index, so no index value, 0 included, has to mean that no seed was
// drawn.
bool DataServiceWordProgress::IsTargetWordSeedIndexDecided() const {
    return dataService_->IsTargetWordSeedIndexDecided();
}
void DataServiceWordProgress::SetIsTargetWordSeedIndexDecided(bool value) {
    dataService_->SetIsTargetWordSeedIndexDecided(value);
}

ConfigsWordConfig::ConfigsWordConfig(std::shared_ptr<foundation::StandardSetupConfigs> configs)
    : configs_(std::move(configs)) {}

// Tries the injected record, then the published one, then a default-constructed one. The last step
// also covers a record whose Data() is null, so the result is never null and the getters below
// dereference it unchecked. The lookup is repeated per call, so a record published later is picked
// up.
std::shared_ptr<const foundation::StandardSetupConfigData> ConfigsWordConfig::Data() const {
    auto configs = configs_ ? configs_ : foundation::KorvelFrameworkWrapper::Configs();
    std::shared_ptr<const foundation::StandardSetupConfigData> data;
    if (configs) data = configs->Data();
    if (!data) data = std::make_shared<const foundation::StandardSetupConfigData>();
    return data;
}

std::vector<foundation::TargetWordSetSelection> ConfigsWordConfig::TargetWordSet() const {
    return Data()->TargetWordSet();
}
foundation::DailySeedType ConfigsWordConfig::DailySeed() const {
    return Data()->DailySeed();
}
foundation::HardLevelSettings ConfigsWordConfig::HardLevelSettings() const {
    return Data()->HardLevelSettings();
}

LocalizationWordLocale::LocalizationWordLocale(
    std::shared_ptr<foundation::LocalizationService> localizationService,
    std::shared_ptr<core::SignalBus> signalBus)
    : localizationService_(std::move(localizationService)), signalBus_(std::move(signalBus)) {}

std::string LocalizationWordLocale::CurrentLocaleCode() const {
    return localizationService_ ? localizationService_->CurrentLocaleCode() : std::string();
}

core::Subscription
LocalizationWordLocale::SubscribeLocaleChanged(std::function<void(const std::string&)> handler) {
    // Without a bus the caller gets an empty subscription and the handler is never called.
    if (!signalBus_) return {};
    // Declared here if nobody has done so yet, so subscribing does not depend on start-up order;
    // the check avoids a second declaration.
    if (!signalBus_->IsDeclared<foundation::LocaleChangedSignal>())
        signalBus_->DeclareSignal<foundation::LocaleChangedSignal>().OptionalSubscriber();
    // The lambda owns the handler and does not capture this adapter, so the subscription may
    // outlive it.
    return signalBus_->Subscribe<foundation::LocaleChangedSignal>(
        [handler = std::move(handler)](const foundation::LocaleChangedSignal& signal) {
            handler(signal.localeCode);
        });
}

DailyControllerWords::DailyControllerWords(std::shared_ptr<cloud::IDailyController> dailyController)
    : dailyController_(std::move(dailyController)) {}

core::Task<DailyMonthWords> DailyControllerWords::GetMonthWords(int year, int month,
                                                                core::CancellationToken token) {
    DailyMonthWords result;
    // Set before the null check, so that without a controller the caller still gets the requested
    // month, with no days in it.
    result.year = year;
    result.month = month;
    if (!dailyController_) co_return result;
    // The answer is held by value, which keeps the references in the loops below valid. Its own
    // year and month replace the requested ones.
    auto fetched = co_await dailyController_->GetMonthWords(year, month, token);
    result.year = fetched.year;
    result.month = fetched.month;
    for (const auto& day : fetched.dailyWords) {
        // Day numbers are copied without shifting, and a day without words still gets an entry.
        DailyWordEntry entry;
        entry.day = day.day;
        for (const auto& w : day.words)
            entry.words.push_back(DailyLanguageWord{w.language, w.word});
        result.dailyWords.push_back(std::move(entry));
    }
    co_return result;
}

UserControllerWordUser::UserControllerWordUser(std::shared_ptr<cloud::IUserController> userController)
    : userController_(std::move(userController)) {}

// Empty both without a controller and while it has no user; callers cannot tell these two cases
// apart.
std::optional<std::string> UserControllerWordUser::UserId() const {
    if (!userController_) return std::nullopt;
    const auto user = userController_->User();
    if (!user) return std::nullopt;
    return user->Id;
}

} // namespace level
