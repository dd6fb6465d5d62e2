#include "ads/AdServiceInstaller.h"

#include "ads/SondelAdsSdkHandler.h"
#include "core/di/DiContainer.h"

namespace framework::ads {

void AdServiceInstaller::Install(core::DiContainer& container) {
    container.Bind<IAdProvider, IKorvelFrameworkDisposable, IKorvelFrameworkAddonInitializable, AdService>()
        .To<SondelAdsSdkHandler>()
        .AsSingle();
}

} // namespace framework::ads
