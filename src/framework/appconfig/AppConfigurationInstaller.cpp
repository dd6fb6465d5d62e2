/*
 * Registers the configuration service as a single instance under its own type and four interfaces,
 * so a request for whichever of them reaches the same state.
 */
#include "framework/appconfig/AppConfigurationInstaller.h"

#include "core/di/DiContainer.h"
#include "framework/appconfig/AppConfigurationService.h"

namespace framework {

void AppConfigurationInstaller::Install(core::DiContainer& container) {
    container
        .Bind<AppConfigurationService, IAppConfigurationProvider, IAppConfigurationInitializer,
              IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .To<AppConfigurationService>()
        .AsSingle();
}

} // namespace framework
