/*
 * Drives the loading screen from the first progress value until its own scene is unloaded. Start
 * launches Run, which awaits ScreenSequence: wait for the configuration, mirror the initializer's
 * progress and message, wait until the framework is ready or has failed, then let LoadScene bring
 * in the main scene, show a possible ad and fade out. If that throws, HandOver finishes the stages
 * still open, which loadStarted_, fadeDone_ and unloadStarted_ record. Unless it was cancelled,
 * Run ends by sending the scene-load signal.
 */
#include "facade/loading/LoadingSceneHandler.h"

#include "core/di/DiContainer.h"

#include <exception>
#include <stdexcept>

#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "facade/initialization/IKorvelFrameworkInitializer.h"
#include "facade/loading/ProgressBar.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

void LoadingSceneHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
    // The presenter is optional, and one that is already set is kept. Without it a failed start
    // goes on to the main scene instead of offering a restart.
    if (!errorPresenter_) errorPresenter_ = container.TryResolve<ILoadingErrorPresenter>();
}
namespace {
using Placement = ILoadingScreenServices::Placement;

// Turns a missing dependency into an exception that names it, which Run answers with the
// hand-over. The reference does not own the object, so the pointer must outlive its use.
template <typename T> T& Require(const std::shared_ptr<T>& p, const char* what) {
    if (!p) throw std::runtime_error(std::string("The loading screen has no ") + what + ".");
    return *p;
}
} // namespace

void LoadingSceneHandler::Construct(std::shared_ptr<IKorvelFrameworkInitializer> initializer,
                                    std::shared_ptr<IKorvelFrameworkGateway> gateway,
                                    std::shared_ptr<core::SignalBus> signalBus,
                                    std::shared_ptr<KorvelFrameworkConfigs> configs) {
    initializer_ = std::move(initializer);
    gateway_ = gateway;
    // A null gateway leaves services_ as it was; ScreenSequence throws if there are none. The
    // gateway is also kept in its own field because ShowFailure needs it for the restart.
    if (gateway) services_ = std::make_shared<GatewayLoadingScreenServices>(std::move(gateway));
    signalBus_ = std::move(signalBus);
    configs_ = std::move(configs);
}

void LoadingSceneHandler::Start() {
    running_ = Run(this, GetCancellationTokenOnDestroy());
}

void LoadingSceneHandler::OnDestroy() {
    // Set before the fade is killed, so that Run can recognise a cancellation during the hand-over
    // as the end of the screen.
    destroyed_ = true;
    fade_.Kill(false);
    // The subscribed callbacks hold a plain pointer to this object and must not fire after it is
    // gone.
    subscriptions_.Dispose();
}

core::Task<void> LoadingSceneHandler::Run(LoadingSceneHandler* self, core::CancellationToken token) {
    // Noted in the handlers and acted on after them, because C++ forbids co_await inside a catch
    // block and the hand-over has to be awaited.
    bool failed = false;
    std::string error;
    try {
        co_await self->ScreenSequence(token);
    } catch (const core::OperationCanceledException&) {
        // Stopped on purpose (the screen or the loop is going away): nothing to hand over.
        co_return;
    } catch (const std::exception& e) {
        failed = true;
        error = e.what();
    } catch (...) {
        failed = true;
        error = "unknown error";
    }
    if (failed) {
        // Left as it was, the screen would stay up for good and PostLoad would never run.
        KorvelLog::LogError(Tag, "The loading sequence failed (" + error +
                                     "); handing over to the main scene anyway.");
        bool recovered = true;
        try {
            co_await self->HandOver(token);
        } catch (const core::OperationCanceledException& e) {
            // Only a destroyed screen or a cancelled token ends the run silently. A cancellation
            // from elsewhere counts as a failed hand-over, is logged, and the signal still goes
            // out.
            if (self->destroyed_ || token.IsCancellationRequested()) co_return;
            recovered = false;
            error = e.what();
        } catch (const std::exception& e) {
            recovered = false;
            error = e.what();
        }
        if (!recovered) KorvelLog::LogError(Tag, "The hand-over failed: " + error);
    }
    // Reached after a normal sequence, after a hand-over that worked and after one that failed, so
    // listeners are not left waiting.
    self->SendSignal();
}

