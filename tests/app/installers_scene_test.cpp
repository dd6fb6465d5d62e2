// Built with the unit tests: the locator's scene test defines its own foundation::KorvelSettings, which
// cannot share an executable with the real one.
#include <memory>

#include <gtest/gtest.h>

#include "app/GameSceneInstaller.h"
#include "app/KorvelSettings.h"
#include "app/KorvelSettingsInstaller.h"
#include "app/MainSceneInstaller.h"
#include "cloud/ITimeController.h"
#include "cloud/IUserController.h"
#include "cloud/content/IDailyController.h"
#include "cloud/content/ILevelController.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/signals/SignalBusInstaller.h"
#include "economy/CurrencyScriptable.h"
#include "economy/EconomySignals.h"
#include "economy/PoolableKorvelFlowPiece.h"
#include "engine/files/Paths.h"
#include "foundation/game/GameService.h"
#include "foundation/game/GameStateSignal.h"
#include "foundation/root/ContextService.h"
#include "foundation/scenes/IGameLoader.h"
#include "foundation/scenes/SceneService.h"
#include "leagues/LeagueServices.h"
#include "screens/ScreenSignals.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/PopupService.h"

namespace {

using foundation::CurrencyID;

// Builds the containers in the same nesting as the scenes: project outermost, main inside it and,
// in some tests, game inside main. A container can resolve what its parents have bound.
class InstallersTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        // Both paths are set before EnsureFolders, so the folders are made inside the temporary
        // folder.
        engine::Paths::SetPersistentDataPath(data / "data");
        engine::Paths::SetTemporaryCachePath(data / "cache");
        engine::Paths::EnsureFolders();
        // The signal bus goes on the outermost container, where main and game can both reach it.
        core::SignalBusInstaller::Install(*project);
    }
    void TearDown() override {
        // Containers are disposed from the inside out, because an inner one may still use services
        // of its parent. Only some tests create game, hence the check.
        if (game) game->Dispose();
        main->Dispose();
        project->Dispose();
    }

    static std::shared_ptr<foundation::KorvelSettings> Asset() {
        // A small settings asset with two scene paths and three currencies. The currencies are the
        // ones the first test resolves by id, and an id missing here must stay unbound.
        const core::Json asset = core::Json::parse(R"({
            "sceneServiceSettings": {"MainScene": "Scenes/Other.scene", "GameScene": "GameScene"},
            "currencySettings": {"currencyScriptables": [
                {"CurrencyID": 0, "flowPieceTemplate": "Gem"},
                {"CurrencyID": 1, "flowPieceTemplate": "Hint"},
                {"CurrencyID": 6, "flowPieceTemplate": "Hammer"}]}
        })");
        return foundation::KorvelSettings::FromJson(asset, PELLUM_CONTENT_DIR);
    }

    void BuildMain() {
        auto asset = Asset();
        // The installer takes a function that supplies the asset. The lambda holds its own shared
        // pointer, so the asset stays alive as long as the function does.
        foundation::KorvelSettingsInstaller::Install(*main, [asset] { return asset; });
        foundation::MainSceneInstaller::Settings settings;
        // Empty avatar data is enough for these tests, but leaving it null makes the installer log
        // an error, as the last test shows.
        settings.avatarsData = std::make_shared<leagues::AvatarsData>();
        settings.contentDir = PELLUM_CONTENT_DIR;
        foundation::MainSceneInstaller::Install(*main, settings, engine::GameObject::Create("MainContext"),
                                                nullptr);
        // Initialize comes last, once both installers have made their bindings. After it, main is
        // the current container of the context service.
        main->Initialize();
    }

    test::TempFolder data;
    std::shared_ptr<core::DiContainer> project = core::DiContainer::Create();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create(project);
    std::shared_ptr<core::DiContainer> game;
};

TEST_F(InstallersTest, TheMainContainerResolvesItsServicesAndOneCurrencyPerAsset) {
    BuildMain();
    // The value comes from the JSON in Asset(), so this follows a setting all the way from the
    // asset to the service that uses it.
    EXPECT_EQ(main->Resolve<foundation::SceneService>()->settings().GameScene.ScenePath, "GameScene");
    EXPECT_NE(main->Resolve<cloud::IUserController>(), nullptr);
    EXPECT_NE(main->Resolve<foundation::IGameLoader>(), nullptr);
    EXPECT_NE(main->Resolve<cloud::ILevelController>(), nullptr);
    EXPECT_NE(main->Resolve<cloud::IDailyController>(), nullptr);
    EXPECT_NE(main->Resolve<cloud::ITimeController>(), nullptr);
    EXPECT_NE(main->Resolve<ui::PopupService>(), nullptr);
    EXPECT_NE(main->Resolve<leagues::AvatarsData>(), nullptr);

    // A currency is bound under its id twice, once as the asset and once as a factory for its
    // flying pieces. Creating a piece shows that the factory works and is not merely bound.
    for (CurrencyID id : {CurrencyID::GemID, CurrencyID::HintID, CurrencyID::HammerID}) {
        auto currency = main->Resolve<economy::CurrencyScriptable>(id);
        EXPECT_EQ(currency->CurrencyID, id);
        auto factory = main->Resolve<economy::PoolableKorvelFlowPiece::Factory>(id);
        ASSERT_NE(factory, nullptr);
        EXPECT_NE(factory->Create(), nullptr);
    }
    // Bindings follow the entries of the asset, not the values of the enum.
    EXPECT_FALSE(main->HasBinding<economy::CurrencyScriptable>(CurrencyID::SkipID));
    EXPECT_EQ(main->Resolve<foundation::ContextService>()->GetContainer(), main);
}

