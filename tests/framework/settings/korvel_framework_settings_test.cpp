/*
 * Checks the settings record and its small value types in memory: per-platform strings, defaults,
 * environment checks, filling from JSON, the import of level events and the parsing of config
 * values. JSON text goes through core::ParseJson and core::Populate into a default-constructed
 * record, so a member that the text leaves out shows its default. Only the first test sets the
 * platform; the others compare the iOS and android members directly and so do not depend on it.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "engine/app/Application.h"
#include "framework/settings/KorvelConfigValue.h"
#include "framework/settings/KorvelFrameworkSettings.h"

using namespace framework;

namespace {
// Pass only valid JSON: a parse failure is recorded together with the text, but the function goes
// on and dereferences the parsed value.
KorvelFrameworkSettings FromText(const char* text) {
    auto parsed = core::ParseJson(text);
    EXPECT_TRUE(parsed) << text;
    KorvelFrameworkSettings settings;
    core::Populate(*parsed.value, settings, "KorvelFrameworkSettings");
    return settings;
}
} // namespace

TEST(KorvelPlatformSpecific, AndroidReadsItsOwnValueAndEveryOtherPlatformReadsIOS) {
    KorvelPlatformSpecificString id;
    // Without a platform argument the value goes to iOS alone. android stays empty, which the
    // Android check below relies on.
    id.SetValue("ios-only");
    EXPECT_EQ(id.iOS, "ios-only");
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(id.Value(), ""); // not the iOS value
    for (auto platform : {engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::LinuxPlayer,
                          engine::RuntimePlatform::OSXEditor}) {
        engine::Application::SetPlatform(platform);
        EXPECT_EQ(id.Value(), "ios-only");
    }
    // Both writes land in android, so "b" replaces "a" and iOS keeps its value. Writing and
    // reading sort platforms differently: LinuxPlayer reads the iOS value above, while
    // WindowsPlayer writes the android one here.
    id.SetValue("a", engine::RuntimePlatform::Android);
    id.SetValue("b", engine::RuntimePlatform::WindowsPlayer); // anything but iPhone is Android's
    EXPECT_EQ(id.android, "b");
    EXPECT_EQ(id.iOS, "ios-only");
}

TEST(KorvelFrameworkSettings, ANewAssetHasTheDefaults) {
    const KorvelFrameworkSettings s;
    EXPECT_EQ(s.LogLevel, KorvelLogLevel::DEBUG);
    EXPECT_EQ(s.AuthorizationType(), AuthorizationTypeEnum::AutoWithSession);
    EXPECT_EQ(s.SessionCountToAuthorize(), 2);
    EXPECT_EQ(s.SondelSdkAdUnits().BannerAdUnit,
              KorvelPlatformSpecificString("InGameBanner.default", "InGameBanner.default"));
    EXPECT_EQ(
        s.SondelSdkAdUnits().InterstitialAdUnit,
        KorvelPlatformSpecificString("LevelStartInterstitial.default", "LevelStartInterstitial.default"));
    EXPECT_EQ(s.SondelSdkAdUnits().RewardedVideoAdUnit,
              KorvelPlatformSpecificString("RewardVideo.default", "RewardVideo.default"));
    // The app-open unit is the one single unit here without a default id: both platforms are
    // empty.
    EXPECT_EQ(s.SondelSdkAdUnits().AppOpenAdUnit, KorvelPlatformSpecificString());
    EXPECT_TRUE(s.SondelSdkAdUnits().InterstitialAdUnits.empty());
    EXPECT_TRUE(s.PortfolioAdUnits().empty());
    // Passes only if none of the five members holds a value, since one that is set makes the whole
    // condition true.
    EXPECT_FALSE(s.ProjectId || s.environmentInfo || s.GameAnalyticsKeys || s.FacebookAppId || s.stashApiKey);
    EXPECT_FALSE(s.ClientSecret().has_value());
    const auto bg = s.LoadingScreenBackground();
    EXPECT_FLOAT_EQ(bg.r, 0.14f);
    EXPECT_FLOAT_EQ(bg.g, 0.13f);
    EXPECT_FLOAT_EQ(bg.b, 0.13f);
    EXPECT_FLOAT_EQ(bg.a, 1.0f);
}

TEST(KorvelFrameworkSettings, EnvironmentChecksAndTheTrimmedGradleVersion) {
    KorvelFrameworkSettings s;
    EXPECT_TRUE(s.NoEnvironmentSelected());
    EXPECT_FALSE(s.NoDevEnvironmentSelected());
    // A record with an empty environment name counts the same as no record: nothing is selected,
    // and that is not reported as a non-dev choice either.
    s.environmentInfo = SerializableEnvironmentInfo("", "app", "secret");
    EXPECT_TRUE(s.NoEnvironmentSelected());
    EXPECT_FALSE(s.NoDevEnvironmentSelected());
    s.environmentInfo->Environment = "dev";
    EXPECT_FALSE(s.NoEnvironmentSelected());
    EXPECT_FALSE(s.NoDevEnvironmentSelected());
    // NoDevEnvironmentSelected needs a name that is set and differs from "dev", so of the four
    // states tried only "prod" makes it true.
    s.environmentInfo->Environment = "prod";
    EXPECT_TRUE(s.NoDevEnvironmentSelected());
    EXPECT_EQ(s.Environment(), "prod");
    EXPECT_EQ(s.ClientId(), "app");
    EXPECT_EQ(s.ClientSecret(), "secret");

    // Spaces, tab and line feed at both ends are dropped when the value is read through
    // GradleVersion().
    s.gradleVersion = "  7.4.2\t\n";
    EXPECT_EQ(s.GradleVersion(), "7.4.2");
}

TEST(KorvelFrameworkSettings, ReadsDefaultsFirstThenEveryMemberPresent) {
    // Enums are given by number: 7 becomes ALL and 0 becomes Manual, both different from the
    // defaults, so a skipped member would show. The unknown member must not keep the others from
    // being read.
    const auto s = FromText(R"({
        "ProjectId": "pellum",
        "LogLevel": 7,
        "portfolioAdUnits": [{"iOS": "p1", "android": "p2"}],
        "sondelSdkAdUnits": {"BannerAdUnit": {"android": "Banner.custom"}},
        "ReachLevelEvents": [{"LevelIndex": 10, "EventId": {"iOS": "a", "android": "b"}}],
        "authorizationType": 0,
        "unknownMember": true
    })");
    EXPECT_EQ(s.ProjectId, "pellum");
    EXPECT_EQ(s.LogLevel, KorvelLogLevel::ALL);
    ASSERT_EQ(s.PortfolioAdUnits().size(), 1u);
    EXPECT_EQ(s.PortfolioAdUnits()[0], KorvelPlatformSpecificString("p1", "p2"));
    // A nested record is filled member by member: the iOS banner and the other units keep their defaults.
    EXPECT_EQ(s.SondelSdkAdUnits().BannerAdUnit,
              KorvelPlatformSpecificString("InGameBanner.default", "Banner.custom"));
    EXPECT_EQ(s.SondelSdkAdUnits().RewardedVideoAdUnit.android, "RewardVideo.default");
    ASSERT_EQ(s.ReachLevelEvents.size(), 1u);
    EXPECT_EQ(s.ReachLevelEvents[0].LevelIndex, 10);
    EXPECT_EQ(s.AuthorizationType(), AuthorizationTypeEnum::Manual);
    // The text has no session count, so the default of 2 must survive.
    EXPECT_EQ(s.SessionCountToAuthorize(), 2);

    // What ToJson writes reads back as the same settings.
    KorvelFrameworkSettings copy;
    core::Populate(ToJson(s), copy, "copy");
    // Comparing the written text covers every member that ToJson emits, so the record needs no
    // equality operator here.
    EXPECT_EQ(core::WriteJson(ToJson(copy)), core::WriteJson(ToJson(s)));
}

TEST(KorvelFrameworkSettings, ReachLevelImportReplacesOnlyWithAnEntryList) {
    KorvelFrameworkSettings s;
    // One old entry is put in first, so that a list left alone (size 1) can be told from one
    // replaced (size 2) or emptied (size 0).
    s.ReachLevelEvents = {{5, KorvelPlatformSpecificString("old", "old")}};
    s.SetReachLevelEvents(nullptr);
    EXPECT_EQ(s.ReachLevelEvents.size(), 1u);

    ReachLevelEventsData data;
    data.reachLevelEventData = {{3, "ios3", "and3"}, {7, "ios7", "and7"}};
    s.SetReachLevelEvents(&data);
    ASSERT_EQ(s.ReachLevelEvents.size(), 2u);
    EXPECT_EQ(s.ReachLevelEvents[1].LevelIndex, 7);
    EXPECT_EQ(s.ReachLevelEvents[1].EventId, KorvelPlatformSpecificString("ios7", "and7"));
    EXPECT_TRUE(ReachLevelEventsData{}.GetReachLevelData().empty());
}

TEST(KorvelConfigValue, ReadsNumbersInvariantlyAndBooleansFromTheirWords) {
    EXPECT_EQ(KorvelConfigValue("42").LongValue(), 42);
    EXPECT_EQ(KorvelConfigValue("-7").LongValue(), -7);
    EXPECT_DOUBLE_EQ(KorvelConfigValue("2.5").DoubleValue(), 2.5);
    // A comma is neither a decimal sign nor skipped as a group separator, so "2,5" is refused
    // instead of being read as 2.5 or 25.
    EXPECT_THROW((void)KorvelConfigValue("2,5").DoubleValue(), FormatException);
    // The whole text has to be a number; leading digits are not enough.
    EXPECT_THROW((void)KorvelConfigValue("12abc").LongValue(), FormatException);
    EXPECT_EQ(KorvelConfigValue("text").StringValue(), "text");

    // Case does not matter for the words, and the empty text in the second list counts as false
    // rather than as an error.
    for (const char* yes : {"1", "true", "T", "YES", "y", "On"})
        EXPECT_TRUE(KorvelConfigValue(yes).BooleanValue()) << yes;
    for (const char* no : {"0", "FALSE", "f", "No", "n", "off", ""})
        EXPECT_FALSE(KorvelConfigValue(no).BooleanValue()) << no;
    // Caught by hand because the message is checked too. "2" shows that of the numbers tried only
    // 1 and 0 are accepted as booleans.
    try {
        (void)KorvelConfigValue("2").BooleanValue();
        ADD_FAILURE() << "no error";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "ConfigValue '2' is not a boolean value");
    }
}
