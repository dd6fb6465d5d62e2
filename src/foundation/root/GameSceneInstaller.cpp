#include "foundation/root/GameSceneInstaller.h"

#include "ads/IAdProvider.h"
#include "analytics/GameAnalyticsService.h"
#include "analytics/IAnalyticsProvider.h"
#include "cloud/IUserController.h"
#include "core/signals/SignalBus.h"
#include "core/signals/SignalBusInstaller.h"
#include "economy/ChestService.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GameService.h"
#include "foundation/game/GameStateSignal.h"
#include "foundation/root/ContextService.h"
#include "foundation/root/RootAdapters.h"
#include "foundation/root/SceneContext.h"
#include "foundation/scenes/SceneService.h"
#include "level/LevelAdapters.h"
#include "level/LevelService.h"
#include "level/LevelSignals.h"
#include "screens/ScreenSignals.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/PopupService.h"
#include "ui/tutorial/BaseHandTutorial.h"
#include "ui/tutorial/TutorialService.h"

namespace foundation {

namespace {
template <typename T> void Declare(core::SignalBus& bus) {
    bus.DeclareSignal<T>().OptionalSubscriber();
}
} // namespace

void GameSceneInstaller::Install(core::DiContainer& container, SceneContext* context) {
    auto self = container.shared_from_this();
    if (auto contextService = container.TryResolve<ContextService>()) {
        contextService->AddContainer(self);
        if (context) {
            std::weak_ptr<core::DiContainer> weak = self;
            context->OnTearDown([contextService, weak] { contextService->RemoveContainer(weak.lock()); });
        }
    }

    core::SignalBusInstaller::Install(container);
    auto bus = container.Resolve<core::SignalBus>();
    Declare<GameStateSignal>(*bus);
    Declare<level::LevelStartedSignal>(*bus);
    Declare<level::LevelCompletedSignal>(*bus);
    Declare<screens::HomePanelPageChangedSignal>(*bus);
    Declare<screens::HomePanelPageChangeRequestedSignal>(*bus);
    Declare<screens::HomePanelUpdateSignal>(*bus);
    Declare<screens::DailyLevelStatusChangedSignal>(*bus);
    Declare<screens::OnGameLoaded>(*bus);
    Declare<screens::DateCellClickedSignal>(*bus);

    container.BindInterfacesAndSelfTo<GameService>().AsSingle();
    container.Bind<ui::MenuService>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::TutorialService>().AsSingle();
    // The level core's view of the game's services.
    container.Bind<level::ILevelScenes>().To<level::SceneServiceLevelScenes>().AsSingle();
    container.Bind<level::ILevelPlayer>().To<level::UserLevelPlayer>().AsSingle();
    container.Bind<level::ILevelGame>().To<level::GameServiceLevelGame>().AsSingle();
    container.Bind<level::ILevelAnalytics>().To<level::FrameworkLevelAnalytics>().AsSingle();
    container.Bind<level::ILevelChests>().To<level::ChestServiceLevelChests>().AsSingle();
    if (container.HasBinding<StandardSetupConfigs>())
        container.Bind<level::ILevelConfig>().To<level::StandardSetupLevelConfig>().AsSingle();
    container.BindInterfacesAndSelfTo<level::LevelService>().AsSingle();
    container.Bind<IGameLevels>().To<GameLevelsAdapter>().AsSingle();
    container.Bind<IGameMenus>().To<GameMenusAdapter>().AsSingle();
    container.Bind<IGamePopups>().To<GamePopupsAdapter>().AsSingle();
    container.Bind<IGameConfig>().To<GameConfigAdapter>().AsSingle();

    container.BindFactory<ui::BaseHandTutorial::Factory>();
}

} // namespace foundation
