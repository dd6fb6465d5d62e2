/*
 * Tests how SceneService loads, replaces and unloads scenes by position, and when it considers a
 * load finished. The fixture registers small scenes, of which only GameScene creates a
 * SceneActivator, and injects components from a container that holds the service under test. Loads
 * return tasks that make progress as frames run, so tests start a load, step frames until it ends,
 * then compare the service's list with what SceneManager has open. A fake panel and a fake loader
 * let tests control and count the fades and the start-up wait.
 */
#include "foundation/scenes/SceneService.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/di/IInjectable.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/scenes/IGameLoader.h"
#include "foundation/scenes/SceneActivator.h"
#include "support/SceneFixture.h"

namespace {

using foundation::LoadingPanelState;
using foundation::SceneService;

// Appearing and disappearing take a few frames, like the real panel's fade.
class FakePanel final : public foundation::ISceneLoadingPanel {
public:
    explicit FakePanel(engine::FrameLoop& loop) : loop_(loop) {}
    // The state is worked out from the frame count, with no update step. After a change at frame
    // 10 to visible, frames 10 to 12 report IsAppearing and frame 13 onwards reports IsVisible.
    LoadingPanelState State() const override {
        const bool settled = loop_.clock().frameCount() >= changedAt_ + kFrames;
        if (target_ == LoadingPanelState::IsVisible)
            return settled ? LoadingPanelState::IsVisible : LoadingPanelState::IsAppearing;
        return settled ? LoadingPanelState::IsInvisible : LoadingPanelState::IsDisappearing;
    }
    void Appear() override {
        ++appears;
        Change(LoadingPanelState::IsVisible);
    }
    void Disappear() override {
        ++disappears;
        Change(LoadingPanelState::IsInvisible);
    }
    int appears = 0;
    int disappears = 0;

private:
    static constexpr std::int64_t kFrames = 3;
    // Restarts the three-frame wait on each call, even when the target is the same as before.
    void Change(LoadingPanelState target) {
        target_ = target;
        changedAt_ = loop_.clock().frameCount();
    }
    engine::FrameLoop& loop_;
    LoadingPanelState target_ = LoadingPanelState::IsInvisible;
    // Far enough in the past that a new panel counts as settled at frame 0 (0 >= -97), so it
    // starts as IsInvisible and not as IsDisappearing.
    std::int64_t changedAt_ = -100;
};

class FakeLoader final : public foundation::IGameLoader {
public:
    // The returned task stays open until the test completes done, which lets a test hold start-up
    // at this point for as many frames as it likes.
    core::Task<void> LoadGame() override {
        ++calls;
        return done.GetTask();
    }
    int calls = 0;
    core::TaskCompletionSource<void> done;
};

class SceneServiceTest : public testsupport::SceneFixture {
protected:
    // Opens MainScene first, so every test starts with one scene that the service did not load and
    // does not list. The hook looks up the container when it runs, not when it is set, so a
    // service bound later by Make is still found by components created in scenes loaded after
    // that.
    void SetUp() override {
        engine::SceneManager::RegisterScene("Scenes/MainScene.scene", {});
        engine::SceneManager::RegisterScene("Scenes/GameScene.scene", [](engine::Scene) {
            engine::GameObject::Create("Activator").AddComponent<foundation::SceneActivator>();
        });
        engine::SceneManager::RegisterScene("Scenes/LevelScene.scene", {});
        // A scene that never reports itself ready.
        engine::SceneManager::RegisterScene("Scenes/SilentScene.scene", {});
        engine::SceneManager::LoadScene("MainScene");
        world.SetInstantiateHook([this](engine::GameObject& root) {
            for (auto* c : root.GetComponentsInChildren<engine::Component>(true))
                if (auto* i = dynamic_cast<core::IInjectable*>(c)) i->InjectFrom(*container);
        });
    }
    // The service stays null until Make runs, hence the check.
    void TearDown() override {
        if (service) service->Dispose();
    }

