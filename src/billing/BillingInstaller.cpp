#include "billing/BillingInstaller.h"

#include "billing/BillingService.h"
#include "core/di/DiContainer.h"

namespace framework::billing {

void BillingInstaller::Install(core::DiContainer& container) {
    container
        .BindInterfacesAndSelfTo<BillingService, IBillingProvider, IBillingInitializer,
                                 IKorvelFrameworkAddonInitializable, IKorvelFrameworkInitializable,
                                 IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework::billing