TEST_F(InstallersTest, TheGameContainerNestsUnderTheMainOneAndLeavesTheStackWhenDone) {
    BuildMain();
    // Created as a child of main, so services bound there are shared and not built again.
    game = core::DiContainer::Create(main);
    foundation::GameSceneInstaller::Install(*game, nullptr);
    game->Initialize();
    auto contextService = main->Resolve<foundation::ContextService>();
    // Once game is initialised it takes main's place as the current container.
    EXPECT_EQ(contextService->GetContainer(), game);
    auto service = game->Resolve<foundation::GameService>();
    EXPECT_EQ(service->CurrentGameState(), foundation::GameState::Ready);
    EXPECT_NE(game->Resolve<ui::MenuService>(), nullptr);
    // A popup opened now is built for the game scene.
    EXPECT_EQ(game->Resolve<cloud::IUserController>(), main->Resolve<cloud::IUserController>());

    // Removing the inner container makes main current again. Without this step, later lookups
    // through the context service would still get the game container.
    contextService->RemoveContainer(game);
    EXPECT_EQ(contextService->GetContainer(), main);
}

TEST_F(InstallersTest, DeclaredSignalsFireWithoutSubscribers) {
    BuildMain();
    game = core::DiContainer::Create(main);
    // The game container is installed but not initialised: declaring the signals belongs to
    // installing, so firing has to work already.
    foundation::GameSceneInstaller::Install(*game, nullptr);
    auto bus = game->Resolve<core::SignalBus>();
    // Capturing starts after the installers have run, so only lines written while firing are
    // judged.
    core::LogCapture log;
    // The signals come from different parts of the game: the game state, the home panel and the
    // rewards. None has a subscriber added by this test.
    EXPECT_NO_THROW(bus->Fire(foundation::GameStateSignal(foundation::GameState::Won)));
    EXPECT_NO_THROW(bus->Fire(screens::HomePanelUpdateSignal{}));
    EXPECT_NO_THROW(bus->Fire(economy::RewardGainSignal{}));
    EXPECT_FALSE(log.Contains(core::LogSeverity::Warning, "subscriber"));
}

TEST_F(InstallersTest, RecordsAlreadyBoundAreKeptAndAMissingAssetIsReported) {
    auto own = std::make_shared<foundation::SceneService::Settings>();
    own->GameScene = foundation::SceneReference("Mine");
    // Bound before the installer runs. The asset names "GameScene", so finding "Mine" afterwards
    // proves that the installer leaves an existing record alone.
    main->Bind<foundation::SceneService::Settings>().FromInstance(own);
    auto asset = Asset();
    foundation::KorvelSettingsInstaller::Install(*main, [asset] { return asset; });
    EXPECT_EQ(main->Resolve<foundation::SceneService::Settings>()->GameScene.ScenePath, "Mine");

    core::LogCapture log;
    // A fresh container without a parent, so the records bound in main cannot be found through it
    // and hide a missing binding.
    auto empty = core::DiContainer::Create();
    foundation::KorvelSettingsInstaller::Install(
        *empty, [] { return std::shared_ptr<foundation::KorvelSettings>(); });
    EXPECT_TRUE(log.Contains("You must create a KorvelSettings asset in your project's Resources folder."));
    // With a null asset the installer logs the message and goes on without binding scene settings,
    // not even default ones.
    EXPECT_FALSE(empty->HasBinding<foundation::SceneService::Settings>());
}

TEST_F(InstallersTest, WithoutAvatarDataNothingIsBoundAndTheGapIsLogged) {
    core::LogCapture log;
    auto asset = Asset();
    // The settings are installed first, as in BuildMain, which leaves the avatar data as the one
    // thing missing.
    foundation::KorvelSettingsInstaller::Install(*main, [asset] { return asset; });
    // avatarsData is left unset, while the content folder is given as usual.
    foundation::MainSceneInstaller::Settings settings;
    settings.contentDir = PELLUM_CONTENT_DIR;
    foundation::MainSceneInstaller::Install(*main, settings, engine::GameObject::Create("MainContext"),
                                            nullptr);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "AvatarsData scriptable is not referanced!"));
    // Initialize is not called here: the check concerns what the installer binds, not how the
    // services start.
    EXPECT_FALSE(main->HasBinding<leagues::AvatarsData>());
}

} // namespace
