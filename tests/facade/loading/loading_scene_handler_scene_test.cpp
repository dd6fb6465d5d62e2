/*
 * Opens the loading scene on top of fakes and follows it up to the hand-over to the Main scene.
 * The handler waits for the configuration and the framework, loads Main, may show a cold-start ad,
 * fades out, fires one SceneLoadSignal and closes its own scene. Tests steer it through the fakes'
 * public fields and run frames in between. The fixture notes each signal with the screen's alpha
 * and frame number at that moment, so the order of fade, signal and unload can be checked
 * afterwards. The instantiate hook gives the handler its fakes, so it is set before a scene is
 * opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "core/reactive/ReactiveProperty.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "facade/initialization/IKorvelFrameworkInitializer.h"
#include "facade/loading/LoadingScene.h"
#include "facade/loading/LoadingSceneHandler.h"
#include "facade/loading/ProgressBar.h"
#include "framework/config/KorvelFrameworkConfigs.h"
#include "framework/data/KorvelFrameworkData.h"
#include "framework/logging/KorvelLog.h"
#include "support/SceneFixture.h"

using namespace framework;

namespace {

class FakeInitializer final : public IKorvelFrameworkInitializer {
public:
    bool IsReady() const override { return ready; }
    bool HasFailed() const override { return failed; }
    // Hands out the same property on each call, so a SetValue in a test reaches whoever subscribed
    // earlier.
    std::shared_ptr<core::IReadOnlyReactiveProperty<float>> Progress() const override { return progress; }
    std::shared_ptr<core::IReadOnlyReactiveProperty<std::string>> CurrentLoadingInfo() const override {
        return info;
    }
    core::Task<void> Init() override { return core::Tasks::CompletedTask(); }
    void OnDispose() override {}

    bool ready = false, failed = false;
    std::shared_ptr<core::ReactiveProperty<float>> progress =
        std::make_shared<core::ReactiveProperty<float>>(0.0f);
    std::shared_ptr<core::ReactiveProperty<std::string>> info =
        std::make_shared<core::ReactiveProperty<std::string>>("Starting");
};

class FakeErrorPresenter final : public ILoadingErrorPresenter {
public:
    // Keeps the action and does not run it, so a retry happens when the test calls it. The count
    // reveals an offer that is made more than once.
    bool ShowLoadingError(std::function<void()> retryAction) override {
        ++shown;
        retry = std::move(retryAction);
        return true;
    }
    int shown = 0;
    std::function<void()> retry;
};

class FakeScreenServices final : public ILoadingScreenServices {
public:
    bool IsAppConfigurationReady() override {
        // Checked before the ready flag, so a throw wins even when configReady is true.
        if (configThrows) throw std::runtime_error("config service broke");
        return configReady;
    }
    bool WillShowAppOpen(Placement placement) override {
        EXPECT_EQ(placement, Placement::ColdStart);
        return willShow;
    }
    bool CanShowAppOpen(Placement placement, const std::string& adUnitPlacement) override {
        EXPECT_EQ(placement, Placement::ColdStart);
        // The readiness question is asked with an empty ad unit, while the ad itself is later
        // shown under the name "cold_start".
        EXPECT_EQ(adUnitPlacement, "");
        ++canShowCalls;
        return canShow;
    }
    // Not a coroutine, so showThrows makes the call itself throw instead of returning a failed
    // task. The ad unit is noted before that, so a failed attempt is recorded too.
    core::Task<bool> ShowAppOpen(Placement placement, const std::string& adUnitPlacement,
                                 const core::Json& extras) override {
        EXPECT_EQ(placement, Placement::ColdStart);
        EXPECT_TRUE(extras.is_null());
        shownWith.push_back(adUnitPlacement);
        if (showThrows) throw std::runtime_error("ad network crashed");
        return show.GetTask();
    }
    std::int64_t ServerTime() override { return serverTime; }

    bool configReady = true, configThrows = false;
    bool willShow = false, canShow = false, showThrows = false;
    std::int64_t serverTime = 1'700'000'000;
    int canShowCalls = 0;
    std::vector<std::string> shownWith;
    // Stays open until a test answers it, which stands for an ad that is still on the screen.
    core::TaskCompletionSource<bool> show;
};

struct LoadingSceneTest : testsupport::SceneFixture {
    LoadingSceneTest() {
        bus->DeclareSignal<SceneLoadSignal>();
        kept += bus->Subscribe<SceneLoadSignal>([this](const SceneLoadSignal& signal) {
            signals.push_back(signal);
            // Read through the handler at the moment of the signal, so the signal has to fire
            // before the loading scene is unloaded.
            alphaAtSignal = handler->GetComponent<engine::CanvasGroup>()->alpha();
            signalFrame = engine::Time::frameCount();
        });
        // Registered by path but opened by its short name. The argument names the scene that the
        // screen hands over to.
        engine::SceneManager::RegisterScene("Scenes/Loading",
                                            [](engine::Scene) { BuildLoadingScene("Main"); });
        engine::SceneManager::RegisterScene("Scenes/Main",
                                            [](engine::Scene) { engine::GameObject::Create("MainRoot"); });
        // Marks the frame from which the hand-over delay is measured.
        kept += engine::SceneManager::sceneLoaded().Add([this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.name() == "Main") mainLoadedFrame = engine::Time::frameCount();
        });
        // Stands in for the container's injection of the scene's objects.
        world.SetInstantiateHook([this](engine::GameObject& root) {
            // The hook also sees roots without a handler, such as MainRoot, and leaves them alone.
            if (auto* h = root.GetComponent<LoadingSceneHandler>()) {
                // Null stands in the gateway's place, so a retry has nothing to restart in these
                // tests.
                h->Construct(initializer, nullptr, bus, configs);
                h->SetScreenServices(services);
                handler = h;
            }
        });
        kept += KorvelLog::OnLog.Add([this](const std::string& tag, const std::string& message) {
            // The log event is shared by the framework, so messages under other tags are dropped
            // to keep the error counts exact.
            if (tag == LoadingSceneHandler::Tag) errors.push_back(message);
        });
    }

    // Goes through the JSON reader and not a plain field, so the key name in the configuration is
    // tested as well.
    void SetTextEnabled(bool enabled) {
        core::Json entry = core::Json::object();
        entry["loadingScreenTextEnabled"] = enabled;
        configs->SetData(std::make_shared<KorvelFrameworkConfigData>(
            core::FromJson<KorvelFrameworkConfigData>(entry, "KorvelFrameworkConfigData")));
    }
    // Looks up the raw pointers again for each new screen, because those of an earlier one die
    // with its scene.
    void Open() {
        engine::SceneManager::LoadScene("Loading");
        ASSERT_NE(handler, nullptr);
        bar = handler->GetComponentInChildren<ProgressBar>();
        text = handler->loadingText;
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(text, nullptr);
    }
    bool LoadingSceneOpen() const { return engine::SceneManager::GetSceneByName("Loading").IsValid(); }

    std::shared_ptr<FakeInitializer> initializer = std::make_shared<FakeInitializer>();
    std::shared_ptr<FakeScreenServices> services = std::make_shared<FakeScreenServices>();
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<KorvelFrameworkConfigs> configs = std::make_shared<KorvelFrameworkConfigs>();

    LoadingSceneHandler* handler = nullptr;
    ProgressBar* bar = nullptr;
    engine::Text* text = nullptr;
    std::vector<SceneLoadSignal> signals;
    std::vector<std::string> errors;
    // Outside the range of a real alpha, so a signal that never came cannot pass for a finished
    // fade.
    float alphaAtSignal = -1;
    std::int64_t signalFrame = -1, mainLoadedFrame = -1;
    core::Subscriptions kept; // the fixture's listeners, ended first
};

} // namespace

TEST_F(LoadingSceneTest, FollowsTheFrameworkThenHandsOverAfterTheFade) {
    services->configReady = false;
    SetTextEnabled(true);
    Open();
    RunFrames(1);
    EXPECT_FLOAT_EQ(bar->currentFillAmount(), 0.08f);
    EXPECT_FALSE(text->gameObject().activeSelf());

    // Until the remote configuration is ready the bar ignores the framework.
    initializer->progress->SetValue(0.5f);
    RunFrames(5);
    EXPECT_FLOAT_EQ(bar->currentFillAmount(), 0.08f);
    EXPECT_FALSE(text->gameObject().activeSelf());

    services->configReady = true;
    initializer->info->SetValue("Signing in");
    // The ready flag is a plain bool that notifies nobody, so a frame has to run before the
    // handler can see it.
    RunFrames(1);
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->text(), "Signing in");
    // The framework's part fills four fifths of the bar: 0.5 * 0.8 = 0.4. The 0.5 set earlier was
    // held back, not lost.
    EXPECT_FLOAT_EQ(bar->currentFillAmount(), 0.4f);

    // Past PreLoad the framework's progress goes above 1: the bar holds at 0.8.
    initializer->progress->SetValue(1.6f);
    initializer->info->SetValue("Fetching");
    // 1.6 is capped at 1 before scaling, giving 0.8. No frame runs in between, so the change has
    // to arrive through the subscription.
    EXPECT_FLOAT_EQ(bar->currentFillAmount(), 0.8f);
    EXPECT_EQ(text->text(), "Fetching");
    RunSeconds(1);
    // The loading scene alone: Main must not start loading while the framework is not ready.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(signals.empty());

    initializer->ready = true;
    RunFrames(2);
    EXPECT_GT(bar->currentFillAmount(), 0.8f); // the last fifth follows the scene load
    RunSeconds(2);
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_EQ(signals[0].SceneName, "Main");
    EXPECT_EQ(signals[0].Status, LoadingStatus::LoadComplete);
    EXPECT_FLOAT_EQ(alphaAtSignal, 0.0f);
    // Ten frames, one all-loaded check, then the 0.5 s fade.
    ASSERT_GT(mainLoadedFrame, 0);
    // At 60 frames a second the 0.5 s fade takes 30 frames. The upper bound leaves 4 more for the
    // loaded check and for rounding between frames.
    EXPECT_GE(signalFrame - mainLoadedFrame, 10 + 30);
    EXPECT_LE(signalFrame - mainLoadedFrame, 10 + 30 + 4);
    EXPECT_FALSE(LoadingSceneOpen());
    EXPECT_TRUE(engine::SceneManager::GetSceneByName("Main").isLoaded());
    // WillShowAppOpen answered false, so the handler has no reason to ask whether an ad is ready.
    EXPECT_EQ(services->canShowCalls, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LoadingSceneTest, AFailedStartUpOffersARetryAndDoesNotHandOver) {
    auto presenter = std::make_shared<FakeErrorPresenter>();
    Open();
    handler->SetErrorPresenter(presenter);
    RunSeconds(1);
    EXPECT_EQ(presenter->shown, 0);
    initializer->failed = true;
    RunSeconds(3);
    // Three seconds pass after the failure and the count is still 1: the offer is made once, not
    // on each frame.
    EXPECT_EQ(presenter->shown, 1);
    // Calling an empty std::function would throw, so the test stops here if no action was given.
    ASSERT_TRUE(presenter->retry);
    presenter->retry(); // without a gateway there is nothing to restart, and nothing breaks
    RunSeconds(1);
    EXPECT_TRUE(signals.empty());
    EXPECT_TRUE(LoadingSceneOpen());
    // Main was not loaded behind the error either.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

// The login step comes before the configuration step: when it fails, the configuration is never ready.
TEST_F(LoadingSceneTest, AStartUpThatFailsBeforeTheConfigurationIsReadyStillOffersARetry) {
    auto presenter = std::make_shared<FakeErrorPresenter>();
    services->configReady = false;
    Open();
    handler->SetErrorPresenter(presenter);
    RunSeconds(1);
    EXPECT_EQ(presenter->shown, 0);
    // The handler is still waiting for the configuration here, so the failure has to be noticed
    // during that wait too.
    initializer->failed = true;
    RunSeconds(3);
    EXPECT_EQ(presenter->shown, 1);
    EXPECT_TRUE(signals.empty());
    EXPECT_TRUE(LoadingSceneOpen());
}

TEST_F(LoadingSceneTest, AFailedStartUpWithoutAPresenterStillHandsOver) {
    Open();
    // With no presenter nobody could offer a retry, so the failure ends the wait and the screen
    // moves on to Main instead of staying up for good.
    initializer->failed = true;
    RunSeconds(3);
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_FALSE(LoadingSceneOpen());
}

TEST_F(LoadingSceneTest, TextStaysHiddenWhenTheConfigurationSaysSo) {
    SetTextEnabled(false);
    Open();
    RunFrames(2);
    // The configuration counts as ready by default, so the setting is what hides the text, not the
    // wait.
    EXPECT_FALSE(text->gameObject().activeSelf());
}

TEST_F(LoadingSceneTest, ColdStartAdIsWaitedForAndShownBeforeTheFade) {
    // An ad is expected but not ready yet, as canShow is still false, so the handler has to keep
    // asking.
    services->willShow = true;
    initializer->ready = true;
    Open();
    RunSeconds(1);
    EXPECT_GT(services->canShowCalls, 0);
    // Asking alone must not show anything before an ad is ready.
    EXPECT_TRUE(services->shownWith.empty());

    services->canShow = true;
    RunFrames(2);
    EXPECT_EQ(services->shownWith, std::vector<std::string>{"cold_start"});
    RunSeconds(2);
    EXPECT_TRUE(signals.empty()); // the ad is still up
    // Full alpha shows that the fade has not begun behind the ad.
    EXPECT_FLOAT_EQ(handler->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);

    services->show.TrySetResult(false); // the answer is not used
    RunSeconds(1);
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_FLOAT_EQ(alphaAtSignal, 0.0f);
}

TEST_F(LoadingSceneTest, NoAdWithoutServerTimeOrWhenNoneIsReadyInFiveSeconds) {
    struct Case {
        std::int64_t serverTime;
        bool expectWait;
    };
    // With server time 0 the ad is not even asked about and the screen is done within 3 seconds.
    // With a real time it is still waiting at 3 seconds, and 3 + 4 = 7 seconds covers the
    // five-second limit and the fade.
    for (const Case c : {Case{0, false}, Case{1'700'000'000, true}}) {
        SCOPED_TRACE(c.serverTime);
        signals.clear();
        services->canShowCalls = 0;
        services->willShow = true;
        services->serverTime = c.serverTime;
        initializer->ready = true;
        Open();
        RunSeconds(3);
        if (c.expectWait) {
            EXPECT_TRUE(signals.empty());
            EXPECT_GT(services->canShowCalls, 0);
            RunSeconds(4);
        } else {
            EXPECT_EQ(services->canShowCalls, 0);
        }
        ASSERT_EQ(signals.size(), 1u);
        // The wait ended by its time limit, not by an ad.
        EXPECT_TRUE(services->shownWith.empty());
        RunFrames(5);
        engine::SceneManager::UnloadSceneAsync("Main");
        engine::SceneManager::LoadScene("Main"); // start over from a single scene
        RunFrames(2);
    }
}

TEST_F(LoadingSceneTest, AnErrorInTheSequenceIsLoggedAndTheScreenStillHandsOver) {
    struct Case {
        const char* name;
        bool configThrows;
        bool showThrows;
    };
    // One error comes before Main is loaded, the other after it, so both halves of the sequence
    // have to recover and still reach Main.
    for (const Case c :
         {Case{"before the scene load", true, false}, Case{"while the ad shows", false, true}}) {
        SCOPED_TRACE(c.name);
        signals.clear();
        errors.clear();
        // Both flags are set on each pass, so the error of the first case does not carry over into
        // the second.
        services->configThrows = c.configThrows;
        services->showThrows = c.showThrows;
        // An ad is expected just in the case that needs the show call to throw.
        services->willShow = c.showThrows;
        services->canShow = true;
        initializer->ready = true;
        Open();
        RunSeconds(3);
        ASSERT_EQ(signals.size(), 1u);
        EXPECT_EQ(signals[0].SceneName, "Main");
        EXPECT_EQ(signals[0].Status, LoadingStatus::LoadComplete);
        // The error does not cut the fade short: the screen is fully transparent when the signal
        // fires.
        EXPECT_FLOAT_EQ(alphaAtSignal, 0.0f);
        EXPECT_FALSE(LoadingSceneOpen());
        EXPECT_TRUE(engine::SceneManager::GetSceneByName("Main").isLoaded());
        // Exactly one entry: the broken configuration check keeps throwing if asked, yet it must
        // not fill the log.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.showThrows ? "ad network crashed" : "config service broke"),
                  std::string::npos)
            << errors[0];
        engine::SceneManager::LoadScene("Main");
        RunFrames(2);
    }
}

TEST_F(LoadingSceneTest, DestroyingTheScreenMidwayStopsItQuietly) {
    initializer->ready = false;
    Open();
    // A few frames bring the handler into its wait for the framework, so it is destroyed in the
    // middle of its sequence.
    RunFrames(3);
    engine::SceneManager::LoadScene("Main"); // single mode: the loading scene goes
    RunSeconds(2);
    // Main was opened by the test and not by the handler, so a signal here would announce a
    // hand-over that never took place. Being destroyed is no error either, so nothing is logged.
    EXPECT_TRUE(signals.empty());
    EXPECT_TRUE(errors.empty());
}
