#pragma once
// A fresh frame loop (manual clock, 1/60 s steps) and a world on it for every test. The world is
// declared after the loop, so it goes first: objects are destroyed before the loop cancels its waits.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace testsupport {

class SceneFixture : public ::testing::Test {
protected:
    void RunFrames(std::int64_t frames = 1) { loop.RunFrames(frames); }
    void RunSeconds(double seconds) { loop.RunSeconds(seconds); }

    engine::FrameLoop loop;
    engine::World world{loop};
};

} // namespace testsupport
