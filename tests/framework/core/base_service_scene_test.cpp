/*
 * Tests how services follow the network through BaseService and NetworkMonitor. PreLoadInitAsync
 * takes the initial online or offline state and subscribes the service to the static
 * OnConnectionChanged event. On a loss the service enters offline mode; on a return it runs
 * OnConnectionRestored, either at once or after waiting for the session. Only one test uses a real
 * monitor with its polling, while others raise the event by hand to control the moment. Time moves
 * only as the scene fixture runs frames.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "framework/core/BaseService.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/logging/DebugAdapter.h"
#include "support/SceneFixture.h"

using namespace framework;

namespace {

// Counts entries into offline mode and notes the engine time of each restore, so tests can check
// both how often and when the base class calls these hooks.
class FakeService : public BaseService {
public:
    FakeService(std::string tag, bool offlineOk)
        : BaseService(std::make_shared<framework::DebugAdapter>(KorvelLogLevel::ALL), std::move(tag)),
          offlineOk_(offlineOk) {}
    bool SupportsOfflineMode() const override { return offlineOk_; }
    void InitializeOfflineMode() override { ++offlineEntries; }
    core::Task<void> OnConnectionRestored() override {
        restoredAt.push_back(engine::Time::time());
        // The co_return below makes this a coroutine, so the exception travels in the returned
        // task. The time is recorded first, so a failed attempt still counts as one.
        if (failRestore) throw std::runtime_error("restore broke");
        co_return;
    }
    int offlineEntries = 0;
    std::vector<double> restoredAt;
    bool failRestore = false;

private:
    bool offlineOk_;
};

struct BaseServiceTest : testsupport::SceneFixture {
    // The log level is global and each FakeService creates a DebugAdapter with ALL, so the level
    // found at the start is put back for later tests.
    KorvelLogLevel saved = KorvelLog::GetLogLevel();
    ~BaseServiceTest() override { KorvelLog::SetLogLevel(saved); }
    NetworkMonitor& AddMonitor() {
        auto& go = engine::GameObject::Create("Monitor");
        return go.AddComponent<NetworkMonitor>();
    }
    void SetNetwork(bool on) {
        engine::Application::SetInternetReachability(on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : engine::NetworkReachability::NotReachable);
    }
    // Allows a start-up step two frames to finish. Result then rethrows what the task may have
    // failed with, so that an error isn't lost.
    void Run(core::Task<void> task) {
        RunFrames(2);
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
};

} // namespace

// Both services go offline, but only the one without offline support skips LoadInit. The message
// is expected twice because each service logs it once.
TEST_F(BaseServiceTest, StartingOfflineEntersOfflineModeOnceAndSkipsLoadWhenUnsupported) {
    SetNetwork(false);
    FakeService privacy("PrivacyService", false), analytics("AnalyticsService", true);
    core::LogCapture capture;
    Run(privacy.PreLoadInitAsync());
    Run(analytics.PreLoadInitAsync());
    EXPECT_TRUE(privacy.IsOfflineMode());
    EXPECT_EQ(privacy.offlineEntries, 1);
    EXPECT_EQ(capture.Count("PreLoadInit: Setting to OFFLINE based on initial check (Override: False)"), 2u);
    Run(privacy.LoadInitAsync());
    Run(analytics.LoadInitAsync());
    EXPECT_EQ(capture.Count("[Korvel/PrivacyService]: Skipping LoadInit (offline & unsupported)"), 1u);
    EXPECT_FALSE(capture.Contains("[Korvel/AnalyticsService]: Skipping LoadInit"));
}

TEST_F(BaseServiceTest, TheMonitorPollsEveryFiveSecondsAndMissesShortDrops) {
    SetNetwork(true);
    AddMonitor();
    std::vector<bool> changes;
    auto id = NetworkMonitor::OnConnectionChanged.Add([&](bool c) { changes.push_back(c); });
    RunFrames(1);
    SetNetwork(false);
    // The first poll comes at 5 seconds: nothing is reported at 4.5, and the loss is seen by 5.5.
    // The network is then up until about 7.5 and down again before the poll at 10, which finds the
    // same state as the last one and reports nothing.
    RunSeconds(4.5);
    EXPECT_TRUE(changes.empty()); // nothing during the first 5 seconds
    RunSeconds(1);
    EXPECT_EQ(changes, std::vector<bool>{false});
    SetNetwork(true);
    RunSeconds(2);
    SetNetwork(false); // back down before the next poll: never seen
    RunSeconds(4);
    EXPECT_EQ(changes, std::vector<bool>{false});
    // The event is static and outlives the test, while the handler refers to a local vector, so it
    // must be removed here.
    id.Reset();
}

// The service built with offline support restores inside Invoke. The other one waits for a session
// that never comes and goes ahead after 30 seconds.
TEST_F(BaseServiceTest, OnReturnServicesNeedingTheSessionWaitForItUpToThirtySeconds) {
    SetNetwork(true);
    FakeService billing("BillingService", false), config("AppConfigurationService", true);
    Run(billing.PreLoadInitAsync());
    Run(config.PreLoadInitAsync());
    core::LogCapture capture;
    NetworkMonitor::OnConnectionChanged.Invoke(false);
    NetworkMonitor::OnConnectionChanged.Invoke(false); // a second loss logs nothing more
    EXPECT_EQ(billing.offlineEntries, 1);
    EXPECT_EQ(capture.Count("[Korvel/BillingService]: Runtime: connection lost"), 1u);
    const double back = engine::Time::time();
    NetworkMonitor::OnConnectionChanged.Invoke(true);
    EXPECT_EQ(config.restoredAt.size(), 1u); // at once
    EXPECT_TRUE(billing.restoredAt.empty());
    // One second more than the limit, so the timeout is sure to fall within the run. The tolerance
    // of 0.05 below allows for the wait ending on a frame.
    RunSeconds(31);
    ASSERT_EQ(billing.restoredAt.size(), 1u);
    EXPECT_NEAR(billing.restoredAt[0] - back, 30.0, 0.05);
    EXPECT_TRUE(capture.Contains("Timed out waiting for session during connection restore, proceeding anyway"));
}

TEST_F(BaseServiceTest, ASessionRestoredEarlyReleasesTheWaitingServices) {
    SetNetwork(true);
    FakeService rating("RatingService", false);
    Run(rating.PreLoadInitAsync());
    NetworkMonitor::OnConnectionChanged.Invoke(false);
    NetworkMonitor::OnConnectionChanged.Invoke(true);
    // Two seconds without a session show that the service is really waiting. After the notice, a
    // single frame is enough to release it.
    RunSeconds(2);
    EXPECT_TRUE(rating.restoredAt.empty());
    BaseService::NotifySessionRestored();
    RunFrames(1);
    EXPECT_EQ(rating.restoredAt.size(), 1u);
}

// An error thrown while restoring is caught and logged, not passed to whoever raised the event,
// and it doesn't send the service back into offline mode.
TEST_F(BaseServiceTest, AFailedRestoreIsLoggedAndTheServiceStaysOnline) {
    SetNetwork(true);
    FakeService config("AppConfigurationService", true);
    config.failRestore = true;
    Run(config.PreLoadInitAsync());
    core::LogCapture capture;
    NetworkMonitor::OnConnectionChanged.Invoke(false);
    NetworkMonitor::OnConnectionChanged.Invoke(true);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Error during connection restoration: restore broke"));
    EXPECT_FALSE(config.IsOfflineMode());
}

// Before PreLoadInitAsync the service hasn't subscribed, and after Dispose it no longer is, so a
// loss leaves it online in both cases.
TEST_F(BaseServiceTest, UnsubscribedServicesIgnoreChangesAndDisposeCanRunTwice) {
    SetNetwork(true);
    FakeService fresh("Fresh", true);
    NetworkMonitor::OnConnectionChanged.Invoke(false);
    EXPECT_FALSE(fresh.IsOfflineMode());
    Run(fresh.PreLoadInitAsync());
    fresh.Dispose();
    fresh.Dispose();
    NetworkMonitor::OnConnectionChanged.Invoke(false);
    EXPECT_FALSE(fresh.IsOfflineMode());
}
