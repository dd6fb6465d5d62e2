/*
 * Maps scenes to their dependency containers, in a table fetched from the current ProcessContext,
 * and drives each scene's container through its life. Creating a context builds the container,
 * runs the installer and registers the result under the scene handle. A new object tree then finds
 * its container here: the innermost scoped override wins, then the scene, then the project. Scene
 * and project containers are held weakly, so the table alone does not keep them alive.
 */
#include "foundation/root/SceneContext.h"

#include <map>

#include "core/context/ProcessContext.h"
#include "core/di/IInjectable.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/root/ContainerInjection.h"

namespace foundation {

namespace {
struct Registry {
    std::weak_ptr<core::DiContainer> project;
    std::map<int, std::weak_ptr<core::DiContainer>> scenes;
    // Strong pointers, unlike the two above: a container lives at least as long as the scope that
    // pushed it.
    std::vector<std::shared_ptr<core::DiContainer>> overrides;
};
Registry& Reg() {
    return core::ProcessContext::Current().Get<Registry>();
}
} // namespace

void SceneContainers::SetProjectContainer(std::shared_ptr<core::DiContainer> container) {
    // The caller must keep its own shared pointer; once the last one goes, ProjectContainer
    // returns null.
    Reg().project = container;
}

std::shared_ptr<core::DiContainer> SceneContainers::ProjectContainer() {
    return Reg().project.lock();
}

void SceneContainers::Register(int sceneHandle, std::shared_ptr<core::DiContainer> container) {
    Reg().scenes[sceneHandle] = container;
}

void SceneContainers::Unregister(int sceneHandle, const core::DiContainer* container) {
    auto& scenes = Reg().scenes;
    auto it = scenes.find(sceneHandle);
    if (it == scenes.end()) return;
    auto held = it->second.lock();
    // Drops the entry only if it is dead or still the caller's. When a newer container has taken
    // the same handle, the late tear-down of the old one leaves it in place.
    if (!held || held.get() == container) scenes.erase(it);
}

std::shared_ptr<core::DiContainer> SceneContainers::ForScene(int sceneHandle) {
    auto& scenes = Reg().scenes;
    auto it = scenes.find(sceneHandle);
    if (it == scenes.end()) return nullptr;
    auto held = it->second.lock();
    if (!held) scenes.erase(it);
    return held;
}

std::shared_ptr<core::DiContainer> SceneContainers::ForSceneName(const std::string& sceneName) {
    if (!engine::World::HasCurrent()) return nullptr;
    const engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
    if (!scene.IsValid()) return nullptr;
    return ForScene(scene.handle());
}

std::shared_ptr<core::DiContainer> SceneContainers::For(engine::GameObject& root) {
    // A null override counts too: it is returned as it is, without falling back to the scene, and
    // InjectTree then injects nothing.
    if (!Reg().overrides.empty()) return Reg().overrides.back();
    if (auto c = ForScene(root.scene().handle())) return c;
    return ProjectContainer();
}

void SceneContainers::InjectTree(engine::GameObject& root) {
    if (auto container = For(root)) InjectTreeFrom(root, *container);
}

SceneContainers::ScopedContainer::ScopedContainer(std::shared_ptr<core::DiContainer> container) {
    Reg().overrides.push_back(std::move(container));
}

SceneContainers::ScopedContainer::~ScopedContainer() {
    // Removes whatever is on top, so nested scopes must end in reverse order of their creation.
    Reg().overrides.pop_back();
}

engine::GameObject& InstantiateInContainer(const engine::TemplateBuilder& builder, engine::Transform* parent,
                                           std::shared_ptr<core::DiContainer> container,
                                           std::string rootName) {
    SceneContainers::ScopedContainer scope(std::move(container));
    return engine::World::Current().Instantiate(builder, parent, {}, std::move(rootName));
}

SceneContext& SceneContext::Create(const std::string& objectName, std::shared_ptr<core::DiContainer> parent,
                                   const InstallFn& install) {
    auto& object = engine::GameObject::Create(objectName);
    auto& context = object.AddComponent<SceneContext>();
    context.container_ = core::DiContainer::Create(std::move(parent));
    context.sceneHandle_ = object.scene().handle();
    // Registration waits until the installer has returned, so a tree made inside it does not find
    // this container by scene handle, and a throwing installer leaves no entry behind.
    if (install) install(*context.container_, object);
    SceneContainers::Register(context.sceneHandle_, context.container_);
    return context;
}

void SceneContext::Start() {
    if (container_) container_->Initialize();
}

void SceneContext::Update() {
    if (container_ && container_->IsInitialized() && !container_->IsDisposed()) container_->Tick();
}

void SceneContext::LateUpdate() {
    if (container_ && container_->IsInitialized() && !container_->IsDisposed()) container_->LateTick();
}

void SceneContext::OnDestroy() {
    for (auto it = tearDown_.rbegin(); it != tearDown_.rend(); ++it) {
        try {
            (*it)();
        } catch (const std::exception& e) {
            core::Log::ErrorF("Tearing down the scene context failed: {}", e.what());
        }
    }
    tearDown_.clear();
    if (!container_) return;
    // Unregister before Dispose, so that lookups by scene stop finding the container before it is
    // taken apart.
    SceneContainers::Unregister(sceneHandle_, container_.get());
    container_->Dispose();
}

} // namespace foundation
