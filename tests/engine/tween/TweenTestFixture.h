#pragma once
// A fresh frame loop (manual clock, 1/60 s steps) and world for every tween test, and a plain value to
// animate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "support/SceneFixture.h"

namespace tweentest {

class TweenTest : public testsupport::SceneFixture {
protected:
    // A tween of `value` from its current value.
    engine::Tween TweenValue(float end, float duration) {
        return engine::Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Appends `name` to the call log when invoked.
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name); };
    }

    float value = 0;
    std::vector<std::string> calls;
};

inline constexpr float kTolerance = 1e-4f;

} // namespace tweentest
