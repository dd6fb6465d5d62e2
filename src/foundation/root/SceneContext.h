#pragma once
// Per-scene containers. A scene builder makes a SceneContext first: it builds the scene's container
// (parent: the project container or an outer scene's), runs the scene's installers and registers the
// container for that scene, so the app's instantiate hook injects the scene's objects from it before
// they wake. The container starts (Initialize) when the context starts, ticks with it, and is
// disposed when the context's object is destroyed with its scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/di/DiContainer.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace foundation {

class SceneContainers {
public:
    // The container of everything that is not in a scene with its own (the app's project container).
    static void SetProjectContainer(std::shared_ptr<core::DiContainer> container);
    static std::shared_ptr<core::DiContainer> ProjectContainer();

    static void Register(int sceneHandle, std::shared_ptr<core::DiContainer> container);
    static void Unregister(int sceneHandle, const core::DiContainer* container);
    // Null when the scene has no container of its own.
    static std::shared_ptr<core::DiContainer> ForScene(int sceneHandle);
    // The container of the open scene with that name, else null.
    static std::shared_ptr<core::DiContainer> ForSceneName(const std::string& sceneName);
    // Where a new object tree takes its collaborators from: a container given with ScopedContainer,
    // else the container of the tree's scene, else the project container (null when none).
    static std::shared_ptr<core::DiContainer> For(engine::GameObject& root);
    // Calls InjectFrom on every injectable component of the tree (the instantiate hook's body).
    static void InjectTree(engine::GameObject& root);

    // Objects made while one is alive are injected from `container`, wherever they are placed (a popup
    // shown on the main canvas but built for the game scene).
    class ScopedContainer {
    public:
        explicit ScopedContainer(std::shared_ptr<core::DiContainer> container);
        ~ScopedContainer();
        ScopedContainer(const ScopedContainer&) = delete;
        ScopedContainer& operator=(const ScopedContainer&) = delete;
    };
};

// Instantiates `builder` under `parent` with its components injected from `container`.
engine::GameObject& InstantiateInContainer(const engine::TemplateBuilder& builder, engine::Transform* parent,
                                           std::shared_ptr<core::DiContainer> container,
                                           std::string rootName = "New Game Object");

class SceneContext final : public engine::Component {
public:
    using InstallFn = std::function<void(core::DiContainer& container, engine::GameObject& contextObject)>;

    // Call from a scene builder, before the scene's other objects are made: the context's object is
    // the scene's first root, so it starts first.
    static SceneContext& Create(const std::string& objectName, std::shared_ptr<core::DiContainer> parent,
                                const InstallFn& install);

    const std::shared_ptr<core::DiContainer>& container() const { return container_; }
    // Runs when the context's object is destroyed, before the container is disposed (last added first).
    void OnTearDown(std::function<void()> action) { tearDown_.push_back(std::move(action)); }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<core::DiContainer> container_;
    std::vector<std::function<void()>> tearDown_;
    int sceneHandle_ = 0;
};

} // namespace foundation
