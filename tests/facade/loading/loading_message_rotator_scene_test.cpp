/*
 * Checks which message the rotator picks and when it writes it into a shared reactive string. The
 * constructor writes the first message. After that a step-based rotator moves on AdvanceMessage,
 * while an interval-based one follows the frame loop's clock, which the tests run by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/loop/FrameLoop.h"
#include "facade/loading/LoadingMessageRotator.h"

using namespace framework;

namespace {
struct RotatorTest : ::testing::Test {
    engine::FrameLoop loop;
    std::shared_ptr<core::ReactiveProperty<std::string>> info = std::make_shared<core::ReactiveProperty<std::string>>("");
};
} // namespace

TEST_F(RotatorTest, SequentialWrapsAndStepBasedOnlyMovesOnAdvance) {
    LoadingMessageRotator rotator(info, {"A", "B", "C"}, LoadingMessageSelectionMode::Sequential, 0,
                                  LoadingMessageRotationTriggerMode::StepBased);
    // Starts with the message the constructor wrote, so four advances give five values, wrapping
    // to A after C.
    std::vector<std::string> seen{info->Value()};
    for (int i = 0; i < 4; ++i) {
        rotator.AdvanceMessage();
        seen.push_back(info->Value());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "A", "B"}));
}

TEST_F(RotatorTest, UniqueRandomUsesEveryMessageOncePerRound) {
    LoadingMessageRotator rotator(info, {"A", "B", "C"}, LoadingMessageSelectionMode::UniqueRandom, 0,
                                  LoadingMessageRotationTriggerMode::StepBased);
    // One message from the constructor and eight advances make nine values, which is three full
    // rounds of three.
    std::vector<std::string> seen{info->Value()};
    for (int i = 0; i < 8; ++i) {
        rotator.AdvanceMessage();
        seen.push_back(info->Value());
    }
    // The order inside a round is random, so each round is compared as a set: three different
    // values out of three messages means none was repeated. Group 1, for example, covers seen[3]
    // to seen[5].
    for (int group = 0; group < 3; ++group) {
        std::set<std::string> round(seen.begin() + group * 3, seen.begin() + group * 3 + 3);
        EXPECT_EQ(round.size(), 3u) << group;
    }
}

TEST_F(RotatorTest, AnEmptyListShowsLoadingWhateverTheMode) {
    for (auto mode : {LoadingMessageSelectionMode::Sequential, LoadingMessageSelectionMode::Random,
                      LoadingMessageSelectionMode::UniqueRandom}) {
        LoadingMessageRotator rotator(info, {}, mode, 0, LoadingMessageRotationTriggerMode::StepBased);
        rotator.AdvanceMessage();
        EXPECT_EQ(info->Value(), "Loading...");
    }
}

TEST_F(RotatorTest, IntervalBasedRotatesOnTheClockUntilDisposed) {
    LoadingMessageRotator rotator(info, {"A", "B"}, LoadingMessageSelectionMode::Sequential, 1.0f,
                                  LoadingMessageRotationTriggerMode::IntervalBased);
    // The interval is one second, which is 60 frames: after 59 the first message still stands.
    loop.RunFrames(59);
    EXPECT_EQ(info->Value(), "A");
    loop.RunFrames(1);
    EXPECT_EQ(info->Value(), "B");
    rotator.Dispose();
    // Three more changes would have ended on A, so a B here proves that the clock no longer drives
    // it.
    loop.RunSeconds(3);
    EXPECT_EQ(info->Value(), "B");

    // An interval of 0 means no change by time, not a change on each frame.
    LoadingMessageRotator still(info, {"X", "Y"}, LoadingMessageSelectionMode::Sequential, 0,
                                LoadingMessageRotationTriggerMode::IntervalBased);
    loop.RunSeconds(3);
    EXPECT_EQ(info->Value(), "X");
}