// Waits until the predicate holds and returns true, or returns false when the limit runs out. A
// negative limit means no limit.
core::Task<bool> LoadingSceneHandler::PollUntil(std::function<bool()> predicate, double timeLimit,
                                                core::CancellationToken token) {
    auto error = std::make_shared<std::exception_ptr>();
    // A throwing predicate stores its exception and reports true to end the wait; the exception is
    // then rethrown in the waiting coroutine. The slot is shared because std::function copies its
    // captures, and all copies must write to the same place.
    std::function<bool()> guarded = [predicate, error] {
        try {
            return predicate();
        } catch (...) {
            *error = std::current_exception();
            return true;
        }
    };
    bool met = false;
    if (timeLimit < 0) {
        const bool reached = co_await core::Tasks::WaitUntil(guarded, token);
        met = reached;
    } else {
        const bool reached = co_await core::Tasks::WaitUntil(guarded, timeLimit, token);
        met = reached;
    }
    // Comes before the return, so the true that a throwing predicate produced never reaches the
    // caller as success.
    if (*error) std::rethrow_exception(*error);
    co_return met;
}

core::Task<void> LoadingSceneHandler::ScreenSequence(core::CancellationToken token) {
    // The framework has barely begun: 0.1 of its share.
    UpdateProgress(0.1f, 0, kFrameworkShare);

    // The predicates capture local copies and not this, so they stay valid whatever happens to the
    // screen.
    auto services = services_;
    if (!services) throw std::runtime_error("The loading screen has no framework services.");
    // A start-up that fails before the configuration step (the login step) never makes it ready: its
    // failure ends this wait too, and is shown below.
    auto failing = initializer_;
    std::function<bool()> configReady = [services, failing] {
        return services->IsAppConfigurationReady() || (failing && failing->HasFailed());
    };
    co_await PollUntil(configReady, -1, token);

    // Read only after the wait above, since the text setting comes from the remote configuration.
    // A missing record throws and leads to the hand-over.
    const bool textEnabled =
        Require(Require(configs_, "framework configuration").Data(), "framework configuration record")
            .LoadingScreenTextEnabled();
    if (loadingText != nullptr) loadingText->gameObject().SetActive(textEnabled);

    auto& initializer = Require(initializer_, "framework initializer");
    auto progress = initializer.Progress();
    auto info = initializer.CurrentLoadingInfo();
    // The current values are shown once directly, then the subscriptions carry later changes. The
    // framework fills the bar from 0 to kFrameworkShare.
    UpdateProgress(Require(progress, "progress").Value(), 0, kFrameworkShare);
    SetLoadingText(Require(info, "loading message").Value());
    subscriptions_.Add(
        progress->Subscribe([this](const float& value) { UpdateProgress(value, 0, kFrameworkShare); }));
    subscriptions_.Add(info->Subscribe([this](const std::string& text) { SetLoadingText(text); }));

    auto initializerRef = initializer_;
    std::function<bool()> frameworkDone = [initializerRef] {
        return initializerRef->IsReady() || initializerRef->HasFailed();
    };
    co_await PollUntil(frameworkDone, -1, token);
    // A failed start with a presenter stops here and the main scene is not loaded. Without a
    // presenter the failure is passed over and loading continues.
    if (!initializerRef->IsReady() && errorPresenter_) {
        co_await ShowFailure(token);
        co_return;
    }

    co_await LoadScene(token);
}

core::Task<void> LoadingSceneHandler::LoadScene(core::CancellationToken token) {
    // Set first, so that a later failure makes HandOver wait for this load and not start a second
    // copy of the scene.
    loadStarted_ = true;
    loadOperation_ = engine::SceneManager::LoadSceneAsync(sceneToLoad, engine::LoadSceneMode::Additive);
    while (!loadOperation_.isDone()) {
        // The scene load fills the rest of the bar, from kFrameworkShare to 1, updated once a
        // frame.
        UpdateProgress(loadOperation_.progress(), kFrameworkShare, 1);
        co_await core::Tasks::NextFrame(token);
    }
    co_await core::Tasks::DelayFrame(kFramesAfterSceneLoad, token);
    std::function<bool()> allLoaded = [] { return AllScenesLoaded(); };
    co_await PollUntil(allLoaded, -1, token);

    auto services = services_;
    // A server time of 0 means the time is unknown, and then no ad is tried.
    if (services->WillShowAppOpen(Placement::ColdStart) && services->ServerTime() != 0) {
        std::function<bool()> canShow = [services] {
            return services->CanShowAppOpen(Placement::ColdStart, "");
        };
        // Limited in time: if the ad is not ready within kAppOpenWaitSeconds, the screen goes on
        // without it.
        const bool ready = co_await PollUntil(canShow, kAppOpenWaitSeconds, token);
        if (ready) {
            auto show = services->ShowAppOpen(Placement::ColdStart, "cold_start", core::Json());
            // Polled rather than awaited, so a screen destroyed meanwhile is never resumed.
            std::function<bool()> shown = [show] { return show.IsCompleted(); };
            co_await PollUntil(shown, -1, token);
            // A failed ad throws here after the main scene is loaded. Run then calls HandOver,
            // which finds loadStarted_ set and has only the fade and the unload left to do.
            show.Result(); // the answer is not used, but an ad failure is
        }
    }

    co_await FadeOut(token);
    UnloadSelf();
}

