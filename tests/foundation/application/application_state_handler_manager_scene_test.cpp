/*
 * Checks that pause, resume and quit reach the bound handlers in binding order, and that quit is
 * raised by the engine event, by Dispose and by play stopping. SetUp binds two recording handlers
 * in a container, injects the manager and initialises it; after that each event adds lines to one
 * shared list. The manager keeps static state, so RuntimeInitialize resets it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/di/DiContainer.h"
#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"
#include "foundation/application/ApplicationStateHandlerManager.h"
#include "support/SceneFixture.h"

using namespace foundation;

namespace {

// Handlers write to the same list, so it shows the order between them as well as the calls.
class RecordingHandler : public IApplicationStateHandler {
public:
    explicit RecordingHandler(std::string name, std::shared_ptr<std::vector<std::string>> calls)
        : name_(std::move(name)), calls_(std::move(calls)) {}
    void OnGainedFocus() override { calls_->push_back(name_ + ".gained"); }
    void OnLostFocus() override { calls_->push_back(name_ + ".lost"); }
    void OnQuit() override { calls_->push_back(name_ + ".quit"); }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> calls_;
};

class ApplicationStateHandlerManagerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        ApplicationStateHandlerManager::RuntimeInitialize();
        container = core::DiContainer::Create();
        container->Bind<IApplicationStateHandler>()
            .FromInstance(std::make_shared<RecordingHandler>("save", calls))
            .AsSingle();
        container->Bind<IApplicationStateHandler>()
            .FromInstance(std::make_shared<RecordingHandler>("other", calls))
            .AsSingle();
        manager = &engine::GameObject::Create("state").AddComponent<ApplicationStateHandlerManager>();
        // Injection hands the manager its handlers, so it has to come before Initialize.
        container->Inject(*manager);
        manager->Initialize();
    }
    void TearDown() override {
        ApplicationStateHandlerManager::RuntimeInitialize();
        // Leaves the manager without handlers, so that tearing down the scene calls none from this
        // test.
        manager->Construct({});
    }

    std::shared_ptr<core::DiContainer> container; // owns the handlers
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    ApplicationStateHandlerManager* manager = nullptr;
};

} // namespace

TEST_F(ApplicationStateHandlerManagerTest, PauseAndResumeReachEveryHandlerInOrder) {
    ASSERT_EQ(ApplicationStateHandlerManager::Handlers().size(), 2u);
    // Pausing is passed on as lost focus and resuming as gained focus.
    engine::SceneManager::BroadcastApplicationPause(true);
    EXPECT_EQ(*calls, (std::vector<std::string>{"save.lost", "other.lost"}));
    calls->clear();
    engine::SceneManager::BroadcastApplicationPause(false);
    EXPECT_EQ(*calls, (std::vector<std::string>{"save.gained", "other.gained"}));
}

TEST_F(ApplicationStateHandlerManagerTest, QuitEventThenTearDownQuitsTwice) {
    engine::Application::RaiseQuitting();
    EXPECT_TRUE(ApplicationStateHandlerManager::IsQuitting());
    EXPECT_EQ(*calls, (std::vector<std::string>{"save.quit", "other.quit"}));
    manager->Dispose();
    // The event gave two calls and Dispose adds two more, so a handler's OnQuit must cope with
    // running twice.
    EXPECT_EQ(calls->size(), 4u);

    calls->clear();
    engine::Application::RaiseQuitting(); // unsubscribed
    EXPECT_TRUE(calls->empty());
}

TEST_F(ApplicationStateHandlerManagerTest, AHandlerWhoseContainerIsGoneIsSkipped) {
    // The container holds the only owning references. The manager does not keep handlers alive, so
    // both pause and quit have to pass over the dead ones.
    container.reset();
    engine::SceneManager::BroadcastApplicationPause(true);
    ApplicationStateHandlerManager::RaiseOnQuit();
    EXPECT_TRUE(calls->empty());
}

TEST_F(ApplicationStateHandlerManagerTest, StoppingPlayRaisesQuitOnce) {
    RunFrames(1);
    EXPECT_TRUE(calls->empty());
    engine::Application::SetIsPlaying(false);
    // Play stays off for three frames, yet each handler may be told only once.
    RunFrames(3);
    EXPECT_EQ(*calls, (std::vector<std::string>{"save.quit", "other.quit"}));
    // The flag is global, so it is set back for later tests.
    engine::Application::SetIsPlaying(true);
}
