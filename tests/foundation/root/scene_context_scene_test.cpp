/*
 * Checks which dependency container a component is injected from: that of its own scene, that of
 * the project when the scene has none, or one named explicitly for a new tree. Each level binds a
 * Marker with a different text, so the text a probe receives tells which container answered. The
 * fixture registers scene builders that run on loading, and an inner scene takes the outer scene's
 * container as parent, so the outer one has to be loaded first. A counter bound in the outer scene
 * follows the container's own life from start to disposal.
 */
#include "foundation/root/SceneContext.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/di/IInjectable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/SceneFixture.h"

namespace {

// Bound under its interfaces, so the container finds and calls these methods itself; no test calls
// them directly.
struct Counter : core::IInitializable, core::ITickable, core::IDisposable {
    void Initialize() override { ++initialized; }
    void Tick() override { ++ticks; }
    void Dispose() override { ++disposed; }
    int initialized = 0, ticks = 0, disposed = 0;
};

struct Marker {
    std::string scene;
};

class Probe final : public engine::Component, public core::IInjectable {
public:
    // Resolves with TryResolve, so a container chain without a Marker is allowed here. Counting
    // the calls lets a test notice a tree that was injected twice.
    void InjectFrom(core::DiContainer& container) override {
        marker = container.TryResolve<Marker>();
        ++injections;
    }
    std::shared_ptr<Marker> marker;
    int injections = 0;
};

class SceneContextTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // The fallback Marker: it is what a probe receives if no nearer container binds one.
        project->Bind<Marker>().FromInstance(std::make_shared<Marker>(Marker{"project"}));
        foundation::SceneContainers::SetProjectContainer(project);
        // Trees made through World::Instantiate pass through this hook, which injects them from
        // the container that applies to their place in the scene.
        world.SetInstantiateHook(
            [](engine::GameObject& root) { foundation::SceneContainers::InjectTree(root); });
        engine::SceneManager::RegisterScene("Outer", [this](engine::Scene) {
            foundation::SceneContext::Create(
                "OuterContext", project, [this](core::DiContainer& c, engine::GameObject&) {
                    c.Bind<Marker>().FromInstance(std::make_shared<Marker>(Marker{"outer"}));
                    c.BindInterfacesAndSelfTo<Counter>().FromInstance(counter).AsSingle();
                });
            outerProbe = &engine::GameObject::Create("Probe").AddComponent<Probe>();
        });
        engine::SceneManager::RegisterScene("Inner", [this](engine::Scene) {
            // Looked up by name at load time, so "Outer" must already be loaded. The installer
            // below is empty, which makes Marker requests go up to this parent.
            auto parent = foundation::SceneContainers::ForSceneName("Outer");
            foundation::SceneContext::Create("InnerContext", parent, {});
            innerProbe = &engine::GameObject::Create("Probe").AddComponent<Probe>();
        });
        engine::SceneManager::RegisterScene("Plain", {});
        // Leaves a scene without a container as the active one; the other scenes are loaded
        // additively on top of it.
        engine::SceneManager::LoadScene("Plain");
    }
    // The project container is held in static state, so it is cleared to keep it from reaching the
    // next test.
    void TearDown() override { foundation::SceneContainers::SetProjectContainer(nullptr); }

    std::shared_ptr<core::DiContainer> project = core::DiContainer::Create();
    std::shared_ptr<Counter> counter = std::make_shared<Counter>();
    Probe* outerProbe = nullptr;
    Probe* innerProbe = nullptr;
};

TEST_F(SceneContextTest, ASceneIsInjectedFromItsOwnContainerAndAnInnerSceneResolvesThroughIt) {
    engine::SceneManager::LoadScene("Outer", engine::LoadSceneMode::Additive);
    engine::SceneManager::LoadScene("Inner", engine::LoadSceneMode::Additive);
    ASSERT_NE(outerProbe, nullptr);
    ASSERT_NE(innerProbe, nullptr);
    // Loading alone injects the probe, exactly once, though the builder never asks for it.
    EXPECT_EQ(outerProbe->injections, 1);
    EXPECT_EQ(outerProbe->marker->scene, "outer");
    EXPECT_EQ(innerProbe->marker->scene, "outer"); // the inner container binds none of its own

    // A tree made later in the active scene, which has no container, takes the project's.
    auto& later =
        *engine::World::Current()
             .Instantiate([](engine::GameObject& root) { root.AddComponent<Probe>(); }, nullptr, {}, "Later")
             .GetComponent<Probe>();
    EXPECT_EQ(later.marker->scene, "project");
}

TEST_F(SceneContextTest, TheContainerStartsWithTheSceneTicksAndIsDisposedWithIt) {
    engine::SceneManager::LoadScene("Outer", engine::LoadSceneMode::Additive);
    // Loading builds the container but does not start it; Initialize waits for the frames that
    // follow.
    EXPECT_EQ(counter->initialized, 0);
    RunFrames(3);
    EXPECT_EQ(counter->initialized, 1);
    // Two of the three frames are enough, which leaves open whether the starting frame also ticks.
    EXPECT_GE(counter->ticks, 2);
    auto unload = engine::SceneManager::UnloadSceneAsync("Outer");
    // The unload moves forward with the frames, so they must be run until it reports completion;
    // the frame after the loop gives disposal time to finish.
    while (!unload.isDone())
        RunFrames(1);
    RunFrames(1);
    EXPECT_EQ(counter->disposed, 1);
    EXPECT_EQ(foundation::SceneContainers::ForSceneName("Outer"), nullptr);
}

TEST_F(SceneContextTest, AScopedContainerDecidesWhereANewTreeIsInjectedFrom) {
    engine::SceneManager::LoadScene("Outer", engine::LoadSceneMode::Additive);
    auto popupContainer = core::DiContainer::Create(project);
    popupContainer->Bind<Marker>().FromInstance(std::make_shared<Marker>(Marker{"popup"}));
    // The parent lies in the outer scene, so injection by position would give "outer". The
    // expected "popup" shows that the container passed in wins.
    auto& made =
        foundation::InstantiateInContainer([](engine::GameObject& root) { root.AddComponent<Probe>(); },
                                           &outerProbe->transform(), popupContainer, "Popup");
    auto* probe = made.GetComponent<Probe>();
    // Instantiation also passes through the fixture's hook; one injection in total shows that the
    // tree is not injected a second time.
    EXPECT_EQ(probe->injections, 1);
    EXPECT_EQ(probe->marker->scene, "popup");
}

} // namespace
