/*
 * Runs the session adapters, their factory and the task helpers against a test backend that a test
 * starts when it needs one. The fixture constructor fills the settings with test credentials,
 * initializes the SDK and turns the network on. After that a test starts the server and only then
 * builds an adapter or session, because the server's URL is handed over at creation. Await and
 * RunUntil drive the event loop, so asynchronous results are read only after one of them has
 * returned.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "framework/session/IdentitySessionParametersFactory.h"
#include "framework/session/PlatformHelper.h"
#include "framework/session/SessionAdapter.h"
#include "framework/session/SessionAdapterFactory.h"
#include "framework/session/SessionExtensions.h"
#include "framework/sondel/SondelErrors.h"
#include "support/SondelBackendFixture.h"

using engine::RuntimePlatform;
using framework::Platform;
using services::SondelBackendFault;

namespace {

struct SessionAdaptersTest : testsupport::SondelBackendFixture {
    framework::KorvelFrameworkSettings settings;
    SessionAdaptersTest() {
        settings.environmentInfo = framework::SerializableEnvironmentInfo("dev", testsupport::kTestClientId,
                                                                          testsupport::kTestClientSecret);
        // Has to run before a factory creates an adapter: Create throws InvalidOperationException
        // in a process context where the SDK was not initialized.
        Sondel::SondelSDK::Initialize();
        SetNetwork(true);
    }

    // Call this after StartServer, since the base URL is read here. The cast gives null if the
    // factory returns some other implementation of the interface, which is why the forwarding test
    // asserts the pointer before using it.
    std::shared_ptr<framework::SessionAdapter> NewAdapter() {
        framework::SessionAdapterFactory factory(server.BaseUrl());
        return std::dynamic_pointer_cast<framework::SessionAdapter>(factory.Create(settings));
    }
};

} // namespace

TEST_F(SessionAdaptersTest, ThePlatformNamesTheBuildAndTheDistributionChannel) {
    struct Case {
        RuntimePlatform runtime;
        const char* os;
        bool sensors;
        engine::DeviceType device;
        Platform platform;
        const char* channel;
    };
    // The iPhone runtime is reported as macOS as soon as one of three signs points to a Mac: the
    // system name, missing motion sensors or a desktop device type. Rows three to five each change
    // just one of these from the plain iOS row. The channel stays "Apple" in all of them, so it
    // follows the runtime and not the detected platform.
    const Case cases[] = {
        {RuntimePlatform::Android, "Android 14", true, engine::DeviceType::Handheld, Platform::Android,
         "GooglePlay"},
        {RuntimePlatform::IPhonePlayer, "iOS 17.2", true, engine::DeviceType::Handheld, Platform::iOS,
         "Apple"},
        {RuntimePlatform::IPhonePlayer, "macOS 14.1", true, engine::DeviceType::Handheld, Platform::MacOS,
         "Apple"},
        {RuntimePlatform::IPhonePlayer, "iOS 17.2", false, engine::DeviceType::Handheld, Platform::MacOS,
         "Apple"},
        {RuntimePlatform::IPhonePlayer, "iOS 17.2", true, engine::DeviceType::Desktop, Platform::MacOS,
         "Apple"},
        {RuntimePlatform::OSXPlayer, "Mac OS X 14", false, engine::DeviceType::Desktop, Platform::MacOS,
         "Steam"},
        {RuntimePlatform::OSXEditor, "Mac OS X 14", false, engine::DeviceType::Desktop, Platform::MacOS,
         "Halvo"},
        {RuntimePlatform::WindowsPlayer, "Windows 11", false, engine::DeviceType::Desktop, Platform::Windows,
         "Steam"},
        {RuntimePlatform::WindowsEditor, "Windows 11", false, engine::DeviceType::Desktop, Platform::Windows,
         "Halvo"},
        {RuntimePlatform::LinuxPlayer, "Linux 6.1", false, engine::DeviceType::Desktop, Platform::iOS,
         "Halvo"},
        {RuntimePlatform::LinuxEditor, "Windows 11 (Wine)", false, engine::DeviceType::Desktop,
         Platform::Windows, "Halvo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " / " + std::to_string(static_cast<int>(c.runtime)));
        // These setters change static state that survives from row to row, so all four inputs are
        // set before the platform is asked for. Leaving one out would let the previous row decide
        // the answer.
        engine::Application::SetPlatform(c.runtime);
        engine::SystemInfo::SetOperatingSystem(c.os);
        engine::SystemInfo::SetMotionSensors(c.sensors, c.sensors);
        engine::SystemInfo::SetDeviceType(c.device);
        EXPECT_EQ(framework::PlatformHelper::GetActivePlatform(), c.platform);
        EXPECT_EQ(framework::IdentitySessionParametersFactory::GetDistributionChannel(), c.channel);
    }
}

TEST_F(SessionAdaptersTest, TheFactoryFillsTheParametersFromTheSettings) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    engine::Application::SetVersion("2.0.1");
    framework::SessionAdapterFactory factory;
    EXPECT_EQ(factory.ServerUrl(), framework::SessionAdapterFactory::DefaultServerUrl);
    // The URL is read when a session is created, so a change made after the factory was built
    // still reaches the parameters. No server is started in this test, and building the session
    // must work without one.
    factory.SetServerUrl("http://127.0.0.1:1234");
    const auto params = factory.CreateSession(settings)->GetParams();
    EXPECT_EQ(params.ServerUrl, "http://127.0.0.1:1234");
    EXPECT_EQ(params.ClientId, testsupport::kTestClientId);
    EXPECT_EQ(params.ClientSecret, testsupport::kTestClientSecret);
    EXPECT_EQ(params.BuildId, "Android");
    EXPECT_EQ(params.DistributionChannel, "GooglePlay");
    EXPECT_EQ(params.ClientVersion, "2.0.1");
    EXPECT_TRUE(params.Locale.empty());
    EXPECT_TRUE(params.Definition.empty());
    // An empty URL brings back the default and is not kept as an empty address.
    factory.SetServerUrl("");
    EXPECT_EQ(factory.ServerUrl(), framework::SessionAdapterFactory::DefaultServerUrl);

    // A new process context hides the initialization done by the fixture constructor, so the
    // factory and settings that worked above now throw. It must be a named local that is still
    // alive when Create is called.
    core::ProcessContext sdkNeverInitialized;
    EXPECT_THROW(factory.Create(settings), Sondel::InvalidOperationException);
}

TEST_F(SessionAdaptersTest, TheAdapterForwardsToTheSession) {
    StartServer();
    auto adapter = NewAdapter();
    ASSERT_TRUE(adapter);
    EXPECT_TRUE(adapter->IsAlive());
    // Before registration the optional values are empty, while the access token is an empty
    // string, so callers need no null check for it.
    EXPECT_FALSE(adapter->GetAccountId());
    EXPECT_FALSE(adapter->GetCurrentPlayer());
    EXPECT_FALSE(adapter->GetFailureDetails());
    EXPECT_EQ(adapter->GetAccessTokenString(), "");

    EXPECT_TRUE(Await(adapter->RegisterPlayerAsync()));
    ASSERT_TRUE(adapter->GetAccountId());
    auto player = adapter->GetCurrentPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetPlayerId(), *adapter->GetAccountId());
    EXPECT_NE(adapter->GetCurrentPlayer(), player); // a new adapter every time
    EXPECT_FALSE(adapter->GetAccessTokenString().empty());
    EXPECT_EQ(adapter->GetAccessTokenString(), adapter->GetAdapter()->GetAccessToken()->Token);
    EXPECT_GT(adapter->GetTime(), 0);

    // A second registration of the same session is refused, as a result rather than an exception.
    EXPECT_FALSE(Await(adapter->RegisterPlayerAsync()));
    // An unknown network account is not found: nothing, not a failure.
    EXPECT_FALSE(Await(adapter->FindPlayerAsync({"facebook", "nobody", "token"})));

    adapter->Dispose();
    EXPECT_FALSE(adapter->IsAlive());
}

TEST_F(SessionAdaptersTest, FailureDetailsAreReadableOnlyInsideTheFailureCallback) {
    StartServer(SondelBackendFault::Ban);
    auto adapter = NewAdapter();
    std::string reason;
    bool failed = false;
    adapter->RegisterPlayer([] {},
                            [&](Sondel::Session::ErrorCode code) {
                                failed = true;
                                EXPECT_EQ(code, Sondel::Session::ErrorCode::ErrorBanned);
                                // The details can be read only while this callback runs, so the
                                // reason is copied into a local that outlives it. After the
                                // callback the same getter gives nothing.
                                auto details = adapter->GetFailureDetails();
                                if (details) reason = details->ReasonCode;
                            });
    ASSERT_TRUE(RunUntil([&] { return failed; }));
    EXPECT_EQ(reason, "Violation of the terms of service");
    EXPECT_FALSE(adapter->GetFailureDetails());
}

TEST_F(SessionAdaptersTest, TheTaskFormsOfABareSessionFailWithTheErrorCode) {
    StartServer();
    auto session = NewSession();
    EXPECT_TRUE(Await(framework::SessionExtensions::RegisterPlayerAsync(session)));
    auto token = Await(framework::SessionExtensions::UpdateAccessTokenAsync(session));
    EXPECT_FALSE(token.Token.empty());

    // The fault is switched on in the running server, after the first session has registered, so
    // only the second session meets the ban.
    server.SetFault(SondelBackendFault::Ban);
    auto banned = NewSession();
    auto task = framework::SessionExtensions::RegisterPlayerAsync(banned);
    // Waits for completion without taking the result, so the faulted state can be checked before
    // Result rethrows the error.
    RunUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.Result();
        FAIL() << "no exception";
    } catch (const framework::SondelSessionException& e) {
        EXPECT_EQ(e.ErrorCode(), Sondel::Session::ErrorCode::ErrorBanned);
        EXPECT_STREQ(e.what(), "ErrorBanned");
    }

    banned->Dispose();
    // The loop is not run between this call and the check, so a disposed session must hand back a
    // task that has already failed.
    auto disposed = framework::SessionExtensions::RestoreAsync(banned);
    EXPECT_TRUE(disposed.IsFaulted());
}
