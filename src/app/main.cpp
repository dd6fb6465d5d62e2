#include <cstdio>

#include "app/Options.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    app::Options options;
    if (auto exit = app::ParseOptions(argc, argv, options)) return *exit;

    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    if (!options.cacheDir.empty()) engine::Paths::SetTemporaryCachePath(options.cacheDir);
    engine::Paths::EnsureFolders();
    if (!options.network.empty())
        engine::Application::SetInternetReachability(*engine::ParseNetworkReachability(options.network));
    engine::Application::SetUrlOpenMode(options.headless ? engine::UrlOpenMode::Record
                                                         : engine::UrlOpenMode::Launch);

    engine::FrameLoop loop(options.headless, engine::FrameLoop::kDefaultStep);
    engine::World world(loop);
    engine::Application::SetIsPlaying(true);
    // The preference store reaches the disk when the app goes to the background and when it quits.
    engine::Application::pauseChanged().Add([](bool paused) {
        engine::SceneManager::BroadcastApplicationPause(paused);
        if (paused) engine::PlayerPrefs::Save();
    });
    engine::Application::focusChanged().Add(
        [](bool focused) { engine::SceneManager::BroadcastApplicationFocus(focused); });
    engine::Application::quitting().Add([] { engine::SceneManager::BroadcastApplicationQuit(); });

    auto stopNow = [&] { return engine::Application::quitRequested(); };
    if (options.frames) {
        for (long long i = 0; i < *options.frames && !stopNow(); ++i)
            loop.RunFrame();
    } else if (options.seconds) {
        const double end = loop.clock().unscaledTime() + *options.seconds;
        while (loop.clock().unscaledTime() + 1e-9 < end && !stopNow())
            loop.RunFrame();
    } else {
        while (!stopNow())
            loop.RunFrame();
    }

    engine::Application::RaiseQuitting();
    engine::PlayerPrefs::Save();
    loop.Shutdown();
    engine::Application::SetIsPlaying(false);
    core::Log::InfoF("pellum: exiting after {} frames", loop.clock().frameCount());
    return engine::Application::exitCode();
}
