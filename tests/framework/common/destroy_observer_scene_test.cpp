/*
 * Checks that DestroyObserver runs its action once, in a frame after its object was destroyed, and
 * stays quiet when no action was set.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "framework/common/DestroyObserver.h"
#include "support/SceneFixture.h"

using namespace framework;

struct DestroyObserverTest : testsupport::SceneFixture {};

TEST_F(DestroyObserverTest, TheActionRunsAtTheEndOfTheFrameAfterTheObjectIsGone) {
    auto& go = engine::GameObject::Create("Observed");
    auto& observer = go.AddComponent<DestroyObserver>();
    int calls = 0;
    // The action runs in a later frame and captures calls by reference, so calls must outlive the
    // frames below.
    observer.Init([&] { ++calls; });
    RunFrames(1);
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(calls, 0); // not inside the destruction itself
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    RunFrames(3);
    EXPECT_EQ(calls, 1);
}

// Init is deliberately not called; the test passes if the frames run through.
TEST_F(DestroyObserverTest, WithoutAnActionNothingHappens) {
    auto& go = engine::GameObject::Create("Observed");
    go.AddComponent<DestroyObserver>();
    engine::Object::Destroy(go);
    RunFrames(3);
    SUCCEED();
}
