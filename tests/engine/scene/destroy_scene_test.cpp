/*
 * Checks when an object really dies and what is left of it afterwards. Destroy files a request
 * that is carried out at the end of the frame, children included, while DestroyImmediate runs the
 * callbacks on the spot. ObjectRef handles turn false at the moment of death, and cancellation
 * tokens fire after OnDestroy. Probes and a coroutine write to one shared log, which several tests
 * clear just before the step that matters so that the order of its entries can be compared whole.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/tasks/Task.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "support/LifecycleProbe.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using engine::Object;
using engine::ObjectRef;
using testsupport::CallLog;
using testsupport::LifecycleProbe;

namespace {

class DestroyTest : public testsupport::SceneFixture {
protected:
    // Shared ownership matters because this member goes before the base fixture does, while a
    // pending WaitTenSeconds may still hold the log.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", parent);
    parent.AddComponent<LifecycleProbe>(log, "p");
    // Only the child's probe is given true, and only it shows Update and LateUpdate in the log.
    ObjectRef<LifecycleProbe> childProbe = child.AddComponent<LifecycleProbe>(log, "c", true);
    ObjectRef<GameObject> parentRef = parent;
    ObjectRef<GameObject> childRef = child;
    RunFrames(1);
    log->clear();

    Object::Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(log->empty());
    RunFrames(1);
    // Still updated in the frame of the request; then disabled and destroyed, parent first.
    EXPECT_EQ(*log, (CallLog{"c.Update", "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                             "c.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childProbe);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(childRef.IsDestroyed());
    EXPECT_EQ(childProbe.Get(), nullptr);
    // Using a dead handle throws instead of reaching into an object that is gone.
    EXPECT_THROW(childProbe->updates++, engine::MissingReferenceError);
    EXPECT_EQ(world.objectCount(), 0u);

    log->clear();
    RunFrames(2);
    EXPECT_TRUE(log->empty());
}

class SelfDestroyer : public engine::Component {
public:
    bool immediate = false;
    int lateUpdates = 0;
    int updatesAfterDestroy = 0;

protected:
    void Update() override {
        if (immediate)
            Object::DestroyImmediate(gameObject());
        else
            Object::Destroy(gameObject());
        // Still safe: the memory stays until the end of the frame.
        ++updatesAfterDestroy;
    }
    void LateUpdate() override { ++lateUpdates; }
};

TEST_F(DestroyTest, DestroyFromOwnUpdateKeepsTheFrameGoingAndImmediateStopsAtOnce) {
    auto& deferred = GameObject::Create("deferred").AddComponent<SelfDestroyer>();
    auto& immediate = GameObject::Create("immediate").AddComponent<SelfDestroyer>();
    immediate.immediate = true;
    ObjectRef<SelfDestroyer> deferredRef = deferred;
    ObjectRef<SelfDestroyer> immediateRef = immediate;

    // Read the counters while the memory is still guaranteed (until the end of this frame).
    int deferredLate = -1, immediateLate = -1;
    // Render comes after LateUpdate and before the end-of-frame clean-up, so the plain references
    // can still be read here. The -1 start values would remain if the hook never ran.
    int hook = loop.AddHook(engine::LoopStage::Render, 0, [&] {
        deferredLate = deferred.lateUpdates;
        immediateLate = immediate.lateUpdates;
    });
    RunFrames(1);
    // The hook captures locals by reference, so it must not outlive this test body.
    loop.RemoveHook(hook);
    EXPECT_EQ(deferredLate, 1);
    // Destroyed during its own Update, so the LateUpdate of the same frame no longer reaches it.
    EXPECT_EQ(immediateLate, 0);
    EXPECT_FALSE(deferredRef);
    EXPECT_FALSE(immediateRef);
}

TEST_F(DestroyTest, DestroyImmediateRunsTheCallbacksAtOnce) {
    auto& go = GameObject::Create("a");
    go.AddComponent<LifecycleProbe>(log, "a");
    ObjectRef<GameObject> ref = go;
    log->clear();
    Object::DestroyImmediate(go);
    EXPECT_EQ(*log, (CallLog{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    // The memory stays until the end of the frame; a token asked for now is already cancelled.
    EXPECT_TRUE(go.GetCancellationTokenOnDestroy().IsCancellationRequested());
    // A second destroy of a dead object is ignored.
    Object::Destroy(ref.Get());
    RunFrames(1);
    // Still the two entries from DestroyImmediate: neither the second destroy nor the end of the
    // frame repeats them.
    EXPECT_EQ(log->size(), 2u);
}

TEST_F(DestroyTest, RetainedHandleStillReadsTheLastStateOfADestroyedComponent) {
    auto& go = GameObject::Create("popup");
    engine::RetainedRef<LifecycleProbe> retained = go.AddComponent<LifecycleProbe>(log, "p", true);
    RunFrames(3);
    Object::Destroy(go);
    RunFrames(2);
    EXPECT_FALSE(retained);
    EXPECT_TRUE(retained.IsDestroyed());
    ASSERT_NE(retained.Peek(), nullptr);
    // Three frames before the request plus the one that carries it out make 4; the frame after
    // that adds none.
    EXPECT_EQ(retained.Peek()->updates, 4); // its last frame included
    // Peek gives access to the dead component's own fields, but asking for its object throws, and
    // so does the arrow.
    EXPECT_THROW(retained.Peek()->gameObject(), engine::MissingReferenceError);
    EXPECT_THROW(retained->updates++, engine::MissingReferenceError);
}

class DestroysOtherOnDestroy : public engine::Component {
public:
    ObjectRef<GameObject> other;

protected:
    void OnDestroy() override { Object::Destroy(other.Get()); }
};

TEST_F(DestroyTest, DestroyRequestedFromOnDestroyHappensInTheSameFrame) {
    auto& first = GameObject::Create("first");
    auto& second = GameObject::Create("second");
    second.AddComponent<LifecycleProbe>(log, "second");
    first.AddComponent<DestroysOtherOnDestroy>().other = second;
    ObjectRef<GameObject> secondRef = second;
    // Only first is requested here. The request for second comes while first is being destroyed at
    // the end of the frame, and one frame has to be enough for both.
    Object::Destroy(first);
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(log->back(), "second.OnDestroy");
}

TEST_F(DestroyTest, NeverActivatedObjectGetsNoCallbacksButItsTokenStillFires) {
    auto& go = GameObject::Create("sleeper");
    // Deactivated before the probe is added, so Awake never runs and no OnDestroy is owed.
    go.SetActive(false);
    auto& probe = go.AddComponent<LifecycleProbe>(log, "a");
    auto token = probe.GetCancellationTokenOnDestroy();
    Object::Destroy(go);
    RunFrames(1);
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(token.IsCancellationRequested());
}

// Both parameters are taken by value so that they live in the coroutine's own frame across the
// wait; references could dangle once the caller returns. The cancellation is caught here, so the
// task completes normally instead of carrying an exception.
core::Task<void> WaitTenSeconds(core::CancellationToken token, std::shared_ptr<CallLog> log) {
    try {
        co_await core::Tasks::Delay(10.0, token);
        log->push_back("delay.finished");
    } catch (const core::OperationCanceledException&) {
        log->push_back("delay.cancelled");
    }
}

TEST_F(DestroyTest, DestroyTokenCancelsAPendingDelayAfterOnDestroy) {
    auto& go = GameObject::Create("waiter");
    auto& probe = go.AddComponent<LifecycleProbe>(log, "a");
    auto task = WaitTenSeconds(probe.GetCancellationTokenOnDestroy(), log);
    RunFrames(30);
    EXPECT_FALSE(task.IsCompleted());
    log->clear();

    Object::Destroy(go);
    RunFrames(1);
    EXPECT_EQ(*log, (CallLog{"a.OnDisable", "a.OnDestroy", "delay.cancelled"}));
    EXPECT_TRUE(task.IsCompleted());
    // Runs past the original ten seconds to show that the cancelled delay does not finish later.
    loop.RunSeconds(11);
    EXPECT_EQ(log->back(), "delay.cancelled");
}

// World is declared after the loop and is therefore destroyed before it at the closing brace. The
// log and the task sit outside that scope so that they can be read afterwards.
TEST(WorldTeardown, DestroysEveryObjectAndCancelsTokensBeforeTheLoopGoes) {
    auto log = std::make_shared<CallLog>();
    core::Task<void> task;
    {
        engine::FrameLoop loop;
        engine::World world(loop);
        auto& parent = GameObject::Create("parent");
        parent.AddComponent<LifecycleProbe>(log, "p");
        auto& kept = GameObject::Create("kept");
        Object::DontDestroyOnLoad(kept);
        kept.AddComponent<LifecycleProbe>(log, "k");
        task = WaitTenSeconds(parent.GetCancellationTokenOnDestroy(), log);
        loop.RunFrames(2);
        log->clear();
    }
    // One object is finished, its token included, before the next begins: the delay is cancelled
    // between parent and kept, and the DontDestroyOnLoad object goes last.
    EXPECT_EQ(*log, (CallLog{"p.OnDisable", "p.OnDestroy", "delay.cancelled", "k.OnDisable", "k.OnDestroy"}));
    EXPECT_TRUE(task.IsCompleted());
}

} // namespace
