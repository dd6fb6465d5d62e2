/*
 * Keeps a world's scenes as numbered records and takes them from the build list to open and then
 * closed. Registering stores a builder; loading runs it, either at once or when a queued operation
 * reaches the front, and both routes meet in Build. Scenes are emptied by DestroyRoots before
 * Close shuts them, so destroy callbacks still find them open. Records outlive closing, which lets
 * a held handle still give its name and path. Queued work advances only through repeated calls to
 * ProcessOperations.
 */
#include "engine/scene/SceneRegistry.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// Handles are unique across worlds, so a handle from an old world never names a scene of a new one.
int g_nextSceneHandle = 0;

// Bounds the rounds in DestroyRoots; a destroy callback that made a new root every time would
// otherwise loop forever.
constexpr int kMaxDestroyPasses = 16;

// Takes the part after the last slash and drops its last extension: "ui/Menu.v2.scene" gives
// "Menu.v2". A name whose only dot comes first, such as ".test", stays whole.
std::string NameFromPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string WithoutExtension(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, so "v1.2/Menu" is returned unchanged.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}
} // namespace

SceneRegistry::SceneRegistry(World& world) : world_(world) {
    const int untitled = NewRecord("Untitled", "", -1);
    records_[untitled].open = true;
    records_[untitled].loaded = true;
    open_.push_back(untitled);
    activeHandle_ = untitled;
    // The keep-alive scene is open and loaded but never enters open_. Single loads close what
    // open_ lists, so its objects survive them, and lookups by name or index do not find it.
    ddolHandle_ = NewRecord(kDontDestroyOnLoadSceneName, "", -1);
    records_[ddolHandle_].open = true;
    records_[ddolHandle_].loaded = true;
}

SceneRegistry::~SceneRegistry() = default;

int SceneRegistry::NewRecord(std::string name, std::string path, int buildIndex) {
    // Counting starts at 1, which leaves 0 free to mean no scene.
    const int handle = ++g_nextSceneHandle;
    SceneRecord& r = records_[handle];
    r.handle = handle;
    r.name = std::move(name);
    r.path = std::move(path);
    r.buildIndex = buildIndex;
    return handle;
}

SceneRecord* SceneRegistry::Record(int handle) {
    auto it = records_.find(handle);
    return it == records_.end() ? nullptr : &it->second;
}

const SceneRecord* SceneRegistry::Find(int handle) const {
    auto it = records_.find(handle);
    return it == records_.end() ? nullptr : &it->second;
}

void SceneRegistry::AddRoot(int handle, GameObject& obj) {
    if (SceneRecord* r = Record(handle)) r->roots.push_back(&obj);
}

void SceneRegistry::RemoveRoot(int handle, GameObject& obj) {
    if (SceneRecord* r = Record(handle)) std::erase(r->roots, &obj);
}

std::vector<GameObject*>* SceneRegistry::Roots(int handle) {
    SceneRecord* r = Record(handle);
    return r ? &r->roots : nullptr;
}

int SceneRegistry::RegisterScene(const std::string& path, SceneBuilder builder) {
    build_.push_back(BuildEntry{path, NameFromPath(path), std::move(builder)});
    // The build index is the position in the list, so entries must not be reordered or removed
    // once indices are handed out.
    return static_cast<int>(build_.size()) - 1;
}

std::string SceneRegistry::GetScenePathByBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
    return build_[static_cast<std::size_t>(buildIndex)].path;
}

int SceneRegistry::GetBuildIndexByScenePath(const std::string& pathOrName) const {
    if (pathOrName.empty()) return -1;
    // Paths are tried across the whole list before bare names. With "ui/Menu.scene" at 0 and
    // "Menu.scene" at 1, asking for "Menu" gives 1, because its path without extension matches,
    // although entry 0 has the same name.
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].path == pathOrName || WithoutExtension(build_[i].path) == pathOrName)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == pathOrName) return static_cast<int>(i);
    return -1;
}

Scene SceneRegistry::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) throw std::out_of_range("Scene index out of range");
    return Scene(open_[static_cast<std::size_t>(index)]);
}

bool SceneRegistry::SetActiveScene(Scene scene) {
    const SceneRecord* r = Find(scene.handle());
    // A scene still being built is open but not loaded, so its own builder cannot make it active
    // this way.
    if (!r || !r->open || !r->loaded || r->handle == ddolHandle_) {
        core::Log::ErrorF("SetActiveScene failed: the scene '{}' is not loaded", r ? r->name : std::string());
        return false;
    }
    activeHandle_ = r->handle;
    return true;
}

Scene SceneRegistry::GetSceneByName(const std::string& nameOrPath) const {
    // Names and paths count equally here, so the first match in opening order wins. The empty-path
    // test keeps path matching away from scenes that have none.
    for (int handle : open_) {
        const SceneRecord& r = records_.at(handle);
        if (r.name == nameOrPath ||
            (!r.path.empty() && (r.path == nameOrPath || WithoutExtension(r.path) == nameOrPath)))
            return Scene(handle);
    }
    return Scene();
}

