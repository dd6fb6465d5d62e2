#include <chrono>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "privacy/notifications/NotificationInstaller.h"
#include "privacy/notifications/NotificationService.h"
#include "support/FrameworkServiceFixture.h"

using namespace std::chrono_literals;
using framework::notifications::IGameNotification;
using framework::notifications::NotificationService;

namespace {

struct NotificationServiceTest : testsupport::FrameworkServiceFixture {
    NotificationService notifications{Adapter()};

    void Start() {
        Run(notifications.PreLoadInitAsync());
        Run(notifications.LoadInitAsync());
        Run(notifications.PostLoadInitAsync());
    }
    std::shared_ptr<IGameNotification> Make(std::chrono::seconds in, std::string tag = {}) {
        auto n = notifications.CreateNotification();
        n->SetTitle("Come back");
        n->SetBody("Your words are waiting");
        n->SetDeliveryTime(engine::Time::localNow() + in);
        n->SetTag(std::move(tag));
        return n;
    }
};

} // namespace

TEST_F(NotificationServiceTest, ItStartsInPostLoadAndHasNoPlatformBefore) {
    Run(notifications.PreLoadInitAsync());
    Run(notifications.LoadInitAsync());
    EXPECT_FALSE(notifications.IsReady());
    EXPECT_EQ(notifications.CreateNotification(), nullptr);
    EXPECT_EQ(notifications.ScheduleNotification(nullptr), nullptr);
    core::LogCapture capture;
    Run(notifications.PostLoadInitAsync());
    EXPECT_TRUE(notifications.IsReady());
    EXPECT_TRUE(
        capture.Contains("[Korvel/NotificationService]: Notification service initialized successfully"));
    EXPECT_NE(notifications.CreateNotification(), nullptr);
}

TEST_F(NotificationServiceTest, OfflineItWarnsTwiceAndSkipsThePostLoadStartUp) {
    SetNetwork(false);
    core::LogCapture capture;
    Start();
    EXPECT_EQ(
        capture.Count("[Korvel/NotificationService]: Notification service initialized in offline mode - "
                      "functionality will be limited"),
        1u);
    // It supports offline mode, so the base Load does not skip.
    EXPECT_FALSE(capture.Contains("Skipping LoadInit"));
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Warning,
                         "[Korvel/NotificationService]: Skipping notification post-initialization in offline "
                         "mode"));
    EXPECT_FALSE(notifications.IsReady());

    // Offline support: the restart does not wait for the session.
    ReturnConnection();
    EXPECT_TRUE(capture.Contains(
        "[Korvel/NotificationService]: Connection restored, reloading notification service"));
    EXPECT_TRUE(notifications.IsReady());
}

TEST_F(NotificationServiceTest, ARestartStartsWithEmptyListsAndDisposeTwiceIsSafe) {
    Start();
    notifications.ScheduleNotification(Make(1h));
    LoseConnection();
    ReturnConnection();
    EXPECT_TRUE(notifications.PendingNotifications().empty());
    EXPECT_TRUE(notifications.IsReady());

    notifications.ScheduleNotification(Make(1h));
    notifications.Dispose();
    notifications.Dispose();
    EXPECT_FALSE(notifications.IsReady());
    EXPECT_TRUE(notifications.PendingNotifications().empty());
    notifications.OnApplicationFocus(false); // ignored until started again
    EXPECT_TRUE(notifications.InForeground());
}

TEST_F(NotificationServiceTest, PendingNotificationsGoOutOnFocusLossExceptThoseDueTooSoon) {
    Start();
    auto later = Make(1h, "daily");
    auto replaced = Make(2h, "reminder");
    auto soon = Make(1s);
    auto clears = Make(3h);
    clears->SetAutoClear(true);
    notifications.ScheduleNotification(later);
    notifications.ScheduleNotification(replaced);
    notifications.ScheduleNotification(Make(4h, "reminder")); // replaces the older "reminder"
    notifications.ScheduleNotification(soon);
    notifications.ScheduleNotification(clears);
    EXPECT_EQ(notifications.PendingNotifications().size(), 4u);
    EXPECT_FALSE(later->Scheduled());

    auto queued = notifications.CreateNotification();
    queued->SetAfterTime(std::chrono::duration_cast<IGameNotification::Duration>(24h));
    notifications.RegisterQueueNotification(queued);

    notifications.OnApplicationFocus(false);
    EXPECT_FALSE(notifications.InForeground());
    EXPECT_TRUE(notifications.QueueNotifications().empty());
    EXPECT_TRUE(later->Scheduled());
    EXPECT_TRUE(queued->Scheduled());
    EXPECT_FALSE(soon->Scheduled());
    EXPECT_EQ(notifications.PendingNotifications().size(), 4u); // later, new reminder, clears, queued

    notifications.OnApplicationFocus(true);
    EXPECT_EQ(notifications.PendingNotifications().size(), 3u); // the auto-clear one is withdrawn
}

TEST_F(NotificationServiceTest, NotificationsMadeInOneFrameGetDistinctIdsSoCancellingHitsOnlyOne) {
    Start();
    auto a = Make(1h);
    auto b = Make(1h);
    notifications.ScheduleNotification(a);
    notifications.ScheduleNotification(b);
    ASSERT_TRUE(a->Id() && b->Id());
    EXPECT_NE(*a->Id(), *b->Id());
    notifications.CancelNotification(*a->Id());
    ASSERT_EQ(notifications.PendingNotifications().size(), 1u);
    EXPECT_EQ(notifications.PendingNotifications()[0]->Notification, b);
    notifications.CancelAllNotifications();
    EXPECT_TRUE(notifications.PendingNotifications().empty());
    EXPECT_THROW(notifications.RegisterQueueNotification(nullptr), std::invalid_argument);
}

TEST_F(NotificationServiceTest, TheInstallerBindsOneServiceUnderItsInterfaces) {
    auto container = core::DiContainer::Create();
    container->Bind<framework::IDebugAdapter>().FromInstance(Adapter());
    framework::notifications::NotificationInstaller::Install(*container);
    auto self = container->Resolve<NotificationService>();
    EXPECT_EQ(container->Resolve<framework::notifications::INotificationProvider>().get(),
              static_cast<framework::notifications::INotificationProvider*>(self.get()));
    EXPECT_EQ(container->Resolve<framework::INotificationInitializer>().get(),
              static_cast<framework::INotificationInitializer*>(self.get()));
}