    std::shared_ptr<SceneService::Settings> DefaultSettings() {
        auto s = std::make_shared<SceneService::Settings>();
        s->MainScene = foundation::SceneReference("Scenes/MainScene.scene");
        s->InitialScene = foundation::SceneReference("Scenes/GameScene.scene");
        s->GameScene = foundation::SceneReference("Scenes/GameScene.scene");
        // Default is the only level type given a scene. The test for a level type without one
        // relies on Daily being absent here.
        s->LevelScenes.push_back(
            {level::LevelType::Default, foundation::SceneReference("Scenes/LevelScene.scene")});
        return s;
    }

    // Builds the service and binds the same instance in the container, so injected components in
    // the loaded scenes talk to the service the test is watching. Call it before starting any
    // load. Without a panel argument the service gets a null panel, even though the fixture has
    // one ready.
    void Make(std::shared_ptr<SceneService::Settings> settings,
              std::shared_ptr<FakePanel> withPanel = nullptr,
              std::shared_ptr<foundation::IGameLoader> loader = nullptr) {
        service = std::make_shared<SceneService>(settings, withPanel, loader, nullptr, nullptr);
        container->Bind<SceneService>().FromInstance(service);
    }

    // Runs frames until the task ends; returns the game time it ended at.
    double RunUntilDone(const core::Task<void>& task, double limitSeconds = 30) {
        // The limit is in game time, which moves as frames run. A task that never ends therefore
        // fails the expectation below instead of hanging the test.
        const double end = loop.clock().time() + limitSeconds;
        while (!task.IsCompleted() && loop.clock().time() < end)
            RunFrames(1);
        EXPECT_TRUE(task.IsCompleted());
        return loop.clock().time();
    }

    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<SceneService> service;
    std::shared_ptr<FakePanel> panel = std::make_shared<FakePanel>(loop);
};

TEST_F(SceneServiceTest, InitialSceneGoesToPositionZeroAndTheGameSceneReplacesItEvenWithTheSameName) {
    core::LogCapture log;
    Make(DefaultSettings());
    RunUntilDone(service->LoadInitialScene());
    ASSERT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/GameScene.scene"});
    // Both loads use the same scene name, so only the handle can tell the reloaded scene from the
    // first one.
    const int firstHandle = engine::SceneManager::GetSceneByName("GameScene").handle();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameScene");
    EXPECT_TRUE(log.Contains("Active scene is: GameScene"));

    RunUntilDone(service->LoadGameScene(false));
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/GameScene.scene"});
    const engine::Scene reloaded = engine::SceneManager::GetSceneByName("GameScene");
    EXPECT_TRUE(reloaded.isLoaded());
    EXPECT_NE(reloaded.handle(), firstHandle);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2); // main + game
}

TEST_F(SceneServiceTest, ALevelAtIndexTwoAppendsAtOneAndAnEmptyNameAtOneUnloadsIt) {
    Make(DefaultSettings());
    RunUntilDone(service->LoadInitialScene());
    // The list holds one entry, so index 2 is past its end and the level lands at position 1,
    // leaving no gap.
    RunUntilDone(service->LoadScene(level::LevelType::Default, 2, false));
    EXPECT_EQ(service->ActiveScenes(),
              (std::vector<std::string>{"Scenes/GameScene.scene", "Scenes/LevelScene.scene"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LevelScene");

    core::LogCapture log;
    // An empty name loads nothing but still unloads what sits at index 1. The service must end up
    // activated, with GameScene active again, although no new scene arrived.
    RunUntilDone(service->LoadScene(std::string(), 1, false));
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/GameScene.scene"});
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("LevelScene").IsValid());
    EXPECT_TRUE(log.Contains(" is not a valid scene!"));
    EXPECT_TRUE(service->IsSceneActivated());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GameScene");
}

TEST_F(SceneServiceTest, AnIndexWhoseSceneIsNoLongerOpenUnloadsNothing) {
    Make(DefaultSettings());
    RunUntilDone(service->LoadScene(level::LevelType::Default, 0, false));
    // Unloads directly through SceneManager, behind the service's back, so the service still lists
    // LevelScene at index 0 while it is no longer open.
    auto unload = engine::SceneManager::UnloadSceneAsync("LevelScene");
    while (!unload.isDone())
        RunFrames(1);
    RunUntilDone(service->LoadScene("Scenes/GameScene.scene", 0, false));
    // The stale entry stays and the new scene is appended after it.
    EXPECT_EQ(service->ActiveScenes(),
              (std::vector<std::string>{"Scenes/LevelScene.scene", "Scenes/GameScene.scene"}));
}

TEST_F(SceneServiceTest, ALevelTypeWithoutASceneFailsBeforeUnloadingAnything) {
    Make(DefaultSettings());
    RunUntilDone(service->LoadInitialScene());
    // Index 0 is where GameScene sits, so a service that unloaded first and looked up the level
    // afterwards would lose it. The error is kept in the task and thrown by Result(), not by the
    // call itself.
    auto load = service->LoadScene(level::LevelType::Daily, 0, false);
    RunFrames(5);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_THROW(load.Result(), std::runtime_error);
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/GameScene.scene"});
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("GameScene").isLoaded());
}

TEST_F(SceneServiceTest, ASecondPlainLoadOfAPathStillLoadingReturnsAtOnce) {
    core::LogCapture log;
    Make(DefaultSettings());
    auto first = service->LoadScene("Scenes/LevelScene.scene", 0, false);
    EXPECT_TRUE(service->IsSceneLoading("Scenes/LevelScene.scene"));
    EXPECT_TRUE(service->IsAnySceneLoading());
    // The index differs from the first call's, yet the load is still refused: the path alone
    // decides. The single entry at the end shows that the second call added nothing.
    auto second = service->LoadScene("Scenes/LevelScene.scene", 1, false);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(log.Contains("Scenes/LevelScene.scene is already loading!"));
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("LevelScene").IsValid());
    RunUntilDone(first);
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/LevelScene.scene"});
    EXPECT_FALSE(service->IsAnySceneLoading());
}

