#pragma once
// A scene as a value handle: it stays safe to hold after the scene is unloaded (it then reports
// itself invalid and not loaded, but keeps its name, path and build index).
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : handle_(handle) {}

    int handle() const { return handle_; }
    // Open in the running world (loading or loaded).
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    std::string path() const;
    // The place in the build list; -1 for scenes outside it (the start-up scene, the keep-alive one).
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    int handle_ = 0;
};

} // namespace engine
