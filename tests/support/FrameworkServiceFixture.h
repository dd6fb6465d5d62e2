#pragma once
// A scene fixture for framework services: preferences in a folder of the test's own, every framework
// log level on, and the network under the test's control. The test's process context is fresh.
#include <memory>

#include <gtest/gtest.h>

#include "core/tasks/Task.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/logging/DebugAdapter.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace testsupport {

class FrameworkServiceFixture : public SceneFixture {
protected:
    FrameworkServiceFixture() {
        engine::Paths::SetPersistentDataPath(prefsFolder_.path());
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
        SetNetwork(true);
    }

    static std::shared_ptr<framework::IDebugAdapter> Adapter() {
        return std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL);
    }
    static void SetNetwork(bool on) {
        engine::Application::SetInternetReachability(
            on ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
    }
    // Runs a phase to its end; a PreLoad waits one frame.
    void Run(core::Task<void> task) {
        RunFrames(2);
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
    // What the network monitor announces on its next poll.
    static void LoseConnection() {
        SetNetwork(false);
        framework::NetworkMonitor::OnConnectionChanged.Invoke(false);
    }
    static void ReturnConnection() {
        SetNetwork(true);
        framework::NetworkMonitor::OnConnectionChanged.Invoke(true);
    }

private:
    test::TempFolder prefsFolder_;
};

} // namespace testsupport
