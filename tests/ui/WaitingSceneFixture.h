#pragma once
// A scene fixture that can measure how much game time passes before something happens.
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

namespace uitest {

class WaitingSceneFixture : public testsupport::SceneFixture {
protected:
    // Seconds of game time until the condition holds (at most 20 s).
    double SecondsUntil(const std::function<bool()>& condition) {
        std::int64_t frames = 0;
        while (!condition() && frames < 1200) {
            RunFrames(1);
            ++frames;
        }
        EXPECT_TRUE(condition());
        return frames * loop.step();
    }
};

} // namespace uitest
