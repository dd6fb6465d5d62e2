/*
 * Keeps saved games as JSON text in PlayerPrefs, under a key built from a prefix, the save id and
 * a locale code. Lookups read the store at once, while saves and deletions become detached tasks
 * that act at the end of the frame, so a lookup made right after SetSavedGame or ClearData still
 * finds the earlier state. Saving and reading use the current locale; ClearData goes through all
 * the available ones.
 */
#include "level/LevelSaveService.h"

#include <exception>
#include <utility>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/prefs/PlayerPrefs.h"

namespace level {

namespace {

// Takes its arguments by value because the task outlives the call that started it. The key is
// built after the wait, with the locale current then, and has to match KeyFor or the text is not
// found again.
core::Task<void> WriteAtEndOfFrame(std::shared_ptr<ILevelLocale> localization, std::string id,
                                   std::shared_ptr<GameLevelSaveData> value) {
    co_await core::Tasks::WaitForEndOfFrame();
    try {
        const auto key = std::string(LevelSaveService::SaveKeyPrefix) + ".SavedGame." + id + "." +
                         localization->CurrentLocaleCode();
        engine::PlayerPrefs::SetString(key, value->ToJsonText());
    } catch (const std::exception& e) {
        // Nobody awaits the task, so a failure ends here in the log.
        core::Log::ErrorF("LevelSaveService: could not save {}: {}", id, e.what());
    }
}

core::Task<void> DeleteAtEndOfFrame(std::string key) {
    co_await core::Tasks::WaitForEndOfFrame();
    try {
        engine::PlayerPrefs::DeleteKey(key);
    } catch (const std::exception& e) {
        core::Log::ErrorF("LevelSaveService: could not delete {}: {}", key, e.what());
    }
}

} // namespace

LevelSaveService::LevelSaveService(std::shared_ptr<ILevelLocale> localization)
    : localization_(std::move(localization)) {}

// Id "Daily" and locale "en" give "Korvel.LevelSaveService.SavedGame.Daily.en".
std::string LevelSaveService::KeyFor(const std::string& id, const std::string& locale) const {
    return std::string(SaveKeyPrefix) + ".SavedGame." + id + "." + locale;
}

bool LevelSaveService::HasSavedGameData(const std::string& id) const {
    return engine::PlayerPrefs::HasKey(KeyFor(id, localization_->CurrentLocaleCode()));
}

std::shared_ptr<GameLevelSaveData> LevelSaveService::GetSavedGame(const std::string& id) const {
    const auto key = KeyFor(id, localization_->CurrentLocaleCode());
    core::Log::Info("LevelSaveService: GetSavedGame " + key);
    return GameLevelSaveData::FromJsonText(engine::PlayerPrefs::GetString(key, ""));
}

void LevelSaveService::SetSavedGame(const std::string& id, std::shared_ptr<GameLevelSaveData> value) {
    if (!value) return;
    WriteAtEndOfFrame(localization_, id, std::move(value)).Forget();
}

void LevelSaveService::ClearData(const std::string& id) {
    for (const auto& locale : localization_->AvailableLocaleCodes())
        DeleteAtEndOfFrame(KeyFor(id, locale)).Forget();
}

void LevelSaveService::ClearSingleLanguage(const std::string& id) {
    DeleteAtEndOfFrame(KeyFor(id, localization_->CurrentLocaleCode())).Forget();
}

} // namespace level
