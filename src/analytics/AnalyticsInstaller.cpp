/*
 * Registers the day tracker, the Firebase app events and the analytics service as single instances
 * in the container.
 */
#include "analytics/AnalyticsInstaller.h"

#include "analytics/AnalyticsService.h"
#include "analytics/DayIndexTracker.h"
#include "analytics/FirebaseAppEvents.h"
#include "billing/IBillingProvider.h"
#include "core/di/DiContainer.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/session/ISessionProvider.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework::analytics {

void AnalyticsInstaller::Install(core::DiContainer& container) {
    container.Bind<DayIndexTracker>().AsSingle();
    container.Bind<IFirebaseAppEvents>().To<FirebaseAppEvents>().AsSingle();
    // All the listed types resolve to one object, so the code that initialises the service and the
    // code that sends events share its timers, user properties and subscription.
    container
        .BindInterfacesAndSelfTo<AnalyticsService, IAnalyticsProvider, IAnalyticsInitializer,
                                 IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework::analytics
