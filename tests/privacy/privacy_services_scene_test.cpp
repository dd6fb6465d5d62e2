// The consents service over the SDK client, and the terms, age-check and consent-dialog services over
// scripted dialogs.
#include <deque>

#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "framework/logging/DebugAdapter.h"
#include "framework/sondel/SondelErrors.h"
#include "privacy/ConsentsService.h"
#include "privacy/FevService.h"
#include "privacy/GdprService.h"
#include "privacy/IDialogPresenter.h"
#include "privacy/TermsService.h"
#include "support/FakeSessionProvider.h"
#include "support/PrivacyBackendFixture.h"
#include "support/SceneFixture.h"

using namespace framework::privacy;
using Sondel::ConsentRecords::Answer;
using State = Sondel::TosDialog::TosState;

namespace {

struct Culture : framework::ICultureInfo {
    std::string Name() const override { return "en-GB"; }
};

// The switches go in as JSON and through the reader, so the key names "fevEnabled" and
// "forceFevEnabled" are exercised too, instead of fields being set directly.
std::shared_ptr<framework::KorvelFrameworkConfigs> Configs(bool fev, bool forceFev) {
    auto configs = std::make_shared<framework::KorvelFrameworkConfigs>();
    core::Json entry{{"fevEnabled", fev}, {"forceFevEnabled", forceFev}};
    configs->SetData(std::make_shared<framework::KorvelFrameworkConfigData>(
        core::FromJson<framework::KorvelFrameworkConfigData>(entry, "KorvelFrameworkConfigData")));
    return configs;
}

struct ConsentsServiceTest : testsupport::PrivacyBackendFixture {
    std::shared_ptr<testsupport::FakeSessionProvider> provider = std::make_shared<testsupport::FakeSessionProvider>();
    // Each call builds a new service over the same provider, so several services in one test share
    // a session while each has its own switches. The defaults turn the age check on without
    // forcing it.
    std::shared_ptr<ConsentsService> Service(bool fev = true, bool forceFev = false) {
        return std::make_shared<ConsentsService>(provider, std::make_shared<Culture>(),
                                                 std::make_shared<framework::DebugAdapter>(framework::KorvelLogLevel::ALL),
                                                 Configs(fev, forceFev));
    }
    // Until this is called the provider has no live session to offer. The tests start the backend
    // first, since the login needs it.
    void LogIn() {
        auto session = LoggedIn();
        provider->ready = true;
        provider->Use(session);
    }
};

} // namespace

TEST_F(ConsentsServiceTest, AtStartItFetchesAndThenAnswersLooksUpAndSendsTheAge) {
    StartBackend();
    LogIn();
    auto consents = Service();
    Await(consents->StartAsync());
    ASSERT_TRUE(consents->GetConsent("tos"));
    EXPECT_EQ(consents->GetConsent("tos")->Answer, Answer::NotAnswered);
    EXPECT_TRUE(consents->IsAgeCheckRequired());

    core::LogCapture capture;
    Await(consents->UpdateAnswerAsync("tos", Answer::Yes));
    EXPECT_TRUE(capture.Contains("[Korvel/ConsentsService]: Update answer: (tos: Yes)."));
    EXPECT_EQ(consents->GetConsent("tos")->Answer, Answer::Yes);
    // The count is taken after the valid update, so an equal count later proves that the unknown
    // id was turned away before any request went out.
    const auto sent = server.RequestCount("/consents");
    Await(consents->UpdateAnswerAsync("nothing-like-it", Answer::Yes));
    EXPECT_TRUE(capture.Contains("Cannot update answer: Consent with ID nothing-like-it not found"));
    EXPECT_EQ(server.RequestCount("/consents"), sent);

    // One call changes two answers: an age of 40 ends the need for the check and makes ATT
    // eligible.
    Await(consents->SetPlayerAgeAsync(40));
    EXPECT_FALSE(consents->IsAgeCheckRequired());
    EXPECT_TRUE(consents->IsFeatureEligible(Sondel::Consents::Fev::ATT));
}

TEST_F(ConsentsServiceTest, TheAgeCheckFollowsItsTwoSwitches) {
    StartBackend();
    LogIn();
    // Only this service is started. The three below never fetch for themselves, so the backend's
    // wish for an age must be visible to them through what they share with this one.
    Await(Service()->StartAsync()); // the backend wants an age
    EXPECT_FALSE(Service(false, false)->IsAgeCheckRequired());
    // Forcing wins over the disabled switch; with both off, as in the line above, the check is not
    // required even though the backend asks for it.
    EXPECT_TRUE(Service(false, true)->IsAgeCheckRequired());
    EXPECT_TRUE(Service(true, false)->IsAgeCheckRequired());
}

TEST_F(ConsentsServiceTest, WithoutALiveSessionNothingIsFetchedAndEveryLookupIsEmpty) {
    StartBackend();
    auto consents = Service();
    core::LogCapture capture;
    Await(consents->StartAsync());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Session provider is not ready yet"));
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Failed to create consents object during startup"));
    EXPECT_FALSE(consents->GetConsent("tos"));
    // The failed start must not have sent anything; the two warnings are its only outcome.
    EXPECT_EQ(server.RequestCount("/consent/"), 0u);
    LogIn();
    Await(consents->RefreshAsync()); // a later call makes the client
    EXPECT_TRUE(consents->GetConsent("tos"));
}

