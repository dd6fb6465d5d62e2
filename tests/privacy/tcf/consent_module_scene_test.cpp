/*
 * Tests the consent module on top of a native consent library that answers on its own thread.
 * Calls return tasks, while status and dialog events are handed over to the main thread, so tests
 * await with AwaitLibrary and then let the library settle before they look at events. A module
 * must be initialized before it shows a dialog, shows one dialog at a time, and ends its pending
 * work when disposed. Library faults are static state, set before the call they should affect.
 */
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "framework/sondel/SondelErrors.h"
#include "privacy/tcf/Consent.h"
#include "privacy/tcf/ConsentFactory.h"
#include "privacy/tcf/ConsentsHelper.h"
#include "privacy/tcf/Interop.h"
#include "support/TcfLibraryFixture.h"

using namespace Sondel::TcfConsent;
using services::tcf::TcfLibraryFault;
using services::tcf::TcfNativeLibrary;

namespace {

struct ConsentModuleTest : testsupport::TcfLibraryFixture {
    std::shared_ptr<Sondel::Session> session;
    std::vector<Status> statuses;
    // The thread of each status event is kept so the tests can prove that no event arrived on the
    // library's thread.
    std::vector<std::thread::id> eventThreads;
    int showing = 0, dismissed = 0;
    core::Subscriptions listening;

    ConsentModuleTest() {
        StartBackend();
        session = LoggedIn();
    }
    // The handlers are attached before the module is initialized, so the first status is not
    // missed. They write into the fixture, which also holds the subscriptions.
    std::shared_ptr<IConsent> Module() {
        auto module = ConsentFactory::Create(session);
        listening += module->StatusChanged().Add([this](IConsent*, Status s) {
            statuses.push_back(s);
            eventThreads.push_back(std::this_thread::get_id());
        });
        listening += module->DialogShowing().Add([this](IConsent*, bool) { ++showing; });
        listening += module->DialogDismissed().Add([this](IConsent*, bool) { ++dismissed; });
        return module;
    }
};

// A helper whose first fetch fails outright (not a cancellation).
struct BrokenHelper : ConsentsHelper {
    using ConsentsHelper::ConsentsHelper;
    int fails = 1;
    core::Task<void> InitializeAsync(core::CancellationToken token) override {
        // The counter is compared and then lowered: 1 throws, 0 goes on to the real fetch. The
        // method is not a coroutine, so the exception leaves the call itself and does not arrive
        // inside a returned task.
        if (fails-- > 0) throw std::runtime_error("the consents could not be read");
        return ConsentsHelper::InitializeAsync(token);
    }
};

} // namespace

