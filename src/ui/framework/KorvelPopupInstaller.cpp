/*
 * Prepares a container for the framework popups. A container with no signal bus still gets the
 * factory binding.
 */
#include "ui/framework/KorvelPopupInstaller.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "ui/framework/KorvelPopup.h"
#include "ui/framework/KorvelPopupFactory.h"
#include "ui/framework/KorvelPopupOnCloseSignal.h"

namespace framework {

void KorvelPopupInstaller::Install(core::DiContainer& container) {
    // A bus that already carries the signal is left as it is.
    if (auto bus = container.TryResolve<core::SignalBus>(); bus && !bus->IsDeclared<KorvelPopupOnCloseSignal>())
        bus->DeclareSignal<KorvelPopupOnCloseSignal>().OptionalSubscriber();
    container.Bind<KorvelPopup::Factory>().To<KorvelPopupFactory>().AsSingle();
}

} // namespace framework
