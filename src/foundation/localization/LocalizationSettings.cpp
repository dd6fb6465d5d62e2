/*
 * Keeps the offered locales and the selected one, and looks texts up in tables loaded on demand.
 * ReadProjectSettings repairs unusable input, so its result has at least one locale and a fallback
 * that is among them. A lookup runs from GetLocalizedString through FindEntry to GetTable, which
 * caches what it loads. SelectLocale decides which locale later lookups try first and tells the
 * listeners.
 */
#include "foundation/localization/LocalizationSettings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"

namespace foundation {

std::filesystem::path LocalizationSettings::TablesFolder(const std::filesystem::path& contentDir) {
    return contentDir / "localization";
}

LocalizationProjectSettings
LocalizationSettings::ReadProjectSettings(const std::filesystem::path& tablesFolder) {
    LocalizationProjectSettings settings;
    const auto path = tablesFolder / SettingsFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        core::Log::WarningF("Localization: {} not found; using the built-in locales", path.string());
        return settings;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = core::ParseJson(text.str());
    if (!parsed || !parsed.value->is_object()) {
        core::Log::ErrorF("Localization: {} is not a JSON object (byte {}); using the built-in locales",
                          path.string(), parsed.errorByte);
        return settings;
    }
    const auto& doc = *parsed.value;
    if (auto it = doc.find("locales"); it != doc.end() && it->is_array()) {
        std::vector<std::string> locales;
        for (const auto& entry : *it) {
            // The type is tested first because reading a non-text entry as a string would throw. A
            // bad entry costs only itself, not the whole list.
            if (!entry.is_string() || !StringTable::IsValidName(entry.get<std::string>())) {
                core::Log::WarningF("Localization: locale entry {} of {} skipped", core::WriteJson(entry),
                                    path.string());
                continue;
            }
            auto code = entry.get<std::string>();
            // Duplicates are dropped and the file's order is kept: "fr", "fr", "de" gives "fr",
            // "de". The order matters, since the first locale may have to serve as fallback.
            if (std::find(locales.begin(), locales.end(), code) == locales.end()) locales.push_back(code);
        }
        if (!locales.empty())
            settings.locales = std::move(locales);
        else
            core::Log::WarningF("Localization: {} lists no usable locale; using the built-in locales",
                                path.string());
    }
    if (auto it = doc.find("fallbackLocale"); it != doc.end() && it->is_string())
        settings.fallbackLocale = it->get<std::string>();
    // This also covers a file that names no fallback: with the locales "fr" and "de" the default
    // "en" is not among them, so "fr" takes over. The list cannot be empty here, which front()
    // relies on.
    if (std::find(settings.locales.begin(), settings.locales.end(), settings.fallbackLocale) ==
        settings.locales.end()) {
        core::Log::WarningF("Localization: fallback locale \"{}\" is not offered; \"{}\" takes its place",
                            settings.fallbackLocale, settings.locales.front());
        settings.fallbackLocale = settings.locales.front();
    }
    return settings;
}

// The folder is copied into both arguments, not moved, because their evaluation order is not fixed
// and a move could leave ReadProjectSettings with an empty path.
LocalizationSettings::LocalizationSettings(std::filesystem::path tablesFolder)
    : LocalizationSettings(tablesFolder, ReadProjectSettings(tablesFolder)) {}

LocalizationSettings::LocalizationSettings(std::filesystem::path tablesFolder,
                                           LocalizationProjectSettings settings)
    : folder_(std::move(tablesFolder)), settings_(std::move(settings)) {
    // An empty list is replaced together with its fallback, so the two built-in values stay
    // matched.
    if (settings_.locales.empty()) settings_ = LocalizationProjectSettings{};
    initialized_ = true;
}

core::Task<void> LocalizationSettings::WaitForInitialization(core::CancellationToken token) {
    if (initialized_) co_return;
    std::function<bool()> ready = [this] { return initialized_; };
    co_await core::Tasks::WaitUntil(ready, token);
}

bool LocalizationSettings::HasLocale(const std::string& localeCode) const {
    return std::find(settings_.locales.begin(), settings_.locales.end(), localeCode) !=
           settings_.locales.end();
}

void LocalizationSettings::SelectLocale(const std::string& localeCode) {
    // The check comes before any change, so a failed call leaves the earlier selection in place
    // and fires nothing.
    if (!HasLocale(localeCode))
        throw std::invalid_argument("no available locale has the code \"" + localeCode + "\"");
    if (selected_ == localeCode) return;
    // The selection is stored before the event fires, so a listener that looks up texts already
    // gets the new language.
    selected_ = localeCode;
    SelectedLocaleChanged.Invoke(selected_);
}

// Loads a table at the first request for its pair of table and locale, and keeps it for the life
// of this object. Entries are never erased and a std::map does not move its elements, so the
// returned reference stays valid while other tables are added.
const StringTable& LocalizationSettings::GetTable(const std::string& tableId, const std::string& localeCode) {
    auto key = std::make_pair(tableId, localeCode);
    auto it = tables_.find(key);
    if (it == tables_.end()) it = tables_.emplace(key, StringTable::Load(folder_, tableId, localeCode)).first;
    return it->second;
}

const std::string* LocalizationSettings::FindEntry(const std::string& tableId, const std::string& key,
                                                   const std::string& localeCode) {
    // A locale that is not offered stops here, before a table is loaded and cached for it.
    if (!HasLocale(localeCode)) return nullptr;
    return GetTable(tableId, localeCode).Find(key);
}

std::string LocalizationSettings::GetLocalizedString(const std::string& tableId, const std::string& key,
                                                     const FormatArguments* args,
                                                     const FormatVariables* variables) {
    // The fallback locale stands in until a locale has been selected, so texts can be requested
    // before the first switch.
    const std::string& locale = selected_.empty() ? settings_.fallbackLocale : selected_;
    const std::string* entry = FindEntry(tableId, key, locale);
    // The second lookup is skipped when the first one already searched the fallback locale.
    if (!entry && locale != settings_.fallbackLocale)
        entry = FindEntry(tableId, key, settings_.fallbackLocale);
    if (!entry) {
        // The insertion succeeds only the first time, which limits the log to one line. The locale
        // is part of the entry, so a key missing in both "fr" and "de" is reported once for each.
        if (reportedMissing_.emplace(tableId, key, locale).second)
            core::Log::WarningF("Localization: no text for \"{}\" in table \"{}\" ({})", key, tableId,
                                locale);
        return key;
    }
    // Without arguments and variables the text skips the formatter, so any braces in it stay as
    // they are. If only one of the two is given, an empty set stands in for the other.
    if (!args && !variables) return *entry;
    static const FormatArguments noArgs;
    static const FormatVariables noVariables;
    return SmartFormat(*entry, args ? *args : noArgs, variables ? *variables : noVariables);
}

} // namespace foundation
