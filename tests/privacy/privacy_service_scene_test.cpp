/*
 * Runs PrivacyService through its preload and load phases with fake sub-services in place of the
 * real ones. The fakes that are started append a word to one shared list of calls when they start
 * and when they are disposed, so a test checks order by comparing that list with a literal one.
 * What the list cannot show, such as timings, warnings and the reported tracking status, is read
 * from a log capture, which has to exist before the phases run. Switches on the fakes, the session
 * and the network are likewise set before the start. The last test leaves the fakes aside and
 * checks the installer's container bindings.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "privacy/GdprService.h"
#include "privacy/PrivacyInstaller.h"
#include "privacy/PrivacyService.h"
#include "support/FakeSessionProvider.h"
#include "support/FrameworkServiceFixture.h"

using namespace framework::privacy;

namespace {

using Calls = std::vector<std::string>;

// The name is recorded before the throw, so a failing step still shows up in the list. This is a
// plain function and not a coroutine, so the exception leaves the StartAsync call itself instead
// of arriving through a returned task; the service has to catch it at the call as well as at the
// await.
core::Task<void> Step(Calls& calls, std::string name, bool fails) {
    calls.push_back(name);
    if (fails) throw std::runtime_error(name + " broke");
    return core::Tasks::CompletedTask();
}

struct FakeConsents : IConsentsService {
    Calls& calls;
    bool attEligible = true;
    explicit FakeConsents(Calls& c) : calls(c) {}
    core::Task<void> StartAsync() override { return Step(calls, "consents", false); }
    core::Task<void> RefreshAsync() override { return core::Tasks::CompletedTask(); }
    void Refresh(std::function<void()> ok, std::function<void()>) override { ok(); }
    bool IsFeatureEligible(Sondel::Consents::Fev fev) override {
        // Only ATT follows the switch; every other feature is reported as not eligible.
        return fev == Sondel::Consents::Fev::ATT ? attEligible : false;
    }
    bool IsAgeCheckRequired() override { return false; }
    std::optional<Sondel::ConsentRecords::Consent> GetConsent(const std::string&) override { return std::nullopt; }
    core::Task<void> UpdateAnswerAsync(const std::string&, Sondel::ConsentRecords::Answer) override {
        return core::Tasks::CompletedTask();
    }
    core::Task<void> SetPlayerAgeAsync(int) override { return core::Tasks::CompletedTask(); }
    void Dispose() override { calls.push_back("dispose consents"); }
};

struct FakeErasure : IErasureService {
    Calls& calls;
    explicit FakeErasure(Calls& c) : calls(c) {}
    core::Task<void> StartAsync() override { return Step(calls, "erasure", false); }
    core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override {
        // The task is complete but carries a null adapter, so a caller that uses the result has to
        // check it first.
        return core::Tasks::FromResult(std::shared_ptr<IErasureAdapter>());
    }
    core::Task<bool> IsErasureRequested() override { return core::Tasks::FromResult(false); }
    void Dispose() override { calls.push_back("dispose erasure"); }
};

struct FakeTerms : ITermsService {
    Calls& calls;
    bool fails = false;
    std::shared_ptr<core::TaskCompletionSource<void>> answer; // the player's answer, when set
    explicit FakeTerms(Calls& c) : calls(c) {}
    core::Task<void> StartAsync() override {
        // With an answer source set, the returned task stays pending until the test completes it,
        // and the fails switch is not looked at. The call is recorded first, so the list shows
        // that the terms step was reached even while it is still waiting.
        if (answer) {
            calls.push_back("terms");
            return answer->GetTask();
        }
        return Step(calls, "terms", fails);
    }
    void RedirectToTermsOfService() override {}
    void Dispose() override { calls.push_back("dispose terms"); }
};

struct FakeFev : IFevService {
    Calls& calls;
    explicit FakeFev(Calls& c) : calls(c) {}
    core::Task<void> StartAsync() override { return Step(calls, "fev", false); }
    void Dispose() override { calls.push_back("dispose fev"); }
};

struct FakePsa : IPsaService {
    Calls& calls;
    explicit FakePsa(Calls& c) : calls(c) {}
    core::Task<void> StartAsync() override { return Step(calls, "psa", false); }
    bool IsPaymentServicesActApplicable() override { return true; }
    void Dispose() override { calls.push_back("dispose psa"); }
};

struct FakeTracking : IAppTrackingTransparencyService {
    Calls& calls;
    explicit FakeTracking(Calls& c) : calls(c) {}
    // Tracking is reported as unavailable, yet the ordinary sequence below still expects "att" in
    // the list. The request therefore must not depend on this value; what holds it back is the
    // eligibility answer from the consents fake.
    bool IsTrackingAvailable() override { return false; }
    core::Task<TrackingAuthorizationStatus> StartAsync() override {
        calls.push_back("att");
        return core::Tasks::FromResult(TrackingAuthorizationStatus::Authorized);
    }
    TrackingAuthorizationStatus GetTrackingStatus() override { return TrackingAuthorizationStatus::Authorized; }
    void Dispose() override { calls.push_back("dispose att"); }
};

struct FakeTcf : ITcfConsentService {
    Calls& calls;
    explicit FakeTcf(Calls& c) : calls(c) {}
    core::Task<void> StartAsync(bool enabled) override {
        // The flag is folded into the recorded word, so comparing the list checks the argument
        // along with the order: true gives "tcf dialog" and false gives "tcf quiet".
        return Step(calls, enabled ? "tcf dialog" : "tcf quiet", false);
    }
    bool IsOptionsDialogRequired() override { return true; }
    core::Task<void> OnShowOptionsDialogButtonClicked() override { return core::Tasks::CompletedTask(); }
    bool IsConsentGiven() override { return true; }
    void Dispose() override { calls.push_back("dispose tcf"); }
};

struct FakeWeb : IPrivacyWebAdapter {
    // Filled by Open alone, one entry for each page opened; OpenCustom succeeds without leaving a
    // trace here.
    std::vector<std::string> locales;
    bool Open(const framework::ISessionAdapter&, const std::string& locale,
              const std::optional<Sondel::PrivacyWeb::Arguments>&) override {
        locales.push_back(locale);
        return true;
    }
    bool OpenCustom(const framework::ISessionAdapter&, const std::string&, const std::string&,
                    const std::optional<Sondel::PrivacyWeb::Arguments>&) override {
        return true;
    }
};

struct FixedCulture : framework::ICultureInfo {
    std::string Name() const override { return "en-GB"; }
};

// The order of the members matters. They are initialised from top to bottom, so the list must come
// before the fakes that keep a reference to it, and the shared fakes before the service that is
// built from them. Destruction runs the other way, so the service goes before the list does. Only
// the fakes that a test adjusts or inspects have members of their own; the others are created
// inside the initialiser.
struct PrivacyServiceTest : testsupport::FrameworkServiceFixture {
    Calls calls;
    std::shared_ptr<FakeConsents> consents = std::make_shared<FakeConsents>(calls);
    std::shared_ptr<FakeTerms> terms = std::make_shared<FakeTerms>(calls);
    std::shared_ptr<FakeWeb> web = std::make_shared<FakeWeb>();
    std::shared_ptr<testsupport::FakeSessionProvider> session = std::make_shared<testsupport::FakeSessionProvider>();
    PrivacyService privacy{consents,
                           std::make_shared<FakeErasure>(calls),
                           terms,
                           std::make_shared<FakeTracking>(calls),
                           std::make_shared<FakeFev>(calls),
                           web,
                           session,
                           std::make_shared<FixedCulture>(),
                           Adapter(),
                           std::make_shared<FakePsa>(calls),
                           std::make_shared<FakeTcf>(calls)};

    // A ready session is the normal case here; a test about a missing one turns this off again
    // before it calls Start.
    PrivacyServiceTest() { session->ready = true; }
    // Takes the two phases in the order the service expects, with the load begun only after Run
    // has returned from the preload. Returning from here does not mean the service is ready: after
    // an offline start it is not.
    void Start() {
        Run(privacy.PreLoadInitAsync());
        Run(privacy.LoadInitAsync());
    }
};

} // namespace

TEST_F(PrivacyServiceTest, TheStepsRunInOrderEachTimedAndTheTcfStepAlwaysAsksForItsDialog) {
    core::LogCapture capture;
    Start();
    EXPECT_TRUE(privacy.IsReady());
    EXPECT_EQ(calls, (Calls{"consents", "erasure", "terms", "fev", "psa", "att", "tcf dialog"}));
    // These are the labels used for timing, not the words recorded by the fakes: the last step is
    // timed as HandleShowTcf but recorded as "tcf dialog".
    for (const char* name : {"ConsentsService", "ErasureService", "TermsService", "FevService", "PsaService",
                             "AttService", "HandleShowTcf"})
        EXPECT_TRUE(capture.Contains(std::string("[Korvel/KorvelFrameworkInitialization]: ") + name + " took"))
            << name;
    EXPECT_EQ(capture.Count("AttService took"), 2u); // the step and the request inside it
    EXPECT_TRUE(capture.Contains(
        "[Korvel/PrivacyService]: ATT service initialized successfully with status: Authorized"));
    EXPECT_TRUE(capture.Contains("[Korvel/PrivacyService]: Privacy service initialization completed"));

}

TEST_F(PrivacyServiceTest, AFailingStepIsLoggedWithItsPrefixAndTheNextStepStillRuns) {
    terms->fails = true;
    core::LogCapture capture;
    Start();
    // The text after the prefix is the exception's own message: Step was given "terms" and threw
    // "terms broke".
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "[Korvel/PrivacyService]: Error starting terms service: terms broke"));
    // The success line must be logged only once the step has really succeeded, so a failed one
    // leaves the warning alone.
    EXPECT_FALSE(capture.Contains("[Korvel/PrivacyService]: Terms service initialized successfully"));
    // The same seven entries as in a run without failures: "terms" is there because Step records
    // before it throws, and the four after it show that the error was contained.
    EXPECT_EQ(calls, (Calls{"consents", "erasure", "terms", "fev", "psa", "att", "tcf dialog"}));
    EXPECT_TRUE(privacy.IsReady());
}

TEST_F(PrivacyServiceTest, TrackingIsAskedOnlyWhenTheAgeCheckAllowsIt) {
    consents->attEligible = false;
    core::LogCapture capture;
    Start();
    // The step itself still runs and logs a status, but since no request is made that status is
    // NotDetermined and not the fake's Authorized.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "att"), 0);
    EXPECT_TRUE(capture.Contains(
        "[Korvel/PrivacyService]: ATT service initialized successfully with status: NotDetermined"));
    // The step is timed all the same; the request that was not made is not.
    EXPECT_EQ(capture.Count("AttService took"), 1u);
    // The ad service still hears Authorized, as on this platform.
    EXPECT_EQ(privacy.GetTrackingStatus(), TrackingAuthorizationStatus::Authorized);
}

TEST_F(PrivacyServiceTest, TheLoadWaitsForThePlayersAnswerAndWithoutASessionAsksNothing) {
    terms->answer = std::make_shared<core::TaskCompletionSource<void>>();
    Run(privacy.PreLoadInitAsync());
    // The load is kept as a task and moved on by frames, because it cannot finish until this test
    // supplies the answer.
    auto load = privacy.LoadInitAsync();
    RunFrames(30);
    // Thirty frames without completion show that the load really waits on the terms task and does
    // not merely start it.
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_FALSE(privacy.IsReady());
    terms->answer->TrySetResult();
    // One frame is enough, because the steps after the terms all return tasks that are already
    // complete.
    RunFrames(1);
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_TRUE(privacy.IsReady());
}

TEST_F(PrivacyServiceTest, WithoutASessionNothingIsStartedAndTheServiceIsReady) {
    session->ready = false;
    core::LogCapture capture;
    Start();
    EXPECT_TRUE(calls.empty());
    // A missing session counts as ready although no step ran, so it does not hold up the load.
    // Being offline is treated differently: there the service stays not ready until the sequence
    // has run.
    EXPECT_TRUE(privacy.IsReady());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "[Korvel/PrivacyService]: Session provider is not ready yet, skipping privacy "
                                 "initialization"));
    privacy.ShowPrivacyPage();
    EXPECT_TRUE(capture.Contains("Cannot show privacy page: Session provider is not ready"));
    // The refusal comes before the web adapter is reached, so no locale was recorded.
    EXPECT_TRUE(web->locales.empty());
}

TEST_F(PrivacyServiceTest, OfflineItWaitsForTheConnectionAndThenRunsTheSequence) {
    SetNetwork(false);
    core::LogCapture capture;
    Start();
    EXPECT_FALSE(privacy.IsReady());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning,
                                 "[Korvel/PrivacyService]: Skipping privacy initialization (offline & unsupported)"));
    // The connection returns first and the session notice follows; the frames after them give the
    // restarted sequence time to run. Start is not called again, so the service has to begin this
    // second attempt by itself.
    ReturnConnection();
    framework::BaseService::NotifySessionRestored();
    RunFrames(3);
    EXPECT_TRUE(capture.Contains("[Korvel/PrivacyService]: Network connection restored, reinitializing privacy services"));
    EXPECT_TRUE(privacy.IsReady());
    // The TCF step comes last, so finding it at the end of the list shows that the sequence ran
    // right through.
    EXPECT_EQ(calls.back(), "tcf dialog");
}

TEST_F(PrivacyServiceTest, ThePageOpensWithTheCultureAndDisposeEndsEverySubServiceInOrder) {
    // The adapter only has to be non-null to pass the service's check; it wraps nothing, and the
    // fake page ignores the session it is given.
    session->adapter = std::make_shared<testsupport::ForwardingSessionAdapter>(nullptr);
    privacy.ShowPrivacyPage();
    EXPECT_EQ(web->locales, (std::vector<std::string>{"en-GB"}));
    // The session provider still says it is ready, so the second call gets past the readiness
    // check and stops at the null session, which has its own message.
    session->adapter.reset();
    core::LogCapture capture;
    privacy.ShowPrivacyPage();
    EXPECT_TRUE(capture.Contains("Cannot show privacy page: Session is null"));

    calls.clear();
    privacy.Dispose();
    // Disposal follows the same order as the start: consents first and TCF last.
    EXPECT_EQ(calls, (Calls{"dispose consents", "dispose erasure", "dispose terms", "dispose fev", "dispose psa",
                            "dispose att", "dispose tcf"}));
    // Both queries are still answered after disposal, with the true that the fakes return.
    EXPECT_TRUE(privacy.IsOptionsDialogRequired());
    EXPECT_TRUE(privacy.IsPaymentServicesActApplicable());
}

TEST_F(PrivacyServiceTest, TheInstallerBindsTheFacadeAndEveryServiceBehindIt) {
    auto container = core::DiContainer::Create();
    PrivacyInstaller::Install(*container);
    // Each check asks only whether a binding is registered; nothing is resolved. The GDPR service
    // and its dialog factory are on the list although PrivacyService's constructor takes neither,
    // so they have to be bound for their own sake.
    for (bool bound : {container->HasBinding<IPrivacyProvider>(), container->HasBinding<framework::IPrivacyInitializer>(),
                       container->HasBinding<PrivacyService>(), container->HasBinding<IConsentsService>(),
                       container->HasBinding<IErasureService>(), container->HasBinding<ITermsService>(),
                       container->HasBinding<IFevService>(), container->HasBinding<IGdprService>(),
                       container->HasBinding<IAppTrackingTransparencyService>(),
                       container->HasBinding<ITcfConsentService>(), container->HasBinding<IPsaService>(),
                       container->HasBinding<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>>(),
                       container->HasBinding<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>>()})
        EXPECT_TRUE(bound);
}
