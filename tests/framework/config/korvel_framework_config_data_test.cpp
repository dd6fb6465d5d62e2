/*
 * Checks how a JSON object becomes a KorvelFrameworkConfigData and how the record is written out
 * again. The tests pass literal text through Parse and compare what the record's accessors return.
 * They cover the defaults behind absent members, values of the wrong type, the banner rule that
 * depends on the mediation type, and a round trip through ToJson. Each test builds its own
 * records, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "framework/config/KorvelFrameworkConfigData.h"

using namespace framework;

namespace {
// Takes two steps, text to Json and Json to record, so a typo in a test's literal shows up as a
// parse failure with the text printed, not as a puzzling default value further on.
KorvelFrameworkConfigData Parse(const char* text) {
    auto parsed = core::ParseJson(text);
    EXPECT_TRUE(parsed) << text;
    return core::FromJson<KorvelFrameworkConfigData>(*parsed.value, "KorvelFrameworkConfigData");
}
} // namespace

TEST(KorvelFrameworkConfigData, AnEmptyEntryGivesExactlyTheDefaults) {
    const auto d = Parse("{}");
    EXPECT_FALSE(d.TcfConsentDialogEnabled());
    EXPECT_FALSE(d.FevEnabled());
    EXPECT_FALSE(d.ForceFevEnabled());
    EXPECT_FALSE(d.WebSocketSessionEnabled());
    EXPECT_EQ(d.WebSocketSessionApiVersion(), "v1");
    EXPECT_EQ(d.WebSocketSessionAppIdOverride(), "");
    EXPECT_TRUE(d.PushNotificationsEnabled());
    EXPECT_EQ(d.NewsFeedMaxCount(), 5);
    EXPECT_EQ(d.DirectMessageMaxCount(), 5);
    EXPECT_EQ(d.SessionBeforeFirstAppOpenSoftLaunch(), 1);
    EXPECT_EQ(d.SessionBeforeFirstAppOpenColdStart(), 1);
    EXPECT_TRUE(d.AppOpenAdOnColdStart());
    EXPECT_TRUE(d.AppOpenAdOnSoftLaunch());
    EXPECT_FLOAT_EQ(d.AppOpenAdCooldownDuration(), 60.0f);
    EXPECT_EQ(d.AppOpenAdCooldownLaunch(), 0);
    EXPECT_FLOAT_EQ(d.TimeBeforeFirstInterstitial(), 10.0f);
    EXPECT_FLOAT_EQ(d.InterstitialFrequency(), 20.0f);
    EXPECT_EQ(d.MaxGameCountForInterstitial(), 2);
    EXPECT_FLOAT_EQ(d.DelayBetweenRewardedVideoAndInterstitial(), 5.0f);
    EXPECT_EQ(d.LevelsBeforeFirstInterstitial(), 0);
    EXPECT_TRUE(d.IsAdsEnabled());
    EXPECT_EQ(d.MediationType(), MediationType::MAX);
    EXPECT_TRUE(d.AutoShowBanner());
    EXPECT_FALSE(d.IsAudioResetEnabled());
    EXPECT_EQ(d.DirectIapProvider(), DirectIapProviderType::None);
    // Equality with a fresh StashSettings would hold whatever its defaults were, so the next two
    // lines pin down actual values.
    EXPECT_EQ(d.StashSettings(), StashSettings{});
    EXPECT_EQ(d.StashSettings().defaultRegionCode, "USA");
    EXPECT_EQ(d.StashSettings().checkoutUrlTimeoutSeconds, 30);
    EXPECT_EQ(d.RatingLevelThresholds(), std::vector<std::int32_t>{3});
    EXPECT_TRUE(d.IsAppRaterEnabled());
    EXPECT_FLOAT_EQ(d.storeCut, 0.85f);
    EXPECT_EQ(d.LatestAppVersion(), "0.0.0");
    EXPECT_FALSE(d.ForceToUpdate());
    EXPECT_TRUE(d.ShouldShowTracking());
    EXPECT_FALSE(d.AllowOfflinePlay());
    EXPECT_FALSE(d.LoadingScreenTextEnabled());
    // An absent list of messages reads as no value at all, which callers can tell apart from an
    // empty list.
    EXPECT_FALSE(d.LoadingMessages().has_value());
    EXPECT_EQ(d.LoadingMessageSelectionMode(), LoadingMessageSelectionMode::Sequential);
    EXPECT_FLOAT_EQ(d.LoadingMessageIntervalSeconds(), 0.2f);
}

// A list in the entry takes the place of the default list: thresholds {3} become {5, 20}, not {3,
// 5, 20}. A nested object is merged instead, so members it leaves out, such as defaultRegionCode,
// keep their own defaults.
TEST(KorvelFrameworkConfigData, ListsAreReplacedAndNestedSettingsFilledMemberByMember) {
    const auto d = Parse(R"({"RatingLevelThresholds": [5, 20],
                             "stashSettings": {"defaultCurrencyCode": "EUR", "allowedStorefronts": ["DE"]},
                             "loadingMessages": ["Warming up", "Almost"],
                             "StoreCut": 0.7, "IsAppRaterEnabled": false, "IsAudioResetEnabled": true})");
    EXPECT_EQ(d.RatingLevelThresholds(), (std::vector<std::int32_t>{5, 20}));
    EXPECT_EQ(d.StashSettings().defaultCurrencyCode, "EUR");
    EXPECT_EQ(d.StashSettings().defaultRegionCode, "USA");
    EXPECT_EQ(d.StashSettings().allowedStorefronts, std::vector<std::string>{"DE"});
    EXPECT_EQ(d.StashSettings().verificationTimeoutSeconds, 180);
    EXPECT_EQ(d.LoadingMessages(), (std::vector<std::string>{"Warming up", "Almost"}));
    EXPECT_FLOAT_EQ(d.storeCut, 0.7f);
    EXPECT_FALSE(d.IsAppRaterEnabled());
    EXPECT_TRUE(d.IsAudioResetEnabled());
}

// The stored autoShowBanner value counts only with mediationType 1. With 0 or 2 the accessor
// returns true even though the entry says false.
TEST(KorvelFrameworkConfigData, OnlyTheSdkMediationLetsTheConfigurationHideTheBanner) {
    struct Case {
        const char* entry;
        bool autoShow;
    };
    const Case cases[] = {
        {R"({"mediationType": 1, "autoShowBanner": false})", false},
        {R"({"mediationType": 1, "autoShowBanner": true})", true},
        {R"({"mediationType": 0, "autoShowBanner": false})", true},
        {R"({"mediationType": 2, "autoShowBanner": false})", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.entry).AutoShowBanner(), c.autoShow) << c.entry;
}

// The key's name ends in SoftLaunch, yet it feeds the cold start value. The soft launch value
// stays at its default of 1, which shows that one key doesn't set both.
TEST(KorvelFrameworkConfigData, TheTwoSessionKeysAreReadSeparately) {
    const auto d = Parse(R"({"sessionBeforeFirstAppOpenColdStartSoftLaunch": 3})");
    EXPECT_EQ(d.SessionBeforeFirstAppOpenColdStart(), 3);
    EXPECT_EQ(d.SessionBeforeFirstAppOpenSoftLaunch(), 1);
}

// A bad member is skipped on its own and doesn't spoil the rest of the entry: the string and the
// fraction 2.5 are ignored, with no rounding to an integer, while interstitialFrequency beside
// them is still read.
TEST(KorvelFrameworkConfigData, AMemberOfTheWrongTypeKeepsItsDefault) {
    const auto d =
        Parse(R"({"isAdsEnabled": "no", "maxGameCountForInterstitial": 2.5, "interstitialFrequency": 30})");
    EXPECT_TRUE(d.IsAdsEnabled());
    EXPECT_EQ(d.MaxGameCountForInterstitial(), 2);
    EXPECT_FLOAT_EQ(d.InterstitialFrequency(), 30.0f); // a whole number is a fine float
}

TEST(KorvelFrameworkConfigData, ItsJsonReadsBackAsTheSameRecord) {
    const auto d = Parse(R"({"mediationType": 1, "RatingLevelThresholds": [4], "loadingMessages": ["a"],
                             "appOpenAdCooldownDuration": 12.5, "stashSettings": {"stashCatalog": [{"productId": "p"}]}})");
    const core::Json json = ToJson(d);
    EXPECT_EQ(json["appOpenAdCooldownDuration"], 12.5);
    EXPECT_EQ(json["StoreCut"], 0.85); // the float's shortest text, not 0.8500000238418579
    const auto again = core::FromJson<KorvelFrameworkConfigData>(json, "again");
    // Comparing the two texts brings in whatever ToJson writes, so a member that is written but
    // not read back shows up here once its value differs from the default.
    EXPECT_EQ(core::WriteJson(ToJson(again)), core::WriteJson(json));
    EXPECT_EQ(again.StashSettings().stashCatalog.size(), 1u);
}
