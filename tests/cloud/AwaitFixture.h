#pragma once
// A scene fixture that runs the frame loop until a task ends, for tests of the cloud calls.
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "core/tasks/Task.h"
#include "support/SceneFixture.h"

namespace cloudtest {

struct AwaitFixture : testsupport::SceneFixture {
    // Runs up to `seconds` of frames (and two more) for the task, then gives its result.
    template <typename T> T Await(core::Task<T> task, double seconds = 1) {
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, static_cast<std::int64_t>(seconds * 60) + 2);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    void Await(core::Task<void> task, double seconds = 1) {
        std::function<bool()> done = [task] { return task.IsCompleted(); };
        loop.RunUntil(done, static_cast<std::int64_t>(seconds * 60) + 2);
        ASSERT_TRUE(task.IsCompleted());
        task.Result();
    }
};

} // namespace cloudtest
