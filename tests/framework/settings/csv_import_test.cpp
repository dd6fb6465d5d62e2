/*
 * Checks the import of a settings sheet in two layers: the parser turns CSV text into rows, and
 * ParseFromCsv copies known rows into the settings. Sheet builds the text under a fixed header,
 * and Imported runs it on fresh settings. An import either succeeds and changes only the keys that
 * have rows, or fails, logs an error and changes nothing.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "framework/settings/KorvelCsvParser.h"
#include "framework/settings/KorvelFrameworkSettings.h"

using namespace framework;

namespace {
const char* kHeader = "Type,Data,Platform,Value";

std::string Sheet(std::initializer_list<const char*> rows) {
    std::string text = kHeader;
    for (const char* row : rows)
        text += std::string("\n") + row;
    return text;
}

KorvelFrameworkSettings Imported(const std::string& csv) {
    KorvelFrameworkSettings s;
    EXPECT_TRUE(s.ParseFromCsv(csv));
    return s;
}
} // namespace

TEST(CsvImport, RowsBecomeKeysWithThePlatformFromTheThirdCell) {
    KorvelCsvParser parser;
    // The platform cell need not be an exact name: "Android phone" is read as Android.
    const auto rows =
        parser.Parse(Sheet({"AdMob,App Id,Android phone,ca-app-1\r", "AdMob,App Id,iOS,ca-app-2,extra"}));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].Platform, engine::RuntimePlatform::Android);
    EXPECT_EQ((*rows)[0].Value, "ca-app-1"); // carriage return removed
    EXPECT_EQ((*rows)[1].Platform, engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ((*rows)[1].Value, "ca-app-2"); // cells past the header's count are dropped
}

TEST(CsvImport, ShortLinesTooFewColumnsAndMissingFilesChangeNothing) {
    struct Case {
        std::optional<std::string> csv;
        const char* logged;
    };
    const Case cases[] = {
        {Sheet({"Facebook,App Id,Android,fb-1"}) + "\n\n", "CSV line 3 has 1 cells where the header has 4"},
        {Sheet({"Facebook,App Id"}), "CSV line 2 has 2 cells where the header has 4"},
        {std::string("Type,Data,Platform\nFacebook,App Id,Android"), "CSV has 3 columns, four are needed"},
        {std::string(kHeader), "[KorvelFramework] Csv parse result is empty!"},
        {std::nullopt, "CSV File is null."},
    };
    for (const auto& c : cases) {
        KorvelFrameworkSettings s;
        // Filled beforehand, so that an import which clears or overwrites settings before it
        // notices the error is caught.
        s.FacebookAppId = "keep";
        s.ReachLevelEvents = {{4, KorvelPlatformSpecificString("x", "y")}};
        core::LogCapture capture;
        EXPECT_FALSE(s.ParseFromCsv(c.csv));
        EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, c.logged)) << c.logged;
        EXPECT_FALSE(capture.Contains("Csv parse is successful"));
        EXPECT_EQ(s.FacebookAppId, "keep");
        EXPECT_EQ(s.ReachLevelEvents.size(), 1u);
        EXPECT_FALSE(s.GADApplicationIdentifier.has_value());
    }
}

TEST(CsvImport, FillsTheSdkKeysFromTheFirstRowOfEachPlatform) {
    core::LogCapture capture;
    // The first value of a platform string is for iOS and the second for Android; a platform
    // without a row gets an empty one. The second iOS row for AdMob is ignored, and spaces around
    // a value are removed. The Facebook keys are single strings, so a row for either platform
    // fills them.
    const auto s = Imported(Sheet({
        "AdMob,App Id,iOS,gad-ios",
        "AdMob,App Id,iOS,gad-ios-second",
        "GameAnalytics Keys,Game Key,Android, ga-game-android ",
        "GameAnalytics Keys,Secret Key,iOS,ga-secret-ios",
        "GameAnalytics Keys,Secret Key,Android,ga-secret-android",
        "Facebook,App Id,Android, fb-app ",
        "Facebook,Client Token,iOS,fb-token",
    }));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Info, "[KorvelFramework] Csv parse is successful!"));
    ASSERT_TRUE(s.GADApplicationIdentifier);
    EXPECT_EQ(*s.GADApplicationIdentifier, KorvelPlatformSpecificString("gad-ios", "")); // no Android row
    ASSERT_TRUE(s.GameAnalyticsKeys);
    EXPECT_EQ(s.GameAnalyticsKeys->GameKey, KorvelPlatformSpecificString("", "ga-game-android"));
    EXPECT_EQ(s.GameAnalyticsKeys->SecretKey,
              KorvelPlatformSpecificString("ga-secret-ios", "ga-secret-android"));
    EXPECT_EQ(s.FacebookAppId, "fb-app");
    EXPECT_EQ(s.FacebookClientToken, "fb-token");
    // No value of the sheet reaches the log.
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.text.find("fb-token"), std::string::npos) << line.text;
}

TEST(CsvImport, KeysWithoutRowsStayAsTheyWere) {
    KorvelFrameworkSettings s;
    s.FacebookAppId = "old-app";
    s.GameAnalyticsKeys = framework::GameAnalyticsKeys{KorvelPlatformSpecificString("g", "g"),
                                                       KorvelPlatformSpecificString("s", "s")};
    ASSERT_TRUE(s.ParseFromCsv(Sheet({"Facebook,Client Token,Android,tok"})));
    EXPECT_EQ(s.FacebookAppId, "old-app");
    EXPECT_EQ(s.FacebookClientToken, "tok");
    EXPECT_EQ(s.GameAnalyticsKeys->GameKey, KorvelPlatformSpecificString("g", "g"));
}

TEST(CsvImport, ReachEventsAreGroupedByNameAndKeepTheirNumbersByPosition) {
    KorvelFrameworkSettings s;
    s.ReachLevelEvents = {{10, KorvelPlatformSpecificString("old1", "old1")}};
    // Three entries against two day events in the sheet: positions 0 and 1 keep 3 and 7, and the
    // entry with 30 disappears.
    s.ReachDayEvents = {{3, {}}, {7, {}}, {30, {}}};
    // Rows with the same event name form one entry, placed where the name first appears, even with
    // other rows in between. For a repeated platform the first row wins. The "other_event" row has
    // an unknown name and the Firebase row the wrong type, so both are left out.
    ASSERT_TRUE(s.ParseFromCsv(Sheet({
        "Adjust,korvelevent_level10,iOS,ios-l10",
        "Adjust,appopen_day3,Android,and-d3",
        "Adjust,korvelevent_level10,Android,and-l10",
        "Adjust,korvelevent_level20,Android,and-l20",
        "Adjust,korvelevent_level20,Android,and-l20-again",
        "Adjust,appopen_day7,iOS,ios-d7",
        "Adjust,other_event,iOS,ignored",
        "Firebase,korvelevent_level30,iOS,ignored",
    })));
    ASSERT_EQ(s.ReachLevelEvents.size(), 2u);
    EXPECT_EQ(s.ReachLevelEvents[0].LevelIndex, 10); // kept by position
    EXPECT_EQ(s.ReachLevelEvents[0].EventId, KorvelPlatformSpecificString("ios-l10", "and-l10"));
    // The number is not taken from the event name, so "level20" does not give 20.
    EXPECT_EQ(s.ReachLevelEvents[1].LevelIndex, 0); // no earlier entry at this position
    EXPECT_EQ(s.ReachLevelEvents[1].EventId, KorvelPlatformSpecificString("", "and-l20"));
    ASSERT_EQ(s.ReachDayEvents.size(), 2u); // the list is replaced, not merged
    EXPECT_EQ(s.ReachDayEvents[0].DayIndex, 3);
    EXPECT_EQ(s.ReachDayEvents[0].EventId, KorvelPlatformSpecificString("", "and-d3"));
    EXPECT_EQ(s.ReachDayEvents[1].DayIndex, 7);
    EXPECT_EQ(s.ReachDayEvents[1].EventId, KorvelPlatformSpecificString("ios-d7", ""));
}

TEST(CsvImport, AFinalLineFeedEndsTheLastRowAndAddsNone) {
    // Only one closing line ending is forgiven; a second one makes an empty row and fails the
    // import.
    for (const char* ending : {"\n", "\r\n"}) {
        const auto s = Imported(Sheet({"Facebook,App Id,Android,fb-1"}) + ending);
        EXPECT_EQ(s.FacebookAppId, "fb-1") << ending;
    }
}
