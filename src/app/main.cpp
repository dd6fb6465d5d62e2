#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/CloudNetwork.h"
#if PELLUM_DEV_BUILD
#include "app/DeveloperTools.h"
#endif
#include "app/EconomyScenarioHooks.h"
#include "app/SocialScenarioHooks.h"
#include "app/FrameworkHost.h"
#include "app/GameScenes.h"
#include "app/LevelScene.h"
#include "app/LocalAdsAndAnalytics.h"
#include "app/Options.h"
#include "app/ShowcaseScene.h"
#include "app/SplashScreen.h"
#include "app/StartScenes.h"
#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/tasks/Task.h"
#include "core/time/DateTimeText.h"
#include "engine/app/Application.h"
#include "engine/app/QuitSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/files/DataFolderLock.h"
#include "engine/compose/RenderSystem.h"
#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/random/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderBackend.h"
#include "engine/scenario/EngineScenarioHost.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "facade/loading/LoadingScene.h"
#include "services/firebase/Firestore.h"
#include "services/firebase/LocalCloud.h"
#include "services/sondel/SondelBackendFault.h"
#include "services/store/StoreFault.h"

namespace {

// The program's own hooks: they last as long as the application's events.
void WireApplicationEvents() {
    engine::Application::pauseChanged()
        .Add([](bool paused) {
            engine::SceneManager::BroadcastApplicationPause(paused);
            // The preference store reaches the disk when the app goes to the background and when it quits.
            if (paused) engine::PlayerPrefs::SaveNow();
        })
        .Forget();
    engine::Application::focusChanged()
        .Add([](bool focused) { engine::SceneManager::BroadcastApplicationFocus(focused); })
        .Forget();
    engine::Application::quitting().Add([] { engine::SceneManager::BroadcastApplicationQuit(); }).Forget();
}

// The build list: the loading scene first, then the main scene it hands over to and the game scene the
// main scene opens (and the level scene the levels load). A scripted run shows the same splash tip.
void RegisterScenes(bool scripted) {
    std::optional<std::uint32_t> tipSeed;
    if (scripted) tipSeed = 1;
    engine::SceneManager::RegisterScene(app::kLoadingSceneName, [tipSeed](engine::Scene scene) {
        framework::BuildLoadingScene(app::kMainSceneName);
        app::AddSplashScreen(scene, PELLUM_CONTENT_DIR, tipSeed);
    });
    engine::SceneManager::RegisterScene(app::kMainSceneName,
                                        [](engine::Scene) { app::BuildMainScene(PELLUM_CONTENT_DIR); });
    engine::SceneManager::RegisterScene(app::kGameSceneName, [](engine::Scene) { app::BuildGameScene(); });
    level::RegisterLevelScene();
    engine::SceneManager::RegisterScene(app::kShowcaseSceneName,
                                        [](engine::Scene) { app::BuildShowcaseScene(); });
}

} // namespace

