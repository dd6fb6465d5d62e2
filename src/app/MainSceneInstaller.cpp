/*
 * Fills the main scene's dependency container, so the game's classes find one another by type
 * instead of being wired by hand. Objects that exist already, such as the camera, the avatars and
 * the content folder, go in as finished instances, while services are bound by type and left for
 * the container to build. The context stack, the signal bus and the pause relay come first, then
 * the services, the cloud controllers behind their interfaces, the cache and the pools. A missing
 * optional setting leaves its binding out instead of stopping the install, so code that resolves
 * one of those types has to cope with its absence.
 */
#include "app/MainSceneInstaller.h"

#include "analytics/GameAnalyticsService.h"
#include "app/DailyAdapters.h"
#include "app/SeasonRewardFlight.h"
#include "app/LevelAdapters.h"
#include "app/RootAdapters.h"
#include "app/WordServiceBinding.h"
#include "board/BoardSignals.h"
#include "cloud/BackoffCall.h"
#include "cloud/CloudSignals.h"
#include "cloud/GameLoaderService.h"
#include "cloud/SondelTimeController.h"
#include "cloud/User.h"
#include "cloud/UserController.h"
#include "cloud/auth/FirebaseAuthenticationService.h"
#include "cloud/cache/CacheService.h"
#include "cloud/cache/SHA1CacheLocator.h"
#include "cloud/cache/XorEncoderDecoder.h"
#include "cloud/content/DailyController.h"
#include "cloud/content/LevelController.h"
#include "cloud/content/StoreController.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "economy/avatars/AvatarPopup.h"
#include "economy/avatars/AvatarService.h"
#include "economy/chests/ChestService.h"
#include "economy/currency/CurrencyInstaller.h"
#include "economy/EconomySignals.h"
#include "economy/inventory/InventoryService.h"
#include "economy/inventory/PurchaseGrantInbox.h"
#include "store/StoreInstaller.h"
#include "store/buttons/PurchaseClaims.h"
#include "economy/inventory/PurchasePopup.h"
#include "economy/inventory/RewardView.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "foundation/application/ApplicationPauseInterstitialHandler.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/application/ApplicationStateHandlerManager.h"
#include "foundation/camera/CameraService.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationInstaller.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContentFolder.h"
#include "foundation/root/ContextService.h"
#include "foundation/root/SceneContext.h"
#include "foundation/root/SceneInstallerSteps.h"
#include "foundation/save/SaveService.h"
#include "foundation/scenes/SceneService.h"
#include "leagues/ILeaderboardService.h"
#include "leagues/LeagueController.h"
#include "leagues/LeaderboardService.h"
#include "app/SocialAdapters.h"
#include "social/AccountErasure.h"
#include "social/CloudMessagingService.h"
#include "social/FriendsService.h"
#include "social/SocialPopupTemplates.h"
#include "social/SocialSignals.h"
#include "leagues/LeaguePages.h"
#include "leagues/LeaguesPopup.h"
#include "leagues/SeasonEndedPopup.h"
#include "level/LevelSaveService.h"
#include "screens/ScreenSignals.h"
#include "screens/badges/ArtIcons.h"
#include "screens/badges/BadgeContainerScriptable.h"
#include "ui/audio/MusicService.h"
#include "ui/audio/SoundLibrary.h"
#include "ui/audio/SoundService.h"
#include "ui/feedback/BaseFeedback.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupService.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeService.h"
#include "ui/tooltip/TooltipService.h"

