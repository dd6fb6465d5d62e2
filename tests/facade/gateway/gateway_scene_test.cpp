/*
 * Drives a gateway made of real services around a fake initializer, disposer and session, and
 * checks start, restart and pause handling. The fake initializer returns a task that stays open
 * until the test completes it, so each test decides when start-up ends or leaves it running.
 * Restart is judged by the counters the fakes keep and by the number of helper objects in the
 * current world. Pause and focus are broadcast through the scene manager, the route by which they
 * reach the gateway.
 */
#include <gtest/gtest.h>

#include "ads/SondelAdsSdkHandler.h"
#include "analytics/AnalyticsService.h"
#include "billing/BillingService.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "facade/gateway/KorvelFrameworkGateway.h"
#include "framework/appconfig/AppConfigurationService.h"
#include "privacy/PrivacyService.h"
#include "privacy/notifications/NotificationService.h"
#include "privacy/rating/RatingService.h"
#include "support/FakeSessionProvider.h"
#include "support/FrameworkServiceFixture.h"

using namespace framework;

namespace {

class FakeInitializer : public IKorvelFrameworkInitializer {
public:
    int inits = 0, disposes = 0;
    // Null until Init has run. Each Init replaces it, so after a restart it belongs to the newest
    // start.
    std::unique_ptr<core::TaskCompletionSource<void>> pending;
    bool IsReady() const override { return false; }
    std::shared_ptr<core::IReadOnlyReactiveProperty<float>> Progress() const override { return nullptr; }
    std::shared_ptr<core::IReadOnlyReactiveProperty<std::string>> CurrentLoadingInfo() const override { return nullptr; }
    core::Task<void> Init() override {
        ++inits;
        pending = std::make_unique<core::TaskCompletionSource<void>>();
        return pending->GetTask();
    }
    void OnDispose() override { ++disposes; }
};

class CountingDisposer : public IKorvelFrameworkDisposer {
public:
    int before = 0, disposed = 0;
    void Dispose() override { ++disposed; }
    void BeforeDispose() override { ++before; }
};

struct GatewayTest : testsupport::FrameworkServiceFixture {
    std::shared_ptr<FakeInitializer> initializer = std::make_shared<FakeInitializer>();
    std::shared_ptr<CountingDisposer> disposer = std::make_shared<CountingDisposer>();
    std::shared_ptr<analytics::AnalyticsService> analytics = std::make_shared<analytics::AnalyticsService>(Adapter());
    std::shared_ptr<testsupport::FakeSessionProvider> session = std::make_shared<testsupport::FakeSessionProvider>();
    std::shared_ptr<KorvelFrameworkGateway> gateway;

    GatewayTest() {
        // An empty scene under this name, registered before the gateway is built, so that loading
        // it by name finds something.
        engine::SceneManager::RegisterScene("LoadingScene", [](engine::Scene) {});
        // The same session fake goes to the gateway and to the app configuration service, so both
        // see one login state.
        gateway = std::make_shared<KorvelFrameworkGateway>(
            core::DiContainer::Create(), initializer, disposer, Adapter(),
            std::make_shared<ads::SondelAdsSdkHandler>(Adapter()), analytics, session,
            std::make_shared<billing::BillingService>(Adapter()), std::make_shared<rating::RatingService>(Adapter()),
            std::make_shared<privacy::PrivacyService>(Adapter()),
            std::make_shared<AppConfigurationService>(session, Adapter()),
            std::make_shared<notifications::NotificationService>(Adapter()));
    }
    // Counts by name over the live objects, so a helper left behind by a restart would show up as
    // 2.
    int Helpers() {
        int n = 0;
        for (auto* go : engine::World::Current().LiveObjects())
            if (go->name() == KorvelFrameworkGateway::HelperName) ++n;
        return n;
    }
};

} // namespace

TEST_F(GatewayTest, ReadyOnceTheInitializerFinishesAndPauseReachesTheServices) {
    std::vector<bool> pauses;
    gateway->OnApplicationPause().Add([&](bool p) { pauses.push_back(p); }).Forget();
    gateway->Initialize();
    EXPECT_FALSE(gateway->IsReady());
    initializer->pending->TrySetResult();
    // No frame runs after the task completes, so readiness has to follow within that call.
    EXPECT_TRUE(gateway->IsReady());
    engine::SceneManager::BroadcastApplicationPause(true);
    engine::SceneManager::BroadcastApplicationPause(false);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // No result is compared here: the call just has to return without throwing.
    gateway->OnGamePlayed(std::make_shared<analytics::GameEvent>(3, "level-3"), false);
}

TEST_F(GatewayTest, RestartCancelsARunningStartKeepsOneHelperAndStartsAgain) {
    gateway->Initialize();
    core::LogCapture capture;
    int beforeRestart = 0;
    gateway->OnBeforeRestart().Add([&] { ++beforeRestart; }).Forget();
    // The first Init task is still open, so this restart meets a start in progress and has to
    // cancel it.
    gateway->Restart();
    RunFrames(1);
    EXPECT_TRUE(capture.Contains("Initialization cancelled"));
    EXPECT_EQ(beforeRestart, 1);
    EXPECT_EQ(disposer->before, 1);
    EXPECT_EQ(disposer->disposed, 1);
    EXPECT_EQ(initializer->disposes, 1);
    // One Init from Initialize and one from the restart: 1 + 1 = 2.
    EXPECT_EQ(initializer->inits, 2);
    gateway->Restart();
    RunFrames(1);
    EXPECT_EQ(Helpers(), 1);
    // This finishes the latest start. The tasks of the starts cut off by the two restarts are
    // never completed.
    initializer->pending->TrySetResult();
    EXPECT_TRUE(gateway->IsReady());
}

TEST_F(GatewayTest, AHelperThatOutlivesTheGatewayCallsNoOneWhenTheAppPauses) {
    gateway->Initialize();
    // Without a helper at this point the check after the reset would prove nothing, so the test
    // stops here.
    ASSERT_EQ(Helpers(), 1);
    gateway.reset(); // the helper is kept across scenes; the gateway is not
    EXPECT_EQ(Helpers(), 1);
    // Under AddressSanitizer a call into the gone gateway fails here.
    engine::SceneManager::BroadcastApplicationPause(true);
    engine::SceneManager::BroadcastApplicationFocus(false);
}
