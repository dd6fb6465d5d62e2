/*
 * Checks plain functions of the social code that need no scene or network: the text a player
 * shares, the date and topic helpers for messaging, and the parser of the friends answer. Each
 * test feeds literal input and compares the complete result, so a change of wording, spacing or
 * error handling shows up here.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "social/CloudMessagingService.h"
#include "social/FriendsService.h"
#include "social/ShareText.h"

namespace {

using namespace std::chrono;

// Wraps the key in brackets, so the expected text shows which words went through localization and
// which, like the league name, were copied as given.
std::string Localize(const std::string& key) {
    return "[" + key + "]";
}

TEST(ShareText, FourLinesAfterTheHeadingWithTheLevelOnlyAboveZeroAndADashWithoutARank) {
    social::ShareEmoji emoji{"J", "M", "T", "B"};
    social::ShareStatistics stats{12, 7, "Silver", 2, 4};
    EXPECT_EQ(social::BuildShareText(stats, emoji, Localize),
              "[my-pellum-stats]\nJ [played]: 12\nM [won]: 7\nT [league]: Silver 2\nB [rank]: 4\n");
    // Level 0 drops the number but keeps the space after the league name, so the expected line
    // ends in "Bronze " before the line break.
    stats = {3, 0, "Bronze", 0, std::nullopt};
    EXPECT_EQ(social::BuildShareText(stats, emoji, Localize),
              "[my-pellum-stats]\nJ [played]: 3\nM [won]: 0\nT [league]: Bronze \nB [rank]: -\n");
}

// A day that the next month lacks is pulled back to that month's last day: 31 January gives 28
// February in 2027 and 29 in 2028. The hour, 9 here, stays.
TEST(TopicRenewal, OneCalendarMonthLaterAtTheSameTimeOfDay) {
    const auto at = [](year_month_day d, int hour) { return sys_days{d} + hours(hour); };
    struct Case {
        year_month_day from, to;
    } cases[] = {{2027y / January / 31, 2027y / February / 28},
                 {2028y / January / 31, 2028y / February / 29},
                 {2027y / March / 15, 2027y / April / 15},
                 {2027y / December / 31, 2028y / January / 31},
                 {2027y / May / 31, 2027y / June / 30}};
    for (const auto& c : cases)
        EXPECT_EQ(social::AddOneMonth(at(c.from, 9)), at(c.to, 9)) << static_cast<unsigned>(c.from.day());
}

TEST(TopicRenewal, RemoteTopicListsSplitAtCommasUntrimmed) {
    EXPECT_EQ(social::TopicList("news,sales"), (std::vector<std::string>{"news", "sales"}));
    EXPECT_EQ(social::TopicList("news, sales"), (std::vector<std::string>{"news", " sales"}));
    // The two ends differ: an empty first entry empties the whole result, while an empty last
    // entry is kept as an empty string.
    EXPECT_TRUE(social::TopicList(",news").empty());
    EXPECT_TRUE(social::TopicList("").empty());
    EXPECT_EQ(social::TopicList("news,"), (std::vector<std::string>{"news", ""}));
}

TEST(FacebookFriends, TheDataListMakesTheFriendsAndAnythingElseIsAnError) {
    // The two entries cover both shapes accepted: an id as text or as a number, and a picture as a
    // nested object or as a plain string.
    const auto friends = social::ParseFriends(
        R"({"data":[{"id":"1","name":"Ada","picture":{"data":{"url":"https://p/1"}}},{"id":2,"name":"Bo","picture":"x"}]})");
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].FacebookId, "1");
    EXPECT_EQ(friends[0].Picture, "https://p/1");
    EXPECT_EQ(friends[1].FacebookId, "2");
    EXPECT_EQ(friends[1].Picture, "x");
    EXPECT_TRUE(social::ParseFriends(R"({"data":[]})").empty());
    // An empty data array is a valid answer with no friends. These inputs throw instead, including
    // a friend without a picture and a data field that is an object.
    for (const char* bad : {"not json", R"({"error":{"message":"no token"}})", R"({"data":[{"id":"1","name":"A"}]})",
                            R"({"data":{}})", "[]"})
        EXPECT_THROW(social::ParseFriends(bad), std::runtime_error) << bad;
}

} // namespace
