/*
 * Checks which reach-day events fall due at a start, given the stored first-open time and a clock
 * the tests move. Due() stands for one start of the app: it asks the tracker and lists the day
 * numbers it answers. What was already sent is remembered in PlayerPrefs, so the order of the
 * starts within a test matters.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "analytics/DayIndexTracker.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using framework::analytics::AnalyticsService;
using framework::analytics::DayIndexTracker;

namespace {

struct ReachDayTest : testsupport::SceneFixture {
    test::TempFolder prefs;
    std::shared_ptr<framework::KorvelFrameworkSettings> settings = std::make_shared<framework::KorvelFrameworkSettings>();
    // Built from settings, so it must be declared after it. The tests fill ReachDayEvents later
    // through the same shared object.
    DayIndexTracker tracker{settings};
    const std::chrono::system_clock::time_point firstOpen{std::chrono::seconds(1'700'000'000)};

    ReachDayTest() {
        engine::Paths::SetPersistentDataPath(prefs.path());
        // Must name the same second as firstOpen, or the offsets given to At() would no longer
        // match the stored time.
        engine::PlayerPrefs::SetString(AnalyticsService::FirstOpenTimeKey, "1700000000");
    }
    void At(std::chrono::seconds sinceFirstOpen) { loop.clock().SetUtcStart(firstOpen + sinceFirstOpen); }
    std::vector<std::int32_t> Due() {
        std::vector<std::int32_t> days;
        // No answer and an empty answer both give an empty list here; the test of unreadable times
        // calls Initialize directly to tell them apart.
        if (auto due = tracker.Initialize())
            for (const auto& entry : *due) days.push_back(entry.DayIndex);
        return days;
    }
};

} // namespace

TEST_F(ReachDayTest, EachListedDayIsSentOnceOnItsOwnDay) {
    using namespace std::chrono;
    settings->ReachDayEvents = {{0, {"d0", "d0"}}, {1, {"d1", "d1"}}, {2, {"d2", "d2"}}, {1, {"d1", "d1"}}};
    At(seconds(60));
    EXPECT_EQ(Due(), (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(Due().empty()); // a second start the same day
    EXPECT_EQ(engine::PlayerPrefs::GetInt("0-d0"), 1);
    // 86399 seconds are still day 0, and d0 has been sent already.
    At(hours(24) - seconds(1));
    EXPECT_TRUE(Due().empty());
    // Day 1 begins exactly 24 hours after the first open; both equal entries go on that start.
    At(hours(24));
    EXPECT_EQ(Due(), (std::vector<std::int32_t>{1, 1}));
    EXPECT_TRUE(Due().empty());
    // Day 2 was missed: day 3 does not send it.
    At(hours(72));
    EXPECT_TRUE(Due().empty());
}

TEST_F(ReachDayTest, AClockBeforeTheFirstOpenOrAnUnreadableTimeSendsNothing) {
    settings->ReachDayEvents = {{0, {"d0", "d0"}}};
    At(std::chrono::seconds(-10));
    // Ten seconds early is day -1. Plain integer division would give 0 and make d0 due.
    EXPECT_EQ(DayIndexTracker::DaysSinceFirstOpen(), -1);
    EXPECT_TRUE(Due().empty());
    // Text that is only partly a number counts as unreadable, and the last one is too large for 64
    // bits. In these cases no sent mark may be written, or d0 would be lost for good.
    for (const char* stored : {"", "  ", "12x", "99999999999999999999"}) {
        engine::PlayerPrefs::SetString(AnalyticsService::FirstOpenTimeKey, stored);
        EXPECT_FALSE(tracker.Initialize()) << stored;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("0-d0")) << stored;
    }
}
