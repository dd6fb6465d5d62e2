#include "privacy/PrivacyInstaller.h"

#include "core/di/DiContainer.h"
#include "privacy/PrivacyService.h"

namespace framework::privacy {

void PrivacyInstaller::Install(core::DiContainer& container) {
    container
        .BindInterfacesAndSelfTo<PrivacyService, IPrivacyProvider, IPrivacyInitializer,
                                 IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework::privacy
