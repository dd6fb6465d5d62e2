#pragma once
// The game's localization package: the locales it offers, the selected one, the string tables and
// the fallback rule. Project data lives in content/localization/: LocalizationSettings.json
// ({"locales": [...], "fallbackLocale": "en"}) and one <table>.<locale>.json per table and locale.
//
// Lookup: the entry of the selected locale; when that locale lacks it (or none is selected yet), the
// fallback locale's entry; when both lack it, the key itself, so a missing text is visible but never
// breaks a screen. Each missing key is logged once.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "foundation/localization/SmartFormat.h"
#include "foundation/localization/StringTable.h"

namespace foundation {

struct LocalizationProjectSettings {
    std::vector<std::string> locales{"en", "fr", "de", "it", "pt", "es"};
    std::string fallbackLocale = "en";
};

class LocalizationSettings {
public:
    static constexpr const char* SettingsFileName = "LocalizationSettings.json";

    // content/localization under the app's content folder.
    static std::filesystem::path TablesFolder(const std::filesystem::path& contentDir);
    // Reads the project settings (defaults, with a log line, when the file is missing or malformed).
    static LocalizationProjectSettings ReadProjectSettings(const std::filesystem::path& tablesFolder);

    // Reads the settings file of `tablesFolder`; tables are read on first use.
    explicit LocalizationSettings(std::filesystem::path tablesFolder);
    LocalizationSettings(std::filesystem::path tablesFolder, LocalizationProjectSettings settings);

    bool IsInitialized() const { return initialized_; }
    // Completes once the package is ready (at once when it already is).
    core::Task<void> WaitForInitialization(core::CancellationToken token = {});

    const std::vector<std::string>& AvailableLocaleCodes() const { return settings_.locales; }
    // Ordinal, case-sensitive.
    bool HasLocale(const std::string& localeCode) const;
    const std::string& FallbackLocaleCode() const { return settings_.fallbackLocale; }

    // Empty until a locale is selected.
    const std::string& SelectedLocaleCode() const { return selected_; }
    // Throws std::invalid_argument for a code that no available locale has. Fires
    // SelectedLocaleChanged when the selection changes.
    void SelectLocale(const std::string& localeCode);
    core::Event<const std::string&> SelectedLocaleChanged;

    // The entry in one locale's table, without fallback; null when absent.
    const std::string* FindEntry(const std::string& tableId, const std::string& key,
                                 const std::string& localeCode);
    // The entry for the selected locale with the fallback rule above, formatted with `args` and
    // `variables` when either is given (texts without them are returned as written).
    std::string GetLocalizedString(const std::string& tableId, const std::string& key,
                                   const FormatArguments* args = nullptr,
                                   const FormatVariables* variables = nullptr);
    // The table of a locale (read on first use).
    const StringTable& GetTable(const std::string& tableId, const std::string& localeCode);

    const std::filesystem::path& tablesFolder() const { return folder_; }

private:
    std::filesystem::path folder_;
    LocalizationProjectSettings settings_;
    bool initialized_ = false;
    std::string selected_;
    std::map<std::pair<std::string, std::string>, StringTable> tables_;
    std::set<std::tuple<std::string, std::string, std::string>> reportedMissing_;
};

} // namespace foundation
