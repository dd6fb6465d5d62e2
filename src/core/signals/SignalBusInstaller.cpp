/*
 * Binds one bus as both SignalBus and ILateDisposable; its factory asks the parent container for a
 * parent bus, passing null at the root.
 */
#include "core/signals/SignalBusInstaller.h"

namespace core {

void SignalBusInstaller::Install(DiContainer& container) {
    container.Bind<SignalBus, ILateDisposable>()
        .To<SignalBus>()
        .FromMethod([](DiContainer& c) {
            std::shared_ptr<SignalBus> parent = c.Parent() ? c.Parent()->TryResolve<SignalBus>() : nullptr;
            return std::make_shared<SignalBus>(std::move(parent));
        })
        .AsSingle();
}

} // namespace core
