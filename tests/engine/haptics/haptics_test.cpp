/*
 * Runs one scripted sequence of pulses, a stop and switch changes, then checks it against two
 * records: the call history and the captured log. Switching counts as a call too, so six calls
 * leave six history entries and six log lines. The log capture has to exist before the first call
 * or that line would be lost.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/haptics/Haptics.h"

using engine::haptics::HapticCall;
using engine::haptics::Haptics;
using engine::haptics::HapticType;

namespace {

class HapticsTest : public ::testing::Test {};

TEST_F(HapticsTest, EveryCallIsLoggedAndRecordedButOnlyDeliveredWhileEnabled) {
    core::LogCapture log;
    Haptics::Pulse(HapticType::Selection);
    Haptics::SetEnabled(false);
    Haptics::Pulse(HapticType::Warning);
    Haptics::Stop();
    Haptics::SetEnabled(true);
    Haptics::Pulse(0.8f, 2.0f);

    const auto& calls = Haptics::Calls();
    ASSERT_EQ(calls.size(), 6u);
    // History indexes follow the script: 0 Selection, 1 switch off, 2 Warning, 3 stop, 4 switch
    // on, 5 custom pulse.
    EXPECT_TRUE(calls[0].delivered);
    EXPECT_EQ(calls[2].type, HapticType::Warning);
    EXPECT_FALSE(calls[2].delivered);
    EXPECT_EQ(calls[3].kind, HapticCall::Kind::Stop);
    EXPECT_TRUE(calls[3].delivered); // stopping works whatever the switch says
    EXPECT_FLOAT_EQ(calls[5].intensity, 0.8f);
    // The pulse asked for sharpness 2.0 and is recorded as 1.0, while intensity 0.8 passes
    // unchanged.
    EXPECT_FLOAT_EQ(calls[5].sharpness, 1.0f);
    EXPECT_EQ(Haptics::DeliveredPresets(), (std::vector<HapticType>{HapticType::Selection}));

    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_TRUE(log.Contains("Haptics: pulse Selection"));
    EXPECT_TRUE(log.Contains("Haptics: pulse Warning skipped (haptics off)"));
    EXPECT_TRUE(log.Contains("Haptics: stop"));
}

} // namespace
