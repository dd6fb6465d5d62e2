/*
 * Makes a registry source that builds a scene's option set on demand and reuses it until the
 * scene's container changes or goes away.
 */
#include "debug/options/SceneOptionSource.h"

#include "foundation/root/SceneContext.h"

namespace debug {

DebugOptionRegistry::Source SceneOptionSource(std::string sceneName, SceneOptionFactory make) {
    struct Cache {
        std::weak_ptr<core::DiContainer> container;
        std::shared_ptr<DebugOptionSet> set;
    };
    // Held by shared pointer so that copies of the returned function use one cache.
    auto cache = std::make_shared<Cache>();
    return [sceneName = std::move(sceneName), make = std::move(make), cache]() -> std::shared_ptr<DebugOptionSet> {
        auto container = foundation::SceneContainers::ForSceneName(sceneName);
        if (!container) {
            cache->set.reset();
            return nullptr;
        }
        // The weak pointer detects a new container without owning the old one.
        if (cache->container.lock() != container || !cache->set) {
            cache->container = container;
            cache->set = make(*container);
        }
        return cache->set;
    };
}

} // namespace debug
