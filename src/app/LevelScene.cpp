#include "app/LevelScene.h"

#include "app/BoardInstaller.h"
#include "app/LevelSceneInstaller.h"
#include "board/BoardRow.h"
#include "board/BoardScene.h"
#include "board/BoardScrollController.h"
#include "board/BoardTemplates.h"
#include "board/BoardTheme.h"
#include "board/DefaultBoardHandler.h"
#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/KeyboardBuilder.h"
#include "board/keyboard/KeyboardHandler.h"
#include "boosters/BoosterPanel.h"
#include "core/log/Log.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/root/SceneContext.h"
#include "level/LevelCanvasHandler.h"
#include "level/LevelHandlers.h"
#include "level/LevelService.h"
#include "store/chests/StarChestScene.h"
#include "ui/audio/ScreenMusic.h"
#include "ui/audio/SoundType.h"
#include "ui/buttons/SettingsButtonHandler.h"

namespace level {

namespace {

// The board's resting height: its top row sits just below the target-word row on the reference screen.
constexpr float kBoardRestY = -0.42f;
// Above the game scene's canvas; the loading canvas of the main scene stays on top.
constexpr int kLevelCanvasSortingOrder = 10;
// Reference pixels: the target-word row's strip below the top edge, the keyboard's above the bottom.
constexpr float kTargetRowTop = 120.0f;
constexpr float kTargetAreaHeight = 200.0f;
constexpr float kKeyboardBottom = 40.0f;
constexpr float kKeyboardAreaHeight = 640.0f;

template <typename H>
H& AddHandler(engine::GameObject& object, core::DiContainer& container, LevelCanvasHandler& canvas) {
    auto& handler = object.AddComponent<H>();
    container.Inject(handler);
    handler.LevelCanvasHandler = &canvas;
    return handler;
}

// The level's canvas: the target-word row at the top and the keyboard at the bottom, each made by its
// own builder from the scene's container.
void BuildLevelCanvas(engine::GameObject& canvasObject, core::DiContainer& container) {
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(kLevelCanvasSortingOrder);
    canvasObject.AddComponent<engine::CanvasScaler>();
    auto& canvasTransform = canvasObject.transform();

    auto& top =
        engine::MakeUiElement("TargetArea", canvasTransform, {0, -kTargetRowTop}, {0, kTargetAreaHeight});
    top.SetAnchors({0, 1}, {1, 1});
    top.setPivot({0.5f, 1});
    top.setAnchoredPosition({0, -kTargetRowTop});
    top.setSizeDelta({0, kTargetAreaHeight});
    board::BuildTargetWordRow(top, container);

    auto& bottom = engine::MakeUiElement("KeyboardArea", canvasTransform, {0, kKeyboardBottom},
                                         {0, kKeyboardAreaHeight});
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.setPivot({0.5f, 0});
    bottom.setAnchoredPosition({0, kKeyboardBottom});
    bottom.setSizeDelta({0, kKeyboardAreaHeight});
    board::BuildKeyboard(bottom, container);
    boosters::BuildBoosterPanel(canvasTransform, container);

    // The gameplay screen's settings button, in the top left corner above the target-word row.
    auto& settings = ui::MakeSettingsButton<ui::GamePlaySettingsButtonHandler>(canvasTransform, {0, 1}, {72, -62});
    foundation::InjectTreeFrom(settings.gameObject(), container);
}

} // namespace

void LevelSceneRoot::Start() {
    if (!container) return;
    container->Resolve<board::InputRecorder>()->Initialize();
    container->Resolve<board::KeyboardHandler>()->Initialize();
    container->Resolve<board::DefaultBoardHandler>()->Initialize();
}

void LevelSceneRoot::OnDestroy() {
    if (!container) return;
    container->Resolve<board::DefaultBoardHandler>()->Dispose();
    container->Resolve<board::KeyboardHandler>()->Dispose();
    container->Resolve<board::InputRecorder>()->Dispose();
    container->Dispose();
    container.reset();
}

engine::GameObject& BuildLevelSceneObjects(std::shared_ptr<core::DiContainer> parent) {
    auto container = core::DiContainer::Create(parent);
    LevelSceneInstaller installer;
    container->Install(installer);

    auto& root = engine::GameObject::Create(kLevelSceneName);
    root.SetActive(false);
    root.AddComponent<LevelSceneRoot>().container = container;
    // The level has its own track, whichever way the player came in (play button or straight after
    // the start for a new player).
    auto& music = root.AddComponent<ui::ScreenMusic>();
    music.musicName = ui::MusicType::Common::GamePlay;
    music.InjectFrom(*container);

    engine::Transform* poolHolder = nullptr;
    auto boardScene = board::BuildBoardObjects(root, kBoardRestY, poolHolder);
    board::BoardInstaller::Install(*container, boardScene, *poolHolder);
    container->Initialize();

    auto& canvasObject = engine::GameObject::Create("LevelCanvas", root);
    BuildLevelCanvas(canvasObject, *container);
    store::BuildStarChestParts(canvasObject.transform(), container);
    auto& canvas = canvasObject.AddComponent<LevelCanvasHandler>();
    container->Inject(canvas);

    auto& handlerObject = engine::GameObject::Create("LevelHandler", root);
    auto levelService = container->Resolve<LevelService>();
    const auto& current = levelService->CurrentLevel;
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
