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

    event.AddParam("x", nullptr, true);
    EXPECT_FALSE(event.HasParam("x"));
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