TEST_F(ConsentsServiceTest, AFetchSlowerThanThirtySecondsLetsTheStartGoOn) {
    StartBackend();
    LogIn();
    server.SetFault(services::SondelBackendFault::Slow, services::SondelBackendPart::Privacy);
    auto consents = Service();
    core::LogCapture capture;
    // The limit counts frame time: at double speed it passes while the request itself still waits.
    const double pumpWait = engine::WebClient::ManualPumpWaitSeconds();
    engine::WebClient::SetManualPumpWaitSeconds(0);
    loop.clock().setTimeScale(2);
    auto start = consents->StartAsync();
    // At double speed 14.5 seconds count as 29, just under the limit of 30. The further second
    // below brings the total to 31, so the limit passes between the two checks.
    loop.RunSeconds(14.5);
    EXPECT_FALSE(start.IsCompleted());
    loop.RunSeconds(1);
    // The time scale and the pump wait are restored before the ASSERT, because a failing ASSERT
    // leaves the test at once and would skip any restoring placed after it.
    loop.clock().setTimeScale(1);
    engine::WebClient::SetManualPumpWaitSeconds(pumpWait);
    // The start completes in spite of the timeout: it logs a warning and leaves the consents empty
    // instead of failing or holding up the load.
    ASSERT_TRUE(start.IsCompleted());
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "Timeout while refreshing consents during startup"));
    EXPECT_FALSE(consents->GetConsent("tos"));
    server.SetFault(services::SondelBackendFault::None, services::SondelBackendPart::Privacy);
}

// ---- the dialog services over scripted adapters

namespace {

struct ScriptedConsents : IConsentsService {
    bool ageRequired = false;
    std::optional<Sondel::ConsentRecords::Consent> gdpr;
    std::vector<std::string> answers;
    std::vector<int> ages;
    core::Task<void> StartAsync() override { return core::Tasks::CompletedTask(); }
    core::Task<void> RefreshAsync() override { return core::Tasks::CompletedTask(); }
    void Refresh(std::function<void()> ok, std::function<void()>) override { ok(); }
    bool IsFeatureEligible(Sondel::Consents::Fev) override { return true; }
    bool IsAgeCheckRequired() override { return ageRequired; }
    std::optional<Sondel::ConsentRecords::Consent> GetConsent(const std::string& id) override {
        // Only the GDPR consent can be served, and only once a test has filled it in; any other
        // id, "tos" included, comes back empty.
        return id == GdprService::ConsentId ? gdpr : std::nullopt;
    }
    core::Task<void> UpdateAnswerAsync(const std::string& id, Answer answer) override {
        answers.push_back(id + "=" + Sondel::ConsentRecords::ToString(answer));
        // The answer is written back into the served consent, so a later start sees it as
        // answered. Without this the consent dialog test would be shown its dialog again on the
        // last start.
        if (id == GdprService::ConsentId && gdpr) gdpr->Answer = answer;
        return core::Tasks::CompletedTask();
    }
    core::Task<void> SetPlayerAgeAsync(int age) override {
        ages.push_back(age);
        return core::Tasks::CompletedTask();
    }
    void Dispose() override {}
};

struct ScriptedTos : IAsyncTosDialogAdapter {
    State initial;
    State shown;
    // Points at the factory's counter, so shows are summed over all the dialogs it makes. The
    // factory must therefore outlive them.
    int* shows;
    core::Task<State> InitializeAsync() override { return core::Tasks::FromResult(initial); }
    core::Task<State> ShowAsync() override {
        ++*shows;
        return core::Tasks::FromResult(shown);
    }
};

struct ScriptedTosFactory : TosDialogAdapterFactory {
    // The base class gets null dependencies, which is enough because Create is overridden and uses
    // none of them.
    ScriptedTosFactory() : TosDialogAdapterFactory(nullptr, nullptr, nullptr) {}
    std::deque<std::pair<State, State>> rounds; // (initial, shown) per dialog
    int made = 0, shows = 0;
    std::shared_ptr<IAsyncTosDialogAdapter> Create() override {
        ++made;
        // The pair is copied out before the pop, so the values stay valid once their entry is
        // gone. At least one round must be set before a dialog is asked for, since front needs an
        // element.
        auto [initial, shown] = rounds.front();
        // The last round is kept and repeats for any further dialog, so a script needs to list
        // only the rounds that differ.
        if (rounds.size() > 1) rounds.pop_front();
        auto dialog = std::make_shared<ScriptedTos>();
        dialog->initial = initial;
        dialog->shown = shown;
        dialog->shows = &shows;
        return dialog;
    }
};

struct AgePresenter : IAgeCheckPresenter {
    int age = 0;
    core::Task<int> ShowWithResultAsync() override { return core::Tasks::FromResult(age); }
};

struct GdprPresenter : IGdprPresenter {
    // Belongs to the test. Each show takes one result off the front, so the number left tells how
    // often the dialog appeared; there must be at least one for every expected show.
    std::deque<bool>* results;
    core::Task<bool> ShowWithResultAsync() override {
        const bool r = results->front();
        results->pop_front();
        return core::Tasks::FromResult(r);
    }
};

struct DialogServicesTest : testsupport::SceneFixture {
    std::shared_ptr<ScriptedConsents> consents = std::make_shared<ScriptedConsents>();
};

} // namespace

