/*
 * Declares the class that joins the container, the engine and the game: the container supplies its
 * collaborators, the engine's callbacks reach it through the helper object, and the game sees it
 * as IKorvelFrameworkGateway. A start-up run and the teardown share the token source and the ready
 * flag. ServiceLifetime ties its subscriptions and its unfinished coroutine to the object's own
 * life.
 */
#pragma once
// Starts the framework when the project container starts, keeps the persistent helper object that
// reports pause, focus and reachability, forwards pause and focus, and disposes or restarts it all.
#include <memory>

#include "core/IDisposable.h"
#include "core/di/DiContainer.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Cancellation.h"
#include "engine/scene/ObjectRef.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "facade/gateway/KorvelFrameworkDisposer.h"
#include "facade/initialization/IKorvelFrameworkInitializer.h"
#include "framework/logging/IDebugAdapter.h"

namespace engine {
// A forward declaration is enough for the reference member below; the source file includes the
// full type.
class GameObject;
}

namespace framework {

class KorvelFrameworkGateway : public IKorvelFrameworkGateway,
                               public core::IInitializable,
                               public core::IDisposable,
                               public core::ServiceLifetime {
public:
    static constexpr const char* Tag = "KorvelFrameworkGateway";
    static constexpr const char* HelperName = "KorvelFrameworkGatewayHelper";

    using Inject = core::Deps<core::DiContainer, IKorvelFrameworkInitializer, IKorvelFrameworkDisposer, IDebugAdapter,
                              ads::IAdProvider, analytics::IAnalyticsProvider, ISessionProvider,
                              billing::IBillingProvider, rating::IRatingProvider, privacy::IPrivacyProvider,
                              IAppConfigurationProvider, notifications::INotificationProvider>;
    // The parameters stand in the same order as the Inject list above, one for one; a change to
    // either has to be made in both.
    KorvelFrameworkGateway(std::shared_ptr<core::DiContainer> container,
                           std::shared_ptr<IKorvelFrameworkInitializer> initializer,
                           std::shared_ptr<IKorvelFrameworkDisposer> disposer, std::shared_ptr<IDebugAdapter> debugAdapter,
                           std::shared_ptr<ads::IAdProvider> adProvider,
                           std::shared_ptr<analytics::IAnalyticsProvider> analyticsProvider,
                           std::shared_ptr<ISessionProvider> sessionProvider,
                           std::shared_ptr<billing::IBillingProvider> billingProvider,
                           std::shared_ptr<rating::IRatingProvider> ratingProvider,
                           std::shared_ptr<privacy::IPrivacyProvider> privacyProvider,
                           std::shared_ptr<IAppConfigurationProvider> appConfigurationProvider,
                           std::shared_ptr<notifications::INotificationProvider> notificationProvider);
    ~KorvelFrameworkGateway() override;

    core::Event<bool>& OnApplicationPause() override { return onApplicationPause_; }
    core::Event<bool>& OnApplicationFocus() override { return onApplicationFocus_; }
    core::Event<>& OnBeforeRestart() override { return onBeforeRestart_; }
    bool IsReady() const override { return isReady_; }
    // Filled in the constructor, so the providers can be fetched before IsReady is true, and they
    // are the same objects after a restart.
    const IKorvelFrameworkServices& Services() const override { return services_; }
    void Restart() override;
    void OnGamePlayed(std::shared_ptr<analytics::GameEvent> gameEvent, bool canShowAd) override;

    void Initialize() override;
    void Dispose() override;
    // Raises the event and does not call Restart itself; the constructor's subscription does that,
    // and other subscribers of the public event hear it too.
    virtual void OnRestartFromSplashScreen() { RestartFromSplashScreenAction.Invoke(); }

    core::Event<> RestartFromSplashScreenAction;

private:
    core::Task<void> Init();
    void OnPause(bool paused);
    void OnFocus(bool hasFocus);
    void CleanUpServices();

    // Weak because a shared pointer back to the container would form a cycle, with neither ever
    // freed, if the container holds this gateway. It has to be locked and checked before use.
    std::weak_ptr<core::DiContainer> container_;
    std::shared_ptr<IKorvelFrameworkInitializer> initializer_;
    std::shared_ptr<IKorvelFrameworkDisposer> disposer_;
    std::shared_ptr<IDebugAdapter> debug_;
    KorvelFrameworkServices services_;
    core::Event<bool> onApplicationPause_;
    core::Event<bool> onApplicationFocus_;
    core::Event<> onBeforeRestart_;
    // Replaced by each Init that gets past the ready check, and cancelled in Dispose. A run works
    // with a token it took at its start, so it stays bound to the source of its own run.
    std::unique_ptr<core::CancellationTokenSource> cancellation_;
    bool isReady_ = false;
    // Set by the first Initialize and kept over restarts; that it is set is what prevents a second
    // helper.
    engine::ObjectRef<engine::GameObject> helper_;
};

} // namespace framework
