#pragma once
// One world's scenes: the build list of scene builders (index 0 is the loading scene), the open
// scenes in load order, the active scene, the keep-alive scene of DontDestroyOnLoad objects and the
// queue of asynchronous loads and unloads, which run one at a time in order.
// A new world starts with one empty scene outside the build list ("Untitled"), so objects always
// have somewhere to go; the first single-mode load replaces it.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class GameObject;
class World;

// Creates a scene's root objects (GameObject::Create without a parent lands in the scene being built).
using SceneBuilder = std::function<void(Scene scene)>;

struct SceneRecord {
    int handle = 0;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool open = false;
    bool loaded = false;
    bool unloading = false;
    std::vector<GameObject*> roots;
};

class SceneRegistry {
public:
    // Frames a load takes to reach 0.9.
    static constexpr int kLoadSteps = 3;
    static constexpr const char* kDontDestroyOnLoadSceneName = "DontDestroyOnLoad";

    explicit SceneRegistry(World& world);
    ~SceneRegistry();
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    // `path` may be a bare name; the name is the text after the last '/' without its extension.
    // Returns the build index.
    int RegisterScene(const std::string& path, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    std::string GetScenePathByBuildIndex(int buildIndex) const;
    // Matches a path, else a name; -1 when the build list has no such scene.
    int GetBuildIndexByScenePath(const std::string& pathOrName) const;

    int sceneCount() const { return static_cast<int>(open_.size()); }
    Scene GetSceneAt(int index) const; // throws std::out_of_range
    Scene GetActiveScene() const { return Scene(activeHandle_); }
    // Only an open, loaded scene can be made active.
    bool SetActiveScene(Scene scene);
    // Among the open scenes; an invalid scene when none matches.
    Scene GetSceneByName(const std::string& nameOrPath) const;
    Scene GetSceneByPath(const std::string& path) const;
    Scene GetSceneByBuildIndex(int buildIndex) const;
    Scene dontDestroyOnLoadScene() const { return Scene(ddolHandle_); }

    // Loads at once. Single mode first destroys every object of the open scenes (keep-alive ones
    // excepted) and closes them. Unknown scenes are logged and give an invalid scene.
    Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Scene LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    // Refused (logged, invalid operation) for a scene that is not open, already unloading, or the
    // last open one.
    AsyncOperation UnloadSceneAsync(Scene scene);
    AsyncOperation UnloadSceneAsync(const std::string& nameOrPath);
    AsyncOperation UnloadSceneAsync(int buildIndex);

    // After the scene's objects woke; before any of them starts.
    core::Event<Scene, LoadSceneMode> sceneLoaded;
    // After the scene's objects were destroyed.
    core::Event<Scene> sceneUnloaded;

    // Every scene ever opened keeps its record, so old handles still answer.
    const SceneRecord* Find(int handle) const;

private:
    friend class World;
    friend class Transform;

    struct BuildEntry {
        std::string path;
        std::string name;
        SceneBuilder builder;
    };

    SceneRecord* Record(int handle);
    int NewRecord(std::string name, std::string path, int buildIndex);
    void AddRoot(int handle, GameObject& obj);
    void RemoveRoot(int handle, GameObject& obj);
    std::vector<GameObject*>* Roots(int handle);
    int activeHandle() const { return activeHandle_; }

    void ProcessOperations();
    void CancelOperations();
    Scene Build(int buildIndex, LoadSceneMode mode);
    void DestroyRoots(const std::vector<int>& handles);
    void Close(int handle);
    int ResolveBuildIndex(const std::string& nameOrPath, const char* action) const;

    World& world_;
    std::vector<BuildEntry> build_;
    std::map<int, SceneRecord> records_;
    std::vector<int> open_;
    int activeHandle_ = 0;
    int ddolHandle_ = 0;
    std::deque<std::shared_ptr<detail::AsyncOperationState>> operations_;
};

} // namespace engine