core::Task<void> LoadingSceneHandler::ShowFailure(core::CancellationToken token) {
    KorvelLog::LogError(Tag, "A loading step failed all its retries; offering a restart.");
    auto gateway = gateway_;
    // Captures the gateway and not this, so the callback can be called even when the screen no
    // longer exists.
    std::function<void()> retry = [gateway] {
        // Restarting reloads this scene, which ends the wait below.
        if (gateway) gateway->Restart();
    };
    // A message that cannot be shown would leave the player stuck. The exception makes Run hand
    // over to the main scene instead.
    if (!errorPresenter_->ShowLoadingError(retry))
        throw std::runtime_error("the start-up error could not be shown");
    // Never true, so this wait ends only through the token, and ShowFailure does not return
    // normally.
    std::function<bool()> never = [] { return false; };
    co_await PollUntil(never, -1, token);
}

core::Task<void> LoadingSceneHandler::HandOver(core::CancellationToken token) {
    // Covers failures from before LoadScene, such as a missing configuration record. Otherwise the
    // load already under way is reused.
    if (!loadStarted_) {
        loadStarted_ = true;
        loadOperation_ = engine::SceneManager::LoadSceneAsync(sceneToLoad, engine::LoadSceneMode::Additive);
    }
    auto operation = loadOperation_;
    std::function<bool()> loaded = [operation] { return operation.isDone(); };
    co_await PollUntil(loaded, -1, token);
    std::function<bool()> allLoaded = [] { return AllScenesLoaded(); };
    co_await PollUntil(allLoaded, -1, token);
    // Stages that were completed are skipped, so the screen neither fades twice nor unloads twice.
    if (!fadeDone_) co_await FadeOut(token);
    if (!unloadStarted_) UnloadSelf();
}

core::Task<void> LoadingSceneHandler::FadeOut(core::CancellationToken token) {
    // Checked before a tween is created, so a cancelled screen starts no new fade.
    token.ThrowIfCancellationRequested();
    // Ends an earlier, unfinished fade, so that two tweens do not work on the same alpha.
    fade_.Kill(false);
    fade_ = engine::DOFade(Group(), 0.0f, kFadeDuration);
    auto done = fade_.AwaitCompletion();
    co_await done;
    // Set only after the await, so a fade that was interrupted is run again by HandOver.
    fadeDone_ = true;
}

void LoadingSceneHandler::UnloadSelf() {
    // Set before the call, so HandOver does not request a second unload. Run still uses this
    // object afterwards to send the signal.
    unloadStarted_ = true;
    engine::SceneManager::UnloadSceneAsync(gameObject().scene());
}

void LoadingSceneHandler::SendSignal() {
    if (!signalBus_) {
        KorvelLog::LogError(Tag, "No signal bus: the scene-load signal cannot be sent.");
        return;
    }
    // A failing listener is logged and not passed on, because nothing in Run catches exceptions at
    // this point.
    try {
        signalBus_->Fire(SceneLoadSignal(sceneToLoad, LoadingStatus::LoadComplete));
    } catch (const std::exception& e) {
        KorvelLog::LogError(Tag, std::string("Sending the scene-load signal failed: ") + e.what());
    }
}

// begin and end mark the part of the bar that percentage runs through. Without a bar the call does
// nothing.
void LoadingSceneHandler::UpdateProgress(float percentage, float begin, float end) {
    if (auto* bar = Bar()) bar->UpdateProgress(percentage, begin, end);
}

void LoadingSceneHandler::SetLoadingText(const std::string& text) {
    if (loadingText != nullptr) loadingText->setText(text);
}

ProgressBar* LoadingSceneHandler::Bar() {
    // Remembers that the search was made, not just its result, so a missing bar is not searched
    // for on each update.
    if (!barLooked_) {
        barLooked_ = true;
        bar_ = GetComponentInChildren<ProgressBar>(true);
    }
    return bar_;
}

engine::CanvasGroup& LoadingSceneHandler::Group() {
    if (group_ == nullptr) {
        group_ = GetComponent<engine::CanvasGroup>();
        // Adds a group when the object has none, so the fade always has something to work on.
        if (group_ == nullptr) group_ = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    return *group_;
}

// Checks each scene the manager lists, this loading scene included, and returns false at the first
// one still loading.
bool LoadingSceneHandler::AllScenesLoaded() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        if (!engine::SceneManager::GetSceneAt(i).isLoaded()) return false;
    return true;
}

} // namespace framework
