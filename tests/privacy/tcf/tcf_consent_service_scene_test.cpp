/*
 * Runs the consent service over whole start sequences with scripted modules in place of the real
 * one. The fixture hands the service a configuration status, the dialog switch and a factory; each
 * module the factory makes is kept in a list, so a test can read how many were made and which
 * calls each one got. A test sets the switch and the factory's prepare hook first, then starts the
 * service and runs frames until its task ends. Failures are told apart by what is logged, by how
 * many modules exist and by what the finished task throws.
 */
#include <deque>

#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "privacy/tcf/TcfConsentService.h"
#include "support/FakeSessionProvider.h"
#include "support/FrameworkServiceFixture.h"

using namespace framework::privacy;
using Sondel::TcfConsent::ErrorCode;
using Sondel::TcfConsent::Result;
using Sondel::TcfConsent::Status;

namespace {

// Its tasks are already completed when returned, so frames that pass during a test are spent by
// the service and not by the module. The counters tell which of the calls the service made.
struct ScriptedAdapter : IConsentAdapter {
    Result initResult;
    std::deque<Result> dialogResults; // one per ShowDialogIfRequiredAsync; success when empty
    Status status = Status::Required;
    int inits = 0, dialogs = 0, optionDialogs = 0;
    core::Event<Sondel::TcfConsent::IConsent*, Status> s;
    core::Event<Sondel::TcfConsent::IConsent*, bool> a, b;

    bool IsLoggingEnabled() const override { return true; }
    void SetIsLoggingEnabled(bool) override {}
    core::Event<Sondel::TcfConsent::IConsent*, Status>& StatusChanged() override { return s; }
    core::Event<Sondel::TcfConsent::IConsent*, bool>& DialogShowing() override { return a; }
    core::Event<Sondel::TcfConsent::IConsent*, bool>& DialogDismissed() override { return b; }
    core::Task<Result> InitializeAsync(core::CancellationToken) override {
        ++inits;
        return core::Tasks::FromResult(initResult);
    }
    core::Task<Result> ShowDialogAsync(bool, core::CancellationToken) override {
        ++optionDialogs;
        return core::Tasks::FromResult(Result::Success());
    }
    core::Task<Result> ShowDialogIfRequiredAsync(core::CancellationToken) override {
        ++dialogs;
        // Results are used up from the front, one a call, and after the last one each call
        // succeeds. With one failure queued, the first call fails and the second succeeds.
        if (dialogResults.empty()) return core::Tasks::FromResult(Result::Success());
        auto next = dialogResults.front();
        dialogResults.pop_front();
        return core::Tasks::FromResult(next);
    }
    bool IsDialogRequired() override { return true; }
    bool IsOptionsDialogRequired() override { return true; }
    Status GetStatus() override { return status; }
};

// Replaces Create entirely and so gives the base class a null argument. The modules stay shared
// with the test, which can change a module's status after the service has taken it.
struct ScriptedFactory : ConsentAdapterFactory {
    ScriptedFactory() : ConsentAdapterFactory(nullptr) {}
    std::vector<std::shared_ptr<ScriptedAdapter>> made;
    std::function<void(ScriptedAdapter&)> prepare;
    std::shared_ptr<IConsentAdapter> Create() override {
        auto adapter = std::make_shared<ScriptedAdapter>();
        // Runs before the module is added to the list, so inside the hook the list holds only the
        // earlier modules and is empty for the first one. A test below relies on this order.
        if (prepare) prepare(*adapter);
        made.push_back(adapter);
        return adapter;
    }
};

struct Config : framework::IAppConfigurationProvider {
    framework::AppConfigStatus status = framework::AppConfigStatus::Fetched;
    framework::AppConfigStatus CurrentAppConfigStatus() const override { return status; }
    std::int32_t ConfigHash() const override { return 0; }
    bool IsReady() const override { return true; }
    std::int32_t GetConfigsHashcode() const override { return 0; }
    core::Event<>& OnConfigSet() override { return set; }
    std::shared_ptr<const core::Json> Configs() const override { return nullptr; }
    void LogConfigWarning(std::string_view) const override {}
    core::Event<> set;
};

// The service must stay declared after config, factory and configs: members are initialised in
// order of declaration, and its initialiser reads all three.
struct TcfConsentServiceTest : testsupport::FrameworkServiceFixture {
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    std::shared_ptr<framework::KorvelFrameworkConfigs> configs = std::make_shared<framework::KorvelFrameworkConfigs>();
    TcfConsentService service{config, factory, Adapter(), configs};

    // The service is already built when a test calls this, so the switch reaches it through the
    // shared configs object and must be set before StartAsync.
    void DialogEnabled(bool enabled) {
        core::Json entry{{"tcfConsentDialogEnabled", enabled}};
        configs->SetData(std::make_shared<framework::KorvelFrameworkConfigData>(
            core::FromJson<framework::KorvelFrameworkConfigData>(entry, "KorvelFrameworkConfigData")));
    }
    // Counts 60 frames to a second, so the default allows 2400 frames before the task is called
    // stuck. The ASSERT leaves only this helper; the calling test goes on after it.
    void Finish(core::Task<void> task, double seconds = 40) {
        for (int i = 0; i < seconds * 60 && !task.IsCompleted(); ++i)
            RunFrames(1);
        ASSERT_TRUE(task.IsCompleted());
        // Rethrows whatever the task ended with, so a start that throws fails the test here.
        task.Result();
    }
};

} // namespace

