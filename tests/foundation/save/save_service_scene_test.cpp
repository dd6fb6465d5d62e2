/*
 * Checks through the real scene path that a pause broadcast and a quit each write the save file,
 * while a resume leaves it alone. The handler component is given the service, initialized and run
 * for one frame before the first broadcast. The static state is initialized both before and after
 * each test.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/scene/SceneManager.h"
#include "foundation/application/ApplicationStateHandlerManager.h"
#include "foundation/save/SaveService.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {
using foundation::ApplicationStateHandlerManager;
using foundation::SaveService;

class SaveServiceSceneTest : public testsupport::SceneFixture {
protected:
    SaveServiceSceneTest() {
        ApplicationStateHandlerManager::RuntimeInitialize();
        engine::Paths::SetPersistentDataPath(temp.path());
    }
    ~SaveServiceSceneTest() override { ApplicationStateHandlerManager::RuntimeInitialize(); }
    // A new service starts from the file on disk, so this shows what was written, not what the
    // test's own service holds in memory.
    int StoredLevel() { return SaveService().Get("level", 0); }

    test::TempFolder temp;
};

TEST_F(SaveServiceSceneTest, PauseAndQuitWriteTheFileResumeDoesNot) {
    auto save = std::make_shared<SaveService>();
    auto& manager =
        engine::GameObject::Create("ApplicationState").AddComponent<ApplicationStateHandlerManager>();
    manager.Construct({save});
    manager.Initialize();
    RunFrames(1);

    save->Set("level", 3);
    engine::SceneManager::BroadcastApplicationPause(true);
    EXPECT_EQ(StoredLevel(), 3);

    // Memory now holds 4 and the file 3, so a write on resume would show up as 4.
    save->Set("level", 4);
    engine::SceneManager::BroadcastApplicationPause(false);
    RunFrames(2);
    EXPECT_EQ(StoredLevel(), 3); // coming back writes nothing

    engine::Application::RaiseQuitting();
    EXPECT_EQ(StoredLevel(), 4);

    manager.Construct({});
}

} // namespace
