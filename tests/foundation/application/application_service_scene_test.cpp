/*
 * Checks how the application service picks a frame rate, reacts to low memory, frees memory on
 * request and stores the log type. Each service is built on a fake gateway with settings parsed
 * from a short JSON text. Its effects are read from global engine state and from captured log
 * lines. Initialize connects it to the low-memory event and Dispose disconnects it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analytics/AnalyticsService.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/application/FakeGateway.h"
#include "support/FrameworkServiceFixture.h"

using namespace foundation;

namespace {

class ApplicationServiceTest : public testsupport::FrameworkServiceFixture {
protected:
    ApplicationServiceTest() {
        gateway->services.analytics = std::make_shared<framework::analytics::AnalyticsService>(Adapter());
    }
    // The console threshold is global and the log type test changes it, so it is reset for the
    // tests that follow.
    ~ApplicationServiceTest() override { core::Log::SetConsoleThreshold(core::LogSeverity::Info); }

    // An entry of "{}" leaves each setting at its default.
    std::shared_ptr<StandardSetupConfigs> Configs(const char* entry) {
        auto configs = std::make_shared<StandardSetupConfigs>(
            core::FromJson<StandardSetupConfigData>(core::Json::parse(entry), "test"));
        return configs;
    }

    std::shared_ptr<testsupport::FakeGateway> gateway = std::make_shared<testsupport::FakeGateway>();
};

} // namespace

TEST_F(ApplicationServiceTest, FrameRateFollowsProcessorsAndScreenWidth) {
    // Only a single processor together with a width of at most 600 gives 30. A second processor at
    // 540 wide, or one more pixel at 601, is enough for 60.
    struct Case {
        int processors, width, expected;
    } cases[] = {{1, 540, 30}, {2, 540, 60}, {1, 600, 30}, {1, 601, 60}, {8, 1080, 60}};
    for (const auto& c : cases) {
        engine::SystemInfo::SetProcessorCount(c.processors);
        engine::Screen::SetResolution(c.width, 1920);
        ApplicationService service(gateway, Configs("{}"));
        service.Initialize();
        EXPECT_EQ(engine::Application::targetFrameRate(), c.expected) << c.processors << " x " << c.width;
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
        // Disposed before the next case, so that two initialised services never overlap.
        service.Dispose();
    }
}

TEST_F(ApplicationServiceTest, LowMemoryWithSwitchesOffReportsButFreesNothing) {
    ApplicationService service(gateway, Configs("{}"));
    service.Initialize();
    core::LogCapture log;
    engine::Application::RaiseLowMemory();
    RunFrames(2);
    EXPECT_TRUE(log.Contains("Low memory exception: Crash averted! Collection garbage..."));
    EXPECT_TRUE(log.Contains("Non-fatal crash report: Low memory exception: Crash averted!"));
    // Both freeing switches are off by default, so the event is logged and reported but neither
    // step starts.
    EXPECT_FALSE(log.Contains("Unused assets unloaded..."));
    EXPECT_FALSE(log.Contains("Garbage collection started..."));

    service.Dispose();
    // Cleared first, so that lines from the first event cannot be mistaken for a reaction to the
    // second.
    log.Clear();
    engine::Application::RaiseLowMemory();
    EXPECT_FALSE(log.Contains("Low memory exception"));
}

TEST_F(ApplicationServiceTest, CollectGarbageFollowsConfigurationOrOverrides) {
    // Each step runs if either its setting or its override asks for it, and the two steps are
    // independent: an empty entry with only the unload override unloads but does not collect.
    struct Case {
        const char* entry;
        bool unloadOverride, collectOverride, unloads, collects;
    } cases[] = {
        {R"({"EnableUnloadUnusedAsset": true, "EnableGarbageCollection": true})", false, false, true, true},
        {"{}", true, false, true, false},
        {"{}", false, true, false, true},
        {"{}", false, false, false, false},
    };
    for (const auto& c : cases) {
        ApplicationService service(gateway, Configs(c.entry));
        core::LogCapture log;
        auto task = service.CollectGarbage(c.unloadOverride, c.collectOverride, 1000);
        RunFrames(2);
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(log.Contains("Unused assets unloaded..."), c.unloads) << c.entry;
        EXPECT_EQ(log.Contains("Garbage collection started..."), c.collects) << c.entry;
    }
}

TEST_F(ApplicationServiceTest, LogTypeIsStoredAndAppliedToTheConsole) {
    EXPECT_EQ(ApplicationService::ActiveLogType(), 3);
    ApplicationService::SetActiveLogType(0);
    // The stored value is 0, so the fallback of -1 would reveal a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Korvel.ApplicationService.", -1), 0);
    EXPECT_EQ(ApplicationService::ActiveLogType(), 0);
    EXPECT_TRUE(ApplicationService::Android());
    EXPECT_FALSE(ApplicationService::iOS());

    SetNetwork(false);
    EXPECT_FALSE(ApplicationService::HasInternetReachability());
    SetNetwork(true);
    EXPECT_TRUE(ApplicationService::HasInternetReachability());
}
