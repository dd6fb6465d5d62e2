/*
 * Gives static access to the scenes of whichever world is current. Each call fetches that world's
 * registry afresh and passes its arguments straight on, so nothing is kept here between calls. A
 * current world must therefore exist before use. Application pause, focus and quit go to the world
 * itself instead of the registry.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/World.h"

namespace engine {
namespace {
// Do not store the result beyond a call, since it belongs to one world and another may become
// current.
SceneRegistry& Scenes() {
    return World::Current().scenes();
}
} // namespace

int SceneManager::RegisterScene(const std::string& path, SceneBuilder builder) {
    return Scenes().RegisterScene(path, std::move(builder));
}
int SceneManager::sceneCountInBuildSettings() {
    return Scenes().sceneCountInBuildSettings();
}
std::string SceneManager::GetScenePathByBuildIndex(int buildIndex) {
    return Scenes().GetScenePathByBuildIndex(buildIndex);
}
int SceneManager::GetBuildIndexByScenePath(const std::string& pathOrName) {
    return Scenes().GetBuildIndexByScenePath(pathOrName);
}

int SceneManager::sceneCount() {
    return Scenes().sceneCount();
}
// Throws std::out_of_range for a bad index, whereas the lookups by name, path and build index
// return an invalid Scene.
Scene SceneManager::GetSceneAt(int index) {
    return Scenes().GetSceneAt(index);
}
Scene SceneManager::GetActiveScene() {
    return Scenes().GetActiveScene();
}
bool SceneManager::SetActiveScene(Scene scene) {
    return Scenes().SetActiveScene(scene);
}
Scene SceneManager::GetSceneByName(const std::string& nameOrPath) {
    return Scenes().GetSceneByName(nameOrPath);
}
Scene SceneManager::GetSceneByPath(const std::string& path) {
    return Scenes().GetSceneByPath(path);
}
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    return Scenes().GetSceneByBuildIndex(buildIndex);
}

// The builder runs inside this call, and in single mode the old scenes' objects are destroyed
// before it returns.
Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return Scenes().LoadScene(buildIndex, mode);
}
Scene SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    return Scenes().LoadScene(nameOrPath, mode);
}
AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Scenes().LoadSceneAsync(buildIndex, mode);
}
AsyncOperation SceneManager::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    return Scenes().LoadSceneAsync(nameOrPath, mode);
}
// A refused unload logs a message and returns an empty operation.
AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) {
    return Scenes().UnloadSceneAsync(scene);
}
AsyncOperation SceneManager::UnloadSceneAsync(const std::string& nameOrPath) {
    return Scenes().UnloadSceneAsync(nameOrPath);
}
AsyncOperation SceneManager::UnloadSceneAsync(int buildIndex) {
    return Scenes().UnloadSceneAsync(buildIndex);
}

// The event lives in the current world's registry, so a listener added here hears nothing from a
// later world.
core::Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Scenes().sceneLoaded;
}
core::Event<Scene>& SceneManager::sceneUnloaded() {
    return Scenes().sceneUnloaded;
}

void SceneManager::BroadcastApplicationPause(bool paused) {
    World::Current().BroadcastApplicationPause(paused);
}
void SceneManager::BroadcastApplicationFocus(bool hasFocus) {
    World::Current().BroadcastApplicationFocus(hasFocus);
}
void SceneManager::BroadcastApplicationQuit() {
    World::Current().BroadcastApplicationQuit();
}

} // namespace engine
