/*
 * Drives the count-down widget with a set clock and checks both its label and the period end kept
 * in the data service. That end is stored as seconds since midnight, without a date. The order
 * matters: the clock is set first, then a stored end if the test needs one, and then the widget is
 * made, which works from both once frames run.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "foundation/widgets/FakeCountDown.h"
#include "foundation/widgets/PlayerDataFixture.h"

namespace {

using namespace std::chrono;

class FakeCountDownTest : public widgettest::PlayerDataFixture {
protected:
    void StartAt(hours h, minutes m = minutes(0)) {
        loop.clock().SetUtcStart(sys_days(year(2026) / 12 / 27) + h + m);
    }
    // The draw the countdown will make from this seed.
    static int DrawFor(int seed) {
        // Seeding again after the draw rewinds the generator, so the widget's own draw repeats
        // this number. Another draw in between would break the match.
        engine::Random::InitState(seed);
        const int hours = engine::Random::Range(1, 5);
        engine::Random::InitState(seed);
        return hours;
    }
    foundation::FakeCountDown& MakeCountDown(int type, bool autoStart = true) {
        auto& go = engine::GameObject::Create("Offer");
        // The object stays inactive until the label, style and autoStart are set, so that the
        // widget does not wake with its defaults.
        go.SetActive(false);
        auto& label = go.AddComponent<engine::Text>();
        auto& countDown = go.AddComponent<foundation::FakeCountDown>();
        countDown.Construct(core::Optional<foundation::DataService>(dataService), {});
        countDown.countDown = &label;
        countDown.countDownType = type;
        countDown.autoStart = autoStart;
        go.SetActive(true);
        return countDown;
    }
    std::string Shown(const foundation::FakeCountDown& c) const { return c.countDown->text(); }
};

TEST_F(FakeCountDownTest, ClockStyleStartsWithOneSecondUnderTheDrawnHours) {
    StartAt(hours(10));
    int seed = 1;
    // Tries seeds until one draws 2 hours. The last call leaves the generator at that seed, ready
    // for the widget: 10:00 plus 2 hours gives the stored 12 * 3600.
    while (DrawFor(seed) != 2)
        ++seed;
    auto& countDown = MakeCountDown(foundation::FakeCountDown::ClockStyle);
    RunFrames(1);
    EXPECT_EQ(dataService->FakeDiscountDate(), 12 * 3600);
    EXPECT_EQ(Shown(countDown), "01:59:59");

    RunSeconds(1.0);
    EXPECT_EQ(Shown(countDown), "01:59:58");
}

TEST_F(FakeCountDownTest, AStoredEndIsSharedAndTheHourMinuteStyleUsesTheUnitTexts) {
    StartAt(hours(10), minutes(30));
    dataService->SetFakeDiscountDate(11 * 3600 + 45 * 60 + 30);
    auto& countDown = MakeCountDown(0);
    RunFrames(1);
    // From 10:30:00 to 11:45:30 are 1 h 15 min 30 s, and this style drops the seconds.
    EXPECT_EQ(Shown(countDown), "01h 15m");
    EXPECT_EQ(dataService->FakeDiscountDate(), 11 * 3600 + 45 * 60 + 30);
}

TEST_F(FakeCountDownTest, ReachingZeroStartsTheNextPeriodAtOnce) {
    StartAt(hours(10));
    dataService->SetFakeDiscountDate(10 * 3600 + 2);
    auto& countDown = MakeCountDown(foundation::FakeCountDown::ClockStyle);
    RunFrames(1);
    EXPECT_EQ(Shown(countDown), "00:00:01");
    RunSeconds(2.1);
    const int end = dataService->FakeDiscountDate();
    // The count-down runs on frame time and the next period on whole clock seconds: they may be a
    // second apart at the moment of the change.
    EXPECT_GE(end, 10 * 3600 + 1 + 3600);
    // The bounds take the shortest draw, 1 hour, from the earliest moment of change and the
    // longest, 4 hours, from the latest.
    EXPECT_LE(end, 10 * 3600 + 3 + 4 * 3600);
    EXPECT_GT(countDown.FakeTime(), 3500.0f);
}

TEST_F(FakeCountDownTest, AnEndFromAnEarlierDayStartsANewPeriod) {
    StartAt(hours(20));
    dataService->SetFakeDiscountDate(9 * 3600); // set yesterday morning
    auto& countDown = MakeCountDown(foundation::FakeCountDown::ClockStyle);
    RunFrames(1);
    // An end that lies behind the clock's time of day counts as over, so a new one is drawn from
    // 20:00 on.
    EXPECT_GT(dataService->FakeDiscountDate(), 20 * 3600);
    EXPECT_GT(countDown.FakeTime(), 3500.0f);
}

TEST_F(FakeCountDownTest, WithoutAutoStartTheFirstFrameStartsAPeriodButShowsNothing) {
    StartAt(hours(10));
    auto& countDown = MakeCountDown(foundation::FakeCountDown::ClockStyle, false);
    RunFrames(2);
    EXPECT_NE(dataService->FakeDiscountDate(), -1);
    EXPECT_EQ(Shown(countDown), "");
}

} // namespace
