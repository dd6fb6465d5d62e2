/*
 * Pins down the order in which component callbacks arrive. Probes append tagged lines such as
 * "a.Awake" to one shared log, and the tests compare that log with the list they expect. Awake and
 * OnEnable are due inside the call that makes an object active, whereas Start, Update and
 * LateUpdate need RunFrames, so where an assertion stands between the calls is part of what it
 * proves. Two small components add cases the probe can't: one creates an object in mid-frame, the
 * other throws from a chosen callback.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "support/LifecycleProbe.h"
#include "support/SceneFixture.h"

using engine::GameObject;
using testsupport::CallLog;
using testsupport::CallsOf;
using testsupport::LifecycleProbe;

namespace {

class LifecycleTest : public testsupport::SceneFixture {
protected:
    // Shared, because the base fixture is destroyed after this member: whatever it still holds by
    // then needs its own share to write to.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

TEST_F(LifecycleTest, ActiveObjectWakesInsideAddComponentAndStartsBeforeItsFirstUpdate) {
    auto& go = GameObject::Create("a");
    auto& probe = go.AddComponent<LifecycleProbe>(log, "a", true);
    EXPECT_EQ(*log, (CallLog{"a.Awake", "a.OnEnable"}));
    EXPECT_TRUE(probe.isActiveAndEnabled());

    RunFrames(2);
    // Two frames add one Start and two Update/LateUpdate pairs, so the log grows from 2 lines to 2
    // + 1 + 4 = 7.
    EXPECT_EQ(*log, (CallLog{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                             "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivatedAndAwakeRunsOnce) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    go.AddComponent<LifecycleProbe>(log, "a");
    RunFrames(2);
    EXPECT_TRUE(log->empty());

    go.SetActive(true);
    EXPECT_EQ(*log, (CallLog{"a.Awake", "a.OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    // Start was still owed from the first activation. Switching off and on before a frame ran
    // neither loses it nor doubles it.
    RunFrames(1);
    EXPECT_EQ(*log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenInHierarchyOrder) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", parent);
    auto& grandChild = GameObject::Create("grandChild", child);
    parent.AddComponent<LifecycleProbe>(log, "p");
    child.AddComponent<LifecycleProbe>(log, "c");
    grandChild.AddComponent<LifecycleProbe>(log, "g");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(log->empty());

    parent.SetActive(true);
    // Each object finishes both Awake and OnEnable before its child begins; the Awakes are not
    // gathered into a first pass.
    EXPECT_EQ(*log, (CallLog{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"}));
    log->clear();

    // A child switched off by itself stays off when the parent comes back.
    child.SetActive(false);
    // The child is already off, so this logs p.OnDisable alone.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(*log, (CallLog{"c.OnDisable", "g.OnDisable", "p.OnDisable", "p.OnEnable"}));
    EXPECT_FALSE(grandChild.activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
    auto& go = GameObject::Create("a");
    go.SetActive(false);
    auto& probe = go.AddComponent<LifecycleProbe>(log, "a", true);
    // Disabled while the object is still inactive. On an active object AddComponent would have
    // logged OnEnable already.
    probe.setEnabled(false);
    go.SetActive(true);
    RunFrames(2);
    EXPECT_EQ(*log, (CallLog{"a.Awake"}));
    EXPECT_FALSE(probe.isActiveAndEnabled());

    probe.setEnabled(true);
    EXPECT_EQ(log->back(), "a.OnEnable");
    RunFrames(1);
    EXPECT_EQ(*log, (CallLog{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    probe.setEnabled(false);
    RunFrames(1);
    EXPECT_EQ(log->back(), "a.OnDisable");
    EXPECT_EQ(probe.updates, 1);
}

// Creates a probe on a new object during its first Update.
class Spawner : public engine::Component {
public:
    explicit Spawner(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    engine::ObjectRef<LifecycleProbe> spawned;

protected:
    void Update() override {
        if (spawned) return;
        spawned = GameObject::Create("spawned").AddComponent<LifecycleProbe>(log_, "s", true);
        // Logged after AddComponent returns, so its place behind s.Awake and s.OnEnable proves
        // that both ran inside that call.
        log_->push_back("spawner.made");
    }

private:
    std::shared_ptr<CallLog> log_;
};

TEST_F(LifecycleTest, ObjectMadeDuringUpdateWakesAtOnceAndStartsNextFrame) {
    auto& spawner = GameObject::Create("spawner").AddComponent<Spawner>(log);
    RunFrames(1);
    EXPECT_EQ(*log, (CallLog{"s.Awake", "s.OnEnable", "spawner.made"}));
    ASSERT_TRUE(spawner.spawned);
    // The frame that made the object gives it neither Update nor LateUpdate.
    EXPECT_EQ(spawner.spawned->updates, 0);
    EXPECT_EQ(spawner.spawned->lateUpdates, 0);

    RunFrames(1);
    EXPECT_EQ(*log,
              (CallLog{"s.Awake", "s.OnEnable", "spawner.made", "s.Start", "s.Update", "s.LateUpdate"}));
}

class Thrower : public engine::Component {
public:
    std::string failIn;

protected:
    void Awake() override { Fail("Awake"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }

private:
    void Fail(const std::string& step) {
        if (failIn == step) throw std::runtime_error("boom in " + step);
    }
};

TEST_F(LifecycleTest, FailureInOneCallbackIsLoggedAndTheRestCarryOn) {
    for (const std::string step : {"Awake", "Start", "Update"}) {
        SCOPED_TRACE(step);
        core::LogCapture capture;
        log->clear();
        auto& go = GameObject::Create("thrower");
        // Kept inactive so that failIn is set before Awake can run; otherwise the "Awake" case
        // would never throw.
        go.SetActive(false);
        go.AddComponent<Thrower>().failIn = step;
        auto& probe = go.AddComponent<LifecycleProbe>(log, "after", true);
        go.SetActive(true);
        RunFrames(1);
        EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "boom in " + step));
        EXPECT_TRUE(capture.Contains("'thrower'"));
        // The probe was added after the thrower on the same object, so its update shows that the
        // exception stopped only the callback it came from.
        EXPECT_EQ(probe.updates, 1);
        EXPECT_EQ(CallsOf(*log, "after").front(), "after.Awake");
        // Each pass reuses the tag "after", so the old probe must go before the next pass clears
        // and reads the log.
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(LifecycleTest, ApplicationEventsReachAwakeComponentsOfActiveObjects) {
    auto& awake = GameObject::Create("awake");
    awake.AddComponent<LifecycleProbe>(log, "on");
    auto& disabled = GameObject::Create("disabled").AddComponent<LifecycleProbe>(log, "disabled");
    disabled.setEnabled(false);
    auto& inactive = GameObject::Create("inactive");
    inactive.SetActive(false);
    inactive.AddComponent<LifecycleProbe>(log, "off");
    log->clear();

    engine::SceneManager::BroadcastApplicationPause(true);
    engine::SceneManager::BroadcastApplicationFocus(false);
    engine::SceneManager::BroadcastApplicationQuit();
    // A disabled component that has woken still gets the events; one whose object was never active
    // gets none.
    EXPECT_EQ(*log, (CallLog{"on.Pause(true)", "disabled.Pause(true)", "on.Focus(false)",
                             "disabled.Focus(false)", "on.Quit", "disabled.Quit"}));
}

} // namespace
