/*
 * Tests the plain data side of analytics events without a scene or sinks. It covers how parameters
 * are added and read back with their types, how numeric ones are gathered into the progression
 * value, how the text form is built, and how an ad type text is sorted into banner, interstitial
 * and rewarded. The expected values are compared as exact JSON text in places, so field order and
 * number format count too.
 */
#include <gtest/gtest.h>

#include "analytics/ImpressionData.h"
#include "analytics/ProgressionEvent.h"

using framework::analytics::GameEvent;
using framework::analytics::ImpressionData;

TEST(ProgressionEventTest, ParametersIgnoreNullAndReplaceOnlyWhenAsked) {
    GameEvent event(4, "L4");
    EXPECT_EQ(event.LevelIndex(), 4);
    EXPECT_EQ(event.LevelId(), "L4");
    EXPECT_FLOAT_EQ(event.duration, 0.0f);
    EXPECT_EQ(event.attempt, 1);

    // Null is ignored even though the last argument asks for replacement.
    event.AddParam("x", nullptr, true);
    EXPECT_FALSE(event.HasParam("x"));
    // With false the first value stays, so x remains 1 after the second call; AddParams with true
    // then turns it into 3.
    event.AddParam("x", 1, false);
    event.AddParam("x", 2, false);
    EXPECT_EQ(event.EventParams()["x"], 1);
    event.AddParams(core::Json{{"x", 3}, {"y", "z"}}, true);
    EXPECT_EQ(event.EventParams()["x"], 3);
    EXPECT_EQ(event.EventParams()["y"], "z");
}

TEST(ImpressionDataTest, TheAdTypeIsReadWithoutCaseOrSurroundingSpace) {
    struct Case {
        const char* adType;
        bool banner, interstitial, rewarded;
    };
    // The three answers are independent: a rewarded interstitial counts as both interstitial and
    // rewarded, and an app-open ad as none of them. A leaderboard counts as a banner.
    const Case cases[] = {
        {"BANNER", true, false, false},
        {"leaderboard", true, false, false},
        {"  Rewarded_Interstitial ", false, true, true},
        {"INTER", false, true, false},
        {"appopen", false, false, false},
    };
    for (const auto& c : cases) {
        ImpressionData data;
        data.ADType = c.adType;
        EXPECT_EQ(data.IsBanner(), c.banner) << c.adType;
        EXPECT_EQ(data.IsInterstitial(), c.interstitial) << c.adType;
        EXPECT_EQ(data.IsRewarded(), c.rewarded) << c.adType;
    }
}

TEST(ProgressionEventTest, TheProgressionValueRoundsTheDurationAndLeavesOutZeros) {
    struct Case {
        const char* type;
        float duration;
        core::Json params;
        const char* value;
    };
    // The type becomes a key prefix with an underscore, and an empty type leaves the bare key.
    // Attempt keeps its default of 1, so it appears in each case, while a duration of 0 is left
    // out. 12.346 becomes 12.35 and 12.344 becomes 12.34. 0.125 is exact in binary and lies
    // halfway, so its result of 0.13 shows that halves round up and not to the even digit.
    const Case cases[] = {
        {"First", 0.0f, core::Json::object(), R"([{"key":"First_attempt","value":1.0}])"},
        {"", 0.0f, core::Json::object(), R"([{"key":"attempt","value":1.0}])"},
        {"Success", 12.346f, core::Json::object(),
         R"([{"key":"Success_duration","value":12.35},{"key":"Success_attempt","value":1.0}])"},
        {"Fail", 12.344f, core::Json::object(),
         R"([{"key":"Fail_duration","value":12.34},{"key":"Fail_attempt","value":1.0}])"},
        {"Quit", 0.125f, core::Json::object(), R"([{"key":"Quit_duration","value":0.13},{"key":"Quit_attempt","value":1.0}])"},
        // Numeric parameters go unrounded, after the two fields; zeros and texts are left out.
        {"Skip", 0.0f, core::Json{{"score", 2.555}, {"hints", 0}, {"word", "42"}},
         R"([{"key":"Skip_attempt","value":1.0},{"key":"Skip_score","value":2.555}])"},
    };
    for (const auto& c : cases) {
        GameEvent event(1, "id");
        event.ProgressionType = c.type;
        event.duration = c.duration;
        event.AddParams(c.params, true);
        // Compared as text: the order of the entries and the ".0" on whole numbers must match.
        EXPECT_EQ(event.ProgressionValue(), c.value) << c.type;
    }
}

TEST(ProgressionEventTest, ParametersSplitIntoNumbersAndTheRestAndTheTextFormIsLowerCase) {
    GameEvent event(2, "Lvl");
    event.Progression01 = "LevelProgress";
    event.Progression02 = "2_Lvl";
    event.ProgressionType = "First";
    event.AddParams(core::Json{{"count", 3}, {"Mode", "Daily"}, {"digits", "12"}}, true);
    // The JSON type decides, not the content: "12" is a text and so stays among the rest.
    EXPECT_EQ(event.NumericEventParams(), (core::Json{{"count", 3.0}}));
    EXPECT_EQ(event.NonNumericEventParams(), (core::Json{{"Mode", "Daily"}, {"digits", "12"}}));
    EXPECT_EQ(event.TryGetParam<int>("count"), 3);
    // A missing parameter gives the type's default value, but a present one of the wrong type
    // throws, as "Mode" read as int does below.
    EXPECT_EQ(event.TryGetParam<int>("absent"), 0);
    std::string mode;
    EXPECT_TRUE(event.TryGetParam("Mode", mode));
    EXPECT_EQ(mode, "Daily");
    EXPECT_THROW(event.TryGetParam<int>("Mode"), core::Json::type_error);
    // Keys and values are lowered alike, so "Mode" and "Daily" come out as mode and daily. The
    // parameters keep the order in which they were added: mode stands before digits, which sorting
    // would reverse.
    EXPECT_EQ(event.ToString(), "progression01: levelprogress -- progression02: 2_lvl -- progressiontype: first -- "
                                "progressionvalue: [{\"key\":\"first_attempt\",\"value\":1.0},{\"key\":\"first_count\","
                                "\"value\":3.0}] -- eventparams: {\"count\":3,\"mode\":\"daily\",\"digits\":\"12\"}");
    GameEvent unnamed(2, "x");
    // Neither Progression01 nor ProgressionType is set, so a fallback line is returned. It quotes
    // Progression02 with its case unchanged.
    unnamed.Progression02 = "2_x";
    EXPECT_EQ(unnamed.ToString(), "Something went wrong while serializing event: 2_x");
}
