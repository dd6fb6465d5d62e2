/*
 * Checks how FirebaseAppWrapper becomes ready and what depends on that. LoadInitAsync runs the
 * dependency check, whose result or error the tests set beforehand, and it ends in one of three
 * ways: ready, not ready with a logged status, or a faulted task. The analytics and crash sinks
 * are static and pass calls on only after the wrapper has become ready. The fixture collects the
 * wrapper's log messages for comparison.
 */
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "analytics/FirebaseAnalyticsWrapper.h"
#include "facade/firebase/FirebaseAppWrapper.h"
#include "framework/logging/KorvelLog.h"
#include "services/firebase/FirebaseAnalytics.h"
#include "services/firebase/FirebaseApp.h"

using framework::FirebaseAppWrapper;
using framework::KorvelLog;
using services::firebase::DependencyStatus;
using services::firebase::FirebaseApp;

namespace {
struct FirebaseAppWrapperTest : ::testing::Test {
    FirebaseAppWrapperTest() {
        // Other code may log too; keeping the wrapper's tag alone lets the tests compare the whole
        // list exactly.
        handle = KorvelLog::OnLog.Add([this](const std::string& tag, const std::string& message) {
            if (tag == FirebaseAppWrapper::Tag) lines.push_back(message);
        });
    }
    std::vector<std::string> lines;
    // Members are destroyed in reverse order: the wrapper, this subscription, then the lines its
    // handler writes to.
    core::Subscription handle;
    FirebaseAppWrapper wrapper;
};
} // namespace

TEST_F(FirebaseAppWrapperTest, AvailableDependenciesMakeItReadyUntilDisposed) {
    auto task = wrapper.LoadInitAsync();
    // Checked straight after the call, with no frames or waiting: the task must already be
    // complete when it is returned.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(wrapper.IsReady());
    EXPECT_EQ(lines, std::vector<std::string>{"Firebase is ready to use."});

    // Ready already: no second check (which would now throw).
    FirebaseApp::SetCheckErrorForTests(std::make_exception_ptr(std::runtime_error("checked twice")));
    EXPECT_TRUE(wrapper.LoadInitAsync().IsCompletedSuccessfully());

    wrapper.Dispose();
    EXPECT_FALSE(wrapper.IsReady());
}

TEST_F(FirebaseAppWrapperTest, TheSinksDropEverythingUntilFirebaseIsReady) {
    using framework::analytics::FirebaseAnalyticsWrapper;
    using framework::analytics::FirebaseCrashlyticsWrapper;
    namespace fb = services::firebase;
    // Calls made too early are dropped, not kept for later: once Firebase is ready, the final
    // checks find just the one event and the one exception sent after that.
    FirebaseAnalyticsWrapper::LogEvent("too_early");
    FirebaseCrashlyticsWrapper::RecordException(std::runtime_error("too early"));
    EXPECT_TRUE(fb::FirebaseAnalytics::LoggedEvents().empty());
    EXPECT_TRUE(fb::Crashlytics::RecordedExceptions().empty());

    FirebaseApp::SetDependencyStatusForTests(DependencyStatus::UnavailableMissing);
    // A missing dependency is not an error for the caller: the task succeeds, but the sinks stay
    // shut and crash collection stays off.
    EXPECT_TRUE(wrapper.LoadInitAsync().IsCompletedSuccessfully());
    FirebaseAnalyticsWrapper::LogEvent("still_early");
    EXPECT_TRUE(fb::FirebaseAnalytics::LoggedEvents().empty());
    EXPECT_FALSE(fb::Crashlytics::IsCrashlyticsCollectionEnabled());

    FirebaseApp::SetDependencyStatusForTests(DependencyStatus::Available);
    // The same wrapper loads again. Since it was not ready, the check runs once more and sees the
    // new status.
    EXPECT_TRUE(wrapper.LoadInitAsync().IsCompletedSuccessfully());
    FirebaseAnalyticsWrapper::LogEvent("level_start", core::Json{{"level", 3}});
    FirebaseCrashlyticsWrapper::RecordException(std::runtime_error("lost a frame"));
    ASSERT_EQ(fb::FirebaseAnalytics::LoggedEvents().size(), 1u);
    EXPECT_EQ(fb::FirebaseAnalytics::LoggedEvents()[0].name, "level_start");
    EXPECT_EQ(fb::Crashlytics::RecordedExceptions(), std::deque<std::string>{"lost a frame"});
}

TEST_F(FirebaseAppWrapperTest, MissingDependenciesLogTheStatusAndStayNotReady) {
    for (auto status : {DependencyStatus::UnavailableOther, DependencyStatus::UnavailableUpdating}) {
        // The wrapper is shared by both rounds and logs in each, so the list is emptied to compare
        // one message at a time.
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

TEST_F(FirebaseAppWrapperTest, AFailingCheckFailsTheStepAndARetryCanSucceed) {
    FirebaseApp::SetCheckErrorForTests(std::make_exception_ptr(std::runtime_error("native crash")));
    auto failed = wrapper.LoadInitAsync();
    // An exception from the check faults the task, unlike an unavailable status, which completes
    // normally. A caller has to handle both.
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_FALSE(wrapper.IsReady());

    // A null pointer clears the error, so the next check can succeed; the earlier failure leaves
    // nothing behind in the wrapper that blocks it.
    FirebaseApp::SetCheckErrorForTests(nullptr);
    EXPECT_TRUE(wrapper.LoadInitAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(wrapper.IsReady());
}
