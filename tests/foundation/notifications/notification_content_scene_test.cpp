/*
 * Loads reminder content into a scheduler component, once from the content folder on disk and then
 * from JSON values built in the test. The good content is checked for matching list lengths and
 * for texts that exist as keys in the English string table. The bad content must be refused with
 * an error while the scheduler keeps what it had.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "engine/scene/GameObject.h"
#include "foundation/notifications/NotificationContent.h"
#include "foundation/notifications/NotificationScheduler.h"
#include "support/SceneFixture.h"

using core::Json;

namespace {
struct NotificationContentTest : testsupport::SceneFixture {
    // The base fixture is constructed before this initializer runs, so the object can be created
    // in its scene.
    foundation::NotificationScheduler& scheduler =
        engine::GameObject::Create("NotificationScheduler").AddComponent<foundation::NotificationScheduler>();
};
} // namespace

TEST_F(NotificationContentTest, TheShippedRemindersLoadAndNameTableKeys) {
    ASSERT_TRUE(foundation::LoadNotificationContent(std::filesystem::path(PELLUM_CONTENT_DIR), scheduler));
    // The two lists run in parallel: the delay at an index belongs to the reminder at the same
    // index.
    EXPECT_EQ(scheduler.notifications.size(), scheduler.deliveryTimeInMinutes.size());
    EXPECT_FALSE(scheduler.notifications.empty());
    ASSERT_EQ(scheduler.dailyNotifications.size(), 2u);
    EXPECT_EQ(scheduler.dailyNotifications[0].notifications[0].hour, 9);
    // The texts are keys of the string tables (every table has the English keys).
    const auto table = core::ParseJson(
        *engine::Files::ReadText(std::filesystem::path(PELLUM_CONTENT_DIR) / "localization" / "UI.en.json"));
    ASSERT_TRUE(table);
    for (const auto& reminder : scheduler.notifications) {
        EXPECT_TRUE(table.value->contains(reminder.Title)) << reminder.Title;
        EXPECT_TRUE(table.value->contains(reminder.Description)) << reminder.Description;
    }
    for (const auto& slot : scheduler.dailyNotifications)
        for (const auto& reminder : slot.notifications)
            EXPECT_TRUE(table.value->contains(reminder.Description)) << reminder.Description;
}

TEST_F(NotificationContentTest, BrokenContentIsLoggedAndChangesNothing) {
    const Json reminder{{"Title", "t"}, {"Description", "d"}};
    // In order: a root that is not an object, a reminder without a delay, a negative delay, a
    // reminder without Description, and a daily entry at hour 25.
    const Json cases[] = {
        Json::array(),
        Json{{"notifications", Json::array({reminder})}, {"deliveryTimeInMinutes", Json::array()}},
        Json{{"notifications", Json::array({reminder})}, {"deliveryTimeInMinutes", Json::array({-5})}},
        Json{{"notifications", Json::array({Json{{"Title", "t"}}})},
             {"deliveryTimeInMinutes", Json::array({5})}},
        Json{{"notifications", Json::array()},
             {"deliveryTimeInMinutes", Json::array()},
             {"dailyNotifications",
              Json::array(
                  {Json::array({Json{{"Title", "t"}, {"Description", "d"}, {"hour", 25}, {"minute", 0}}})})}},
    };
    // A value none of the cases contains; if a refused load wrote even part of its content, the
    // comparison in the loop would fail.
    scheduler.deliveryTimeInMinutes = {7};
    for (const auto& content : cases) {
        core::LogCapture log;
        EXPECT_FALSE(foundation::LoadNotificationContent(content, scheduler)) << core::WriteJson(content);
        EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Notifications content"));
        EXPECT_EQ(scheduler.deliveryTimeInMinutes, std::vector<std::int32_t>{7});
    }
}
