/*
 * Exercises scene loading, unloading and object ownership through the static SceneManager. The
 * fixture registers three scene builders, and each test then opens scenes and checks three things:
 * the list of open scenes, the active scene, and the callback log written by the probes that the
 * builders add. Synchronous loads take effect within the call, while asynchronous ones advance
 * only as frames run, so those tests step the loop and look at the state in between. Small
 * coroutines stand in for game code that awaits an operation. The last test builds its own world,
 * because it has to destroy it halfway.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "core/tasks/Task.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "support/LifecycleProbe.h"
#include "support/SceneFixture.h"

using engine::AsyncOperation;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Object;
using engine::ObjectRef;
using engine::Scene;
using engine::SceneManager;
using testsupport::CallLog;
using testsupport::CallsOf;
using testsupport::LifecycleProbe;

namespace {

// Three scenes, each making one root object with a probe tagged after the scene.
class SceneManagerTest : public testsupport::SceneFixture {
protected:
    // Registration order decides the build index: Loading is 0, Main is 1 and Level is 2, and the
    // tests load by those numbers.
    void SetUp() override {
        for (const std::string name : {"Loading", "Main", "Level"}) {
            // The builder runs later, when the scene is loaded, so it captures copies of the name
            // and the log pointer; a reference to the loop variable would dangle by then.
            SceneManager::RegisterScene("Scenes/" + name + ".scene", [log = log, name](Scene) {
                auto& root = GameObject::Create(name + "Root");
                root.AddComponent<LifecycleProbe>(log, name);
                GameObject::Create(name + "Child", root);
            });
        }
    }
    // Names in the manager's own order. The scene that holds DontDestroyOnLoad objects does not
    // show up here, even while it has some.
    static std::vector<std::string> OpenScenes() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i)
            names.push_back(SceneManager::GetSceneAt(i).name());
        return names;
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
};

TEST_F(SceneManagerTest, BuildListAnswersByIndexPathAndName) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::GetScenePathByBuildIndex(1), "Scenes/Main.scene");
    EXPECT_EQ(SceneManager::GetBuildIndexByScenePath("Scenes/Level.scene"), 2);
    // A scene is found by its full path, by the path without its extension or by its bare name;
    // anything else gives -1.
    EXPECT_EQ(SceneManager::GetBuildIndexByScenePath("Scenes/Level"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByScenePath("Level"), 2);
    EXPECT_EQ(SceneManager::GetBuildIndexByScenePath("Nowhere"), -1);
    EXPECT_EQ(SceneManager::GetBuildIndexByScenePath(""), -1);
}

TEST_F(SceneManagerTest, SingleLoadReplacesOpenScenesButKeepsDontDestroyOnLoadObjects) {
    Scene loading = SceneManager::LoadScene(0);
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), loading);
    EXPECT_EQ(loading.buildIndex(), 0);
    EXPECT_TRUE(loading.isLoaded());

    auto& helper = GameObject::Create("Helper");
    helper.AddComponent<LifecycleProbe>(log, "Helper");
    Object::DontDestroyOnLoad(helper);
    // Taken before the next load, because the reference turns false once its object is destroyed
    // and so can be tested safely afterwards.
    ObjectRef<GameObject> loadingRoot = loading.GetRootGameObjects().front();
    EXPECT_EQ(helper.scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(helper.scene().buildIndex(), -1);
    // Drops the lines from the first load and from the helper's own waking, so the next check
    // would catch any callback the helper got from the scene change.
    log->clear();

    Scene main = SceneManager::LoadScene("Main");
    // The old scene's objects are disabled and destroyed before the new scene's objects wake.
    EXPECT_EQ(*log, (CallLog{"Loading.OnDisable", "Loading.OnDestroy", "Main.Awake", "Main.OnEnable"}));
    EXPECT_FALSE(loadingRoot);
    EXPECT_FALSE(loading.IsValid());
    EXPECT_EQ(loading.name(), "Loading"); // an old handle keeps its name
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), main);
    EXPECT_EQ(helper.scene().name(), "DontDestroyOnLoad");
    EXPECT_FALSE(helper.IsDestroyed());

    RunFrames(1);
    EXPECT_EQ(CallsOf(*log, "Helper"), (CallLog{"Helper.Start"}));
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOnAChildIsRefused) {
    SceneManager::LoadScene(0);
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", parent);
    core::LogCapture capture;
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Warning, "DontDestroyOnLoad only works for root objects"));
    ObjectRef<GameObject> childRef = child;
    SceneManager::LoadScene(1);
    // The refused child stayed in its scene and was destroyed with it.
    EXPECT_FALSE(childRef);
}

struct LoadRecord {
    std::vector<float> progress;
    bool done = false;
};

// The parameters are taken by value, so the coroutine keeps its own copies across suspensions;
// references to the caller's temporaries would not survive the first co_await.
core::Task<void> LoadAdditively(std::string name, std::shared_ptr<LoadRecord> record) {
    AsyncOperation op = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
    while (!op.isDone()) {
        record->progress.push_back(op.progress());
        co_await core::Tasks::NextFrame();
    }
    // The loop has already seen the operation finish, so this shows that awaiting a finished one
    // still returns.
    co_await op;
    record->done = true;
}

TEST_F(SceneManagerTest, AdditiveAsyncLoadShowsProgressOverFramesAndKeepsTheActiveScene) {
    Scene loading = SceneManager::LoadScene(0);
    std::vector<std::string> loadedEvents;
    auto loaded = SceneManager::sceneLoaded() += [&](Scene s, LoadSceneMode mode) {
        loadedEvents.push_back(s.name() + (mode == LoadSceneMode::Additive ? "+" : ""));
    };
    auto record = std::make_shared<LoadRecord>();
    auto task = LoadAdditively("Main", record);
    EXPECT_TRUE(loop.RunUntil([&] { return record->done; }, 20));

    // One sample for each pass that found the load unfinished. 1.0 is missing because isDone is
    // true by then and the loop ends without recording it.
    const std::vector<float> expected{0.0f, 0.3f, 0.6f, 0.9f};
    ASSERT_EQ(record->progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(record->progress[i], expected[i], 1e-6);
    EXPECT_EQ(loadedEvents, (std::vector<std::string>{"Main+"}));
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loading", "Main"}));
    EXPECT_EQ(SceneManager::GetActiveScene(), loading);
    Scene main = SceneManager::GetSceneByName("Main");
    EXPECT_TRUE(main.isLoaded());
    // MainChild was created under MainRoot, so it does not count as a root.
    EXPECT_EQ(main.rootCount(), 1);
    EXPECT_EQ(main.GetRootGameObjects().front()->name(), "MainRoot");
    EXPECT_EQ(CallsOf(*log, "Main"), (CallLog{"Main.Awake", "Main.OnEnable", "Main.Start"}));
}

TEST_F(SceneManagerTest, ActivationWaitsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene(0);
    AsyncOperation op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    op.setAllowSceneActivation(false);
    // More than the four frames an unhindered load needed in the test above, so a load still at
    // 0.9 is really being held.
    RunFrames(10);
    EXPECT_FLOAT_EQ(op.progress(), 0.9f);
    EXPECT_FALSE(op.isDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Main").IsValid());
    // The builder has not run: being held means no objects exist yet, not that they exist asleep.
    EXPECT_TRUE(CallsOf(*log, "Main").empty());

    // The held load has not opened its scene, so the loading scene is still the only one.
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Loading").IsValid());

    op.setAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_FLOAT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(op.scene().name(), "Main");
}

core::Task<void> Unload(std::string name, std::shared_ptr<bool> done) {
    co_await SceneManager::UnloadSceneAsync(name);
    *done = true;
}

TEST_F(SceneManagerTest, UnloadDestroysOnlyThatScenesObjects) {
    Scene loading = SceneManager::LoadScene(0);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    ObjectRef<GameObject> loadingRoot = loading.GetRootGameObjects().front();
    std::vector<std::string> unloaded;
    auto unloadedSubscription = SceneManager::sceneUnloaded() +=
        [&](Scene s) { unloaded.push_back(s.name()); };
    log->clear();

    auto done = std::make_shared<bool>(false);
    auto task = Unload("Loading", done);
    // Calling for the unload destroys nothing yet; the objects go during the next frame.
    EXPECT_FALSE(*done);
    EXPECT_TRUE(loadingRoot);
    RunFrames(1);
    EXPECT_TRUE(*done);
    EXPECT_EQ(CallsOf(*log, "Loading"), (CallLog{"Loading.OnDisable", "Loading.OnDestroy"}));
    // Main had woken but not started, and its Start still arrives in the frame that unloads the
    // other scene.
    EXPECT_EQ(CallsOf(*log, "Main"), (CallLog{"Main.Start"}));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Loading"}));
    EXPECT_FALSE(loadingRoot);
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Main"}));
    // The unloaded scene was active: another open scene takes over.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(SceneManagerTest, RefusedRequestsAreLoggedAndFinishAtOnce) {
    SceneManager::LoadScene(0);
    core::LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
    AsyncOperation missing = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.isDone());
    // A refused request turns into a task that has already succeeded, so code awaiting it goes on
    // and has to check IsValid to learn of the refusal.
    EXPECT_TRUE(missing.ToTask().IsCompletedSuccessfully());
    AsyncOperation last = SceneManager::UnloadSceneAsync("Loading");
    EXPECT_FALSE(last.IsValid());
    EXPECT_TRUE(last.isDone());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "'Nowhere'"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "last open scene"));
    EXPECT_EQ(OpenScenes(), (std::vector<std::string>{"Loading"}));
}

TEST_F(SceneManagerTest, NewObjectsGoToTheActiveSceneUnlessParentedOrBuiltByAScene) {
    SceneManager::LoadScene(0);
    Scene main = SceneManager::LoadScene(1, LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    // The additive scene's own objects went into it, not into the active scene.
    EXPECT_EQ(main.GetRootGameObjects().front()->scene(), main);

    auto& inLoading = GameObject::Create("a");
    EXPECT_EQ(inLoading.scene().name(), "Loading");
    ASSERT_TRUE(SceneManager::SetActiveScene(main));
    auto& inMain = GameObject::Create("b");
    // The parent outweighs the active scene: Main is active here, yet this object joins Loading.
    auto& child = GameObject::Create("c", inLoading);
    EXPECT_EQ(inMain.scene(), main);
    EXPECT_EQ(child.scene().name(), "Loading");
    // Leaving a parent keeps the object in its scene.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.scene().name(), "Loading");
    // LoadingRoot, "a" and the detached "c" make three; LoadingChild sits under its root and is
    // not counted.
    EXPECT_EQ(SceneManager::GetSceneByName("Loading").rootCount(), 3);
}

core::Task<void> AwaitLoad(std::shared_ptr<bool> cancelled) {
    try {
        co_await SceneManager::LoadSceneAsync("Main", LoadSceneMode::Additive);
    } catch (const core::OperationCanceledException&) {
        *cancelled = true;
    }
}

TEST(SceneManagerTeardown, PendingLoadEndsCancelledWhenTheWorldGoes) {
    auto cancelled = std::make_shared<bool>(false);
    // Declared outside the inner block, so the task outlives the world and can be examined after
    // it is gone.
    core::Task<void> task;
    {
        // The loop comes before the world that is built on it, so the world is destroyed first,
        // while its loop still exists.
        engine::FrameLoop loop;
        engine::World world(loop);
        SceneManager::RegisterScene("Main", [](Scene) {});
        task = AwaitLoad(cancelled);
        // One frame is too few to finish a load, so the operation is still pending when the block
        // ends.
        loop.RunFrames(1);
    }
    EXPECT_TRUE(*cancelled);
    // The coroutine caught the cancellation itself, so its task runs to its end.
    EXPECT_TRUE(task.IsCompleted());
}

} // namespace
