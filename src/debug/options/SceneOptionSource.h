#pragma once
// A registry source for an option set made from a scene's container: the set is made when the scene
// is open, kept while that container lives and made anew for the next one.
#include <functional>
#include <memory>
#include <string>

#include "core/di/DiContainer.h"
#include "debug/options/DebugOptionRegistry.h"

namespace debug {

using SceneOptionFactory = std::function<std::shared_ptr<DebugOptionSet>(core::DiContainer& container)>;

DebugOptionRegistry::Source SceneOptionSource(std::string sceneName, SceneOptionFactory make);

} // namespace debug