Scene SceneRegistry::GetSceneByPath(const std::string& path) const {
    for (int handle : open_)
        if (records_.at(handle).path == path) return Scene(handle);
    return Scene();
}

Scene SceneRegistry::GetSceneByBuildIndex(int buildIndex) const {
    // The start-up scene carries -1 and would otherwise match.
    if (buildIndex < 0) return Scene();
    for (int handle : open_)
        if (records_.at(handle).buildIndex == buildIndex) return Scene(handle);
    return Scene();
}

int SceneRegistry::ResolveBuildIndex(const std::string& nameOrPath, const char* action) const {
    const int index = GetBuildIndexByScenePath(nameOrPath);
    if (index < 0)
        core::Log::ErrorF("Scene '{}' couldn't be {} because it is not in the build list", nameOrPath,
                          action);
    return index;
}

Scene SceneRegistry::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        core::Log::ErrorF("Scene with build index {} couldn't be loaded because it is not in the build list",
                          buildIndex);
        return Scene();
    }
    return Build(buildIndex, mode);
}

Scene SceneRegistry::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
    const int index = ResolveBuildIndex(nameOrPath, "loaded");
    return index < 0 ? Scene() : Build(index, mode);
}

AsyncOperation SceneRegistry::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        core::Log::ErrorF("Scene with build index {} couldn't be loaded because it is not in the build list",
                          buildIndex);
        return AsyncOperation();
    }
    // The queue and the returned handle share this state, so the caller can follow progress and
    // hold back activation while the load waits its turn.
    auto state = std::make_shared<detail::AsyncOperationState>();
    state->valid = true;
    state->kind = detail::AsyncOperationState::Kind::Load;
    state->buildIndex = buildIndex;
    state->mode = mode;
    operations_.push_back(state);
    return AsyncOperation(state);
}

AsyncOperation SceneRegistry::LoadSceneAsync(const std::string& nameOrPath, LoadSceneMode mode) {
    const int index = ResolveBuildIndex(nameOrPath, "loaded");
    return index < 0 ? AsyncOperation() : LoadSceneAsync(index, mode);
}

AsyncOperation SceneRegistry::UnloadSceneAsync(Scene scene) {
    SceneRecord* r = Record(scene.handle());
    if (!r || !r->open || r->handle == ddolHandle_) {
        core::Log::ErrorF("Scene '{}' couldn't be unloaded because it is not open",
                          r ? r->name : std::string());
        return AsyncOperation();
    }
    if (r->unloading) {
        core::Log::WarningF("Scene '{}' is already being unloaded", r->name);
        return AsyncOperation();
    }
    // Counts the scenes that no queued unload has claimed yet. With two open, the first request
    // sees 2 and passes; a second, for the other scene, sees 1 and is refused, so the queue cannot
    // leave the world without a scene.
    const auto staying =
        std::count_if(open_.begin(), open_.end(), [&](int h) { return !records_.at(h).unloading; });
    if (staying <= 1) {
        core::Log::ErrorF("Unloading the last open scene '{}' is not supported; load another scene first",
                          r->name);
        return AsyncOperation();
    }
    // Set on request, not when the unload runs, so that later requests count correctly.
    r->unloading = true;
    auto state = std::make_shared<detail::AsyncOperationState>();
    state->valid = true;
    state->kind = detail::AsyncOperationState::Kind::Unload;
    state->sceneHandle = r->handle;
    operations_.push_back(state);
    return AsyncOperation(state);
}

AsyncOperation SceneRegistry::UnloadSceneAsync(const std::string& nameOrPath) {
    Scene scene = GetSceneByName(nameOrPath);
    if (!scene.IsValid()) {
        core::Log::ErrorF("Scene '{}' couldn't be unloaded because it is not open", nameOrPath);
        return AsyncOperation();
    }
    return UnloadSceneAsync(scene);
}

AsyncOperation SceneRegistry::UnloadSceneAsync(int buildIndex) {
    Scene scene = GetSceneByBuildIndex(buildIndex);
    if (!scene.IsValid()) {
        core::Log::ErrorF("Scene with build index {} couldn't be unloaded because it is not open",
                          buildIndex);
        return AsyncOperation();
    }
    return UnloadSceneAsync(scene);
}