int main(int argc, char** argv) {
    // The process-wide state of the engine and the stand-ins; made first, so it goes last.
    core::ProcessContext context;
    app::Options options;
    if (auto exit = app::ParseOptions(argc, argv, options)) return *exit;
    core::Log::SetConsoleThreshold(*core::ParseLogSeverity(options.logLevel));
    engine::QuitSignals::Install();

    // A scenario is read and checked before anything starts, so a bad one fails at once and leaves
    // no backend, data folder or seeded cloud behind.
    std::vector<engine::scenario::Command> scenarioCommands;
    if (!options.scenario.empty()) {
        const auto text = engine::Files::ReadText(options.scenario);
        if (!text) {
            core::Log::Error("scenario: cannot read " + options.scenario);
            return 2;
        }
        auto parsed = engine::scenario::ParseScenario(*text);
        for (const auto& error : parsed.errors)
            core::Log::Error("scenario " + error);
        if (!parsed.errors.empty()) return 2;
        scenarioCommands = std::move(parsed.commands);
        // A scripted run repeats: the drifts and delays of flying pieces and other effects draw the same.
        engine::Random::InitState(1);
    }

    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    if (!options.cacheDir.empty()) engine::Paths::SetTemporaryCachePath(options.cacheDir);
    engine::Paths::EnsureFolders();
    // Held until the process ends: a second game on this folder would corrupt its stores.
    engine::DataFolderLock dataFolderLock;
    if (!dataFolderLock.Acquire(engine::Paths::persistentDataPath())) return 3;
    // Left by a game killed in the middle of a write; the preference ones hold the refresh token.
    engine::Files::RemoveInterruptedWrites(engine::Paths::persistentDataPath());
    engine::Files::RemoveInterruptedWrites(engine::Paths::temporaryCachePath());
    if (!options.network.empty())
        engine::Application::SetInternetReachability(*engine::ParseNetworkReachability(options.network));
    engine::Application::SetUrlOpenMode(options.headless ? engine::UrlOpenMode::Record
                                                         : engine::UrlOpenMode::Launch);

    engine::FrameLoop loop(options.headless, engine::FrameLoop::kDefaultStep);
    if (options.startDate) {
        // A fixed date makes a run's dates (season countdown, calendar, charts, months) repeatable.
        loop.clock().SetUtcStart(*options.startDate);
        loop.clock().SetUtcOffsetSeconds(0);
    }
    engine::World world(loop);
    engine::input::EventSystem events(world);

    const auto renderKind = options.render.empty() ? (options.headless ? engine::RenderBackendKind::Offscreen
                                                                       : engine::RenderBackendKind::Auto)
                                                   : *engine::ParseRenderBackendKind(options.render);
    engine::RenderSystem renderer(loop, engine::CreateRenderBackend(renderKind));
    const auto audioKind = options.audio.empty() ? (options.headless ? engine::AudioBackendKind::Null
                                                                     : engine::AudioBackendKind::Auto)
                                                 : *engine::ParseAudioBackendKind(options.audio);
    engine::AudioSystem::Start(loop, audioKind);

    engine::Application::SetIsPlaying(true);
    WireApplicationEvents();
    RegisterScenes(!options.scenario.empty());
    // The framework starts with the loading scene; a scene picked on the command line runs on its own.
    app::FrameworkHost framework(loop, world);
    std::unique_ptr<app::CloudNetwork> cloudNetwork;
    const bool startFramework = options.scene.empty() || options.scene == app::kLoadingSceneName;
#if PELLUM_DEV_BUILD
    debug::DeveloperPanel* devPanel = nullptr; // the scenario hooks drive its options
#endif
    if (startFramework) {
        const auto fault = options.backendFault.empty()
                               ? services::SondelBackendFault::None
                               : *services::ParseSondelBackendFault(options.backendFault);
        app::StartLocalAdsAndAnalytics(PELLUM_CONTENT_DIR, engine::Paths::persistentDataPath(),
                                       options.adsFault.empty() ? services::ads::AdNetworkFault::None
                                                                : *services::ads::ParseAdNetworkFault(options.adsFault));
        std::optional<std::int64_t> backendClock;
        if (options.startDate)
            backendClock = std::chrono::duration_cast<std::chrono::milliseconds>(
                               options.startDate->time_since_epoch())
                               .count();
        framework.Start(PELLUM_CONTENT_DIR, fault,
                        options.storeFault.empty() ? services::store::StoreFault::None
                                                   : *services::store::ParseStoreFault(options.storeFault),
                        options.consents == "answered", backendClock);
#if PELLUM_DEV_BUILD
        if (options.devTools || options.devPanel)
            devPanel = app::InstallDeveloperTools(framework.container(), {.openPanel = options.devPanel});
#endif
        // The local cloud keeps its server and device stores in the data folder; content is seeded
        // into a new one.
        services::firebase::LocalCloud::Start(engine::Paths::persistentDataPath(),
                                              std::filesystem::path(PELLUM_CONTENT_DIR) / "cloud", options.endSeason);
        // Offline while the device has no network (--network off, a scenario's "network off").
        cloudNetwork = std::make_unique<app::CloudNetwork>(
            options.cloudFault.empty() ? services::firebase::CloudFault::None
                                       : *services::firebase::ParseCloudFault(options.cloudFault));
        services::firebase::FirebaseFirestore::DeliverWaitingWrites();
    }
    if (!options.scene.empty())
        engine::SceneManager::LoadScene(options.scene);
    else
        engine::SceneManager::LoadScene(0);

    std::unique_ptr<engine::scenario::EngineScenarioHost> host;
    core::Task<engine::scenario::ScenarioOutcome> scenario;
    int exitCode = 0;
    if (!options.scenario.empty()) {
        host = std::make_unique<engine::scenario::EngineScenarioHost>(options.outputDir);
        app::AddEconomyScenarioHooks(*host);
#if PELLUM_DEV_BUILD
        if (devPanel) app::AddDeveloperScenarioHooks(*host, *devPanel);
#endif
        app::AddSocialScenarioHooks(*host);
        scenario = engine::scenario::RunScenario(std::move(scenarioCommands), host.get());
    }

    // A quit signal ends the run like closing the window: through the quit path below.
    auto stopNow = [&] {
        engine::QuitSignals::QuitIfReceived();
        return engine::Application::quitRequested();
    };
    if (options.frames) {
        for (long long i = 0; i < *options.frames && !stopNow(); ++i)
            loop.RunFrame();
    } else if (options.seconds) {
        const double end = loop.clock().unscaledTime() + *options.seconds;
        while (loop.clock().unscaledTime() + 1e-9 < end && !stopNow())
            loop.RunFrame();
    } else if (host) {
        while (!scenario.IsCompleted() && !stopNow())
            loop.RunFrame();
    } else {
        while (!stopNow())
            loop.RunFrame();
    }

    if (host) {
        if (!scenario.IsCompleted()) {
            core::Log::Error("scenario: the run ended before the scenario did");
            exitCode = 1;
        } else {
            const auto outcome = scenario.Result();
            core::Log::InfoF("scenario: {} failure(s)", outcome.failures);
            if (outcome.failures > 0) exitCode = 1;
        }
    }
    if (!options.screenshot.empty()) {
        const auto error = renderer.Screenshot(options.screenshot);
        if (!error.empty()) {
            core::Log::Error("screenshot: " + error);
            exitCode = 1;
        }
    }

    engine::Application::RaiseQuitting();
    engine::PlayerPrefs::Save();
    // Waits still pending end (cancelled) while every object and service they use is there; only then
    // do the scene objects, and with them the scene containers, go.
    loop.Shutdown();
    world.DestroyAllObjects();
    cloudNetwork.reset();
    services::firebase::LocalCloud::Stop();
    framework.Stop();
    engine::PlayerPrefs::Save();
    loop.Shutdown();
    engine::Application::SetIsPlaying(false);
    core::Log::InfoF("pellum: exiting after {} frames", loop.clock().frameCount());
    return exitCode != 0 ? exitCode : engine::Application::exitCode();
}
