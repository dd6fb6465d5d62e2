/*
 * Checks how settings are loaded from a content folder and how secrets are kept apart from them.
 * The loader reads the settings file first and then lays the secrets files over it: the one in the
 * content folder, the one in the data folder, and last the one named by an environment variable.
 * Problems end in log lines and defaults, not in a failed load, so the tests capture the log and
 * also check that secret values do not appear in it. The last test works on a record in memory and
 * covers masking and extracting its secrets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "framework/settings/KorvelFrameworkSettingsLoader.h"
#include "framework/settings/SettingsSecrets.h"
#include "support/TempFolder.h"

using namespace framework;

namespace {
// Creates the parent folder first, because an ofstream does not make folders. The stream is a
// temporary, so the text is flushed and the file closed before the function returns; an existing
// file is replaced.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// A content folder and a data folder of its own for each test.
struct SettingsLoaderTest : ::testing::Test {
    test::TempFolder content;
    test::TempFolder data;
    // Keeps a secrets file named in the caller's own environment out of the tests. A test that
    // wants one declares a second ScopedEnv, which is destroyed before this one because locals go
    // before the fixture.
    test::ScopedEnv noEnvSecrets{SecretsFileEnvironmentVariable, nullptr};
    // The data path is set through a static call, so each test has to point it at its own folder
    // before loading. The members are built before this body runs, so data already exists.
    SettingsLoaderTest() { engine::Paths::SetPersistentDataPath(data.path()); }

    void Settings(const std::string& text) { Write(content / SettingsFileInContent, text); }
    void ContentSecrets(const std::string& text) { Write(content / SecretsFileInContent, text); }

    // Looks at captured lines of any severity, so a false result means that no captured line holds
    // the text, whatever its level.
    static bool AnyLineContains(const core::LogCapture& capture, const std::string& part) {
        for (const auto& line : capture.Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
};
} // namespace

TEST_F(SettingsLoaderTest, TheShippedContentLoadsWithItsEnvironmentAndAdUnits) {
    const auto s = LoadKorvelFrameworkSettings(PELLUM_CONTENT_DIR);
    ASSERT_TRUE(s->environmentInfo);
    EXPECT_EQ(s->Environment(), "dev");
    EXPECT_EQ(s->ClientId(), "pellum");
    // The fallback to "" makes a missing secret fail in the same way as an empty one.
    EXPECT_FALSE(s->ClientSecret().value_or("").empty()); // from the committed secrets file
    EXPECT_EQ(s->SondelSdkAdUnits().BannerAdUnit.Value(), "InGameBanner.default");
    EXPECT_EQ(s->SondelSdkAdUnits().InterstitialAdUnit.Value(), "LevelStartInterstitial.default");
    EXPECT_EQ(s->SondelSdkAdUnits().RewardedVideoAdUnit.Value(), "RewardVideo.default");
    EXPECT_EQ(s->LogLevel, KorvelLogLevel::DEBUG);

    // The committed settings file itself holds no secret.
    KorvelFrameworkSettings bare;
    core::LogCapture capture;
    // Reads the settings file alone, with no secrets file laid over it, so a secret found in the
    // record could only have come from this file.
    ReadSettingsFile(std::filesystem::path(PELLUM_CONTENT_DIR) / SettingsFileInContent, bare);
    EXPECT_FALSE(AnyLineContains(capture, "holds the secret"));
    EXPECT_FALSE(bare.ClientSecret().value_or("").size());
}

TEST_F(SettingsLoaderTest, AMissingOrBrokenSettingsFileGivesOneErrorAndTheDefaults) {
    {
        // The inner scope ends this capture before the next one starts, so the errors of the two
        // loads cannot be mixed up.
        core::LogCapture capture;
        const auto s = LoadKorvelFrameworkSettings(content.path());
        EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "not found; using the defaults"));
        EXPECT_EQ(s->SondelSdkAdUnits().BannerAdUnit.Value(), "InGameBanner.default");
        EXPECT_FALSE(s->environmentInfo);
    }
    // The text breaks off inside a string, at a point where a parser's message could quote the
    // token.
    Settings(R"({"ProjectId": "p", "FacebookAppId": "oops-secret-token-value)");
    core::LogCapture capture;
    const auto s = LoadKorvelFrameworkSettings(content.path());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "is not valid JSON (error at byte"));
    EXPECT_FALSE(AnyLineContains(capture, "oops-secret-token-value")); // the parser's quote is not logged
    // ProjectId stood complete before the break, yet it is not taken over: a broken file gives the
    // defaults, not the part that could be read.
    EXPECT_FALSE(s->ProjectId);

    // This is valid JSON with the wrong top-level type, which has its own message.
    Settings("[1, 2]");
    core::LogCapture second;
    LoadKorvelFrameworkSettings(content.path());
    EXPECT_TRUE(second.Contains(core::LogSeverity::Error, "is not a JSON object"));
}

TEST_F(SettingsLoaderTest, SecretsInTheSettingsFileAreIgnoredWithAWarningThatNamesOnlyThePath) {
    // Two secrets are set and one is empty. ProjectId and AppId are ordinary members and must
    // still be loaded.
    Settings(R"({"environmentInfo": {"Environment": "dev", "AppId": "a", "ClientSecret": "leaked-1"},
                 "FacebookClientToken": "leaked-2", "stashApiKey": "", "ProjectId": "p"})");
    core::LogCapture capture;
    const auto s = LoadKorvelFrameworkSettings(content.path());
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Warning, "holds the secret 'environmentInfo.ClientSecret'"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "holds the secret 'FacebookClientToken'"));
    EXPECT_FALSE(capture.Contains("holds the secret 'stashApiKey'")); // empty: nothing leaked
    EXPECT_FALSE(AnyLineContains(capture, "leaked-"));
    // The environment record exists, so its secret reads as an empty string. The Facebook token is
    // an optional of its own and stays without a value.
    EXPECT_EQ(s->ClientSecret(), "");
    EXPECT_FALSE(s->FacebookClientToken);
    EXPECT_EQ(s->ProjectId, "p");
    EXPECT_EQ(s->ClientId(), "a");
}

TEST_F(SettingsLoaderTest, SecretsFilesApplyInOrderContentThenDataFolderThenEnvironment) {
    Settings(R"({"environmentInfo": {"Environment": "dev", "AppId": "a"}})");
    // The values name the file they come from, so each result below shows which file won.
    ContentSecrets(R"({"environmentInfo": {"ClientSecret": "from-content"}, "stashApiKey": "stash-content",
                       "GameAnalyticsKeys": {"SecretKey": {"iOS": "ga-ios", "android": "ga-android"}}})");
    // Gives only some of the secrets. Files are merged member by member: the android key becomes
    // "ga-data", while "ga-ios" and "stash-content" stay from the content file.
    Write(data / SecretsFileInData, R"({"environmentInfo": {"ClientSecret": "from-data"},
                                       "GameAnalyticsKeys": {"SecretKey": {"android": "ga-data"}}})");
    // Owner-only access, so that this file gives no reason for the warning about other readers
    // checked at the end.
    std::filesystem::permissions(data / SecretsFileInData,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    {
        const auto s = LoadKorvelFrameworkSettings(content.path());
        EXPECT_EQ(s->ClientSecret(), "from-data");
        EXPECT_EQ(s->StashApiKey(), "stash-content");
        ASSERT_TRUE(s->GameAnalyticsKeys);
        EXPECT_EQ(s->GameAnalyticsKeys->SecretKey, KorvelPlatformSpecificString("ga-ios", "ga-data"));
        EXPECT_EQ(s->ClientId(), "a"); // the secrets never replace the rest of the record
    }
    const auto envFile = data / "elsewhere.json";
    // Also carries two members that are not secrets. They must be ignored with a warning that
    // names their path, while the secret beside them still applies.
    Write(envFile,
          R"({"environmentInfo": {"ClientSecret": "from-env", "AppId": "hijack"}, "ProjectId": "x"})");
    // Group and others may read this file, which has to cause a warning but not stop its secret
    // from being used.
    std::filesystem::permissions(
        envFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                     std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    test::ScopedEnv env(SecretsFileEnvironmentVariable, envFile.c_str());
    core::LogCapture capture;
    const auto s = LoadKorvelFrameworkSettings(content.path());
    EXPECT_EQ(s->ClientSecret(), "from-env");
    EXPECT_EQ(s->ClientId(), "a");
    EXPECT_FALSE(s->ProjectId);
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Warning, "holds 'environmentInfo.AppId', which is no secret"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "holds 'ProjectId', which is no secret"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "elsewhere.json can be read by others"));
    EXPECT_FALSE(capture.Contains("secrets.json can be read by others")); // the data folder's one is 0600
    // The client secrets of all three files start with "from-", so this one search covers them
    // all.
    EXPECT_FALSE(AnyLineContains(capture, "from-"));
}

TEST_F(SettingsLoaderTest, ABrokenSecretsFileIsSkippedAndTheOthersStillApply) {
    Settings(R"({"environmentInfo": {"Environment": "dev", "AppId": "a"}})");
    ContentSecrets(R"({"environmentInfo": {"ClientSecret": "from-content"}})");
    // The data folder's file breaks off in the middle of a value, and the next line names a file
    // that does not exist. Neither may undo the secret already taken from the content folder.
    Write(data / SecretsFileInData, R"({"environmentInfo": {"ClientSecret": "half-writ)");
    test::ScopedEnv env(SecretsFileEnvironmentVariable, (data / "missing.json").c_str());
    core::LogCapture capture;
    const auto s = LoadKorvelFrameworkSettings(content.path());
    EXPECT_EQ(s->ClientSecret(), "from-content");
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "is not valid JSON"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "missing.json not found"));
    EXPECT_FALSE(AnyLineContains(capture, "half-writ"));
}

TEST(SettingsSecrets, MaskingHidesEverySetSecretAndKeepsTheRest) {
    KorvelFrameworkSettings s;
    s.environmentInfo = SerializableEnvironmentInfo("dev", "app", "client-secret");
    // Only the android secret is set, so masking has to decide for each platform on its own.
    s.GameAnalyticsKeys = framework::GameAnalyticsKeys{KorvelPlatformSpecificString("gk", "gk"),
                                                       KorvelPlatformSpecificString("", "ga-secret")};
    s.FacebookClientToken = "fb-token";
    const core::Json masked = SettingsSecrets::MaskSecrets(ToJson(s));
    const std::string text = core::WriteJson(masked);
    for (const char* secret : {"client-secret", "ga-secret", "fb-token"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // What is set becomes the mask, an empty string stays empty and an absent secret stays null,
    // so the output still shows which secrets are missing.
    EXPECT_EQ(masked["environmentInfo"]["ClientSecret"], SettingsSecrets::Mask);
    EXPECT_EQ(masked["environmentInfo"]["AppId"], "app");
    EXPECT_EQ(masked["GameAnalyticsKeys"]["SecretKey"]["iOS"], ""); // not set stays visibly empty
    EXPECT_EQ(masked["GameAnalyticsKeys"]["SecretKey"]["android"], SettingsSecrets::Mask);
    EXPECT_EQ(masked["GameAnalyticsKeys"]["GameKey"]["android"], "gk");
    EXPECT_TRUE(masked["stashApiKey"].is_null());

    // This gives the real values, not the mask, and leaves out AppId and GameKey. The unset
    // stashApiKey is absent, but the empty iOS key stays because its record exists.
    EXPECT_EQ(SettingsSecrets::SecretsToJson(s),
              core::Json::parse(R"({"environmentInfo": {"ClientSecret": "client-secret"},
                                    "GameAnalyticsKeys": {"SecretKey": {"iOS": "", "android": "ga-secret"}},
                                    "FacebookClientToken": "fb-token"})"));
}