// Moves the front operation one step and leaves the rest waiting, so operations finish in the
// order they were requested.
void SceneRegistry::ProcessOperations() {
    if (operations_.empty()) return;
    auto op = operations_.front();
    if (op->kind == detail::AsyncOperationState::Kind::Load) {
        if (op->steps < kLoadSteps) {
            ++op->steps;
            // The last step assigns 0.9 outright, so rounding cannot leave progress just short of
            // it. The scene is built on a later call.
            op->progress = op->steps == kLoadSteps
                               ? 0.9f
                               : 0.9f * static_cast<float>(op->steps) / static_cast<float>(kLoadSteps);
            return;
        }
        // A load held back here stays at the front and also blocks everything queued behind it.
        if (!op->allowSceneActivation) return;
        // Removed before building, because the builder and the event listeners may queue or cancel
        // operations themselves. The local pointer keeps the state alive.
        operations_.pop_front();
        op->sceneHandle = Build(op->buildIndex, op->mode).handle();
    } else {
        operations_.pop_front();
        // A single-mode load may have closed the scene while this unload waited; the operation
        // then completes without a second unloaded event.
        if (const SceneRecord* r = Find(op->sceneHandle); r && r->open) {
            DestroyRoots({op->sceneHandle});
            Close(op->sceneHandle);
            sceneUnloaded.Invoke(Scene(op->sceneHandle));
        }
    }
    // Set before the completion is signalled, so code resumed by it sees a finished operation.
    op->progress = 1;
    op->done = true;
    op->completion.TrySetResult();
}

void SceneRegistry::CancelOperations() {
    // The queue is emptied first, so code that reacts to a cancellation can add operations without
    // disturbing this loop.
    auto pending = std::move(operations_);
    operations_.clear();
    for (auto& op : pending)
        op->completion.TrySetCanceled();
}

void SceneRegistry::DestroyRoots(const std::vector<int>& handles) {
    // Destroy callbacks may make new roots in the same scenes; those go too.
    for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
        // A snapshot, because destroying a root may change the lists being read. The shared
        // pointers keep each object valid until the pass ends, even if an earlier root's callbacks
        // destroy it.
        std::vector<std::shared_ptr<GameObject>> roots;
        for (int handle : handles)
            if (SceneRecord* r = Record(handle))
                for (GameObject* root : r->roots)
                    roots.push_back(std::static_pointer_cast<GameObject>(root->shared_from_this()));
        if (roots.empty()) return;
        for (auto& root : roots)
            world_.DestroyNow(*root);
    }
    core::Log::Error("Objects kept appearing while their scene was destroyed; some were left behind");
}

// Shuts the record without destroying objects, so DestroyRoots must come first. The record itself
// stays for handles still held.
void SceneRegistry::Close(int handle) {
    SceneRecord* r = Record(handle);
    if (!r) return;
    r->open = false;
    r->loaded = false;
    r->unloading = false;
    r->roots.clear();
    std::erase(open_, handle);
    // Falls back to the scene that has been open longest: closing active 3 out of 3, 5 and 6 makes
    // 5 active. With none left the handle becomes 0 until Build sets a new one.
    if (activeHandle_ == handle) activeHandle_ = open_.empty() ? 0 : open_.front();
}

Scene SceneRegistry::Build(int buildIndex, LoadSceneMode mode) {
    // A copy, since the callbacks and the builder below may register scenes and so reallocate the
    // list.
    const BuildEntry entry = build_[static_cast<std::size_t>(buildIndex)];
    std::vector<int> closing;
    if (mode == LoadSceneMode::Single) {
        // Close erases from open_, so the loop needs its own list. All roots go before any scene
        // closes.
        closing = open_;
        DestroyRoots(closing);
        for (int handle : closing)
            Close(handle);
    }
    const int handle = NewRecord(entry.name, entry.path, buildIndex);
    records_[handle].open = true;
    open_.push_back(handle);
    // An additive load leaves the active scene alone unless that scene is no longer open.
    if (mode == LoadSceneMode::Single || !Find(activeHandle_) || !Find(activeHandle_)->open)
        activeHandle_ = handle;
    // Told once the new scene exists, so whatever the listeners make has a scene to go to.
    for (int closed : closing)
        sceneUnloaded.Invoke(Scene(closed));

    const Scene scene(handle);
    // From here until the pop, new objects without a parent go to this scene, and waking waits for
    // the end of construction.
    world_.PushTargetScene(handle);
    world_.BeginConstruction();
    // A builder that throws is logged and no more: the objects made so far stay, the calls below
    // still balance the two above, and the scene goes on to count as loaded.
    try {
        if (entry.builder) entry.builder(scene);
    } catch (const std::exception& e) {
        core::Log::ErrorF("Building the scene '{}' failed: {}", entry.name, e.what());
    } catch (...) {
        core::Log::ErrorF("Building the scene '{}' failed", entry.name);
    }
    // The scene's objects wake here; objects they make go to this scene as well.
    world_.EndConstruction();
    world_.PopTargetScene();
    // Looked up again because the builder or a waking object may have closed this scene, for
    // instance by loading another in single mode. It is then not marked loaded and no loaded event
    // is sent.
    if (SceneRecord* r = Record(handle); r && r->open) {
        r->loaded = true;
        sceneLoaded.Invoke(scene, mode);
    }
    return scene;
}

} // namespace engine