TEST_F(TcfConsentServiceTest, WithTheDialogSwitchedOffInTheConfigurationNoModuleIsMade) {
    DialogEnabled(false);
    Finish(service.StartAsync(true));
    EXPECT_TRUE(factory->made.empty());
    EXPECT_FALSE(service.IsOptionsDialogRequired());
    EXPECT_FALSE(service.IsConsentGiven());
    // The button's task has to end without an exception even though there is no module to ask.
    Finish(service.OnShowOptionsDialogButtonClicked());
}

TEST_F(TcfConsentServiceTest, AConfigurationLateByFiveSecondsLeavesTheDialogOn) {
    DialogEnabled(false);
    // The status never becomes Fetched in this test, so the service can only go on through its
    // timeout. The switch in the configs is off, yet the dialog is shown: a configuration that
    // came too late is not consulted.
    config->status = framework::AppConfigStatus::Cached;
    core::LogCapture capture;
    Finish(service.StartAsync(true));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Reading app configuration operation time out!"));
    // ASSERT, because the lines below index the first module.
    ASSERT_EQ(factory->made.size(), 1u);
    EXPECT_EQ(factory->made[0]->dialogs, 1);
    EXPECT_TRUE(service.IsOptionsDialogRequired());
    Finish(service.OnShowOptionsDialogButtonClicked());
    EXPECT_EQ(factory->made[0]->optionDialogs, 1);
}

TEST_F(TcfConsentServiceTest, StartingWithoutTheDialogInitialisesOnlyAndStatusesAnswerConsentGiven) {
    DialogEnabled(true);
    Finish(service.StartAsync(false));
    ASSERT_EQ(factory->made.size(), 1u);
    EXPECT_EQ(factory->made[0]->inits, 1);
    EXPECT_EQ(factory->made[0]->dialogs, 0);
    // The status is changed on a module that has already started, so each answer must come from
    // asking the module again and not from a value kept at the start. Only Obtained and
    // NotRequired count as given; Unknown does not.
    for (auto [status, given] : {std::pair{Status::Required, false}, std::pair{Status::Obtained, true},
                                 std::pair{Status::NotRequired, true}, std::pair{Status::Unknown, false}}) {
        factory->made[0]->status = status;
        EXPECT_EQ(service.IsConsentGiven(), given);
    }
}

TEST_F(TcfConsentServiceTest, AModuleThatFailsToStartIsLoggedAndNoDialogIsTried) {
    DialogEnabled(true);
    factory->prepare = [](ScriptedAdapter& a) { a.initResult = Result(ErrorCode::Native, "storage broke"); };
    core::LogCapture capture;
    // The failure is a returned Result and not an exception, so the start still completes normally
    // and only the log shows it.
    Finish(service.StartAsync(true));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "(Native) storage broke"));
    EXPECT_EQ(factory->made[0]->dialogs, 0);
}

TEST_F(TcfConsentServiceTest, ANotInitialisedModuleIsMadeAgainAFewTimesWithAPauseThenGivenUp) {
    DialogEnabled(true);
    factory->prepare = [](ScriptedAdapter& a) {
        // Ten is more than the service can use up, so no module ever gets to the success that
        // follows an empty queue.
        for (int i = 0; i < 10; ++i)
            a.dialogResults.push_back(Result(ErrorCode::NotInitialized, "lost"));
    };
    core::LogCapture capture;
    auto start = service.StartAsync(true);
    // Two frames are enough for the first module to start and fail its dialog, since its tasks are
    // complete at once, but too few for the pause before the next module.
    RunFrames(2);
    EXPECT_EQ(factory->made.size(), 1u); // no new module before the pause
    Finish(start);
    // The first module is not a replacement: with the limit of 3 named in the message below, 1 + 3
    // = 4 modules are made.
    EXPECT_EQ(factory->made.size(), 1u + TcfConsentService::MaxReinitializations);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "(NotInitialized) lost (giving up after 3 new modules)"));

    // One lost initialisation is simply made good.
    TcfConsentService again{config, factory, Adapter(), configs};
    // Emptied so that the hook and the counts below see only the modules of the second service.
    factory->made.clear();
    factory->prepare = [&](ScriptedAdapter& a) {
        // Only the first module finds the list empty and gets the failure; its replacement has
        // nothing queued and so succeeds.
        if (factory->made.empty()) a.dialogResults.push_back(Result(ErrorCode::NotInitialized, "lost"));
    };
    Finish(again.StartAsync(true));
    ASSERT_EQ(factory->made.size(), 2u);
    EXPECT_EQ(factory->made[1]->dialogs, 1);
}

TEST_F(TcfConsentServiceTest, OtherDialogFailuresAreLoggedAndUnknownCodesAreOutOfRange) {
    DialogEnabled(true);
    factory->prepare = [](ScriptedAdapter& a) { a.dialogResults.push_back(Result(ErrorCode::DialogAlreadyShowing, "busy")); };
    core::LogCapture capture;
    Finish(service.StartAsync(true));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "(DialogAlreadyShowing) busy"));

    TcfConsentService odd{config, factory, Adapter(), configs};
    // 42 is cast past the enum's names to stand for a code the service has no case for.
    factory->prepare = [](ScriptedAdapter& a) { a.dialogResults.push_back(Result(static_cast<ErrorCode>(42), "?")); };
    auto start = odd.StartAsync(true);
    // Finish is not used here because it would rethrow the exception that this test wants to catch
    // itself.
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_THROW(start.Result(), Sondel::ArgumentOutOfRangeException);

    service.Dispose();
    // The call itself does not throw; the cancellation is stored in the task and comes out of
    // Result().
    auto afterDispose = service.StartAsync(true);
    RunFrames(1);
    ASSERT_TRUE(afterDispose.IsCompleted());
    EXPECT_THROW(afterDispose.Result(), core::OperationCanceledException);
}
