/*
 * Drives the framework's life cycle. Initialize builds a helper object in the scene on its first
 * call and starts Init, which awaits the initializer and raises the ready flag on success. Dispose
 * cancels that run and tears the services down, and Restart chains clean-up, disposal, a reload of
 * scene 0 and a new Initialize. Pause and focus come in from the helper and go to the event
 * subscribers first, then to the services.
 */
#include "facade/gateway/KorvelFrameworkGateway.h"

#include "ads/AdService.h"
#include "analytics/AnalyticsService.h"
#include "billing/BillingService.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "facade/gateway/ApplicationListeners.h"
#include "framework/appconfig/AppConfigurationService.h"
#include "framework/core/NetworkMonitor.h"
#include "framework/session/SessionService.h"
#include "framework/sondel/SondelSDK.h"
#include "privacy/PrivacyService.h"
#include "privacy/notifications/NotificationService.h"
#include "privacy/rating/RatingService.h"

namespace framework {

KorvelFrameworkGateway::KorvelFrameworkGateway(
    std::shared_ptr<core::DiContainer> container, std::shared_ptr<IKorvelFrameworkInitializer> initializer,
    std::shared_ptr<IKorvelFrameworkDisposer> disposer, std::shared_ptr<IDebugAdapter> debugAdapter,
    std::shared_ptr<ads::IAdProvider> adProvider, std::shared_ptr<analytics::IAnalyticsProvider> analyticsProvider,
    std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<billing::IBillingProvider> billingProvider,
    std::shared_ptr<rating::IRatingProvider> ratingProvider, std::shared_ptr<privacy::IPrivacyProvider> privacyProvider,
    std::shared_ptr<IAppConfigurationProvider> appConfigurationProvider,
    std::shared_ptr<notifications::INotificationProvider> notificationProvider)
    : container_(container), initializer_(std::move(initializer)), disposer_(std::move(disposer)),
      debug_(std::move(debugAdapter)), cancellation_(std::make_unique<core::CancellationTokenSource>()) {
    services_.ad = std::move(adProvider);
    services_.analytics = std::move(analyticsProvider);
    services_.session = std::move(sessionProvider);
    services_.billing = std::move(billingProvider);
    services_.rating = std::move(ratingProvider);
    services_.privacy = std::move(privacyProvider);
    services_.appConfiguration = std::move(appConfigurationProvider);
    services_.notification = std::move(notificationProvider);
    // The handler holds a raw this, so the subscription is tied to the gateway's lifetime.
    KeepForLifetime(RestartFromSplashScreenAction.Add([this] { Restart(); }));
}

KorvelFrameworkGateway::~KorvelFrameworkGateway() {
    // Has to happen here and not in a base destructor: by then the members that the handlers and
    // Init use would already be destroyed.
    EndLifetime();
}

void KorvelFrameworkGateway::Initialize() {
    // On a restart the helper is still there and this block is skipped. Without the check each
    // restart would add another pair of listeners, and one pause would be reported several times.
    if (!helper_) {
        auto& helper = engine::GameObject::Create(HelperName);
        // The helper outlives a restart; its events reach the gateway while the gateway lives.
        KeepForLifetime(helper.AddComponent<ApplicationPauseListener>().OnApplicationPauseAction.Add(
            [this](bool p) { OnPause(p); }));
        KeepForLifetime(helper.AddComponent<ApplicationFocusListener>().OnApplicationFocusAction.Add(
            [this](bool f) { OnFocus(f); }));
        helper.AddComponent<NetworkMonitor>();
        // Restart loads scene 0 in Single mode, which would otherwise destroy the helper together
        // with its listeners.
        engine::Object::DontDestroyOnLoad(helper);
        helper_ = helper;
    }
    // Nobody awaits the run, so Initialize can return while loading is still going on; IsReady
    // tells when it has succeeded.
    Init().Forget();
}

core::Task<void> KorvelFrameworkGateway::Init() {
    Sondel::SondelSDK::Initialize();
    if (isReady_) {
        if (debug_) debug_->LogWarning(Tag, "KorvelFrameworkGateway already initialized");
        co_return;
    }
    // Dispose has cancelled the previous source, and a cancelled source cannot be used for a new
    // run.
    cancellation_ = std::make_unique<core::CancellationTokenSource>();
    const auto token = cancellation_->Token();
    // Taken before the await and kept in the coroutine's own frame, so it can still be checked if
    // the gateway was destroyed in the meantime.
    const auto lifetime = LifetimeToken();
    auto start = [&] { return core::Tasks::WithCancellation(initializer_->Init(), token); };
    // Settle turns a cancellation or an error into a value, so the three endings are told apart
    // below without a catch block.
    auto initialized = co_await core::Tasks::Settle(start);
    if (lifetime.IsCancellationRequested()) co_return;
    if (initialized.Canceled()) {
        if (debug_) debug_->Log(Tag, "Initialization cancelled");
    } else if (initialized.Failed()) {
        // The loading screen sees the failure through the initializer and offers a restart.
        if (debug_) debug_->LogError(Tag, "Initialization failed: " + initialized.ErrorText());
    } else {
        // Reached on success alone; a cancelled or failed run leaves the flag false, so a later
        // Init is not turned away.
        isReady_ = true;
    }
}

void KorvelFrameworkGateway::OnPause(bool paused) {
    onApplicationPause_.Invoke(paused);
    if (services_.analytics) services_.analytics->OnApplicationPaused(paused);
    if (services_.ad) {
        services_.ad->OnApplicationPaused(paused);
        // An app-open ad is requested on resume, after the ad service has heard of it; going into
        // pause passes the state on and shows nothing. The request is not awaited, so it does not
        // hold up the pause callback.
        if (!paused) services_.ad->ShowAppOpen(ads::AppOpenAdDisplayConditions::Placement::SoftLaunch, "soft_launch", nullptr).Forget();
    }
}

void KorvelFrameworkGateway::OnFocus(bool hasFocus) {
    onApplicationFocus_.Invoke(hasFocus);
    if (services_.notification) services_.notification->OnApplicationFocus(hasFocus);
}

void KorvelFrameworkGateway::OnGamePlayed(std::shared_ptr<analytics::GameEvent> gameEvent, bool canShowAd) {
    if (canShowAd && services_.ad) services_.ad->IncreaseInterstitialCounter();
    if (services_.analytics) services_.analytics->OnGamePlayed(std::move(gameEvent));
}

// The order matters. The ready flag drops and the token is cancelled before the services go, so a
// running start-up is told to stop first. The initializer's OnDispose comes last and clears its
// own ready flag; without that its next Init would return at once with a warning.
void KorvelFrameworkGateway::Dispose() {
    disposer_->BeforeDispose();
    isReady_ = false;
    if (cancellation_) {
        cancellation_->Cancel();
        cancellation_->Dispose();
    }
    disposer_->Dispose();
    initializer_->OnDispose();
}

void KorvelFrameworkGateway::CleanUpServices() {
    if (debug_) debug_->Log(Tag, "Cleaning up services");
    auto container = container_.lock();
    // The container is held weakly; once it is gone there is nothing left to resolve.
    if (!container) return;
    // The argument carries a type and no data: passing std::type_identity<SessionService>{} makes
    // T SessionService, which is then looked up by its concrete class.
    auto dispose = [&](auto tag) {
        using T = typename decltype(tag)::type;
        // An empty result means there is nothing to dispose for that type, and the walk goes on to
        // the next one.
        if (auto service = container->TryResolve<T>()) service->Dispose();
    };
    dispose(std::type_identity<ads::AdService>{});
    dispose(std::type_identity<analytics::AnalyticsService>{});
    dispose(std::type_identity<AppConfigurationService>{});
    dispose(std::type_identity<billing::BillingService>{});
    dispose(std::type_identity<notifications::NotificationService>{});
    dispose(std::type_identity<privacy::PrivacyService>{});
    dispose(std::type_identity<rating::RatingService>{});
    dispose(std::type_identity<SessionService>{});
}

// Subscribers are told first, while the services are still undisposed. Dispose must come before
// Initialize because it clears the ready flags that would make Init return early.
void KorvelFrameworkGateway::Restart() {
    onBeforeRestart_.Invoke();
    CleanUpServices();
    Dispose();
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
    Initialize();
}

} // namespace framework
