#include "analytics/AnalyticsInstaller.h"

#include "analytics/AnalyticsService.h"
#include "core/di/DiContainer.h"

namespace framework::analytics {

void AnalyticsInstaller::Install(core::DiContainer& container) {
    container
        .BindInterfacesAndSelfTo<AnalyticsService, IAnalyticsProvider, IAnalyticsInitializer,
                                 IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework::analytics
