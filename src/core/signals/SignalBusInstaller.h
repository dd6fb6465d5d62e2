#pragma once
// Binds a signal bus in a container. The bus of a child container has the nearest parent's bus as
// its parent, so signals declared higher up reach their subscribers from anywhere below.
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"

namespace core {

class SignalBusInstaller : public Installer {
public:
    static void Install(DiContainer& container);
    void InstallBindings(DiContainer& container) override { Install(container); }
};

} // namespace core