TEST_F(SceneServiceTest, APanelLoadWithAnActivatorEndsWhenTheActivatorStartsAndThePanelHasLeft) {
    Make(DefaultSettings(), panel);
    const double start = loop.clock().time();
    auto load = service->LoadInitialScene();
    const double end = RunUntilDone(load);
    EXPECT_EQ(panel->appears, 1);
    EXPECT_EQ(panel->disappears, 1);
    // Well under the five-second fallback, so it must have been the activator that ended the wait,
    // not the timer.
    EXPECT_LT(end - start, 1.0);
    // Not visible is enough here: the load may end while the panel is still disappearing.
    EXPECT_NE(panel->State(), LoadingPanelState::IsVisible);
}

TEST_F(SceneServiceTest, APanelLoadWithoutAnActivatorWaitsForTheFiveSecondFallback) {
    Make(DefaultSettings(), panel);
    const double start = loop.clock().time();
    // SilentScene creates no activator, so only the fallback can end this wait. The tolerance
    // leaves room for whole frames and the panel's short fades.
    const double end = RunUntilDone(service->LoadScene("Scenes/SilentScene.scene", 0, true));
    EXPECT_NEAR(end - start, SceneService::kActivationFallbackSeconds, 0.2);
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/SilentScene.scene"});
}

// An earlier load's fallback timer must not cut a later load's wait short: it ends with its own load.
TEST_F(SceneServiceTest, AnEarlierLoadsFallbackDoesNotEndALaterLoadsWait) {
    Make(DefaultSettings(), panel);
    RunUntilDone(service->LoadInitialScene()); // ends at once through the activator, timer still pending
    // The first load's timer has about 3 of its 5 seconds left after this. If it still counted,
    // the next load would end after roughly 3 seconds, far outside the 0.2 tolerance.
    RunSeconds(2.0);
    const double start = loop.clock().time();
    const double end = RunUntilDone(service->LoadScene("Scenes/SilentScene.scene", 1, true));
    EXPECT_NEAR(end - start, SceneService::kActivationFallbackSeconds, 0.2);
}

TEST_F(SceneServiceTest, APanelLoadStartedWhileThePanelStillLeavesWaitsForItToComeBack) {
    Make(DefaultSettings(), panel);
    RunUntilDone(service->LoadInitialScene());
    panel->Appear();
    // One frame more than the fake fade takes, so the panel is fully visible before it is told to
    // leave.
    RunFrames(4);
    panel->Disappear(); // leaving, not yet invisible
    const double end = RunUntilDone(service->LoadGameScene(false), 10);
    (void)end;
    // One from the initial load, one from the direct call above and one from the game scene load.
    // A load that took the leaving panel for a visible one would stop at 2.
    EXPECT_EQ(panel->appears, 3);
    EXPECT_EQ(panel->disappears, 3);
}

