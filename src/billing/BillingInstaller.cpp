/*
 * Registers the billing service and its exception handler as singles in the container.
 */
#include "billing/BillingInstaller.h"

#include "billing/BillingExceptionHandler.h"
#include "billing/BillingService.h"
#include "core/di/DiContainer.h"

namespace framework::billing {

void BillingInstaller::Install(core::DiContainer& container) {
    // One binding for the whole list keeps startup, disposal and purchases on the same object,
    // whose state they share.
    container
        .BindInterfacesAndSelfTo<BillingService, IBillingProvider, IBillingInitializer,
                                 IKorvelFrameworkAddonInitializable, IKorvelFrameworkInitializable,
                                 IKorvelFrameworkDisposable>()
        .AsSingle();
    container.BindInterfacesAndSelfTo<BillingExceptionHandler, IBillingExceptionHandler>().AsSingle();
}

} // namespace framework::billing