TEST_F(ConsentModuleTest, TheLibraryAnswersOnItsThreadAndTheEventsArriveOnTheMainThread) {
    auto module = Module();
    // A call that comes too early yields an error result and not an exception.
    EXPECT_EQ(Await(module->ShowDialogAsync(false, {})).ErrorCode, ErrorCode::NotInitialized);
    // A second start while the first runs shares its outcome.
    auto first = module->InitializeAsync({});
    auto second = module->InitializeAsync({});
    EXPECT_TRUE(AwaitLibrary(first).IsSuccessful());
    EXPECT_TRUE(AwaitLibrary(second).IsSuccessful());
    SettleLibrary();
    // Two starts were requested, yet one status arrives, because both shared a single run.
    ASSERT_EQ(statuses, std::vector<Status>{Status::Required});
    EXPECT_EQ(eventThreads[0], std::this_thread::get_id());
    EXPECT_TRUE(module->IsDialogRequired()); // the player has not chosen and the backend has no answer

    // The onboarding dialog: showing, the choice, the sync to the backend, the new status.
    auto dialog = module->ShowDialogIfRequiredAsync({});
    // The dialog opens from the library's side after an unknown number of rounds. The limit of 100
    // makes the test fail at the assertion below and not hang.
    for (int i = 0; i < 100 && !tcfDialog->Open(); ++i)
        SettleLibrary(1);
    ASSERT_TRUE(tcfDialog->Open());
    SettleLibrary();
    EXPECT_EQ(showing, 1);
    // The second request is turned down at once and leaves the open dialog and its pending task
    // alone.
    EXPECT_EQ(Await(module->ShowDialogAsync(false, {})).ErrorCode, ErrorCode::DialogAlreadyShowing);
    tcfDialog->Answer(true);
    EXPECT_TRUE(AwaitLibrary(dialog).IsSuccessful());
    SettleLibrary();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(statuses.back(), Status::Obtained);
    for (auto id : eventThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(module->IsDialogRequired());
    // The choice has reached the backend: it holds the same string as the library on the device.
    EXPECT_EQ((*server.ConsentAnswer(PlayerId(*session), "tcf"))["properties"]["tcstring"],
              TcfNativeLibrary::GetTcfString());
    // Asked twice, the status is reported twice.
    module->GetStatus();
    module->GetStatus();
    // One report came from the dialog's choice and two from the explicit requests, which makes
    // three even though the status did not change.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), Status::Obtained), 3);
}

TEST_F(ConsentModuleTest, FailuresOfTheLibraryComeBackAsResultsWithTheNativeCode) {
    auto module = Module();
    TcfNativeLibrary::SetFault(TcfLibraryFault::InitializeFails);
    core::LogCapture capture;
    const auto failed = AwaitLibrary(module->InitializeAsync({}));
    EXPECT_EQ(failed.ErrorCode, ErrorCode::Native);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Failed to initialize TCF consent: Native:"));

    TcfNativeLibrary::SetFault(TcfLibraryFault::DialogFails);
    // The same module starts successfully after its failed start, so a failure does not use it up.
    ASSERT_TRUE(AwaitLibrary(module->InitializeAsync({})).IsSuccessful());
    const auto dialog = AwaitLibrary(module->ShowDialogAsync(false, {}));
    EXPECT_EQ(dialog.ErrorCode, ErrorCode::Native);
    // The failure came before the dialog opened, so the player saw nothing.
    EXPECT_EQ(tcfDialog->shown, 0);
    TcfNativeLibrary::SetFault(TcfLibraryFault::None);

    // The native status 4 lies outside the known range and is rejected, not mapped to some
    // default.
    EXPECT_THROW(Interop::ToStatus(4), Sondel::ArgumentOutOfRangeException);
}

TEST_F(ConsentModuleTest, AFailedStartIsClearedSoTheNextStartDoesNotWaitForIt) {
    auto helper = std::make_unique<BrokenHelper>(session);
    TcfNativeLibrary::SetPlayer(PlayerId(*session));
    // The module is built directly here so that it can be given the failing helper, which it then
    // owns.
    Consent module(std::move(helper));
    auto first = module.InitializeAsync({});
    // The helper throws at once, so the task is already complete without the loop having run. The
    // exception waits in the task until its result is read.
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_THROW(first.Result(), std::runtime_error);
    EXPECT_TRUE(AwaitLibrary(module.InitializeAsync({})).IsSuccessful());
}

TEST_F(ConsentModuleTest, DisposingEndsWhatIsPendingAsCancelledAndLaterCallsAsDisposed) {
    auto module = Module();
    ASSERT_TRUE(AwaitLibrary(module->InitializeAsync({})).IsSuccessful());
    auto dialog = module->ShowDialogAsync(true, {});
    for (int i = 0; i < 100 && !tcfDialog->Open(); ++i)
        SettleLibrary(1);
    ASSERT_TRUE(tcfDialog->lastWasOptions);
    // Disposing completes the pending dialog task within the call itself, which is why it can be
    // checked without running the loop.
    module->Dispose();
    ASSERT_TRUE(dialog.IsCompleted());
    EXPECT_THROW(dialog.Result(), core::OperationCanceledException);
    tcfDialog->Answer(false); // the library's late answer reaches nobody
    SettleLibrary();
    // After disposal, calls return an error result. Only work that was already pending ends with
    // the cancellation exception.
    EXPECT_EQ(Await(module->InitializeAsync({})).ErrorCode, ErrorCode::AlreadyDisposed);
    EXPECT_EQ(Await(module->ShowDialogAsync(false, {})).ErrorCode, ErrorCode::AlreadyDisposed);
}
