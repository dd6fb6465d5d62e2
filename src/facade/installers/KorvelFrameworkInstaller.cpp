/*
 * Registers the framework's services in the container, partly by direct bindings and partly
 * through the installers of its modules. Most lines only bind, but two resolve an object during
 * installation, so the bindings those need must already be in place. What is bound here later
 * reaches the constructors of classes such as LoadingStepProvider.
 */
#include "facade/installers/KorvelFrameworkInstaller.h"

#include "ads/AdServiceInstaller.h"
#include "analytics/AnalyticsInstaller.h"
#include "billing/BillingInstaller.h"
#include "core/signals/SignalBusInstaller.h"
#include "facade/firebase/FirebaseAppWrapper.h"
#include "facade/gateway/KorvelFrameworkGateway.h"
#include "facade/initialization/KorvelFrameworkInitializer.h"
#include "facade/initialization/LoadingStepProvider.h"
#include "facade/requests/ServerRequestHandler.h"
#include "framework/appconfig/AppConfigurationInstaller.h"
#include "framework/backoff/ExponentialBackoffHandler.h"
#include "framework/common/CultureInfo.h"
#include "framework/config/ConfigInstaller.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/session/SessionAdapterFactory.h"
#include "framework/session/SessionInstaller.h"
#include "framework/settings/SettingsDebugAdapter.h"
#include "privacy/PrivacyInstaller.h"
#include "privacy/notifications/NotificationInstaller.h"
#include "privacy/rating/RatingInstaller.h"

namespace framework {

void KorvelFrameworkGatewayInstaller::Install(core::DiContainer& container) {
    // One gateway object answers for its own type, its public interface and the container's
    // initialize and dispose interfaces.
    container.BindInterfacesAndSelfTo<KorvelFrameworkGateway, IKorvelFrameworkGateway, core::IInitializable,
                                      core::IDisposable>()
        .AsSingle();
    container.Bind<IKorvelFrameworkInitializer>().To<KorvelFrameworkInitializer>().AsSingle();
    container.Bind<IKorvelFrameworkDisposer>().To<KorvelFrameworkDisposer>().AsSingle();
    // LoadingStepProvider asks for services that are bound further down in
    // KorvelFrameworkInstaller::Install, so it must not be resolved before that has finished.
    container.Bind<ILoadingStepProvider>().To<LoadingStepProvider>().AsSingle();
}

void KorvelFrameworkInstaller::Install(core::DiContainer& container, std::shared_ptr<KorvelFrameworkSettings> settings,
                                       const std::string& serverUrl) {
    KorvelFrameworkGatewayInstaller::Install(container);
    core::SignalBusInstaller::Install(container);
    // Resolves the bus at once, which works only after SignalBusInstaller has run.
    // LoadingSceneHandler fires this signal when the loading screen ends.
    container.Resolve<core::SignalBus>()->DeclareSignal<SceneLoadSignal>();
    // Dereferences the settings, so the caller must pass a non-null pointer.
    auto debugAdapter = MakeDebugAdapter(*settings);
    container.Bind<IDebugAdapter>().FromInstance(std::shared_ptr<IDebugAdapter>(debugAdapter)).AsSingle();
    // Transient, so each request builds a fresh handler with default configuration.
    // StepInitializer does not use this binding; it constructs its own with explicit values.
    container.Bind<ExponentialBackoffHandler>()
        .FromMethod([](core::DiContainer&) { return std::make_shared<ExponentialBackoffHandler>(); })
        .AsTransient();
    container.Bind<KorvelFrameworkSettings>().FromInstance(settings).AsSingle();
    rating::RatingInstaller::Install(container);
    analytics::AnalyticsInstaller::Install(container);
    AppConfigurationInstaller::Install(container);
    SessionInstaller::Install(container);
    // Has to follow SessionInstaller, which this resolve relies on for the factory.
    container.Resolve<SessionAdapterFactory>()->SetServerUrl(serverUrl);
    container.BindInterfacesAndSelfTo<ServerRequestHandler>().AsSingle();
    billing::BillingInstaller::Install(container);
    privacy::PrivacyInstaller::Install(container);
    notifications::NotificationInstaller::Install(container);
    ads::AdServiceInstaller::Install(container);
    // Bound as an add-on, the wrapper is collected into LoadingStepProvider's add-on list and
    // shows up there as the step "addon:FirebaseAppWrapper". Leaving out that interface would drop
    // the step.
    container.BindInterfacesTo<FirebaseAppWrapper, IFirebaseAppWrapperInitializer, IKorvelFrameworkAddonInitializable,
                               IKorvelFrameworkInitializable, IKorvelFrameworkDisposable>()
        .AsSingle();
    GlobalizationInstaller().InstallBindings(container);
    // The typed remote configuration records.
    ConfigInstaller configs;
    // Records have to be added before InstallBindings; the installer object is local and gone when
    // this function returns. LoadingSceneHandler reads this record to decide whether to show its
    // text.
    configs.AddConfig(std::make_shared<KorvelFrameworkConfigs>());
    configs.InstallBindings(container);
}

} // namespace framework
