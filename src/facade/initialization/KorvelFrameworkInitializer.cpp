/*
 * Takes the framework from nothing to ready. Init counts the session, fetches the steps, awaits
 * PreLoad and then Load, and sets the ready flag; a later scene-load signal starts RunPostLoad
 * with the steps Init kept. The step runner executes and counts, and during the first two phases
 * each completed step comes back through OnStepCompleted, which updates the progress and may
 * change the loading text. OnDispose cancels a run and clears the flags so that Init can start
 * afresh.
 */
#include "facade/initialization/KorvelFrameworkInitializer.h"

#include <cmath>
#include <exception>

#include "core/tasks/Scheduler.h"
#include "core/tasks/Settle.h"
#include "framework/logging/KorvelLog.h"

namespace framework {
namespace {
// A read-only view that keeps its property alive.
template <typename T> class View final : public core::IReadOnlyReactiveProperty<T> {
public:
    explicit View(std::shared_ptr<core::ReactiveProperty<T>> p) : p_(std::move(p)) {}
    const T& Value() const override { return p_->Value(); }
    std::shared_ptr<core::IDisposable> Subscribe(std::function<void(const T&)> handler) const override {
        return p_->Subscribe(std::move(handler));
    }

private:
    std::shared_ptr<core::ReactiveProperty<T>> p_;
};
} // namespace

KorvelFrameworkInitializer::KorvelFrameworkInitializer(std::shared_ptr<ILoadingStepProvider> loadingStepProvider,
                                                       std::shared_ptr<IDebugAdapter> debugAdapter,
                                                       std::shared_ptr<analytics::IAnalyticsProvider> analytics,
                                                       std::shared_ptr<KorvelFrameworkConfigs> frameworkConfigs,
                                                       std::vector<std::shared_ptr<IKorvelInitializable>> initializables,
                                                       std::shared_ptr<core::SignalBus> signalBus)
    : provider_(std::move(loadingStepProvider)), debug_(std::move(debugAdapter)), analytics_(std::move(analytics)),
      configs_(std::move(frameworkConfigs)), initializables_(std::move(initializables)),
      signalBus_(std::move(signalBus)), logger_(debug_, analytics_), steps_(logger_) {
    // Fixed from the record as held now, before any remote configuration has arrived.
    const float interval = configs_ && configs_->Data() ? configs_->Data()->LoadingMessageIntervalSeconds() : 0.0f;
    // Missing configuration counts as 0, so 0, -1 and NaN all give StepBased, while 2.5 gives
    // IntervalBased. NaN needs its own test because NaN <= 0 is false.
    triggerMode_ = (std::isnan(interval) || interval <= 0) ? LoadingMessageRotationTriggerMode::StepBased
                                                           : LoadingMessageRotationTriggerMode::IntervalBased;
}

KorvelFrameworkInitializer::~KorvelFrameworkInitializer() {
    EndLifetime(); // before the members go: a phase still running must not touch them
}

std::shared_ptr<core::IReadOnlyReactiveProperty<float>> KorvelFrameworkInitializer::Progress() const {
    return std::make_shared<View<float>>(progress_);
}

std::shared_ptr<core::IReadOnlyReactiveProperty<std::string>> KorvelFrameworkInitializer::CurrentLoadingInfo() const {
    return std::make_shared<View<std::string>>(currentLoadingInfo_);
}

core::Task<void> KorvelFrameworkInitializer::Init() {
    if (isReady_) {
        if (debug_) debug_->LogWarning(Tag, "KorvelFrameworkInitializer already initialized");
        co_return;
    }
    // OnDispose drops the subscription, so a restart subscribes again. If Init is repeated without
    // a dispose, for example after a failure, the old one is kept; a second one would run the
    // PostLoad steps twice for one signal.
    if (!sceneLoad_) {
        try {
            sceneLoad_ = signalBus_->Subscribe<SceneLoadSignal>(
                [this](const SceneLoadSignal& s) { RunPostLoad(s).Forget(); });
        } catch (const std::exception& e) {
            if (debug_)
                debug_->LogWarning(Tag, std::string("Failed to subscribe to signals, possibly already subscribed: ") + e.what());
        }
    }
    // Counted for each Init that gets past the ready check, so a restart counts as a session too.
    KorvelFrameworkData::SetSessionCount(KorvelFrameworkData::SessionCount() + 1);
    cancellation_ = std::make_unique<core::CancellationTokenSource>();
    const auto token = cancellation_->Token();
    // Each run counts its own steps, so a restart's progress starts from zero again.
    steps_.ResetCounts();
    for (auto& initializable : initializables_) initializable->Init();

    auto steps = provider_->GetLoadingSteps();
    // The steps are copied because PostLoad runs after this coroutine's own list is gone. Entries
    // without an Initializable are dropped, but the list is not filtered by phase; the phase is
    // passed along when the steps are run.
    postLoadSteps_.clear();
    for (auto& step : steps)
        if (step.Initializable) postLoadSteps_.push_back(step);
    if (steps.empty()) {
        logger_.Log("No loading steps found");
        // With no steps nothing would ever move the progress, so it is set to full here.
        progress_->SetValue(1.0f);
        isReady_ = true;
        co_return;
    }
    // A run that throws leaves Init before the Reset below, so the subscription may still be
    // there; adding another would handle each completed step twice.
    if (!stepCompleted_) stepCompleted_ = steps_.StepCompleted.Add([this] { OnStepCompleted(); });
    const auto start = core::TaskScheduler::Current().clock().utcNow();
    const auto lifetime = LifetimeToken();

    hasFailed_ = false;
    // If a PreLoad step fails or the run is cancelled, the exception leaves Init here: Load does
    // not start and isReady_ stays false.
    co_await RunPhase(steps, InitializationPhase::PreLoad, token, false);
    // The initializer may have been destroyed during the await, and then no member may be touched
    // any more.
    if (lifetime.IsCancellationRequested()) co_return;
    UpdateProgress();
    if (configs_ && configs_->Data() && configs_->Data()->LoadingScreenTextEnabled()) {
        const auto& data = *configs_->Data();
        // Created after PreLoad, so on a fresh start the PreLoad steps move the progress but no
        // message. The interval is read now, while the trigger mode was fixed in the constructor,
        // so a configuration changed in between alters the interval and not the mode. A missing
        // message list becomes an empty one.
        rotator_ = std::make_unique<LoadingMessageRotator>(
            currentLoadingInfo_, data.LoadingMessages().value_or(std::vector<std::string>{}),
            data.LoadingMessageSelectionMode(), data.LoadingMessageIntervalSeconds(), triggerMode_);
    }
    co_await RunPhase(steps, InitializationPhase::Load, token, true);
    if (lifetime.IsCancellationRequested()) co_return;
    UpdateProgress();
    // From here on completed steps no longer reach OnStepCompleted; RunPostLoad updates the
    // progress itself, once, at its end.
    stepCompleted_.Reset();
    KorvelFrameworkData::Save();
    isReady_ = true;
    logger_.LogInitializationComplete(MillisecondsSince(start), static_cast<int>(steps.size()), "sdk_loading_event");
}

core::Task<void> KorvelFrameworkInitializer::RunPhase(std::vector<LoadingStep> steps, InitializationPhase phase,
                                                     core::CancellationToken token, bool parallel) {
    const auto lifetime = LifetimeToken();
    auto run = steps_.InitializeSteps(std::move(steps), phase, token, parallel);
    // Settle holds the error back so that hasFailed_ can be set before the caller sees it. A
    // cancelled run does not count as failed, and the flag is left alone if the initializer is
    // gone.
    auto outcome = co_await core::Tasks::Settle(std::move(run));
    // A step failed all its retries: the loading screen offers a restart.
    if (outcome.Failed() && !outcome.Canceled() && !lifetime.IsCancellationRequested()) hasFailed_ = true;
    // Throws the held-back error again; without this Init would carry on with the next phase and
    // end up ready after a failure.
    outcome.ThrowIfFailed();
}

void KorvelFrameworkInitializer::OnStepCompleted() {
    // In the interval mode completed steps leave the message alone. rotator_ is null during the
    // first PreLoad and whenever the loading text is turned off.
    if (triggerMode_ == LoadingMessageRotationTriggerMode::StepBased && rotator_) rotator_->AdvanceMessage();
    UpdateProgress();
}

// The signal is taken by value because the coroutine can outlive the reference its handler was
// given.
core::Task<void> KorvelFrameworkInitializer::RunPostLoad(SceneLoadSignal signal) {
    if (signal.Status != LoadingStatus::LoadComplete) co_return;
    logger_.Log("Scene loading started");
    const auto start = core::TaskScheduler::Current().clock().utcNow();
    const auto lifetime = LifetimeToken();
    // After a dispose there is no source, and a default token is used in its place.
    const auto token = cancellation_ ? cancellation_->Token() : core::CancellationToken{};
    // Called without RunPhase, so a failing PostLoad step does not set hasFailed_; the error ends
    // this coroutine before the ready flag and the save below.
    co_await steps_.InitializeSteps(postLoadSteps_, InitializationPhase::PostLoad, token, false);
    if (lifetime.IsCancellationRequested()) co_return;
    UpdateProgress();
    KorvelFrameworkData::Save();
    isReady_ = true;
    logger_.LogPostLoadComplete(MillisecondsSince(start), static_cast<int>(postLoadSteps_.size()));
}

void KorvelFrameworkInitializer::OnDispose() {
    isReady_ = false;
    hasFailed_ = false;
    if (cancellation_) {
        // Moved out first, so code that runs inside Cancel already finds cancellation_ null.
        auto source = std::move(cancellation_);
        source->Cancel();
        source->Dispose();
    }
    if (rotator_) {
        rotator_->Dispose();
        rotator_.reset();
    }
    // Also lets the next Init subscribe again, since it does so when this is empty.
    sceneLoad_.Reset();
}

// Does less than OnDispose: hasFailed_ and the message rotator stay as they are. The gateway's
// teardown uses OnDispose.
void KorvelFrameworkInitializer::Dispose() {
    isReady_ = false;
    if (cancellation_) {
        auto source = std::move(cancellation_);
        source->Cancel();
        source->Dispose();
    }
    sceneLoad_.Reset();
}

} // namespace framework