namespace foundation {

// The avatars, the content path and the coding key are copied out of the settings into shared
// objects. The camera is shared by pointer and the loading panel is wrapped by address, so both
// remain objects of the scene. The transform of the installer's object is kept as a plain address
// in the feedback pool's factory at the end, so that object has to outlive the moment the pool is
// first made.
void MainSceneInstaller::Install(core::DiContainer& container, const Settings& settings,
                                 engine::GameObject& contextObject, SceneContext* context) {
    // 1. The stack of scene containers; this one goes first.
    container.Bind<ContextService>().AsSingle();
    // The service is resolved at once, not on first demand, because this container has to be on
    // the stack before the bindings below are put to use.
    PushSceneContainer(container, container.Resolve<ContextService>(), context);

    // 2. The scene's own signal bus (a child of the project's), so scene handlers end with the scene.
    InstallSceneSignalBus<cloud::PlayerNameChangedSignal, economy::StoreFreeGemStatusChangedSignal,
                          board::AppearingHintStateChangedSignal, board::SecondChanceButtonClickSignal,
                          LocaleChangedSignal, economy::RemoveAdsPurchaseSignal, cloud::LoggedInSignal,
                          board::HintCountChangeSignal, board::BoosterUseAttemptSignal,
                          screens::EndGamePopupShowed, economy::FillRewardedPressedSignal,
                          economy::RewardGainSignal, economy::RewardPiggyGemButtonPressedSignal,
                          social::ShareCompletedSignal>(container);

    // 3. The relay of pause, resume and quit to the application-state handlers, on its own object.
    {
        // AddComponent returns a plain reference, and the scene object already owns the component.
        // Going through shared_from_this makes the container share that ownership; wrapping the
        // address in a new shared pointer would delete the component twice. The cast restores the
        // concrete type.
        auto& managerObject = engine::GameObject::Create("ApplicationStateHandlerManager");
        auto& manager = managerObject.AddComponent<ApplicationStateHandlerManager>();
        auto shared = std::static_pointer_cast<ApplicationStateHandlerManager>(manager.shared_from_this());
        // One instance stands behind the three types, so the container's initialize and dispose
        // passes reach the same manager that was put on the scene object.
        container.Bind<ApplicationStateHandlerManager, core::IInitializable, core::IDisposable>()
            .FromInstance(shared)
            .AsSingle();
    }

    // 4. One currency object and one flying-piece factory per currency asset, identified by its
    // currency; waiting pieces are kept under their own object of the scene.
    if (auto currencies = container.TryResolve<economy::CurrencySystemSettings>()) {
        // Without currency settings this block is skipped quietly: no currency is bound and no
        // parent object is made. The parent hangs under the installer's object, so waiting pieces
        // go away with it.
        auto& pieces = engine::GameObject::Create("KorvelPieces", &contextObject.transform());
        economy::CurrencyInstaller::Install(container, *currencies, &pieces.transform());
    }

    // 5. The avatars.
    if (settings.avatarsData)
        container.Bind<economy::AvatarsData>()
            .FromInstance(std::make_shared<economy::AvatarsData>(*settings.avatarsData))
            .AsSingle();
    else
        core::Log::Error("AvatarsData scriptable is not referanced!");

    // Bound ahead of the theme colour table, whose factory looks this folder up in the container.
    container.Bind<ContentFolder>().FromInstance(
        std::make_shared<ContentFolder>(ContentFolder{settings.contentDir}));
    // No panel means no ISceneLoadingPanel binding at all, rather than an adapter around null, so
    // a consumer must treat the interface as optional.
    if (settings.loadingPanel)
        container.Bind<ISceneLoadingPanel>().FromInstance(
            std::make_shared<LoadingPanelAdapter>(settings.loadingPanel));

    // 6. The scene's services.
    if (settings.mainCamera) {
        // Both ids lead to the same camera object, so a change made through "UICamera" also shows
        // in "MainSceneCamera". A later camera for the UI needs a change to the second binding
        // alone.
        auto camera = std::static_pointer_cast<engine::Camera>(settings.mainCamera->shared_from_this());
        container.Bind<engine::Camera>().WithId("MainSceneCamera").FromInstance(camera);
        container.Bind<engine::Camera>().WithId("UICamera").FromInstance(camera);
    }
    container.BindInterfacesAndSelfTo<cloud::User>().AsSingle();
    container.BindInterfacesAndSelfTo<ApplicationService>().AsSingle();
    // The extra type names SaveService as an application-state handler too, so it can be resolved
    // as one without its users knowing the class.
    container.BindInterfacesAndSelfTo<SaveService, IApplicationStateHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::PopupService>().AsSingle();
    container.BindInterfacesAndSelfTo<SceneService>().AsSingle();
    container.BindInterfacesAndSelfTo<DataService>().AsSingle();
    // Depends on the same condition as the two camera bindings above; without a camera the service
    // is left out as well.
    if (settings.mainCamera) container.BindInterfacesAndSelfTo<CameraService>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::SoundService>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::MusicService>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::SoundLibrary>().AsSingle();
    // The interface is listed beside the class, so callers that ask for IAuthenticationService get
    // the same single Firebase service as those that ask for the class.
    container.BindInterfacesAndSelfTo<cloud::FirebaseAuthenticationService, cloud::IAuthenticationService>()
        .AsSingle();
    // Three types share one service in a single binding. Splitting it into separate AsSingle
    // bindings could give the league room and the leaderboard their own instances, with state that
    // drifts apart.
    container.Bind<leagues::ILeaderboardService, leagues::LeaderboardService, cloud::ILeagueRoom>()
        .To<leagues::LeaderboardService>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<ui::ThemeService>().AsSingle();
    container.Bind<ui::ThemeColorTable>()
        .FromMethod([](core::DiContainer& c) {
            // TryResolve yields null instead of failing when no folder is bound, which leaves that
            // case to the table's constructor. In this installer the folder has been bound above.
            return std::make_shared<ui::ThemeColorTable>(c.TryResolve<ContentFolder>());
        })
        .AsSingle();
    LocalizationInstaller::Install(container, settings.contentDir);
    // After the player data and the localization, which it reads when it starts.
    WordServiceBinding::Install(container);
    // Adapters like this one let the level code depend on a small interface of its own instead of
    // on the localization service.
    container.Bind<level::ILevelLocale>().To<level::LocalizationLevelLocale>().AsSingle();
    container.Bind<level::LevelSaveService>().AsSingle();
    container.BindInterfacesAndSelfTo<ui::FeedbackService>().AsSingle();
    container.Bind<economy::IAvatarService, economy::AvatarService>().To<economy::AvatarService>().AsSingle();
    // The app binds the purchase inbox for its whole life; a main scene started alone keeps its own.
    if (!container.HasBinding<economy::PurchaseGrantInbox>())
        container.BindInterfacesAndSelfTo<economy::PurchaseGrantInbox>().AsSingle();
    container.BindInterfacesAndSelfTo<economy::InventoryService>().AsSingle();
    container.Bind<store::PurchaseClaims>().AsSingle();
    economy::BindRewardViewFactory(container);
    // This call, like the other Ensure calls below, receives no container: popup templates are
    // prepared apart from the bindings, and a popup meets its container when it is built from the
    // template.
    economy::EnsurePurchasePopupTemplate();
    store::StoreInstaller::Install(container);
    economy::EnsureAvatarTemplates();
    container.BindInterfacesAndSelfTo<ui::TooltipService>().AsSingle();
    // The daily challenge's badge and icon art, drawn on first use; the gems its screens pay.
    container.Bind<screens::BadgeContainerScriptable>().FromInstance(
        screens::BadgeContainerScriptable::Load(settings.contentDir));
    // Load runs now, during the install, because FromInstance needs a finished object. A changed
    // content folder therefore has no effect on this scene once it is installed.
    container.Bind<screens::ArtIcons>().FromInstance(screens::ArtIcons::Load(settings.contentDir));
    container.Bind<screens::IDailyRewards>().To<app::ProfileGemRewards>().AsSingle();

    // 8. The cloud stand-ins behind their interfaces.
    container.Bind<leagues::ILeagueController>().To<leagues::LeagueController>().AsSingle();
    leagues::EnsureLeaguePopupTemplates();
    leagues::EnsureSeasonEndedPopupTemplate();
    leagues::EnsureLeaguesPopupTemplate();
    // The league screens know the interface; the app supplies the class behind it, so the leagues
    // code needs no dependency on the app.
    container.Bind<leagues::ISeasonRewardFlight>().To<app::GemSeasonRewardFlight>().AsSingle();
    container.Bind<leagues::ILeaderboardPopupRules>().To<app::LeaderboardPopupRules>().AsSingle();
    // The account screens: sign-in, nickname, erasure.
    social::EnsureSocialPopupTemplates(settings.contentDir);
    container.Bind<social::IGameRestarter>().To<app::GatewayRestarter>().AsSingle();
    container.Bind<social::AccountErasure>().AsSingle();
    container.Bind<social::CloudMessagingService>().AsSingle();
    container.Bind<social::FriendsService>().AsSingle();
    container.Bind<screens::IPushMessaging>().To<app::PushMessagingAdapter>().AsSingle();
    container.Bind<cloud::IUserController>().To<cloud::UserController>().AsSingle();
    container.Bind<cloud::IStoreController>().To<cloud::StoreController>().AsSingle();
    container.Bind<cloud::ILevelController>().To<cloud::LevelController>().AsSingle();
    // The level code asks ILevelSet for its levels, and this line is where the cloud becomes their
    // source. Another source can be put here without touching the callers.
    container.Bind<level::ILevelSet>().To<level::CloudLevelSet>().AsSingle();
    container.Bind<cloud::IDailyController>().To<cloud::DailyController>().AsSingle();
    container.Bind<cloud::ITimeController>().To<cloud::SondelTimeController>().AsSingle();

    // 9.
    container.Bind<cloud::BackoffCall>().AsSingle();
    // The loader is reachable by its interface and by its class, both leading to one object, so
    // loading state is not split between the two ways of asking.
    container.Bind<foundation::IGameLoader, cloud::GameLoaderService>()
        .To<cloud::GameLoaderService>()
        .AsSingle();

    // 10. The file cache; the coding key reaches the encoder only.
    if (!settings.cacheCodingKey.empty()) {
        // The key lives in a shared object held by the factory below, so it outlasts the settings,
        // and copies of the factory share one string. It is not bound itself, so resolving
        // CacheCodingKey from this container does not find it here.
        auto key = std::make_shared<cloud::CacheCodingKey>(cloud::CacheCodingKey{settings.cacheCodingKey});
        container.Bind<cloud::ICacheEncoderDecoder>()
            .FromMethod(
                [key](core::DiContainer&) { return std::make_shared<cloud::XorEncoderDecoder>(key->value); })
            .AsSingle();
    } else {
        // The install carries on after this message with no ICacheEncoderDecoder bound, so the
        // cache must accept that the interface cannot be resolved.
        core::Log::Error("No cache coding key is set: cache entries are stored uncoded");
    }
    container.Bind<cloud::SHA1CacheLocator>().AsSingle();
    // Bound outside the condition, so there is a cache service with or without a coding key.
    container.Bind<cloud::CacheService>().AsSingle();

    // 11.
    container.BindInterfacesAndSelfTo<ApplicationPauseInterstitialHandler>().AsSingle();
    container.BindInterfacesAndSelfTo<economy::ChestService>().AsSingle();
    // Started and stopped with the main scene: it follows the facade's impressions while it lives.
    container.BindInterfacesAndSelfTo<analytics::AnalyticsService>().AsSingle();

    // 12. Popups are built from their templates in the container given with each one.
    container.BindFactory<ui::BasePopup::Factory>();

    // 13. Pooled feedbacks live under the installer's object.
    engine::Transform* parent = &contextObject.transform();
    // A factory method is used because the pool needs the scene transform, which the container has
    // no binding for. The lambda holds the plain pointer by value, since the local variable is
    // gone by the time it runs.
    container.Bind<ui::BaseFeedback::FeedbackPool>()
        .FromMethod([parent](core::DiContainer& c) {
            // The bus is looked up when the pool is made and comes from the container that is
            // resolving it, which gives the scene's own bus from step 2, not the project's.
            return std::make_shared<ui::BaseFeedback::FeedbackPool>(c.shared_from_this(), parent,
                                                                    c.Resolve<core::SignalBus>());
        })
        .AsSingle();
}

} // namespace foundation
