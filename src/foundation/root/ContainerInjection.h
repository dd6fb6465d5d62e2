#pragma once
// For builders that hold their own container (pools, factories): an instantiate hook that injects a
// new tree from that container instead of the tree's scene.
#include <memory>

#include "core/di/DiContainer.h"
#include "engine/scene/World.h"

namespace foundation {

// Injects every injectable component of the tree, inactive ones included, from `container`.
void InjectTreeFrom(engine::GameObject& root, core::DiContainer& container);

// Injects every injectable component of the new tree from `container`; a null container injects nothing.
engine::InstantiateHook InjectFromHook(std::shared_ptr<core::DiContainer> container);

} // namespace foundation
