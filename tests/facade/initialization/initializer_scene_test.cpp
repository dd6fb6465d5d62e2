/*
 * Runs the framework initializer over nine fake steps and checks order, progress, retries, failure
 * and disposal. Init covers the PreLoad and Load phases, and PostLoad follows later, when a signal
 * reports that the main scene has loaded. Progress grows by 1 for each finished phase, so it
 * stands at 2 after Init and at 3 after PostLoad. The targets record which phases were started,
 * while the fixture collects the analytics events that show starts, ends and errors. Tests set up
 * the targets first, call Init, then run frames by hand so that the waits can pass.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "facade/initialization/KorvelFrameworkInitializer.h"
#include "support/FrameworkServiceFixture.h"

using namespace framework;

namespace {

// A step target whose phases take a few frames and can fail a given number of times.
class FakeTarget : public IKorvelFrameworkInitializable {
public:
    int preLoadFailures = 0;
    int preLoadFrames = 1;
    int loadFrames = 0;
    std::vector<std::string> calls;
    core::Task<void> PreLoadInitAsync() override { return Run(this, "PreLoad", preLoadFrames, &preLoadFailures); }
    core::Task<void> LoadInitAsync() override { return Run(this, "Load", loadFrames, nullptr); }
    core::Task<void> PostLoadInitAsync() override { return Run(this, "PostLoad", 0, nullptr); }

private:
    // The phase is taken by value, so the coroutine owns its copy across the wait. The two
    // pointers are not owned: the target has to outlive the task, which the fixture's list of
    // targets provides.
    static core::Task<void> Run(FakeTarget* self, std::string phase, int frames, int* failures) {
        // Recorded before the wait, so the list shows phases that were started, including attempts
        // that fail afterwards.
        self->calls.push_back(phase);
        co_await core::Tasks::DelayFrame(frames);
        // Each failing run uses up one failure: with 1 the first attempt throws and the second
        // passes. Load and PostLoad pass null and so do not fail.
        if (failures && *failures > 0) {
            --*failures;
            throw std::runtime_error("step broke");
        }
    }
};

class FakeProvider : public ILoadingStepProvider {
public:
    std::vector<LoadingStep> steps;
    std::vector<LoadingStep> GetLoadingSteps() override { return steps; }
};

struct InitializerTest : testsupport::FrameworkServiceFixture {
    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<analytics::AnalyticsService> analytics = std::make_shared<analytics::AnalyticsService>(Adapter());
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<KorvelFrameworkConfigs> configs = std::make_shared<KorvelFrameworkConfigs>();
    std::vector<std::shared_ptr<FakeTarget>> targets;
    // Every event the facade passed on.
    struct Tracked {
        std::string name;
        core::Json parameters;
    };
    std::vector<Tracked> tracked;
    // Declared after the list its handler fills, so it is destroyed before that list.
    core::Subscription trackedEvents;

    InitializerTest() {
        // Listening begins before an initializer exists, so the events of the very first step are
        // caught too.
        trackedEvents = analytics->OnTrackEventForTest.Add(
            [this](const std::string& name, const core::Json& parameters) { tracked.push_back({name, parameters}); });
        bus->DeclareSignal<SceneLoadSignal>();
        // Names and indexes match: targets[0] is step0 and targets[8] is step8. Tests rely on this
        // when they set a failure on a target and then look for its name.
        for (int i = 0; i < 9; ++i) {
            targets.push_back(std::make_shared<FakeTarget>());
            provider->steps.push_back({"step" + std::to_string(i), targets.back()});
        }
    }
    std::unique_ptr<KorvelFrameworkInitializer> Make() {
        return std::make_unique<KorvelFrameworkInitializer>(provider, Adapter(), analytics, configs,
                                                            std::vector<std::shared_ptr<IKorvelInitializable>>{}, bus);
    }
    // Reduces the tracked events of one step to the labels start, end and error, in the order they
    // arrived. Starts and ends are matched on their step parameter, but an error is found by
    // searching the event's JSON text, for example for "step1-Error". Other events are skipped.
    std::vector<std::string> StepEvents(const std::string& step) {
        std::vector<std::string> out;
        for (auto& e : tracked) {
            if (e.name == "log_progress" && e.parameters.dump().find(step + "-Error") != std::string::npos)
                out.push_back("error");
            else if ((e.name == "start_loading_step" || e.name == "end_loading_step") &&
                     e.parameters.value("step", "") == step)
                out.push_back(e.name == "start_loading_step" ? "start" : "end");
        }
        return out;
    }
};

} // namespace

TEST_F(InitializerTest, ProgressCountsEveryPhaseAndTheLoadingEventCarriesNineSteps) {
    auto initializer = Make();
    std::vector<float> progress;
    auto sub = initializer->Progress()->Subscribe([&](float p) { progress.push_back(p); });
    auto init = initializer->Init();
    // PreLoad takes the nine steps one after another and each waits a frame, so 30 frames leave
    // plenty of room.
    RunFrames(30);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(initializer->IsReady());
    EXPECT_FLOAT_EQ(initializer->Progress()->Value(), 2.0f);
    // The value between the two phases has to be published exactly, not skipped on the way to 2.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 1.0f), progress.end());
    bool sawLoadingEvent = false;
    for (auto& e : tracked)
        if (e.name == "sdk_loading_event") {
            sawLoadingEvent = true;
            EXPECT_EQ(e.parameters["steps"], 9);
        }
    EXPECT_TRUE(sawLoadingEvent);
    EXPECT_FALSE(KorvelFrameworkData::IsNewUser());

    bus->Fire(SceneLoadSignal("LoadingScene", LoadingStatus::LoadStart)); // starts nothing
    RunFrames(3);
    // No PostLoad entry here shows that the LoadStart signal was ignored.
    EXPECT_EQ(targets[0]->calls, (std::vector<std::string>{"PreLoad", "Load"}));
    bus->Fire(SceneLoadSignal("MainScene", LoadingStatus::LoadComplete));
    RunFrames(3);
    EXPECT_FLOAT_EQ(initializer->Progress()->Value(), 3.0f);
    EXPECT_EQ(targets[8]->calls.back(), "PostLoad");
    // The handler writes to a local list that is destroyed before the initializer, so the
    // subscription is ended by hand first.
    sub->Dispose();
}

TEST_F(InitializerTest, PreLoadRunsStepsInOrderAndLoadStartsThemTogether) {
    auto initializer = Make();
    auto init = initializer->Init();
    // Two frames are enough for a step or two at one frame each, far from the ninth.
    RunFrames(2);
    // PreLoad is sequential: the last step has not started while the first ones run.
    EXPECT_FALSE(targets[0]->calls.empty());
    EXPECT_TRUE(targets[8]->calls.empty());
    RunFrames(20);
    ASSERT_TRUE(init.IsCompleted());
    std::vector<std::string> starts;
    // PreLoad sends events of the same name, so the phase has to be compared as well.
    for (auto& e : tracked)
        if (e.name == "start_loading_step" && e.parameters["phase"] == "Load") starts.push_back(e.parameters["step"]);
    ASSERT_EQ(starts.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(starts[i], "step" + std::to_string(i));
}

TEST_F(InitializerTest, AStepThatFailsOnceIsRetriedAfterOneSecond) {
    targets[1]->preLoadFailures = 1;
    auto initializer = Make();
    auto init = initializer->Init();
    // Covers the one-second wait before the retry and the few frames the other steps take.
    RunSeconds(3);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    const auto events = StepEvents("step1");
    // PreLoad: start, error, (retry) start, end, end; then the Load run's start and end.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 5),
              (std::vector<std::string>{"start", "error", "start", "end", "end"}));
    // Nine for PreLoad, one more that matches the second end event of the retried step, and nine
    // for Load: 19.
    EXPECT_EQ(initializer->Steps().CompletedSteps(), 9 + 1 + 9);
}

TEST_F(InitializerTest, AStepFailingEveryRetryFailsInitAndLeavesItNotReady) {
    // More failures than there are attempts: the first try and five retries use up 6 of the 100.
    targets[0]->preLoadFailures = 100;
    auto initializer = Make();
    auto init = initializer->Init();
    // The waits add up to 19 seconds, so 25 seconds go past the last retry.
    RunSeconds(25); // waits of 1, 3, 5, 5, 5 seconds
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_FALSE(initializer->IsReady());
    EXPECT_TRUE(initializer->HasFailed());
    initializer->OnDispose(); // a restart starts clean
    EXPECT_FALSE(initializer->HasFailed());
    try {
        init.Result();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Exceeded maximum retry attempts for step0.");
    }
}

TEST_F(InitializerTest, DisposingCancelsARunningPhaseAndARestartCountsFromZero) {
    // Long enough that step0 is still waiting when the initializer is disposed five frames later.
    targets[0]->preLoadFrames = 100;
    auto initializer = Make();
    auto first = initializer->Init();
    RunFrames(5);
    initializer->OnDispose();
    RunFrames(1);
    EXPECT_TRUE(first.IsCanceled());
    // Set back to one frame so that the second run can finish within its 40 frames.
    targets[0]->preLoadFrames = 1;
    auto second = initializer->Init();
    RunFrames(40);
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    // The same initializer is used again: anything carried over from the cancelled run would move
    // this away from 2.
    EXPECT_FLOAT_EQ(initializer->Progress()->Value(), 2.0f);
}
