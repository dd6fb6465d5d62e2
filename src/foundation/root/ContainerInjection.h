#pragma once
// For builders that hold their own container (pools, factories): an instantiate hook that injects a
// new tree from that container instead of the tree's scene.
#include <memory>

#include "core/di/DiContainer.h"
#include "engine/scene/World.h"

namespace foundation {

// A tree is injected from its maker's container and then again by the world's hook (its scene's
// container, or the project's): an optional collaborator the later container lacks keeps the one the
// first gave. For Construct methods taking core::Optional.
template <typename T> void TakeIfGiven(std::shared_ptr<T>& field, const core::Optional<T>& given) {
    if (given) field = given.Ptr();
}
template <typename T> void TakeIfGiven(std::shared_ptr<T>& field, std::shared_ptr<T> given) {
    if (given) field = std::move(given);
}

// Injects every injectable component of the tree, inactive ones included, from `container`.
void InjectTreeFrom(engine::GameObject& root, core::DiContainer& container);

// Injects every injectable component of the new tree from `container`; a null container injects nothing.
engine::InstantiateHook InjectFromHook(std::shared_ptr<core::DiContainer> container);

} // namespace foundation
