/*
 * Gives scene tests a started local cloud, a captured log and helpers that drive the frame loop
 * until a task is done. The cloud and the engine paths are process-wide state, so the constructor
 * sets the paths before it starts the cloud and the destructor clears the fault and stops it.
 */
#pragma once
// The local cloud on a fresh data folder, the engine's folders under it and a manual wall clock.
#include <chrono>
#include <functional>

#include "core/log/Log.h"
#include "core/tasks/Task.h"
#include "engine/files/Paths.h"
#include "services/firebase/LocalCloud.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace contenttest {

struct CloudContentFixture : testsupport::SceneFixture {
    CloudContentFixture() {
        engine::Paths::SetPersistentDataPath(folder.path() / "data");
        engine::Paths::SetTemporaryCachePath(folder.path() / "cache");
        engine::Paths::EnsureFolders();
        loop.clock().SetUtcStart(std::chrono::sys_days(std::chrono::year(2026) / 12 / 27));
        // Stop comes first so that a cloud still running from elsewhere cannot keep its old folder
        // or documents.
        services::firebase::LocalCloud::Stop();
        EXPECT_TRUE(services::firebase::LocalCloud::Start(folder.path() / "data"));
    }
    // The body runs before the members are destroyed, so the cloud stops while its folder object
    // still exists. The fault is static and would otherwise carry over into the next test.
    ~CloudContentFixture() override {
        services::firebase::LocalCloud::SetFault(services::firebase::CloudFault::None);
        services::firebase::LocalCloud::Stop();
    }

    void SetFault(services::firebase::CloudFault fault) { services::firebase::LocalCloud::SetFault(fault); }
    // Moves the wall clock from its present reading, so calls add up. No frame is run here.
    void Advance(std::chrono::system_clock::duration by) {
        loop.clock().SetUtcStart(loop.clock().utcNow() + by);
    }
    // Runs frames until the task completes or maxFrames is used up; running out is reported as a
    // test failure.
    template <typename T> T Await(core::Task<T> task, int maxFrames = 600) {
        loop.RunUntil([&] { return task.IsCompleted(); }, maxFrames);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    test::TempFolder folder;
    core::LogCapture log;
};

} // namespace contenttest
