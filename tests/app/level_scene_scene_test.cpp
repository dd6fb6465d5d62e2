// The level scene as the scene service loads it: through the build list, additively.
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "foundation/root/SceneContext.h"
#include "level/LevelRig.h"

namespace leveltest {
namespace {

class LevelSceneTest : public LevelRig {
protected:
    void TearDown() override {
        // Clears the static project container that the first test sets, so the test without a
        // level service starts with none even when it runs second.
        foundation::SceneContainers::SetProjectContainer(nullptr);
        LevelRig::TearDown();
    }
};

TEST_F(LevelSceneTest, LoadingLevelSceneBuildsTheHandlerOfTheCurrentLevelsClass) {
    foundation::SceneContainers::SetProjectContainer(container);
    level::RegisterLevelScene();
    Await(service->LoadDailyLevel(2025, 1, 12, true)); // the rig's own loader, to make a daily level current
    // Loading and then unloading leaves a current daily level but no handler, so a handler found
    // later can only come from the scene load.
    Await(service->UnloadCurrentLevel());
    ASSERT_EQ(Handler(), nullptr);

    auto op = engine::SceneManager::LoadSceneAsync(level::kLevelSceneName, engine::LoadSceneMode::Additive);
    // The load completes over frames; the bound of 30 turns a load that never ends into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 30 && !op.isDone(); ++i)
        RunFrames(1);
    ASSERT_TRUE(op.isDone());
    ASSERT_NE(Handler(), nullptr);
    EXPECT_NE(dynamic_cast<DailyLevelHandler*>(Handler()), nullptr);
    EXPECT_EQ(Handler()->HandlerGameObject().scene().name(), level::kLevelSceneName);

    auto unload = engine::SceneManager::UnloadSceneAsync(level::kLevelSceneName);
    for (int i = 0; i < 30 && !unload.isDone(); ++i)
        RunFrames(1);
    EXPECT_EQ(Handler(), nullptr) << "the handler goes with its scene";
}

TEST_F(LevelSceneTest, WithoutALevelServiceTheSceneStaysEmptyAndSaysWhy) {
    // This test hands no container to SetProjectContainer, so the scene opens without a level
    // service and must log the reason.
    level::RegisterLevelScene();
    core::LogCapture log;
    auto op = engine::SceneManager::LoadSceneAsync(level::kLevelSceneName, engine::LoadSceneMode::Additive);
    for (int i = 0; i < 30 && !op.isDone(); ++i)
        RunFrames(1);
    EXPECT_TRUE(log.Contains("LevelScene: no open scene holds the level service"));
    EXPECT_EQ(Handler(), nullptr);
}

} // namespace
} // namespace leveltest
