#pragma once
// A frame loop on the manual clock, a fresh data folder (preferences, SDK data) and the parent firm's
// backend stand-in on 127.0.0.1, started on demand; the test's process context is fresh. Await()
// pumps frames until a task ends, with a frame limit: the server answers on its own threads in real
// time, the loop gives it that time.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/tasks/Task.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/WebRequest.h"
#include "framework/sondel/IdentitySessionParameters.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelSDK.h"
#include "services/sondel/SondelBackendServer.h"
#include "support/TempFolder.h"

namespace testsupport {

inline constexpr const char* kTestClientId = "pellum-test";
inline constexpr const char* kTestClientSecret = "a-test-secret";

class SondelBackendFixture : public ::testing::Test {
protected:
    SondelBackendFixture() {
        engine::Paths::SetPersistentDataPath(folder.path() / "data");
        engine::Paths::EnsureFolders();
        WriteConfig(R"({"KorvelFrameworkConfigData":{"isAdsEnabled":false},"StandardSetupConfigData":{}})");
    }
    ~SondelBackendFixture() override {
        server.Stop();
        loop.Shutdown();
    }

    services::SondelBackendOptions
    Options(services::SondelBackendFault fault = services::SondelBackendFault::None) {
        services::SondelBackendOptions options;
        options.dataFolder = folder.path() / "backend";
        options.configFile = folder.path() / "remote-config.json";
        options.clientSecrets[kTestClientId] = kTestClientSecret;
        options.fault = fault;
        return options;
    }

    int StartServer(services::SondelBackendFault fault = services::SondelBackendFault::None) {
        const int port = server.Start(Options(fault));
        EXPECT_GT(port, 0);
        return port;
    }

    void WriteConfig(const std::string& text) {
        std::ofstream out(folder.path() / "remote-config.json", std::ios::binary | std::ios::trunc);
        out << text;
    }

    Sondel::IdentitySessionParameters Params() const {
        Sondel::IdentitySessionParameters params;
        params.ServerUrl = server.BaseUrl();
        params.ClientId = kTestClientId;
        params.ClientSecret = kTestClientSecret;
        params.ClientVersion = "1.2.3";
        params.DistributionChannel = "GooglePlay";
        params.BuildId = "Android";
        return params;
    }

    // A new SDK session (the SDK initialized first).
    std::shared_ptr<Sondel::Session> NewSession() {
        if (!Sondel::SondelSDK::Initialized()) Sondel::SondelSDK::Initialize();
        return std::make_shared<Sondel::Session>(Params());
    }

    template <typename T> T Await(core::Task<T> task, std::int64_t maxFrames = 3000) {
        loop.RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        if (!task.IsCompleted()) {
            ADD_FAILURE() << "the task did not end within " << maxFrames << " frames";
            throw std::runtime_error("task still pending");
        }
        return task.Result();
    }

    bool RunUntil(const std::function<bool()>& predicate, std::int64_t maxFrames = 3000) {
        return loop.RunUntil(predicate, maxFrames);
    }

    void SetNetwork(bool on) {
        engine::Application::SetInternetReachability(
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
    }

    test::TempFolder folder;
    engine::FrameLoop loop;
    services::SondelBackendServer server;
};

} // namespace testsupport
