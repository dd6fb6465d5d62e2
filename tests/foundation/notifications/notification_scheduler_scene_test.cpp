/*
 * Drives the notification scheduler through pause broadcasts and direct calls, with a fake
 * gateway, a fixed clock and a provider that records what it is asked to schedule. Pausing goes
 * through a one-hour limit kept as a stored time, while ScheduleNotifications is also called
 * directly to look at daily slots, shuffling and broken data. The remaining tests cover the seed
 * arithmetic and the text form of the stored time. SetUp has to connect the provider and set the
 * clock before it constructs the scheduler.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "foundation/application/FakeGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/notifications/NotificationScheduler.h"
#include "privacy/notifications/GameNotification.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using namespace foundation;
using namespace std::chrono;
namespace fn = framework::notifications;

namespace {

// Stands in for the platform: it keeps the scheduled notifications in call order and counts
// cancel-all calls. The other operations do nothing or return null, so a test cannot draw
// conclusions from them.
class RecordingProvider : public fn::INotificationProvider {
public:
    bool IsReady() const override { return true; }
    core::Task<bool> RequestAuthorization() override { return core::Tasks::FromResult(true); }
    std::shared_ptr<fn::IGameNotification> CreateNotification() override {
        // Null plays the part of a platform that cannot create notifications; a test turns that on
        // by clearing hasPlatform.
        return hasPlatform ? std::make_shared<fn::GameNotification>() : nullptr;
    }
    std::shared_ptr<fn::PendingNotification>
    ScheduleNotification(std::shared_ptr<fn::IGameNotification> n) override {
        scheduled.push_back(n);
        return std::make_shared<fn::PendingNotification>(n);
    }
    std::shared_ptr<fn::PendingNotification>
    RegisterQueueNotification(std::shared_ptr<fn::IGameNotification>) override {
        return nullptr;
    }
    void CancelNotification(std::int32_t) override {}
    void CancelAllNotifications() override { ++cancelAll; }
    void DismissNotification(std::int32_t) override {}
    void DismissAllNotifications() override {}
    std::shared_ptr<fn::IGameNotification> GetLastNotification() override { return nullptr; }
    void OnApplicationFocus(bool) override {}

    bool hasPlatform = true;
    int cancelAll = 0;
    std::vector<std::shared_ptr<fn::IGameNotification>> scheduled;
};

// 2026-05-04 14:10:00 local time (UTC+2), so 12:10 UTC.
const auto kUtcStart = sys_days{year{2026} / 5 / 4} + hours{12} + minutes{10};

class NotificationSchedulerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // Points persistent data at this test's own temporary folder before any component is made,
        // so that a send time stored by another test does not close the hourly limit here.
        engine::Paths::SetPersistentDataPath(prefs.path());
        loop.clock().SetUtcStart(kUtcStart);
        loop.clock().SetUtcOffsetSeconds(2 * 3600);
        // The provider must be in the gateway before scheduler->Construct runs below, because
        // Construct already cancels pending notifications through it.
        gateway->services.notification = provider;
        auto& object = engine::GameObject::Create("wrapper");
        object.AddComponent<KorvelFrameworkWrapper>().Construct(gateway, nullptr);

        scheduler = &engine::GameObject::Create("scheduler").AddComponent<NotificationScheduler>();
        scheduler->notifications = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
        // Minutes after the moment of scheduling: 60 is one hour, 1440 one day, 4320 three days.
        scheduler->deliveryTimeInMinutes = {60, 24 * 60, 3 * 24 * 60};
        scheduler->Construct({});
    }

    test::TempFolder prefs;
    std::shared_ptr<testsupport::FakeGateway> gateway = std::make_shared<testsupport::FakeGateway>();
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    NotificationScheduler* scheduler = nullptr;
};

// Builds a time in May 2026 from day, hour and minute. No offset is applied, so Local(4, 14, 10)
// is the wall-clock reading at the start of the tests.
NotificationScheduler::LocalTime Local(int day, int hour, int minute) {
    return sys_days{year{2026} / 5 / day} + hours{hour} + minutes{minute};
}

} // namespace

TEST_F(NotificationSchedulerTest, ConstructCancelsWhatIsPending) {
    // The one call comes from Construct in SetUp; the test body itself triggers nothing.
    EXPECT_EQ(provider->cancelAll, 1);
}

TEST_F(NotificationSchedulerTest, FirstBackgroundSchedulesAndStoresTheTime) {
    EXPECT_TRUE(scheduler->CanSendNotification());
    engine::SceneManager::BroadcastApplicationPause(true);
    ASSERT_EQ(provider->scheduled.size(), 3u);
    // The test clock reads the same here as during the broadcast, which is why the delays can be
    // compared exactly.
    const auto now = engine::Time::localNow();
    // Whatever the text order, the delays keep their list order.
    EXPECT_EQ(*provider->scheduled[0]->DeliveryTime() - now, minutes(60));
    EXPECT_EQ(*provider->scheduled[1]->DeliveryTime() - now, hours(24));
    EXPECT_EQ(*provider->scheduled[2]->DeliveryTime() - now, hours(72));
    // The stored form is local time with seven fraction digits and the UTC offset, here 12:10 UTC
    // shown as 14:10 at +02:00.
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastNotificationTime"), "2026-05-04T14:10:00.0000000+02:00");
    EXPECT_FALSE(scheduler->CanSendNotification());
}

TEST_F(NotificationSchedulerTest, WithinTheHourNothingIsScheduledAndTheLogAsksToWait) {
    engine::SceneManager::BroadcastApplicationPause(true);
    // Drops the three from the first pause, so that anything found later was scheduled after this
    // point.
    provider->scheduled.clear();
    // 30 of the 60 minutes have passed, which leaves the 30 that the message names.
    loop.clock().SetUtcStart(kUtcStart + minutes(30));
    core::LogCapture log;
    engine::SceneManager::BroadcastApplicationPause(false);
    engine::SceneManager::BroadcastApplicationPause(true);
    EXPECT_TRUE(provider->scheduled.empty());
    // Both broadcasts log the message, the return to the foreground as well as the second pause,
    // hence 2.
    EXPECT_EQ(log.Count("Notification is not allowed to send yet. Please wait for 30 minutes."), 2u);

    // 61 minutes after the first send, so the limit has run out.
    loop.clock().SetUtcStart(kUtcStart + minutes(61));
    engine::SceneManager::BroadcastApplicationPause(false); // coming back schedules nothing
    EXPECT_TRUE(provider->scheduled.empty());
    engine::SceneManager::BroadcastApplicationPause(true);
    EXPECT_EQ(provider->scheduled.size(), 3u);
}

TEST_F(NotificationSchedulerTest, DailySlotsGoToTheNextMatchingTime) {
    struct Case {
        int hour, minute;
        NotificationScheduler::LocalTime expected;
    } cases[] = {{14, 5, Local(5, 14, 5)},
                 {14, 10, Local(4, 14, 10)},
                 {15, 0, Local(4, 15, 0)},
                 {9, 30, Local(5, 9, 30)}};
    // The seconds matter to the 14:10 case: at 14:10:42 that slot still counts as today and gives
    // 14:10:00. 14:05 and 9:30 have passed and move to the 5th, and 15:00 is still ahead on the
    // 4th.
    const auto now = Local(4, 14, 10) + seconds(42);
    for (const auto& c : cases)
        EXPECT_EQ(NotificationScheduler::CalculateNextClosestTime(now, c.hour, c.minute), c.expected)
            << c.hour << ":" << c.minute;

    // Without plain reminders the daily slot is the single source of scheduled entries. The delays
    // left in deliveryTimeInMinutes add nothing by themselves.
    scheduler->notifications.clear();
    HourlyNotification morning;
    morning.Title = "M";
    morning.hour = 9;
    scheduler->dailyNotifications = {NotificationList{{morning}}};
    scheduler->ScheduleNotifications();
    ASSERT_EQ(provider->scheduled.size(), 1u);
    EXPECT_EQ(provider->scheduled[0]->Title(), "M");
    // It is 14:10 on the 4th, so 9:00 has passed and the reminder falls on the 5th; the minute was
    // not set and counts as 0.
    EXPECT_EQ(*provider->scheduled[0]->DeliveryTime(), Local(5, 9, 0));
}

TEST_F(NotificationSchedulerTest, ShuffleSeedWrapsAndRepeats) {
    EXPECT_EQ(NotificationScheduler::ShuffleSeed(0), 0);
    EXPECT_EQ(NotificationScheduler::ShuffleSeed(1), 123456789);
    // 20 * 123456789 is above the int32 maximum of 2147483647, so the product wraps to a negative
    // seed.
    EXPECT_EQ(NotificationScheduler::ShuffleSeed(20), -1825831516); // 2469135780 - 2^32
    // Refills the list before scheduling, so both runs shuffle from the same starting order; at an
    // unchanged clock they must then give the same sequence of titles.
    auto order = [this] {
        scheduler->notifications = {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}};
        provider->scheduled.clear();
        scheduler->ScheduleNotifications();
        std::string titles;
        for (auto& n : provider->scheduled)
            titles += n->Title();
        return titles;
    };
    EXPECT_EQ(order(), order());
}

TEST_F(NotificationSchedulerTest, BrokenSceneDataStopsWithAnErrorAndMissingPlatformSkips) {
    core::LogCapture log;
    // One delay for three reminders: the first is scheduled, then the missing second delay ends
    // the run with an error.
    scheduler->deliveryTimeInMinutes = {60};
    scheduler->ScheduleNotifications();
    EXPECT_EQ(provider->scheduled.size(), 1u);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "no delivery time"));

    provider->scheduled.clear();
    scheduler->notifications.clear();
    // A slot whose list is empty offers nothing to choose from, so it is reported and nothing is
    // picked.
    scheduler->dailyNotifications = {NotificationList{}};
    scheduler->ScheduleNotifications();
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "a daily slot has no entries"));

    // CreateNotification now returns null; the reminder is skipped and named in the log, and the
    // call still returns normally.
    provider->hasPlatform = false;
    scheduler->notifications = {{"A", "a"}};
    scheduler->dailyNotifications.clear();
    scheduler->ScheduleNotifications();
    EXPECT_TRUE(provider->scheduled.empty());
    EXPECT_TRUE(log.Contains("'A' was not scheduled"));
}

TEST_F(NotificationSchedulerTest, StoredTimeReadsBackWithItsOffset) {
    // 123456 microseconds plus 700 ns make the fraction .1234567, which fills all seven digits of
    // the text.
    const auto local = Local(4, 18, 20) + seconds(11) + microseconds(123456) + nanoseconds(700);
    EXPECT_EQ(NotificationScheduler::FormatLocalTime(local, 3600), "2026-05-04T18:20:11.1234567+01:00");
    NotificationScheduler::LocalTime utc;
    ASSERT_TRUE(NotificationScheduler::ParseLocalTime("2026-05-04T18:20:11.1234567+01:00", utc));
    // ParseLocalTime gives UTC: 18:20 at +01:00 is 17:20. Both sides are cut to microseconds, so
    // the seventh digit does not decide the result.
    EXPECT_EQ(floor<microseconds>(utc), floor<microseconds>(local - hours(1)));
    ASSERT_TRUE(NotificationScheduler::ParseLocalTime("2026-05-04T18:20:11.5-03:30", utc));
    // A negative offset is added back: 18:20 plus 3:30 is 21:50. The single fraction digit .5
    // reads as 500 ms.
    EXPECT_EQ(utc, Local(4, 21, 50) + seconds(11) + milliseconds(500));

    engine::PlayerPrefs::SetString("LastNotificationTime", "garbage");
    core::LogCapture log;
    // An unreadable time counts as no earlier send; otherwise one damaged value could block
    // notifications for good.
    EXPECT_TRUE(scheduler->CanSendNotification());
    EXPECT_TRUE(log.Contains("LastNotificationTime is unreadable"));
}
