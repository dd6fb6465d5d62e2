/*
 * Registers the privacy classes as single instances, so that services which depend on the same
 * interface share one object and its state. Most are bound by interface; the facade is bound under
 * several types at once, and some dialog factories under their own class.
 */
#include "privacy/PrivacyInstaller.h"

#include "core/di/DiContainer.h"
#include "privacy/AppTrackingTransparencyService.h"
#include "privacy/ConsentsService.h"
#include "privacy/FevService.h"
#include "privacy/GdprService.h"
#include "privacy/PrivacyService.h"
#include "privacy/PrivacyWebAdapter.h"
#include "privacy/PsaService.h"
#include "privacy/TermsService.h"
#include "privacy/erasure/ErasureService.h"
#include "privacy/tcf/ConsentAdapterFactory.h"
#include "privacy/tcf/TcfConsentService.h"

namespace framework::privacy {

void PrivacyInstaller::Install(core::DiContainer& container) {
    container.Bind<IEraserProvider>().To<EraserProvider>().AsSingle();
    container.Bind<ErasureDialogAdapterFactory>().AsSingle();
    container.Bind<ConsentAdapterFactory>().AsSingle();
    container.Bind<IErasureService>().To<ErasureService>().AsSingle();
    // One binding for all these types, so that readiness set through one interface is seen through
    // the others; separate bindings could give separate instances.
    container
        .BindInterfacesAndSelfTo<PrivacyService, IPrivacyProvider, IPrivacyInitializer,
                                 IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
    container.Bind<IPrivacyWebAdapter>().To<PrivacyWebAdapter>().AsSingle();
    // The cached consents live in this instance: the age check, the consent dialog and the facade
    // must share it to see one another's updates.
    container.Bind<IConsentsService>().To<ConsentsService>().AsSingle();
    container.Bind<ITermsService>().To<TermsService>().AsSingle();
    container.Bind<IFevService>().To<FevService>().AsSingle();
    container.Bind<IGdprService>().To<GdprService>().AsSingle();
    container.Bind<IAppTrackingTransparencyService>().To<AppTrackingTransparencyService>().AsSingle();
    container.Bind<ITcfConsentService>().To<TcfConsentService>().AsSingle();
    container.Bind<IPsaService>().To<PsaService>().AsSingle();
    container.Bind<TosDialogAdapterFactory>().AsSingle();
    container.Bind<AttDialogAdapterFactory>().AsSingle();
    // Bound by the base template, because FevService and GdprService ask for that type and not for
    // the concrete factory.
    container.Bind<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>>().To<CustomFevDialogAdapterFactory>().AsSingle();
    container.Bind<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>>().To<CustomGdprDialogAdapterFactory>().AsSingle();
}

} // namespace framework::privacy
