/*
 * Builds the level scene's objects in code and ties their lifetime to a child dependency
 * container. The registered callback finds a parent container that knows LevelService;
 * BuildLevelSceneObjects fills a child of it, then creates the root, the canvas and the handler
 * that suits the current level. LevelSceneRoot initializes the input and board parts at Start and
 * tears them down, with the container, in OnDestroy.
 */
#include "level/LevelScene.h"

#include "board/BoardHandler.h"
#include "board/InputRecorder.h"
#include "board/KeyboardHandler.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/root/SceneContext.h"
#include "level/LevelCanvasHandler.h"
#include "level/LevelHandlers.h"
#include "level/LevelSceneInstaller.h"
#include "level/LevelService.h"

namespace level {

void LevelSceneRoot::Start() {
    if (!container) return;
    container->Resolve<board::InputRecorder>()->Initialize();
    container->Resolve<board::KeyboardHandler>()->Initialize();
    container->Resolve<board::BoardHandler>()->Initialize();
}

// Disposes in the reverse of Start's order. The container goes last because the three parts are
// resolved from it, and resetting the pointer makes a second call return early.
void LevelSceneRoot::OnDestroy() {
    if (!container) return;
    container->Resolve<board::BoardHandler>()->Dispose();
    container->Resolve<board::KeyboardHandler>()->Dispose();
    container->Resolve<board::InputRecorder>()->Dispose();
    container->Dispose();
    container.reset();
}

namespace {

// Has to run while the root is inactive, so that the injected services and the canvas pointer are
// in place before the handler's enable step.
template <typename H>
H& AddHandler(engine::GameObject& object, core::DiContainer& container, LevelCanvasHandler& canvas) {
    auto& handler = object.AddComponent<H>();
    container.Inject(handler);
    handler.LevelCanvasHandler = &canvas;
    return handler;
}

} // namespace

engine::GameObject& BuildLevelSceneObjects(std::shared_ptr<core::DiContainer> parent) {
    auto container = core::DiContainer::Create(parent);
    LevelSceneInstaller installer;
    container->Install(installer);
    container->Initialize();

    auto& root = engine::GameObject::Create(kLevelSceneName);
    root.SetActive(false);
    root.AddComponent<LevelSceneRoot>().container = container;

    auto& canvasObject = engine::GameObject::Create("LevelCanvas", root);
    auto& canvas = canvasObject.AddComponent<LevelCanvasHandler>();
    container->Inject(canvas);

    auto& handlerObject = engine::GameObject::Create("LevelHandler", root);
    auto levelService = container->Resolve<LevelService>();
    const auto& current = levelService->CurrentLevel;
    // The kind of the current level picks the handler. With no current level both casts give null
    // and the default handler is added.
    if (std::dynamic_pointer_cast<DailyLevel>(current))
        AddHandler<DailyLevelHandler>(handlerObject, *container, canvas);
    else if (std::dynamic_pointer_cast<TestLevel>(current))
        AddHandler<TestLevelHandler>(handlerObject, *container, canvas);
    else
        AddHandler<DefaultLevelHandler>(handlerObject, *container, canvas);

    // Waking now runs the handler's enable step: it subscribes and registers with the level service.
    root.SetActive(true);
    return root;
}

int RegisterLevelScene() {
    return engine::SceneManager::RegisterScene(kLevelSceneName, [](engine::Scene) {
        std::shared_ptr<core::DiContainer> parent;
        // Searches from the last scene in the list back to the first and stops at the first
        // container that has the level service.
        for (int i = engine::SceneManager::sceneCount() - 1; i >= 0 && !parent; --i) {
            auto c = foundation::SceneContainers::ForScene(engine::SceneManager::GetSceneAt(i).handle());
            if (c && c->HasBinding<LevelService>()) parent = c;
        }
        if (!parent) parent = foundation::SceneContainers::ProjectContainer();
        if (!parent || !parent->HasBinding<LevelService>()) {
            core::Log::Error(
                "LevelScene: no open scene holds the level service; the level scene stays empty");
            return;
        }
        BuildLevelSceneObjects(parent);
    });
}

} // namespace level
