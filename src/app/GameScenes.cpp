/*
 * Builds the main scene and the game scene in code. Each function hands SceneContext::Create an
 * install callback that makes the scene's objects and fills its container. The containers are
 * nested: the project container is the parent of the main scene's, which is the parent of the game
 * scene's, so the project container has to be set first and the main scene built before the game
 * scene. The settings are loaded once in BuildMainScene and shared from there.
 */
#include "app/GameScenes.h"

#include <memory>
#include <tuple>

#include "app/GameSceneInstaller.h"
#include "app/KorvelSettings.h"
#include "app/KorvelSettingsInstaller.h"
#include "app/LevelRatingPrompt.h"
#include "app/MainSceneInstaller.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "economy/avatars/AvatarsDataFile.h"
#include "economy/flow/KorvelFlowInstaller.h"
#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelView.h"
#include "engine/files/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "foundation/game/GameService.h"
#include "foundation/locator/Korvel.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/notifications/NotificationContent.h"
#include "foundation/notifications/NotificationScheduler.h"
#include "foundation/root/SceneContext.h"
#include "foundation/scenes/SceneActivator.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "leagues/LeaguePages.h"
#include "leagues/LeagueServices.h"
#include "screens/home/HomeMenuLayout.h"
#include "screens/daily/DailyPopupTemplates.h"
#include "screens/TutorialPopup.h"
#include "screens/daily/DailyPage.h"
#include "ui/panels/LoadingPanel.h"
#include "ui/popups/GamePopupTemplates.h"

namespace app {

namespace {
// The loading panel draws over every scene's canvas.
constexpr int kMainCanvasSortingOrder = 500;

// Makes an object with a canvas and a scaler and returns the canvas, which belongs to that object.
// Canvases with a higher order draw later: the main canvas at 500 covers the game canvas at 0.
engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    auto& object = engine::GameObject::Create(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(sortingOrder);
    object.AddComponent<engine::CanvasScaler>();
    return canvas;
}

// The cache coding key is a build setting kept with the other secrets; without one the cache is plain.
std::string CacheCodingKey(const std::filesystem::path& contentDir) {
    // A file that can't be read, text that doesn't parse, a root that is no object and a member
    // that is absent or no string all end in an empty result, so the scene is built in each case.
    const auto text = engine::Files::ReadText(contentDir / "settings" / "secrets.json");
    if (!text) return {};
    const auto parsed = core::ParseJson(*text);
    if (!parsed || !parsed.value->is_object()) return {};
    const auto it = parsed.value->find("cacheCodingKey");
    return it != parsed.value->end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

void BuildMainScene(const std::filesystem::path& contentDir) {
    auto settings = foundation::KorvelSettings::Load(contentDir);
    // The callback holds its own shared pointer, so the settings outlive this function, and the
    // locator hands out the same object that the install callback below binds.
    foundation::Korvel::SetSettingsLoader([settings] { return settings; });

    // Captures copies of the settings pointer and the path, so the callback depends on no local or
    // argument of this function.
    auto install = [settings, contentDir](core::DiContainer& container, engine::GameObject& contextObject) {
        auto& cameraObject = engine::GameObject::Create("Main Camera");
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.setIsMain(true);
        // The bytes are 235, 227 and 217 in decimal, a light warm tone.
        camera.setBackgroundColor(engine::Color::FromBytes(0xEB, 0xE3, 0xD9));

        // The UI's own popups and the first level's tutorial.
        ui::EnsureUiPopupTemplates();
        // Registered here, in the scene that persists, ahead of the game scene whose first level
        // uses it.
        screens::EnsureTutorialPopupTemplate();
        auto& canvas = MakeCanvas("MainCanvas", kMainCanvasSortingOrder);
        auto& loadingPanel = ui::MakeLoadingPanel(canvas.transform());
        engine::GameObject::Create("KorvelFrameworkWrapper")
            .AddComponent<foundation::KorvelFrameworkWrapper>();
        foundation::LoadNotificationContent(contentDir,
                                            engine::GameObject::Create("NotificationScheduler")
                                                .AddComponent<foundation::NotificationScheduler>());

        // Comes before MainSceneInstaller so that the settings records are already bound when the
        // main scene's services are installed. The loader returns the object loaded above and
        // reads no file again.
        foundation::KorvelSettingsInstaller::Install(container, [settings] { return settings; });
        foundation::MainSceneInstaller::Settings sceneSettings;
        sceneSettings.avatarsData = economy::LoadAvatarsData(contentDir / "settings" / "AvatarsData.json");
        // The panel and the camera are passed as plain pointers; the scene objects made above own
        // them.
        sceneSettings.loadingPanel = &loadingPanel;
        sceneSettings.mainCamera = &camera;
        sceneSettings.contentDir = contentDir;
        sceneSettings.cacheCodingKey = CacheCodingKey(contentDir);
        // The context is a component of the object the callback receives, so it is looked up there
        // and not created.
        auto* context = contextObject.GetComponent<foundation::SceneContext>();
        foundation::MainSceneInstaller::Install(container, sceneSettings, contextObject, context);
    };
    foundation::SceneContext::Create("MainSceneContext", foundation::SceneContainers::ProjectContainer(),
                                     install);
}

// Looks up the main scene's container by scene name to use as parent. If it isn't there, the
// project container takes its place after a warning, and whatever only the main scene binds can't
// be resolved from the game scene.
void BuildGameScene() {
    auto parent = foundation::SceneContainers::ForSceneName(kMainSceneName);
    if (!parent)
        core::Log::Warning("GameScene: the main scene's container is not there; the game scene stands alone");
    auto install = [](core::DiContainer& container, engine::GameObject& contextObject) {
        // Order 0 keeps the whole game canvas below the main canvas, so the loading panel can hide
        // the home menu.
        auto& canvas = MakeCanvas("GameCanvas", 0);
        // The menu may be made before the services are bound because its objects are injected
        // later, once this callback has filled the container.
        screens::MakeHomeMenu(canvas.transform());
        screens::EnsureDailyPopupTemplates();
        // Pieces fly over everything else of the canvas.
        economy::KorvelFlowInstaller::Install(container, economy::KorvelFlowInstaller::MakeFlowHandler(canvas.transform()));
        engine::GameObject::Create("SceneActivator").AddComponent<foundation::SceneActivator>();
        // Binds the services; it has to precede the resolve of the game service at the end of this
        // callback.
        foundation::GameSceneInstaller::Install(container,
                                                contextObject.GetComponent<foundation::SceneContext>());
        // Bound by its interfaces alone, so it can't be resolved by its class name.
        container.BindInterfacesTo<LevelRatingPrompt>().AsSingle();
        // The game service and the level service reach each other; built from the game service's side
        // (which takes its collaborators after it exists) the loop closes, from the level service's it
        // does not. The home menu's buttons ask for the level service when the scene's objects are injected.
        container.Resolve<foundation::GameService>();
    };
    // Both scenes go through the same call; just the parent differs, chosen here from the lookup
    // above.
    foundation::SceneContext::Create(
        "GameSceneContext", parent ? parent : foundation::SceneContainers::ProjectContainer(), install);
}

} // namespace app
