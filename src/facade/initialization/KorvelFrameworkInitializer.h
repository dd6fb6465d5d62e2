/*
 * Declares the initializer that the gateway awaits, with the state that links its parts. Init
 * leaves behind the token source, the kept step list and the signal subscription that the later
 * PostLoad run depends on. The loading screen follows the flags and the two observable properties.
 * After a completed run, OnDispose has to come before the next Init, which otherwise returns at
 * once.
 */
#pragma once
// Runs the framework's loading steps: PreLoad one after another, Load all together, and PostLoad one
// after another once the first scene has loaded (on the scene-load signal).
#include <memory>
#include <string>
#include <vector>

#include "analytics/IAnalyticsProvider.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/signals/SignalBus.h"
#include "facade/initialization/IKorvelFrameworkInitializer.h"
#include "facade/initialization/StepInitializer.h"
#include "facade/loading/LoadingMessageRotator.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/data/KorvelFrameworkData.h"

namespace framework {

class KorvelFrameworkInitializer final : public IKorvelFrameworkInitializer, public core::ServiceLifetime {
public:
    static constexpr const char* Tag = "KorvelFrameworkInitializer";

    using Inject = core::Deps<ILoadingStepProvider, IDebugAdapter, analytics::IAnalyticsProvider, KorvelFrameworkConfigs,
                              core::All<IKorvelInitializable>, core::SignalBus>;
    KorvelFrameworkInitializer(std::shared_ptr<ILoadingStepProvider> loadingStepProvider,
                               std::shared_ptr<IDebugAdapter> debugAdapter,
                               std::shared_ptr<analytics::IAnalyticsProvider> analytics,
                               std::shared_ptr<KorvelFrameworkConfigs> frameworkConfigs,
                               std::vector<std::shared_ptr<IKorvelInitializable>> initializables,
                               std::shared_ptr<core::SignalBus> signalBus);
    ~KorvelFrameworkInitializer() override;

    bool IsReady() const override { return isReady_; }
    bool HasFailed() const override { return hasFailed_; }
    std::shared_ptr<core::IReadOnlyReactiveProperty<float>> Progress() const override;
    std::shared_ptr<core::IReadOnlyReactiveProperty<std::string>> CurrentLoadingInfo() const override;
    core::Task<void> Init() override;
    void OnDispose() override;
    void Dispose();

    const StepInitializer& Steps() const { return steps_; }

private:
    // The steps are taken by value because the runner consumes its list, and Init passes the same
    // one to both phases.
    core::Task<void> RunPhase(std::vector<LoadingStep> steps, InitializationPhase phase, core::CancellationToken token,
                              bool parallel);
    core::Task<void> RunPostLoad(SceneLoadSignal signal);
    void OnStepCompleted();
    // Takes the value from the step runner's counts, which Init resets, so the progress of a
    // restart does not build on the run before.
    void UpdateProgress() { progress_->SetValue(steps_.Progress()); }

    std::shared_ptr<ILoadingStepProvider> provider_;
    std::shared_ptr<IDebugAdapter> debug_;
    std::shared_ptr<analytics::IAnalyticsProvider> analytics_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;
    std::vector<std::shared_ptr<IKorvelInitializable>> initializables_;
    std::shared_ptr<core::SignalBus> signalBus_;

    bool isReady_ = false;
    bool hasFailed_ = false;
    // Shared, because the views handed out by Progress and CurrentLoadingInfo point to the same
    // property and can outlive the initializer.
    std::shared_ptr<core::ReactiveProperty<float>> progress_ = std::make_shared<core::ReactiveProperty<float>>(0.0f);
    std::shared_ptr<core::ReactiveProperty<std::string>> currentLoadingInfo_ =
        std::make_shared<core::ReactiveProperty<std::string>>("");
    // Null before the first Init and after a dispose.
    std::unique_ptr<core::CancellationTokenSource> cancellation_;
    std::vector<LoadingStep> postLoadSteps_;
    // Must stay declared after debug_ and analytics_ and before steps_: members are built in this
    // order, the logger from those two pointers and the step runner from the logger.
    FrameworkInitializationLogger logger_;
    StepInitializer steps_;
    // Exists from the end of PreLoad until OnDispose, and only if the loading text is enabled.
    std::unique_ptr<LoadingMessageRotator> rotator_;
    // Chosen once in the constructor; a restart keeps it.
    LoadingMessageRotationTriggerMode triggerMode_;
    core::Subscription sceneLoad_;     // from Init until the framework is disposed
    core::Subscription stepCompleted_; // while the first two phases run
};

} // namespace framework