TEST_F(DialogServicesTest, TheTermsAreAskedUntilAcceptedAndNotAtAllWhenAcceptedBefore) {
    auto factory = std::make_shared<ScriptedTosFactory>();
    // Two rounds: the first dialog is shown and ends without acceptance, so a second is created,
    // and that one ends accepted. This gives two dialogs made and a single "tos=Yes" sent, with
    // nothing sent for the first round.
    factory->rounds = {{State::TosStateNotAccepted, State::TosStateNotAccepted},
                       {State::TosStateNotAccepted, State::TosStateAccepted}};
    TermsService terms(consents, factory);
    auto start = terms.StartAsync();
    // All the scripted tasks are already complete, so the start finishes without a frame being
    // run. Reading the result afterwards would rethrow a failure.
    ASSERT_TRUE(start.IsCompleted());
    start.Result();
    EXPECT_EQ(factory->made, 2); // the terms link was read, the dialog came again
    EXPECT_EQ(consents->answers, std::vector<std::string>{"tos=Yes"});
    auto again = terms.StartAsync(); // accepted in this run: nothing more
    EXPECT_EQ(factory->made, 2);

    auto elsewhere = std::make_shared<ScriptedTosFactory>();
    // The first state decides: already accepted means the dialog is created and initialised but
    // not shown, so the Unknown in second place is not reached.
    elsewhere->rounds = {{State::TosStateAccepted, State::TosStateUnknown}};
    TermsService accepted(consents, elsewhere);
    accepted.StartAsync().Result();
    EXPECT_EQ(elsewhere->shows, 0);

    auto broken = std::make_shared<ScriptedTosFactory>();
    // Unknown is neither accepted nor refused, so the start throws instead of asking again or
    // treating the terms as accepted.
    broken->rounds = {{State::TosStateUnknown, State::TosStateUnknown}};
    TermsService offline(consents, broken);
    EXPECT_THROW(offline.StartAsync().Result(), Sondel::ArgumentOutOfRangeException);
}

TEST_F(DialogServicesTest, TheAgeIsAskedOnlyWhenRequiredAndGoesToTheBackend) {
    auto container = core::DiContainer::Create();
    auto presenter = std::make_shared<AgePresenter>();
    presenter->age = 27;
    // The factory is handed the container and finds the presenter there, so it has to be bound
    // before the age is asked for.
    container->Bind<IAgeCheckPresenter>().FromInstance(presenter);
    FevService fev(consents, std::make_shared<CustomFevDialogAdapterFactory>(consents, container));
    fev.StartAsync().Result();
    // With no age required the presenter's 27 goes unused. The same service asks on its next start
    // once the requirement is set, so it must read that afresh each time.
    EXPECT_TRUE(consents->ages.empty());
    consents->ageRequired = true;
    fev.StartAsync().Result();
    EXPECT_EQ(consents->ages, std::vector<int>{27});
}

TEST_F(DialogServicesTest, TheConsentDialogShowsWhileUnansweredAndAcceptingAnswersYes) {
    auto container = core::DiContainer::Create();
    std::deque<bool> results{false, true};
    auto presenter = std::make_shared<GdprPresenter>();
    presenter->results = &results;
    container->Bind<IGdprPresenter>().FromInstance(presenter);
    GdprService gdpr(consents, std::make_shared<CustomGdprDialogAdapterFactory>(consents, container));
    gdpr.StartAsync().Result(); // not served: not shown
    EXPECT_EQ(results.size(), 2u);
    // A default consent counts as unanswered, which is why the next start shows the dialog.
    consents->gdpr = Sondel::ConsentRecords::Consent{};
    consents->gdpr->Id = GdprService::ConsentId;
    consents->gdpr->Sections = {{"button-privacy", "Privacy", "en", "https://pellum.example/privacy"}};
    gdpr.StartAsync().Result(); // back from the options page once, then accepted
    EXPECT_TRUE(results.empty());
    // One answer for two shows: the false result only brings the dialog back, and just the
    // accepting true is sent on.
    EXPECT_EQ(consents->answers, std::vector<std::string>{"personalised-ads-and-ua=Yes"});
    results = {true};
    gdpr.StartAsync().Result(); // answered now: not shown
    EXPECT_EQ(results.size(), 1u);

    // The list of opened addresses is static, so it is emptied first to leave only what the two
    // redirects add.
    engine::Application::ClearOpenedUrls();
    gdpr.RedirectToPrivacy();
    gdpr.RedirectToOptions(); // no such section: nothing opens
    EXPECT_EQ(engine::Application::OpenedUrls(), std::vector<std::string>{"https://pellum.example/privacy"});
}
