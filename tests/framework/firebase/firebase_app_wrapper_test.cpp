/*
 * Tests the start-up step that checks the Firebase dependencies and remembers whether they are
 * usable. LoadInitAsync asks FirebaseApp for the status: an available one makes the wrapper ready,
 * another one is logged, and an exception fails the task. The outcome of the check is set
 * beforehand through the ForTests functions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/firebase/FirebaseAppWrapper.h"
#include "framework/logging/KorvelLog.h"
#include "services/firebase/FirebaseApp.h"

using framework::FirebaseAppWrapper;
using framework::KorvelLog;
using services::firebase::DependencyStatus;
using services::firebase::FirebaseApp;

namespace {
// FirebaseApp and the log hook are global, so the state is reset before and after each test. The
// handler captures this and has to be removed before the fixture is gone.
struct FirebaseAppWrapperTest : ::testing::Test {
    FirebaseAppWrapperTest() {
        FirebaseApp::ResetForTests();
        handle = KorvelLog::OnLog.Add([this](const std::string& tag, const std::string& message) {
            // Other code may log through the same hook, so only lines with the wrapper's own tag
            // are kept.
            if (tag == FirebaseAppWrapper::Tag) lines.push_back(message);
        });
    }
    ~FirebaseAppWrapperTest() override {
        KorvelLog::OnLog.Remove(handle);
        FirebaseApp::ResetForTests();
    }
    std::vector<std::string> lines;
    core::EventHandle handle{};
    FirebaseAppWrapper wrapper;
};
} // namespace

TEST_F(FirebaseAppWrapperTest, AvailableDependenciesMakeItReadyUntilDisposed) {
    auto task = wrapper.LoadInitAsync();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(wrapper.IsReady());
    EXPECT_EQ(lines, std::vector<std::string>{"Firebase is ready to use."});

    // Ready already: no second check (which would now throw).
    FirebaseApp::SetCheckErrorForTests(std::make_exception_ptr(std::runtime_error("checked twice")));
    EXPECT_TRUE(wrapper.LoadInitAsync().IsCompletedSuccessfully());

    wrapper.Dispose();
    EXPECT_FALSE(wrapper.IsReady());
}

TEST_F(FirebaseAppWrapperTest, MissingDependenciesLogTheStatusAndStayNotReady) {
    // Both rounds use one wrapper. An unavailable status must leave it not ready, or the second
    // round would skip the check and log nothing.
    for (auto status : {DependencyStatus::UnavailableOther, DependencyStatus::UnavailableUpdating}) {
        lines.clear();
        FirebaseApp::SetDependencyStatusForTests(status);
        auto task = wrapper.LoadInitAsync();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_FALSE(wrapper.IsReady());
        EXPECT_EQ(lines, std::vector<std::string>{"Could not resolve all Firebase dependencies: " +
                                                  services::firebase::ToString(status) + "."});
    }
    EXPECT_EQ(services::firebase::ToString(DependencyStatus::UnavailableOther), "UnavailableOther");
}

// An exception from the check differs from a missing dependency: the task is faulted here, while
// above it completes successfully. Neither leaves the wrapper ready, so calling LoadInitAsync
// again performs a new check.
TEST_F(FirebaseAppWrapperTest, AFailingCheckFailsTheStepAndARetryCanSucceed) {
    FirebaseApp::SetCheckErrorForTests(std::make_exception_ptr(std::runtime_error("native crash")));
    auto failed = wrapper.LoadInitAsync();
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(wrapper.IsReady());

    FirebaseApp::SetCheckErrorForTests(nullptr);
    EXPECT_TRUE(wrapper.LoadInitAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(wrapper.IsReady());
}
