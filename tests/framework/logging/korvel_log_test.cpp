/*
 * Tests the logging front end and the timer built on it. A DebugAdapter sets the global level and
 * passes calls to KorvelLog, which formats them, filters by level and also reports them to the
 * OnLog hook. DebugTimer wraps a task, logs how long it took and hands on its result or its error.
 * Tests that change the level hold a LevelGuard so that it doesn't leak into others.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"
#include "engine/loop/FrameLoop.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/logging/DebugTimer.h"
#include "framework/logging/KorvelLog.h"

using namespace framework;

namespace {
// Reads the level when created and restores it when destroyed, so it has to be declared before the
// level is changed. It also works when a failed ASSERT leaves the test early.
struct LevelGuard {
    KorvelLogLevel saved = KorvelLog::GetLogLevel();
    ~LevelGuard() { KorvelLog::SetLogLevel(saved); }
};
} // namespace

TEST(KorvelLog, FormatsTagAndMessageAndLeavesMissingPartsEmpty) {
    EXPECT_EQ(KorvelLog::Format("Tag", "hello"), "[Korvel/Tag]: hello");
    EXPECT_EQ(KorvelLog::Format("", "hello"), "[Korvel/]: hello");
    EXPECT_EQ(KorvelLog::Format("Tag", ""), "[Korvel/Tag]: ");
}

TEST(KorvelLog, WarningsAndErrorsAlwaysPrintAndTheLevelDecidesOnTheRest) {
    LevelGuard guard;
    struct Case {
        KorvelLogLevel level;
        bool log, debug;
    };
    const Case cases[] = {
        {KorvelLogLevel::ERROR, false, false}, // before the adapter exists
        {KorvelLogLevel::DEBUG, true, true},   // the shipped setting
        {KorvelLogLevel::ALL, true, true},
        {KorvelLogLevel::NONE, false, false},
        {KorvelLogLevel::WARNING, false, false},
    };
    for (const auto& c : cases) {
        // Creating the adapter is what applies the row's level. The capture starts afresh in each
        // round, so lines from an earlier level can't satisfy a check.
        DebugAdapter adapter(c.level);
        core::LogCapture capture;
        adapter.Log("T", "plain");
        adapter.LogDebug("T", "record");
        adapter.LogWarning("T", "warn");
        adapter.LogError("T", "err");
        const int level = static_cast<int>(c.level);
        // Plain and debug lines depend on the level, whereas warnings and errors are expected in
        // each row, even with NONE.
        EXPECT_EQ(capture.Contains(core::LogSeverity::Info, "[Korvel/T]: plain"), c.log) << level;
        EXPECT_EQ(capture.Contains(core::LogSeverity::Debug, "[Korvel/T]: record"), c.debug) << level;
        EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "[Korvel/T]: warn")) << level;
        EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "[Korvel/T]: err")) << level;
    }
}

// The hook comes before both filter and format: with NONE it still receives the plain Log call,
// and the tag and message arrive without the "[Korvel/...]" prefix. The number 2 reaches it
// already turned into text.
TEST(KorvelLog, TheHookSeesEveryCallUnformattedWhateverTheLevel) {
    LevelGuard guard;
    KorvelLog::SetLogLevel(KorvelLogLevel::NONE);
    std::vector<std::pair<std::string, std::string>> seen;
    auto id = KorvelLog::OnLog.Add(
        [&](const std::string& tag, const std::string& msg) { seen.emplace_back(tag, msg); });
    KorvelLog::Log("A", "one");
    KorvelLog::LogWarning("B", 2);
    KorvelLog::LogError("C", "three");
    id.Reset();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("A"), std::string("one")));
    EXPECT_EQ(seen[1], std::make_pair(std::string("B"), std::string("2")));
    EXPECT_EQ(seen[2], std::make_pair(std::string("C"), std::string("three")));
}

namespace {
core::Task<int> ValueAfter(double seconds, int v) {
    co_await core::Tasks::Delay(seconds);
    co_return v;
}
// The co_await makes this a coroutine, so the exception ends up in the task and surfaces when
// Result is called.
core::Task<void> FailAfter(double seconds) {
    co_await core::Tasks::Delay(seconds);
    throw std::runtime_error("broken");
}
} // namespace

TEST(DebugTimer, LogsTheDurationAndPassesTheResultOn) {
    LevelGuard guard;
    KorvelLog::SetLogLevel(KorvelLogLevel::DEBUG);
    engine::FrameLoop loop;
    core::LogCapture capture;
    auto timed = DebugTimer(ValueAfter(0.5, 11), "KorvelFrameworkInitialization", "RestoreSession");
    // The delay finishes only as the loop runs, and 30 frames have to cover its 0.5 seconds. The
    // log then reports them as 500 ms.
    loop.RunFrames(30);
    ASSERT_TRUE(timed.IsCompleted());
    EXPECT_EQ(timed.Result(), 11);
    EXPECT_TRUE(capture.Contains("[Korvel/KorvelFrameworkInitialization]: RestoreSession took 500 ms"));
}

// The timer logs only after a successful wait, so a failing task leaves no "took" line, and the
// caller gets the original exception from Result.
TEST(DebugTimer, AFailureLogsNothingAndPassesThrough) {
    LevelGuard guard;
    KorvelLog::SetLogLevel(KorvelLogLevel::ALL);
    engine::FrameLoop loop;
    core::LogCapture capture;
    auto timed = DebugTimer(FailAfter(0.1), "Tag");
    loop.RunFrames(10);
    ASSERT_TRUE(timed.IsFaulted());
    EXPECT_THROW(timed.Result(), std::runtime_error);
    EXPECT_FALSE(capture.Contains("took"));
}
