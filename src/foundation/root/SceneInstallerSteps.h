#pragma once
// The steps every scene installer starts with: put the scene's container on the context service's
// stack for as long as the scene lives, and give the scene its own signal bus.
#include <memory>

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"

namespace foundation {

class ContextService;
class SceneContext;

// Pushes `container` on `contextService`; the context (when there is one) pops it when torn down.
void PushSceneContainer(core::DiContainer& container, const std::shared_ptr<ContextService>& contextService,
                        SceneContext* context);

namespace detail {
std::shared_ptr<core::SignalBus> InstallSceneSignalBus(core::DiContainer& container);
}

// Installs the scene's signal bus and declares `Signals` on it; firing them unheard is normal.
template <typename... Signals>
std::shared_ptr<core::SignalBus> InstallSceneSignalBus(core::DiContainer& container) {
    auto bus = detail::InstallSceneSignalBus(container);
    (bus->DeclareSignal<Signals>().OptionalSubscriber(), ...);
    return bus;
}

} // namespace foundation
