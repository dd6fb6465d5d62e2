// Checks the shipped string tables in content/localization.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationSettings.h"
#include "foundation/localization/SmartFormat.h"

using namespace foundation;

namespace {

const std::filesystem::path& Folder() {
    // Worked out on the first call and then shared by the tests.
    static const auto folder = LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR);
    return folder;
}

// Reads the table of that one locale with no fallback, so a missing translation shows as a missing
// key. As a set, the order of keys in the file does not matter.
std::set<std::string> KeySet(LocalizationSettings& settings, const std::string& locale) {
    auto keys = settings.GetTable("UI", locale).Keys();
    return {keys.begin(), keys.end()};
}

// The placeholder names of a text, in order ("{0}", "{colorBlind:...}" -> "0", "colorBlind").
std::multiset<std::string> Placeholders(const std::string& text) {
    // The name starts right after the brace and ends at the first character that is not a letter,
    // digit or underscore, so "{0:00}" gives "0". The search goes on inside a choice:
    // "{colorBlind:{name} sees orange|green}" gives both "colorBlind" and "name".
    static const std::regex pattern(R"(\{([A-Za-z0-9_]+))");
    // Sorted and keeping repeats, so a translation may move its placeholders around but may not
    // drop or double one.
    std::multiset<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        names.insert((*it)[1]);
    return names;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "Août" is
// five bytes but counts as 4, since the second byte of "û" is skipped.
std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

TEST(StringTables, TheSixLocalesAreOfferedWithEnglishAsFallback) {
    LocalizationSettings settings(Folder());
    // The vector comparison pins the order of the locales too.
    EXPECT_EQ(settings.AvailableLocaleCodes(),
              (std::vector<std::string>{"en", "fr", "de", "it", "pt", "es"}));
    EXPECT_EQ(settings.FallbackLocaleCode(), "en");
}

TEST(StringTables, EveryTableHasTheKeysOfEnglishWithTheSamePlaceholders) {
    LocalizationSettings settings(Folder());
    const auto english = KeySet(settings, "en");
    // Without this, a table that failed to load would leave nothing to compare and the loop over
    // keys would pass unnoticed.
    ASSERT_FALSE(english.empty());
    for (const auto& locale : settings.AvailableLocaleCodes()) {
        EXPECT_EQ(KeySet(settings, locale), english) << locale;
        for (const auto& key : english) {
            const auto* text = settings.FindEntry("UI", key, locale);
            // A missing entry is a null pointer, so the test has to stop before the text is read
            // below.
            ASSERT_NE(text, nullptr) << locale << " " << key;
            EXPECT_FALSE(text->empty()) << locale << " " << key;
            EXPECT_EQ(Placeholders(*text), Placeholders(*settings.FindEntry("UI", key, "en")))
                << locale << " " << key;
        }
    }
}

TEST(StringTables, KeysTheGameLooksUpByNameArePresent) {
    // These names appear as plain strings in code, so a renamed key would still compile, and a
    // lookup would show the key itself on screen. The comparison is case-sensitive, which matters
    // for "Arrow" and its neighbours.
    std::vector<std::string> keys{"level",
                                  "hard-level",
                                  "play-button",
                                  "completed",
                                  "wins",
                                  "won",
                                  "played",
                                  "league",
                                  "rank",
                                  "unranked",
                                  "full",
                                  "free",
                                  "your-rewards",
                                  "tap-to-claim",
                                  "tap-to-open",
                                  "tap-to-close",
                                  "claim-previous-reward",
                                  "hour-h",
                                  "minute-m",
                                  "days-d",
                                  "ends-in",
                                  "my-pellum-stats",
                                  "connect-and-get-your-gems",
                                  "booster-unlocks-at",
                                  "Arrow",
                                  "Hammer",
                                  "Hint",
                                  "Skip",
                                  "Target",
                                  "not-enough-gem",
                                  "connect-to-internet",
                                  "login-successful",
                                  "login-failed",
                                  "login-cancelled",
                                  "logout-successful",
                                  "restore-success",
                                  "erase-data-successful",
                                  "erase-data-failed",
                                  "erase-data-failed-sensitive-ops",
                                  "erase-data-failed-user-already-erased",
                                  "bronze",
                                  "silver",
                                  "gold",
                                  "sapphire",
                                  "diamond"};
    // Adds "month-1" to "month-12", with no leading zero for the single digits.
    for (int month = 1; month <= 12; ++month)
        keys.push_back("month-" + std::to_string(month));
    LocalizationSettings settings(Folder());
    // Checking English is enough here, because another test holds the other locales to the same
    // set of keys.
    const auto english = KeySet(settings, "en");
    for (const auto& key : keys)
        EXPECT_TRUE(english.count(key)) << key;
}

TEST(StringTables, MonthNamesHoldAtLeastThreeCharactersForTheShortDailyTitle) {
    LocalizationSettings settings(Folder());
    for (const auto& locale : settings.AvailableLocaleCodes())
        for (int month = 1; month <= 12; ++month) {
            const auto* name = settings.FindEntry("UI", "month-" + std::to_string(month), locale);
            ASSERT_NE(name, nullptr);
            // Measured in characters, not bytes: two letters of which one is accented take three
            // bytes and would wrongly pass a byte count.
            EXPECT_GE(CodePoints(*name), 3u) << locale << " " << month;
        }
}

TEST(StringTables, ColourBlindWordingDiffersFromTheRegularOne) {
    LocalizationSettings settings(Folder());
    for (const auto& locale : settings.AvailableLocaleCodes()) {
        for (const char* key : {"tutorial-correct", "tutorial-present"}) {
            const auto* text = settings.FindEntry("UI", key, locale);
            ASSERT_NE(text, nullptr) << locale << " " << key;
            // Formats the same text with the flag on and off. An entry without the choice, with
            // two equal branches or with a misspelt variable name would give the same result twice
            // and fail.
            EXPECT_NE(SmartFormat(*text, {}, {{"colorBlind", true}}),
                      SmartFormat(*text, {}, {{"colorBlind", false}}))
                << locale << " " << key;
        }
    }
}
