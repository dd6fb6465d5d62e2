/*
 * Follows local notifications from creation to delivery, with the service on one side and a
 * simulated device on the other. Notifications wait in the service while the application has
 * focus; losing focus hands them to the device, and regaining it brings the service back in
 * charge. The fixture starts the device on a temp folder, and a test runs the three init phases
 * through Start() before it schedules anything. Time is moved with RunSeconds, then Delivered()
 * lets the device act on the new time.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "privacy/notifications/NotificationInstaller.h"
#include "privacy/notifications/NotificationService.h"
#include "services/notifications/LocalNotificationCenter.h"
#include "support/FrameworkServiceFixture.h"
#include "support/TempFolder.h"

using namespace std::chrono_literals;
using framework::notifications::IGameNotification;
using framework::notifications::NotificationService;
using services::notifications::LocalNotificationCenter;
using services::notifications::NotificationState;

namespace {

struct NotificationServiceTest : testsupport::FrameworkServiceFixture {
    test::TempFolder device;
    NotificationService notifications{Adapter(), nullptr, nullptr};

    NotificationServiceTest() { LocalNotificationCenter::Start(device.path(), nullptr); }
    // The service is disposed while the device is still running; stopping the device first would
    // leave the service without its counterpart.
    ~NotificationServiceTest() override {
        notifications.Dispose();
        LocalNotificationCenter::Stop();
    }

    // The order of the phases is fixed, and the service is ready only after the last one.
    void Start() {
        Run(notifications.PreLoadInitAsync());
        Run(notifications.LoadInitAsync());
        Run(notifications.PostLoadInitAsync());
    }
    // The delivery time is relative to the engine's clock, and a negative value gives a time
    // already past. Without a tag the notification replaces no other in these tests.
    std::shared_ptr<IGameNotification> Make(std::chrono::seconds in, std::string tag = {}) {
        auto n = notifications.CreateNotification();
        n->SetTitle("Come back");
        n->SetBody("Your words are waiting");
        n->SetDeliveryTime(engine::Time::localNow() + in);
        n->SetTag(std::move(tag));
        return n;
    }
    // What the device holds as scheduled.
    static std::vector<services::notifications::NotificationRecord> ScheduledOnDevice() {
        std::vector<services::notifications::NotificationRecord> out;
        for (const auto& r : LocalNotificationCenter::Records())
            if (r.state == NotificationState::Scheduled) out.push_back(r);
        return out;
    }
    // Ticks the device at the engine's present time, so it has to be called after the clock was
    // moved.
    void Delivered() { LocalNotificationCenter::Tick(NowMs()); }
    // Milliseconds since the epoch in UTC, whereas Make() sets delivery times in local time.
    static std::int64_t NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::utcNow().time_since_epoch()).count();
    }
};

} // namespace

TEST_F(NotificationServiceTest, ItStartsInPostLoadOnlineOrNotAndRegistersItsChannel) {
    SetNetwork(false);
    Run(notifications.PreLoadInitAsync());
    Run(notifications.LoadInitAsync());
    EXPECT_FALSE(notifications.IsReady());
    // Before the last phase, creating gives null and scheduling null returns null; neither throws.
    EXPECT_EQ(notifications.CreateNotification(), nullptr);
    EXPECT_EQ(notifications.ScheduleNotification(nullptr), nullptr);
    core::LogCapture capture;
    Run(notifications.PostLoadInitAsync());
    // Ready although the network was switched off at the start: local notifications do not wait
    // for a connection.
    EXPECT_TRUE(notifications.IsReady());
    EXPECT_TRUE(capture.Contains("[Korvel/NotificationService]: Registered notification channel: defaultId"));
    EXPECT_TRUE(capture.Contains("[Korvel/NotificationService]: Notification service initialized successfully"));
    const auto channels = LocalNotificationCenter::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Default Game Channel");
    EXPECT_EQ(channels[0].importance, 4);
    EXPECT_EQ(channels[0].lockScreenVisibility, 1);
    // A fresh notification carries badge 0 (a value) and reads as due at the minimum date.
    auto fresh = notifications.CreateNotification();
    EXPECT_EQ(fresh->BadgeNumber(), 0);
    EXPECT_TRUE(fresh->DeliveryTime().has_value());
    EXPECT_EQ(fresh->Group(), "defaultId");
    // A delivery time can be replaced but not removed.
    EXPECT_THROW(fresh->SetDeliveryTime(std::nullopt), std::invalid_argument);
}

TEST_F(NotificationServiceTest, FocusLossHandsOverWhatIsNotDueTooSoonWithTagsQueueAndBadgesApplied) {
    Start();
    auto later = Make(1h, "daily");
    auto soon = Make(1s);
    auto past = Make(-10s);
    auto clears = Make(3h);
    // Marks the one that must disappear when the player comes back.
    clears->SetAutoClear(true);
    notifications.ScheduleNotification(later);
    notifications.ScheduleNotification(Make(2h, "reminder"));
    auto newer = Make(4h, "reminder"); // replaces the older "reminder"
    notifications.ScheduleNotification(newer);
    notifications.ScheduleNotification(soon);
    notifications.ScheduleNotification(past);
    notifications.ScheduleNotification(clears);
    // A new notification carries badge 0, which counts as set, so it has to be cleared for the
    // numbering to take place.
    for (auto& p : notifications.PendingNotifications())
        p->Notification->SetBadgeNumber(std::nullopt); // badges are numbered only when none is set
    auto queued = notifications.CreateNotification();
    // A queued notification has no date of its own, only a delay that starts when focus is lost.
    queued->SetAfterTime(std::chrono::duration_cast<IGameNotification::Duration>(24h));
    queued->SetBadgeNumber(std::nullopt);
    notifications.RegisterQueueNotification(queued);
    EXPECT_TRUE(ScheduledOnDevice().empty()); // nothing reaches the device while the app has focus

    // Losing focus empties the queue into the pending ones and schedules what is far enough ahead:
    // one second is too soon, and ten seconds ago is past.
    notifications.OnApplicationFocus(false);
    EXPECT_FALSE(notifications.InForeground());
    EXPECT_TRUE(notifications.QueueNotifications().empty());
    EXPECT_TRUE(later->Scheduled());
    EXPECT_TRUE(queued->Scheduled());
    EXPECT_FALSE(soon->Scheduled());
    EXPECT_FALSE(past->Scheduled());
    auto onDevice = ScheduledOnDevice();
    ASSERT_EQ(onDevice.size(), 4u); // later (1h), clears (3h), newer (4h), queued (24h)
    std::map<std::int32_t, int> badges;
    for (const auto& r : onDevice)
        badges[r.notification.id] = r.notification.badgeNumber;
    // Badges follow the delivery time, not the order of scheduling: newer was scheduled before
    // clears, yet it is due an hour later and gets 3.
    EXPECT_EQ(badges[*later->Id()], 1);
    EXPECT_EQ(badges[*clears->Id()], 2);
    EXPECT_EQ(badges[*newer->Id()], 3);
    EXPECT_EQ(badges[*queued->Id()], 4);
    EXPECT_FALSE(later->BadgeNumber().has_value()); // cleared again: the device keeps its number

    // Coming back withdraws the auto-clear one, also from the device.
    notifications.OnApplicationFocus(true);
    // The four on the device less the auto-clear one; the two that were not scheduled are gone
    // from the pending list as well.
    EXPECT_EQ(notifications.PendingNotifications().size(), 3u);
    EXPECT_EQ(ScheduledOnDevice().size(), 3u);
}

TEST_F(NotificationServiceTest, DeliveryInTheForegroundAndExpiryEachRemoveAPendingNotificationOnce) {
    Start();
    auto first = Make(10s);
    auto second = Make(20s);
    notifications.ScheduleNotification(first);
    notifications.ScheduleNotification(second);
    // A round trip through the background is what places both notifications on the device; without
    // it there would be nothing to deliver.
    notifications.OnApplicationFocus(false);
    notifications.OnApplicationFocus(true);
    int delivered = 0, expired = 0;
    auto d = notifications.LocalNotificationDelivered().Add([&](auto) { ++delivered; });
    auto e = notifications.LocalNotificationExpired().Add([&](auto) { ++expired; });
    RunSeconds(11); // the device delivers the first while the app is in front
    Delivered();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(notifications.PendingNotifications().size(), 1u);
    // The second fires while the app is away: the first tick after its time expires it.
    notifications.OnApplicationFocus(false);
    // 11 + 10 = 21 seconds, past the 20 of the second notification.
    RunSeconds(10);
    Delivered();
    EXPECT_EQ(delivered, 1);
    notifications.OnApplicationFocus(true);
    // Returning to the foreground does not count the second as delivered; the tick finds its time
    // gone by and reports it as expired instead.
    notifications.Tick();
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(notifications.PendingNotifications().empty());
}

TEST_F(NotificationServiceTest, AReturningConnectionKeepsThePlannedNotificationsAndReportsADeliveryOnce) {
    Start();
    auto planned = Make(1h);
    notifications.ScheduleNotification(planned);
    auto queued = notifications.CreateNotification();
    queued->SetAfterTime(std::chrono::duration_cast<IGameNotification::Duration>(2h));
    notifications.RegisterQueueNotification(queued);
    auto platformBefore = notifications.Platform();

    LoseConnection();
    ReturnConnection();
    RunFrames(2);
    // The returning connection builds a new platform object, while the pending and queued
    // notifications are carried over.
    EXPECT_NE(notifications.Platform(), platformBefore);
    ASSERT_EQ(notifications.PendingNotifications().size(), 1u);
    EXPECT_EQ(notifications.PendingNotifications()[0]->Notification, planned);
    EXPECT_EQ(notifications.QueueNotifications().size(), 1u);

    // Only the new platform reports a delivery: the old one was disposed.
    int received = 0;
    // Listens on the replaced platform: if it still reported, one delivery would be counted twice.
    auto oldReports = platformBefore->NotificationReceived().Add([&](auto) { ++received; });
    int delivered = 0;
    auto d = notifications.LocalNotificationDelivered().Add([&](auto) { ++delivered; });
    auto soon = Make(5s);
    notifications.ScheduleNotification(soon);
    // Hands the new notification to the device and returns to the front, so the delivery after 5
    // seconds is reported as one in the foreground.
    notifications.OnApplicationFocus(false);
    notifications.OnApplicationFocus(true);
    RunSeconds(6);
    Delivered();
    EXPECT_EQ(received, 0);
    EXPECT_EQ(delivered, 1);
}

TEST_F(NotificationServiceTest, IdsStayDistinctInOneFrameAndCancellingReachesTheDevice) {
    Start();
    auto a = Make(1h);
    auto b = Make(1h);
    notifications.ScheduleNotification(a);
    notifications.ScheduleNotification(b);
    // Ids are given by now, and although both were made in the same frame they must differ,
    // because cancelling goes by id.
    ASSERT_TRUE(a->Id() && b->Id());
    EXPECT_NE(*a->Id(), *b->Id());
    notifications.OnApplicationFocus(false);
    notifications.CancelNotification(*a->Id());
    ASSERT_EQ(notifications.PendingNotifications().size(), 1u);
    EXPECT_EQ(notifications.PendingNotifications()[0]->Notification, b);
    // Cancelling after the hand-over has to remove the notification in both places, or the device
    // would still show it.
    EXPECT_EQ(ScheduledOnDevice().size(), 1u);
    notifications.CancelAllNotifications();
    EXPECT_TRUE(notifications.PendingNotifications().empty());
    EXPECT_TRUE(ScheduledOnDevice().empty());
    // Queueing null throws, unlike scheduling null before the start, which returns null.
    EXPECT_THROW(notifications.RegisterQueueNotification(nullptr), std::invalid_argument);
}

TEST_F(NotificationServiceTest, FocusChangesBeforeTheStartChangeNothing) {
    // Not started yet, so the loss of focus is ignored and the service still counts as in the
    // foreground.
    notifications.OnApplicationFocus(false);
    EXPECT_TRUE(notifications.InForeground());
    Start();
    notifications.Dispose();
    // A repeated Dispose must do no harm; the fixture's destructor calls it once more.
    notifications.Dispose();
    EXPECT_FALSE(notifications.IsReady());
    notifications.OnApplicationFocus(false);
    EXPECT_TRUE(notifications.InForeground());
}

TEST_F(NotificationServiceTest, TheInstallerBindsOneServiceThatTicksUnderItsInterfaces) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::notifications::NotificationInstaller::Install(*container);
    auto self = container->Resolve<NotificationService>();
    // Compared as pointers to the interface, since the address of a base part can differ from that
    // of the whole object.
    EXPECT_EQ(container->Resolve<framework::notifications::INotificationProvider>().get(),
              static_cast<framework::notifications::INotificationProvider*>(self.get()));
    EXPECT_EQ(container->Resolve<framework::INotificationInitializer>().get(),
              static_cast<framework::INotificationInitializer*>(self.get()));
    // One entry only: a second binding for ticking would run the service twice per frame.
    EXPECT_EQ(container->ResolveAll<core::ITickable>().size(), 1u);
}
