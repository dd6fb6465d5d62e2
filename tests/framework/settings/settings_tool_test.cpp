/*
 * Checks validation and CSV import through their return codes, their printed text and the files on
 * disk. The code is 0 on success, 1 when the settings are invalid or a sheet is refused, and 2
 * when the settings file cannot be read. Fixture tests work on copies in a temporary folder, so an
 * import may rewrite them. With std::nullopt as the secrets path, the tool uses secrets.json next
 * to the settings file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "core/json/Json.h"
#include "engine/files/Files.h"
#include "framework/settings/SettingsTool.h"
#include "support/TempFolder.h"

using namespace framework;

namespace {
const std::filesystem::path kFixtures =
    std::filesystem::path(PELLUM_TEST_DATA_DIR) / "framework/settings/fixtures";

struct SettingsToolTest : ::testing::Test {
    test::TempFolder folder;
    // The three paths are built from folder, so folder has to stay declared before them: members
    // are initialised in the order of declaration.
    std::filesystem::path settings = folder / "settings.json";
    std::filesystem::path secrets = folder / "secrets.json";
    std::filesystem::path csv = folder / "keys.csv";
    SettingsToolTest() {
        for (const char* name : {"settings.json", "secrets.json", "keys.csv"})
            std::filesystem::copy_file(kFixtures / name, folder / name);
    }
    // Expects a file that exists and holds valid JSON, since both results are dereferenced
    // unchecked.
    static core::Json ReadJsonFile(const std::filesystem::path& file) {
        return *core::ParseJson(*engine::Files::ReadText(file)).value;
    }
};
} // namespace

TEST_F(SettingsToolTest, ValidateShowsTheSettingsWithSecretsMaskedAndReportsMissingFields) {
    std::ostringstream out;
    EXPECT_EQ(SettingsTool::Validate(settings, std::nullopt, out), 1);
    const std::string text = out.str();
    EXPECT_EQ(text.find("fixture-client-secret"), std::string::npos);
    EXPECT_NE(text.find(R"("ClientSecret": "****")"), std::string::npos) << text;
    // The heading matches the file name without its extension, here "settings"; the line below it
    // names the type that holds the faulty fields.
    EXPECT_NE(text.find("settings is invalid! Please check\n--KorvelFrameworkSettings\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("----The field 'FacebookAppId' is required and cannot be null."), std::string::npos);
    // AppleStoreId is iOS-only: not reported.
    EXPECT_EQ(text.find("AppleStoreId' is required"), std::string::npos);
    // A missing secret is pointed to the secrets file.
    EXPECT_NE(text.find("FacebookClientToken is a secret: it belongs in " + secrets.string()), std::string::npos)
        << text;
    EXPECT_EQ(text.find("stashApiKey is a secret"), std::string::npos); // not required
}

TEST(SettingsToolShipped, TheProjectsOwnSettingsValidate) {
    // Runs on the project's own content folder instead of a copy, and only validates, so nothing
    // there is written.
    const auto shipped = std::filesystem::path(PELLUM_CONTENT_DIR) / "settings" / "KorvelFrameworkSettings.json";
    std::ostringstream out;
    EXPECT_EQ(SettingsTool::Validate(shipped, std::nullopt, out), 0) << out.str();
    EXPECT_NE(out.str().find("KorvelFrameworkSettings is valid for use."), std::string::npos) << out.str();
}

TEST_F(SettingsToolTest, ImportThenValidateSucceedsAndKeepsSecretsOutOfTheSettingsFile) {
    std::ostringstream import;
    ASSERT_EQ(SettingsTool::ImportCsv(csv, settings, std::nullopt, import), 0) << import.str();
    // The import's own report must not show secrets either. The search text is a prefix, so it
    // also matches "ga-secret-android".
    EXPECT_EQ(import.str().find("ga-secret"), std::string::npos);

    const core::Json written = ReadJsonFile(settings);
    // A member that the import does not set survives, so the existing JSON is updated, not rebuilt
    // from the sheet.
    EXPECT_EQ(written["teamNote"], "kept by the import");
    EXPECT_EQ(written["FacebookAppId"], "1234567890");
    EXPECT_EQ(written["GADApplicationIdentifier"]["android"], "ca-app-pub-android~2");
    EXPECT_EQ(written["GameAnalyticsKeys"]["GameKey"]["iOS"], "ga-game-ios");
    EXPECT_EQ(written["ReachLevelEvents"][0]["LevelIndex"], 5);
    EXPECT_EQ(written["ReachLevelEvents"][0]["EventId"]["android"], "and-l5");
    const std::string settingsText = *engine::Files::ReadText(settings);
    // The secrets are searched for in the raw text, so they are found under whatever member they
    // might have been written.
    for (const char* secret : {"fixture-client-secret", "ga-secret", "fb-client-token"})
        EXPECT_EQ(settingsText.find(secret), std::string::npos) << secret;

    const core::Json secretJson = ReadJsonFile(secrets);
    EXPECT_EQ(secretJson["environmentInfo"]["ClientSecret"], "fixture-client-secret");
    EXPECT_EQ(secretJson["GameAnalyticsKeys"]["SecretKey"]["android"], "ga-secret-android");
    EXPECT_EQ(secretJson["FacebookClientToken"], "fb-client-token");
    // Only the owner may read or write the secrets file.
    EXPECT_EQ(test::ModeOf(secrets), 0600u);

    std::ostringstream validate;
    // Validation now passes although the settings file holds no secrets, because they are picked
    // up from the file beside it.
    EXPECT_EQ(SettingsTool::Validate(settings, std::nullopt, validate), 0) << validate.str();
    EXPECT_NE(validate.str().find("settings is valid for use."), std::string::npos);
    EXPECT_EQ(validate.str().find("fb-client-token"), std::string::npos);
}

TEST_F(SettingsToolTest, ASheetMayEndItsLastLineWithALineFeed) {
    for (const char* ending : {"\n", "\r\n"}) {
        engine::Files::WriteAtomic(csv, std::string("Type,Data,Platform,Value\nFacebook,App Id,Android,77") + ending);
        std::ostringstream out;
        EXPECT_EQ(SettingsTool::ImportCsv(csv, settings, std::nullopt, out), 0) << out.str();
        // The value must be "77" for both endings, with no carriage return left on it.
        EXPECT_EQ(ReadJsonFile(settings)["FacebookAppId"], "77");
    }
}

TEST_F(SettingsToolTest, AFailedImportOrAnUnreadableFileWritesNothing) {
    const std::string before = *engine::Files::ReadText(settings);
    // One line feed may end the sheet, but a second makes a blank row. That refuses the whole
    // sheet, including the good row before it.
    engine::Files::WriteAtomic(csv, "Type,Data,Platform,Value\nFacebook,App Id,Android,1\n\n"); // a blank row
    std::ostringstream out;
    EXPECT_EQ(SettingsTool::ImportCsv(csv, settings, std::nullopt, out), 1);
    EXPECT_EQ(*engine::Files::ReadText(settings), before);

    // The sheet is made good again, so the failure that follows can only come from the settings
    // file cut off on the next line.
    engine::Files::WriteAtomic(csv, "Type,Data,Platform,Value\nFacebook,App Id,Android,1");
    engine::Files::WriteAtomic(settings, "{\"ProjectId\": \"half");
    EXPECT_EQ(SettingsTool::ImportCsv(csv, settings, std::nullopt, out), 2);
    EXPECT_EQ(*engine::Files::ReadText(settings), "{\"ProjectId\": \"half"); // not replaced
    std::ostringstream validate;
    EXPECT_EQ(SettingsTool::Validate(settings, std::nullopt, validate), 2);
    // Validation treats an absent file as unreadable, whereas an import starts a new one.
    EXPECT_EQ(SettingsTool::Validate(folder / "absent.json", std::nullopt, validate), 2);
}

TEST_F(SettingsToolTest, ImportCreatesAMissingSettingsFileFromTheDefaults) {
    const auto fresh = folder / "new" / "KorvelFrameworkSettings.json";
    // Only the folder is made here; the settings file itself is left for the import to create.
    std::filesystem::create_directories(fresh.parent_path());
    std::ostringstream out;
    ASSERT_EQ(SettingsTool::ImportCsv(csv, fresh, std::nullopt, out), 0) << out.str();
    const core::Json written = ReadJsonFile(fresh);
    EXPECT_EQ(written["sondelSdkAdUnits"]["BannerAdUnit"]["iOS"], "InGameBanner.default");
    EXPECT_EQ(written["FacebookAppId"], "1234567890");
    // The member is left out altogether, not written empty; its value goes to the new secrets file
    // in the same folder.
    EXPECT_FALSE(written.contains("FacebookClientToken"));
    EXPECT_EQ(ReadJsonFile(fresh.parent_path() / "secrets.json")["FacebookClientToken"], "fb-client-token");
}
