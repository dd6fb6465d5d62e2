/*
 * Covers a handful of small scene components with one or two tests each. Where a component acts on
 * waking, the test creates its object inactive, adds and configures the component, and then
 * activates the object, since settings made after waking would come too late. Results are read
 * from the object's active flag, its text or canvas, or a recorded list of calls.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "foundation/widgets/CanvasCameraHandler.h"
#include "foundation/widgets/ConditionalObject.h"
#include "foundation/widgets/EngineCallbackRelay.h"
#include "foundation/widgets/PlatformDependencyHandler.h"
#include "foundation/widgets/RetryButtonHandler.h"
#include "screens/widgets/LevelIndicatorHandler.h"
#include "support/SceneFixture.h"

namespace {

class SmallComponentsTest : public testsupport::SceneFixture {};

// Replaces the scene reload with a counter, so the click handling can be tested without loading
// anything.
class CountingRetry : public foundation::RetryButtonHandler {
public:
    int reloads = 0;

protected:
    void ReloadGameScene() override { ++reloads; }
};

TEST_F(SmallComponentsTest, TwoTapsOnRetryReloadOnce) {
    auto& retry = engine::GameObject::Create("Retry").AddComponent<CountingRetry>();
    retry.OnRetryButtonClick();
    // No frame runs between the two clicks, so the first click itself must block the second.
    retry.OnRetryButtonClick();
    EXPECT_EQ(retry.reloads, 1);
    EXPECT_TRUE(retry.IsClicked());
}

TEST_F(SmallComponentsTest, ConditionalObjectIsShownWhenTheResultDiffersFromRevert) {
    struct Case {
        bool result;
        bool revert;
        bool shown;
    };
    // All four combinations of result and revert; the object stays visible when the two differ.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false},
                         Case{false, true, true}}) {
        auto& go = engine::GameObject::Create("Conditional");
        go.SetActive(false);
        auto& conditional = go.AddComponent<foundation::ConditionalObject>();
        // The condition holds its own copy of the case, because the object stays in the scene
        // after the loop variable is gone.
        conditional.condition = [c] { return c.result; };
        conditional.revert = c.revert;
        go.SetActive(true);
        // Read without running a frame: the component decides during activation and may switch its
        // own object off again.
        EXPECT_EQ(go.activeSelf(), c.shown) << "result " << c.result << ", revert " << c.revert;
    }
}

TEST_F(SmallComponentsTest, PlatformDependencyShowsOnlyWhatIsMarkedForAndroid) {
    struct Case {
        bool isIOS;
        bool isAndroid;
        bool shown;
    };
    // In each row the expected visibility equals isAndroid; isIOS changes nothing, alone or
    // together with it.
    for (const Case c : {Case{true, false, false}, Case{false, true, true}, Case{true, true, true},
                         Case{false, false, false}}) {
        auto& go = engine::GameObject::Create("Platform");
        go.SetActive(false);
        auto& handler = go.AddComponent<foundation::PlatformDependencyHandler>();
        handler.isIOS = c.isIOS;
        handler.isAndroid = c.isAndroid;
        go.SetActive(true);
        EXPECT_EQ(go.activeSelf(), c.shown) << "iOS " << c.isIOS << ", Android " << c.isAndroid;
    }
}

TEST_F(SmallComponentsTest, CanvasCameraHandlerGivesItsCanvasTheUiCamera) {
    auto container = core::DiContainer::Create();
    auto& cameraObject = engine::GameObject::Create("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The handler asks for a camera by this id. shared_from_this joins the camera's existing
    // ownership; a new shared pointer from the raw address would delete it a second time.
    container->Bind<engine::Camera>()
        .WithId("UICamera")
        .FromInstance(std::static_pointer_cast<engine::Camera>(camera.shared_from_this()));

    auto& go = engine::GameObject::Create("Canvas");
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    auto& handler = go.AddComponent<foundation::CanvasCameraHandler>();
    handler.InjectFrom(*container);
    // The handler finds the canvas on its own object as soon as it is injected, whereas the camera
    // is checked only after a frame has run.
    EXPECT_EQ(handler.Canvas(), &canvas);
    RunFrames(1);
    EXPECT_EQ(canvas.worldCamera(), &camera);
}

TEST_F(SmallComponentsTest, LevelIndicatorWithoutALevelServiceLeavesTheNumberEmpty) {
    auto& go = engine::GameObject::Create("Level");
    auto& text = go.AddComponent<engine::Text>();
    auto& indicator = go.AddComponent<foundation::LevelIndicatorHandler>();
    indicator.Construct({}, {});
    RunFrames(1);
    // The prefix stays with its trailing space, and only the number is left out.
    EXPECT_EQ(text.text(), "level ");
}

TEST_F(SmallComponentsTest, EngineCallbackRelayRaisesOneEventPerCallback) {
    std::vector<std::string> calls;
    auto& go = engine::GameObject::Create("Relay");
    // On an active object, awake and enable would be raised before any listener is attached.
    go.SetActive(false);
    auto& relay = go.AddComponent<foundation::EngineCallbackRelay>();
    // Builds a listener that appends a fixed name. Keeping just the pointer is fine because the
    // names are string literals, which live as long as the program.
    auto note = [&calls](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    // Forget gives up the handle but leaves the listener attached; the calls recorded later depend
    // on that.
    relay.onAwake.Add(note("awake")).Forget();
    relay.onEnable.Add(note("enable")).Forget();
    relay.onStart.Add(note("start")).Forget();
    relay.onFixedUpdate.Add(note("fixed")).Forget();
    relay.onUpdate.Add(note("update")).Forget();
    relay.onLateUpdate.Add(note("late")).Forget();
    relay.onDisable.Add(note("disable")).Forget();
    relay.onDestroy.Add(note("destroy")).Forget();
    relay.onApplicationPause.Add([&](bool paused) { calls.push_back(paused ? "pause" : "resume"); }).Forget();
    relay.onApplicationFocus.Add([&](bool focus) { calls.push_back(focus ? "focus" : "blur"); }).Forget();

    go.SetActive(true);
    RunFrames(1);
    // The broadcasts arrive at once, between the two frames, which is why pause and blur stand
    // between the first late and the second fixed.
    world.BroadcastApplicationPause(true);
    world.BroadcastApplicationFocus(false);
    engine::Object::Destroy(go);
    RunFrames(1);
    // The destroy takes effect at the end of the frame, after its updates.
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "enable", "start", "fixed", "update", "late", "pause",
                                               "blur", "fixed", "update", "late", "disable", "destroy"}));
}

TEST_F(SmallComponentsTest, ARelayWithoutListenersDoesNothing) {
    engine::GameObject::Create("Relay").AddComponent<foundation::EngineCallbackRelay>();
    // There is nothing to compare here: the test passes if raising the events without listeners,
    // quit included, does not crash.
    RunFrames(2);
    world.BroadcastApplicationQuit();
}

} // namespace
