#include "foundation/root/ContainerInjection.h"

#include "core/di/IInjectable.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

namespace foundation {

void InjectTreeFrom(engine::GameObject& root, core::DiContainer& container) {
    for (auto* component : root.GetComponentsInChildren<engine::Component>(true))
        if (auto* injectable = engine::ComponentCast<core::IInjectable>(component)) injectable->InjectFrom(container);
}

engine::InstantiateHook InjectFromHook(std::shared_ptr<core::DiContainer> container) {
    return [container = std::move(container)](engine::GameObject& root) {
        if (container) InjectTreeFrom(root, *container);
    };
}

} // namespace foundation
