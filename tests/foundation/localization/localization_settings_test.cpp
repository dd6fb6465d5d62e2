/*
 * Runs LocalizationSettings against small files written into a temp folder, so each test decides
 * which tables exist and how they are broken. ReadProjectSettings supplies the locale list and the
 * fallback, and falls back to defaults itself. Lookups try the selected locale, then the fallback
 * locale, then return the key. LogCapture hooks the log for its own lifetime, so a test creates it
 * just before the calls whose messages it wants to count.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "foundation/localization/LocalizationSettings.h"
#include "support/TempFolder.h"

using namespace foundation;

namespace {

// Binary mode writes the bytes as given, without newline translation. The stream closes on return,
// so the file is complete before the settings read it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct LogCapture {
    LogCapture() {
        id = core::Log::AddHook(
            [this](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    }
    // The hook holds a pointer to this object, so it must go before the object does.
    ~LogCapture() { core::Log::RemoveHook(id); }
    // Counts lines, not occurrences: a line holding the part twice adds one.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
    int id = 0;
    std::vector<std::string> lines;
};

struct SettingsTest : ::testing::Test {
    test::TempFolder folder;
    // The name joins table, locale and extension, so "UI.fr.json" is table UI in French.
    void Table(const std::string& name, const std::string& json) { Write(folder / name, json); }
};

} // namespace

TEST_F(SettingsTest, ProjectSettingsFallBackToTheSixLocalesWhenMissingOrBroken) {
    const std::vector<std::string> six{"en", "fr", "de", "it", "pt", "es"};
    // The folder is still empty, which covers the missing file.
    EXPECT_EQ(LocalizationSettings::ReadProjectSettings(folder.path()).locales, six);

    // Cut off inside the array. The readable "en" is not kept: the whole file is dropped and both
    // the list and the fallback take their defaults.
    Table("LocalizationSettings.json", "{\"locales\": [\"en\", ");
    LogCapture log;
    auto broken = LocalizationSettings::ReadProjectSettings(folder.path());
    EXPECT_EQ(broken.locales, six);
    EXPECT_EQ(broken.fallbackLocale, "en");
    EXPECT_EQ(log.Count("not a JSON object"), 1);
}

TEST_F(SettingsTest, ProjectSettingsSkipBadLocalesAndRepairTheFallback) {
    Table("LocalizationSettings.json",
          R"({"locales": ["de", 7, "../x", "fr", "de"], "fallbackLocale": "en"})");
    auto s = LocalizationSettings::ReadProjectSettings(folder.path());
    // Of the five entries, 7 is not text, "../x" is not accepted as a code and the second "de" is
    // a duplicate. "en" is then not in the list, so the fallback becomes "de", the first locale
    // left.
    EXPECT_EQ(s.locales, (std::vector<std::string>{"de", "fr"}));
    EXPECT_EQ(s.fallbackLocale, "de");
}

TEST_F(SettingsTest, LookupUsesTheSelectedLocaleThenTheFallbackThenTheKey) {
    Table("UI.en.json", R"({"level": "Level", "only-en": "English only", "unlock": "Unlocks at level {0}"})");
    Table("UI.fr.json", R"({"level": "Niveau", "unlock": "Débloqué au niveau {0}"})");
    LocalizationSettings settings(folder.path(), {{"en", "fr"}, "en"});

    // Nothing selected yet: the fallback locale answers.
    EXPECT_EQ(settings.GetLocalizedString("UI", "level"), "Level");
    settings.SelectLocale("fr");
    EXPECT_EQ(settings.GetLocalizedString("UI", "level"), "Niveau");
    // The French table lacks this key, so the fallback is asked per key, not per table.
    EXPECT_EQ(settings.GetLocalizedString("UI", "only-en"), "English only");
    const FormatArguments args{7};
    EXPECT_EQ(settings.GetLocalizedString("UI", "unlock", &args), "Débloqué au niveau 7");

    LogCapture log;
    EXPECT_EQ(settings.GetLocalizedString("UI", "nowhere"), "nowhere");
    // Asked twice on purpose: the two lookups together must log a single line.
    EXPECT_EQ(settings.GetLocalizedString("UI", "nowhere"), "nowhere");
    EXPECT_EQ(log.Count("\"nowhere\""), 1) << "a missing key is reported once";
    // A table name that leads to no table gives the key itself, the lower-case "level" and not the
    // "Level" of UI.en.json.
    EXPECT_EQ(settings.GetLocalizedString("Other", "level"), "level");
    EXPECT_EQ(settings.GetLocalizedString("../UI", "level"), "level");
}

TEST_F(SettingsTest, ACorruptTableIsLoggedAndLeftEmpty) {
    Table("UI.en.json", R"({"level": "Level"})");
    Table("UI.fr.json", R"({"level": "Niv)");
    // Here the file parses and only one value is wrong, so just that entry is lost. The French
    // file above is cut short and loses everything.
    Table("UI.de.json", R"({"level": 5, "play-button": "Spielen"})");
    LocalizationSettings settings(folder.path(), {{"en", "fr", "de"}, "en"});
    LogCapture log;
    settings.SelectLocale("fr");
    EXPECT_EQ(settings.GetLocalizedString("UI", "level"), "Level");
    EXPECT_EQ(log.Count("UI.fr.json is not a JSON object"), 1);
    settings.SelectLocale("de");
    EXPECT_EQ(settings.GetLocalizedString("UI", "level"), "Level") << "a non-text entry is skipped";
    EXPECT_EQ(settings.GetLocalizedString("UI", "play-button"), "Spielen");
}

TEST_F(SettingsTest, SelectingAnnouncesOnlyRealChangesAndRefusesUnknownCodes) {
    LocalizationSettings settings(folder.path(), {{"en", "fr"}, "en"});
    std::vector<std::string> seen;
    settings.SelectedLocaleChanged.Add([&](const std::string& code) { seen.push_back(code); }).Forget();
    settings.SelectLocale("fr");
    // Selecting the current locale again is no change, so "fr" appears only once in seen.
    settings.SelectLocale("fr");
    settings.SelectLocale("en");
    // Codes are case-sensitive, and a refused one leaves both the selection and the list of
    // announcements as they were.
    EXPECT_THROW(settings.SelectLocale("FR"), std::invalid_argument);
    EXPECT_THROW(settings.SelectLocale(""), std::invalid_argument);
    EXPECT_EQ(seen, (std::vector<std::string>{"fr", "en"}));
    EXPECT_EQ(settings.SelectedLocaleCode(), "en");
}
