/*
 * Answers questions about a scene by looking up its record in the current world on each call, so a
 * handle holds no state that could go stale. Closed scenes keep their name, path and build index
 * but report no roots.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
const SceneRecord* Lookup(int handle) {
    // Zero is the default handle and names no scene; without a running world every query gets its
    // fallback.
    if (handle == 0 || !World::HasCurrent()) return nullptr;
    return World::Current().scenes().Find(handle);
}
} // namespace

bool Scene::IsValid() const {
    const auto* r = Lookup(handle_);
    return r && r->open;
}

bool Scene::isLoaded() const {
    const auto* r = Lookup(handle_);
    return r && r->open && r->loaded;
}

std::string Scene::name() const {
    const auto* r = Lookup(handle_);
    return r ? r->name : std::string();
}

std::string Scene::path() const {
    const auto* r = Lookup(handle_);
    return r ? r->path : std::string();
}

int Scene::buildIndex() const {
    const auto* r = Lookup(handle_);
    return r ? r->buildIndex : -1;
}

int Scene::rootCount() const {
    const auto* r = Lookup(handle_);
    return r && r->open ? static_cast<int>(r->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    const auto* r = Lookup(handle_);
    if (!r || !r->open) return {};
    return r->roots;
}

} // namespace engine
