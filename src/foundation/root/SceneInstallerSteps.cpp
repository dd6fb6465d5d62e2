/*
 * Puts a scene's container on the context service, arranging its removal at tear-down, and
 * installs a signal bus in that container.
 */
#include "foundation/root/SceneInstallerSteps.h"

#include "core/signals/SignalBusInstaller.h"
#include "foundation/root/ContextService.h"
#include "foundation/root/SceneContext.h"

namespace foundation {

void PushSceneContainer(core::DiContainer& container, const std::shared_ptr<ContextService>& contextService,
                        SceneContext* context) {
    // Needs a container that is already owned by a shared pointer.
    auto self = container.shared_from_this();
    contextService->AddContainer(self);
    if (context) {
        // Held weakly, so the stored action does not itself keep the container alive.
        std::weak_ptr<core::DiContainer> weak = self;
        context->OnTearDown([contextService, weak] { contextService->RemoveContainer(weak.lock()); });
    }
}

namespace detail {
std::shared_ptr<core::SignalBus> InstallSceneSignalBus(core::DiContainer& container) {
    core::SignalBusInstaller::Install(container);
    return container.Resolve<core::SignalBus>();
}
} // namespace detail

} // namespace foundation
