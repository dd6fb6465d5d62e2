#pragma once
// The running world's scenes through the engine's usual static calls. See SceneRegistry for the
// behaviour of each.
#include <string>

#include "core/events/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

class SceneManager {
public:
    static int RegisterScene(const std::string& path, SceneBuilder builder);
    static int sceneCountInBuildSettings();
    static std::string GetScenePathByBuildIndex(int buildIndex);
    static int GetBuildIndexByScenePath(const std::string& pathOrName);

    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& nameOrPath);
    static Scene GetSceneByPath(const std::string& path);
    static Scene GetSceneByBuildIndex(int buildIndex);

    static Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(const std::string& nameOrPath,
                                         LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation UnloadSceneAsync(Scene scene);
    static AsyncOperation UnloadSceneAsync(const std::string& nameOrPath);
    static AsyncOperation UnloadSceneAsync(int buildIndex);

    static core::Event<Scene, LoadSceneMode>& sceneLoaded();
    static core::Event<Scene>& sceneUnloaded();

    // The app relays the platform's pause, focus and quit to every awake component of an active object.
    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationFocus(bool hasFocus);
    static void BroadcastApplicationQuit();
};

} // namespace engine
