/*
 * Starts the framework as an application would, from a filled container, against a test backend
 * and a local store. One test runs the frame loop until the gateway is ready, then checks the
 * login, the fetched configuration and the nine start-up steps. The steps are read from what
 * arrived in the local analytics sink, so the way from the framework's events to that sink is
 * tested as well. The server has to be running before the container is built, because the
 * installer is given its address.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "analytics/SondelAnalyticsWrapper.h"
#include "app/FrameworkPopupsInstaller.h"
#include "core/log/Log.h"
#include "engine/scene/World.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "facade/installers/KorvelFrameworkInstaller.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/logging/KorvelLog.h"
#include "services/store/LocalStore.h"
#include "services/analytics/LocalAnalyticsSink.h"
#include "support/SondelBackendFixture.h"

using namespace framework;

namespace {
struct FrameworkStartupTest : testsupport::SondelBackendFixture {
    engine::World world{loop};
    // The log level is global to the process, so it is saved here and put back by the destructor
    // to keep a change from reaching later tests.
    KorvelLogLevel saved = KorvelLog::GetLogLevel();
    ~FrameworkStartupTest() override {
        // The destructor body runs before the base fixture is torn down, so the store stops while
        // the folder it was started in is still held.
        services::store::LocalStore::Stop();
        KorvelLog::SetLogLevel(saved);
    }

    std::shared_ptr<core::DiContainer> Build() {
        // Billing starts only with a platform store to sell through.
        services::store::LocalStore::Start(folder.path() / "store",
                                           std::filesystem::path(PELLUM_CONTENT_DIR) / "billing" / "catalog.json");
        auto settings = std::make_shared<KorvelFrameworkSettings>();
        settings->environmentInfo = SerializableEnvironmentInfo("dev", testsupport::kTestClientId,
                                                                testsupport::kTestClientSecret);
        auto container = core::DiContainer::Create();
        KorvelFrameworkInstaller::Install(*container, settings, server.BaseUrl());
        app::FrameworkPopupsInstaller::Install(*container);
        return container;
    }
};
} // namespace

TEST_F(FrameworkStartupTest, TheProjectContainerStartsTheFrameworkThroughItsNineSteps) {
    StartServer();
    auto container = Build();
    core::LogCapture capture;
    container->Initialize();
    auto gateway = container->Resolve<IKorvelFrameworkGateway>();
    // The loop may also end at its limit, so the condition is asserted again below to turn a start
    // that hangs into a plain failure.
    loop.RunUntil([&] { return gateway->IsReady(); }, 60 * 30);
    ASSERT_TRUE(gateway->IsReady());
    EXPECT_EQ(gateway->Services().AppConfiguration()->CurrentAppConfigStatus(), AppConfigStatus::Fetched);
    EXPECT_EQ(gateway->Services().Session()->LoginState(), LoginStates::LoggedIn);

    // What reached the parent SDK's analytics, queued ones included.
    std::vector<std::string> preLoadSteps;
    // No real count is negative, so a missing loading event fails the comparison with 9.
    int loadingEventSteps = -1;
    for (auto& e : services::analytics::LocalAnalyticsSink::Get("sondel").Records("event")) {
        const auto& parameters = e["parameters"];
        if (e["name"] == "start_loading_step" && parameters["phase"] == "PreLoad")
            preLoadSteps.push_back(parameters["step"]);
        if (e["name"] == "sdk_loading_event") loadingEventSteps = parameters["steps"];
    }
    // The whole list is compared, so the order matters as much as the names: the add-on steps come
    // after the five core ones.
    EXPECT_EQ(preLoadSteps, (std::vector<std::string>{"sondel_session", "sondel_appconfiguration", "korvel_analytics",
                                                      "notification_init", "sondel_privacy", "addon:RatingService",
                                                      "addon:BillingService", "addon:SondelAdsSdkHandler",
                                                      "addon:FirebaseAppWrapper"}));
    EXPECT_EQ(loadingEventSteps, 9);
    // Disposed by hand while the world, the loop and the server still exist.
    container->Dispose();
}