TEST_F(SceneServiceTest, InitializationWaitsForTheGameLoaderOnlyForTheMainSceneNamedMainScene) {
    auto loader = std::make_shared<FakeLoader>();
    Make(DefaultSettings(), nullptr, loader);
    service->Initialize();
    // Ten frames give the service ample time to load a scene too early; the list must stay empty
    // until the loader's task completes.
    RunFrames(10);
    EXPECT_EQ(loader->calls, 1);
    EXPECT_TRUE(service->ActiveScenes().empty());
    loader->done.TrySetResult();
    RunUntilDone(service->InitializationTask());
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/GameScene.scene"});
}

TEST_F(SceneServiceTest, TheLoadingPanelShowsWhileTheGameLoaderWaitsAndLeavesAfterTheFirstScene) {
    auto loader = std::make_shared<FakeLoader>();
    Make(DefaultSettings(), panel, loader);
    service->Initialize();
    RunFrames(10);
    // A slow start-up shows the panel, not an empty screen.
    EXPECT_EQ(panel->appears, 1);
    // Ten frames outlast the three-frame fade, so the panel has settled by now.
    EXPECT_EQ(panel->State(), LoadingPanelState::IsVisible);
    EXPECT_TRUE(service->ActiveScenes().empty());
    loader->done.TrySetResult();
    RunUntilDone(service->InitializationTask());
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{"Scenes/GameScene.scene"});
    EXPECT_EQ(panel->appears, 1); // the first scene's load kept the panel it found up
    EXPECT_EQ(panel->disappears, 1);
    // The load can end during the fade, so a few more frames are run before the panel is expected
    // to be invisible.
    RunFrames(5);
    EXPECT_EQ(panel->State(), LoadingPanelState::IsInvisible);
}

TEST_F(SceneServiceTest, AnotherMainSceneNameStartsNothing) {
    auto settings = DefaultSettings();
    // Only the configured name changes; the open scene is still MainScene. The loader is not
    // called, and the initialization task is already complete, so code waiting on it does not
    // block.
    settings->MainScene = foundation::SceneReference("Scenes/Menu.scene");
    auto loader = std::make_shared<FakeLoader>();
    Make(settings, nullptr, loader);
    service->Initialize();
    RunFrames(10);
    EXPECT_EQ(loader->calls, 0);
    EXPECT_TRUE(service->InitializationTask().IsCompleted());
    EXPECT_TRUE(service->ActiveScenes().empty());
}

TEST_F(SceneServiceTest, SceneValidityAcceptsPathsAndNames) {
    Make(DefaultSettings());
    struct Case {
        const char* text;
        bool valid;
    };
    // "Game" is only the start of a registered name, which shows that names must match in full.
    // The text is printed on failure to tell the cases apart.
    for (const Case& c : {Case{"Scenes/GameScene.scene", true}, Case{"GameScene", true}, Case{"Game", false},
                          Case{"", false}, Case{"Scenes/Nope.scene", false}})
        EXPECT_EQ(service->IsSceneValid(c.text), c.valid) << c.text;
    EXPECT_TRUE(service->IsSceneOpen("MainScene"));
    EXPECT_TRUE(service->IsSceneOpen("Scenes/MainScene.scene"));
    // GameScene is valid because it is registered, but not open because nothing has loaded it.
    EXPECT_FALSE(service->IsSceneOpen("GameScene"));
}

TEST(SceneReferenceTest, NameIsTheLastSegmentWithoutItsExtension) {
    // The folders up to the last slash and the ".unity" ending are dropped. A bare name passes
    // through unchanged, and a default reference gives an empty name.
    EXPECT_EQ(foundation::SceneReference("Assets/Scenes/GameScene.unity").SceneName(), "GameScene");
    EXPECT_EQ(foundation::SceneReference("GameScene").SceneName(), "GameScene");
    EXPECT_EQ(foundation::SceneReference().SceneName(), "");
    EXPECT_EQ(foundation::SceneReference("a/b.c").Clone().ToString(), "a/b.c");
}

} // namespace
