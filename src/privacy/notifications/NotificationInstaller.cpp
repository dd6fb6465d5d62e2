/*
 * Registers NotificationService once in the container, so that asking for a listed interface or
 * for the class itself gives one shared instance with the same lists.
 */
#include "privacy/notifications/NotificationInstaller.h"

#include "core/di/DiContainer.h"
#include "privacy/notifications/NotificationService.h"

namespace framework::notifications {

void NotificationInstaller::Install(core::DiContainer& container) {
    container
        .BindInterfacesAndSelfTo<NotificationService, INotificationProvider, INotificationInitializer,
                                 IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework::notifications
