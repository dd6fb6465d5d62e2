#pragma once
// The loading screen: follows the framework's loading on the bar and the message line, then loads the
// main scene next to itself, shows a cold-start app-open ad when the ad rules allow it, fades out,
// unloads its own scene and sends SceneLoadSignal(LoadComplete), which starts the PostLoad phase.
// An error inside that sequence is logged and the screen still hands over: the rest of the app waits
// for the signal. A loading step that failed all its retries instead shows an error with a retry that
// restarts the framework.
#include <functional>
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/reactive/CompositeDisposable.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "facade/loading/ILoadingErrorPresenter.h"
#include "facade/loading/ILoadingScreenServices.h"

namespace core {
class SignalBus;
}
namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace framework {

class IKorvelFrameworkGateway;
class IKorvelFrameworkInitializer;
class KorvelFrameworkConfigs;
class ProgressBar;

class LoadingSceneHandler : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* Tag = "LoadingSceneHandler";
    static constexpr float kFrameworkShare =
        0.8f; // the bar's part for the framework; the rest is the scene load
    static constexpr int kFramesAfterSceneLoad = 10;
    static constexpr double kAppOpenWaitSeconds = 5.0;
    static constexpr float kFadeDuration = 0.5f;

    std::string sceneToLoad;
    engine::Text* loadingText = nullptr;

    void Construct(std::shared_ptr<IKorvelFrameworkInitializer> initializer,
                   std::shared_ptr<IKorvelFrameworkGateway> gateway,
                   std::shared_ptr<core::SignalBus> signalBus,
                   std::shared_ptr<KorvelFrameworkConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;
    // Replaces the answers Construct takes from the gateway.
    void SetScreenServices(std::shared_ptr<ILoadingScreenServices> services) {
        services_ = std::move(services);
    }
    void SetErrorPresenter(std::shared_ptr<ILoadingErrorPresenter> presenter) {
        errorPresenter_ = std::move(presenter);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static core::Task<void> Run(LoadingSceneHandler* self, core::CancellationToken token);
    // Polls once per frame (with a time limit unless it is negative); an error of the predicate ends
    // the wait and is rethrown to the caller instead of reaching the frame loop.
    static core::Task<bool> PollUntil(std::function<bool()> predicate, double timeLimit,
                                      core::CancellationToken token);

    core::Task<void> ScreenSequence(core::CancellationToken token);
    core::Task<void> LoadScene(core::CancellationToken token);
    core::Task<void> ShowFailure(core::CancellationToken token);
    core::Task<void> HandOver(core::CancellationToken token);
    core::Task<void> FadeOut(core::CancellationToken token);
    void UnloadSelf();
    void SendSignal();
    void UpdateProgress(float percentage, float begin, float end);
    void SetLoadingText(const std::string& text);
    ProgressBar* Bar();
    engine::CanvasGroup& Group();
    static bool AllScenesLoaded();

    std::shared_ptr<IKorvelFrameworkInitializer> initializer_;
    std::shared_ptr<ILoadingScreenServices> services_;
    std::shared_ptr<IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<ILoadingErrorPresenter> errorPresenter_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<KorvelFrameworkConfigs> configs_;

    ProgressBar* bar_ = nullptr;
    bool barLooked_ = false;
    engine::CanvasGroup* group_ = nullptr;
    core::CompositeDisposable subscriptions_;
    engine::Tween fade_;
    core::Task<void> running_;

    // How far the hand-over got, so a recovery finishes only what is left.
    engine::AsyncOperation loadOperation_;
    bool loadStarted_ = false;
    bool fadeDone_ = false;
    bool unloadStarted_ = false;
    bool destroyed_ = false;
};

} // namespace framework
