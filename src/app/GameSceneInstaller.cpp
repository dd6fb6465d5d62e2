/*
 * Fills the container of the game scene: it announces the container to the context service, sets
 * up the scene's signals, then binds the services and the adapters between them. The level service
 * and the game service see the rest of the game through small interfaces (level::ILevel...,
 * IGame...), and the adapters bound here stand behind those. Apart from the context service
 * nothing is resolved by name here, so the bindings may refer to each other in a circle;
 * BuildGameScene resolves the game service once they are in place.
 */
#include "app/GameSceneInstaller.h"

#include "ads/IAdProvider.h"
#include "analytics/GameAnalyticsService.h"
#include "analytics/IAnalyticsProvider.h"
#include "app/DailyAdapters.h"
#include "app/LevelAdapters.h"
#include "app/RootAdapters.h"
#include "cloud/IUserController.h"
#include "economy/chests/ChestService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GameService.h"
#include "foundation/game/GameStateSignal.h"
#include "foundation/root/ContextService.h"
#include "foundation/root/SceneInstallerSteps.h"
#include "foundation/scenes/SceneService.h"
#include "level/LevelService.h"
#include "level/LevelSignals.h"
#include "screens/ScreenSignals.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/NoInternetWatcher.h"
#include "ui/popups/PopupService.h"
#include "ui/tutorial/BaseHandTutorial.h"
#include "ui/tutorial/TutorialService.h"

namespace foundation {

void GameSceneInstaller::Install(core::DiContainer& container, SceneContext* context) {
    // Without a context service the push is skipped and the scene still gets its other bindings.
    if (auto contextService = container.TryResolve<ContextService>())
        PushSceneContainer(container, contextService, context);

    // The signal types this scene's bus is set up with; the bus is installed ahead of the services
    // bound below.
    InstallSceneSignalBus<GameStateSignal, level::LevelStartedSignal, level::LevelCompletedSignal,
                          screens::HomePanelPageChangedSignal, screens::HomePanelPageChangeRequestedSignal,
                          screens::HomePanelUpdateSignal, screens::DailyLevelStatusChangedSignal,
                          screens::OnGameLoaded, screens::DateCellClickedSignal,
                          screens::RewardGainSignal>(container);

    // Bound under its class as well as its interfaces, with one instance behind them:
    // BuildGameScene resolves it by class.
    container.BindInterfacesAndSelfTo<GameService>().AsSingle();
    container.Bind<ui::MenuService>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::TutorialService>().AsSingle();
    // The level core's view of the game's services.
    container.Bind<level::ILevelScenes>().To<level::SceneServiceLevelScenes>().AsSingle();
    container.Bind<level::ILevelPlayer>().To<level::UserLevelPlayer>().AsSingle();
    container.Bind<level::ILevelGame>().To<level::GameServiceLevelGame>().AsSingle();
    container.Bind<level::ILevelAnalytics>().To<level::FrameworkLevelAnalytics>().AsSingle();
    container.Bind<level::ILevelChests>().To<level::ChestServiceLevelChests>().AsSingle();
    container.Bind<level::ILevelPopups>().To<app::LevelPopupsAdapter>().AsSingle();
    // ILevelConfig stays unbound when no StandardSetupConfigs binding is found.
    // FrameworkHost::Start puts that record into the project container before the scenes are built
    // on top of it.
    if (container.HasBinding<StandardSetupConfigs>())
        container.Bind<level::ILevelConfig>().To<level::StandardSetupLevelConfig>().AsSingle();
    // One level service for the scene, found by its class or by its interfaces, so the callers
    // share the same level state.
    container.BindInterfacesAndSelfTo<level::LevelService>().AsSingle();
    // The game service's counterpart of the level adapters above: player, levels, menus, popups
    // and configuration behind interfaces of its own.
    container.Bind<IGamePlayer>().To<GamePlayerAdapter>().AsSingle();
    container.Bind<IGameLevels>().To<GameLevelsAdapter>().AsSingle();
    container.Bind<IGameMenus>().To<GameMenusAdapter>().AsSingle();
    container.Bind<IGamePopups>().To<GamePopupsAdapter>().AsSingle();
    container.Bind<IGameConfig>().To<GameConfigAdapter>().AsSingle();
    container.Bind<ui::ISettingsPopupPorts>().To<SettingsPopupAdapter>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::NoInternetWatcher>().AsSingle();

    container.BindFactory<ui::BaseHandTutorial::Factory>();
}

} // namespace foundation
