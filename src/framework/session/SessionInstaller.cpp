/*
 * Registers the adapter factory and one shared session service in the container, so that asking
 * for the service or for one of its bound interfaces yields the same instance.
 */
#include "framework/session/SessionInstaller.h"

#include "core/di/DiContainer.h"
#include "framework/session/SessionAdapterFactory.h"
#include "framework/session/SessionService.h"

namespace framework {

void SessionInstaller::Install(core::DiContainer& container) {
    container.Bind<SessionAdapterFactory>().AsSingle();
    container
        .BindInterfacesAndSelfTo<SessionService, ISessionProvider, ISessionInitializer,
                                 IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework
