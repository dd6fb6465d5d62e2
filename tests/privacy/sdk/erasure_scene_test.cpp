/*
 * Follows the erasure of a player's data from request through dialog to cancellation or
 * completion, against a test backend. The service looks up the state through an eraser and shows a
 * dialog when an erasure is pending; closing that dialog cancels the erasure. Because showing does
 * not finish until the dialog closes, tests start the operation, run the loop until the dialog is
 * open, press a button and only then await the result. The last test checks parsing and locale
 * matching without a backend.
 */
#include <chrono>
#include <set>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "privacy/erasure/ErasureService.h"
#include "privacy/sdk/Eraser.h"
#include "privacy/sdk/ErasureDialog.h"
#include "privacy/sdk/SdkResources.h"
#include "support/FakeSessionProvider.h"
#include "support/PrivacyBackendFixture.h"

using framework::privacy::ErasureService;
using Sondel::Eraser;
using Sondel::ErasureDialog;

namespace {

// A fixed culture keeps the dialog's language and date format independent of the machine running
// the tests.
struct Culture : framework::ICultureInfo {
    std::string Name() const override { return "en-US"; }
};

struct ErasureTest : testsupport::PrivacyBackendFixture {
    std::shared_ptr<Sondel::Session> session;
    std::shared_ptr<testsupport::FakeSessionProvider> provider = std::make_shared<testsupport::FakeSessionProvider>();
    std::shared_ptr<ErasureService> service;

    ErasureTest() {
        StartBackend();
        // The resource folder is a static setting, so the destructor clears it again to keep it
        // from reaching other tests.
        Sondel::SdkResources::SetFolder(PELLUM_CONTENT_DIR);
        session = LoggedIn();
        // The provider must be ready and hold the logged-in session before the service uses it.
        provider->ready = true;
        provider->Use(session);
        service = std::make_shared<ErasureService>(
            std::make_shared<framework::privacy::EraserProvider>(provider),
            std::make_shared<framework::privacy::ErasureDialogAdapterFactory>(provider, std::make_shared<Culture>()));
    }
    ~ErasureTest() override { Sondel::SdkResources::SetFolder({}); }

    // Wall-clock time in milliseconds, the unit in which the backend is given its erasure times.
    static std::int64_t NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace

TEST_F(ErasureTest, WithoutAnErasureNothingIsShown) {
    auto dialogs = Dialogs();
    Eraser eraser(session);
    auto state = Await(eraser.GetErasureStateAsync());
    ASSERT_TRUE(state.IsSuccessful());
    EXPECT_EQ(state.Erasure->State, Eraser::ErasureState::StateNotScheduled);
    // Zero stands for no planned time, so the state has to be looked at before the time is.
    EXPECT_EQ(state.Erasure->ScheduledErasure, 0);
    Await(service->StartAsync());
    EXPECT_FALSE(Await(service->IsErasureRequested()));
    EXPECT_TRUE(dialogs->shown.empty());
    // The dialog treats a missing erasure as an init error, while the service above simply shows
    // nothing.
    ErasureDialog dialog(session, "en");
    EXPECT_EQ(Await(dialog.InitializeAsync()).Code, ErasureDialog::ErrorCode::NotScheduledError);
}

TEST_F(ErasureTest, AScheduledErasureIsShownWithItsDayAndClosingTheDialogCancelsIt) {
    auto dialogs = Dialogs();
    loop.clock().SetUtcOffsetSeconds(3600);
    // 2030-01-02 03:04:05 UTC, 04:04 on the device.
    ASSERT_TRUE(server.SetErasure(PlayerId(*session), "SCHEDULED", 1893553445000));
    EXPECT_TRUE(Await(service->IsErasureRequested()));
    core::LogCapture capture;
    // Starting is not awaited here, because it completes only after the dialog has closed.
    // Awaiting it now would leave nobody to press a button.
    auto starting = service->StartAsync();
    RunUntil([&] { return dialogs->Open(); });
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title,
              "Your purchases, game progress, and personal data will be erased on 1/2/30, 4:04 AM");
    EXPECT_EQ(dialogs->shown[0].buttons, std::vector<std::string>{"Cancel Erasure"});
    // -1 is no button index: it is a close without a choice, and it cancels just as the button
    // does.
    dialogs->Press(-1); // however it closes
    Await(starting);
    EXPECT_TRUE(capture.Contains("Erasure cancelled"));
    EXPECT_FALSE(Await(service->IsErasureRequested()));
}

TEST_F(ErasureTest, AnErasureInProgressCannotBeCancelledAndADoneOneIsNotShown) {
    auto dialogs = Dialogs();
    // The planned time is still a minute ahead, so it is the state, not the time, that makes
    // cancelling impossible.
    ASSERT_TRUE(server.SetErasure(PlayerId(*session), "IN_PROGRESS", NowMs() + 60000));
    ErasureDialog dialog(session, "de-AT");
    EXPECT_TRUE(Await(dialog.InitializeAsync()).IsSuccessful);
    auto showing = dialog.ShowAsync();
    RunUntil([&] { return dialogs->Open(); });
    // "de-AT" is shown with the German text, as the region has no text of its own here.
    EXPECT_EQ(dialogs->shown[0].buttons, std::vector<std::string>{"Löschung abbrechen"});
    dialogs->Press(0);
    const auto result = Await(showing);
    // The press asks for a cancellation, the backend's state rules it out, and the dialog then
    // remembers the erasure as completed.
    EXPECT_EQ(result.Code, ErasureDialog::ErrorCode::AlreadyErasedError);
    EXPECT_TRUE(dialog.GetErasureCompleted());

    ASSERT_TRUE(server.SetErasure(PlayerId(*session), "SUCCEEDED", NowMs()));
    core::LogCapture capture;
    ErasureDialog done(session, "en");
    EXPECT_EQ(Await(done.InitializeAsync()).Code, ErasureDialog::ErrorCode::AlreadyErasedError);
    // After a failed init, showing only logs and returns. The count of one below is still the
    // earlier dialog.
    Await(done.ShowAsync());
    EXPECT_TRUE(capture.Contains("Attempt to show without prior init"));
    EXPECT_EQ(dialogs->shown.size(), 1u);
}

TEST_F(ErasureTest, ARequestSchedulesThirtyDaysAheadAndShowsTheDialogAtOnce) {
    auto dialogs = Dialogs();
    auto requesting = service->RequestErasureAsync();
    RunUntil([&] { return dialogs->Open(); });
    dialogs->Press(0);
    auto record = Await(requesting);
    ASSERT_TRUE(record);
    // The returned record describes the request as it was made, so it still says scheduled
    // although the button has just cancelled the erasure.
    EXPECT_EQ(record->State(), Eraser::ErasureState::StateScheduled);
    // Both times are in seconds: 30 × 24 × 3600 is 2592000, with two seconds of tolerance.
    EXPECT_NEAR(static_cast<double>(record->ScheduledErasure() - record->Created()), 30.0 * 24 * 3600, 2);
    EXPECT_FALSE(Await(service->IsErasureRequested()));
}

TEST_F(ErasureTest, ALookupWithoutAnAnswerFailsTheStartAndAnErasureTheDayHasPassedIsCarriedOut) {
    server.SetFault(services::SondelBackendFault::Down);
    auto failing = service->StartAsync();
    // The loop runs until the task is complete, so that reading its result rethrows the failure
    // inside the check.
    RunUntil([&] { return failing.IsCompleted(); });
    EXPECT_THROW(failing.Result(), std::runtime_error);
    server.SetFault(services::SondelBackendFault::None);

    // The planned time lies one second in the past, so the next lookup already reports the erasure
    // as carried out.
    ASSERT_TRUE(server.SetErasure(PlayerId(*session), "SCHEDULED", NowMs() - 1000));
    Eraser eraser(session);
    EXPECT_EQ(Await(eraser.GetErasureStateAsync()).Erasure->State, Eraser::ErasureState::StateSucceeded);
    auto after = NewSession();
    EXPECT_FALSE(Await(after->RestoreAsync()).IsSuccessful()); // the erased player is gone
}

TEST(ErasureRecords, TheWireFormAndTheLocaleMatch) {
    // Milliseconds become whole seconds by division: 1999 gives 1, and -1500 gives -1 where
    // rounding down would give -2.
    const auto record = Eraser::ParseErasure(
        R"({"state":"IN_PROGRESS","created":1999,"lastModified":2000,"scheduledErasure":-1500})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->State, Eraser::ErasureState::StateInProgress);
    EXPECT_EQ(record->Created, 1);
    EXPECT_EQ(record->ScheduledErasure, -1); // truncated towards zero
    // The record lacks lastModified, and a record with a missing time is rejected as a whole.
    EXPECT_FALSE(Eraser::ParseErasure(R"({"state":"SCHEDULED","created":1,"scheduledErasure":2})"));
    // State texts are matched exactly. An unknown one such as the lower-case form does not fail
    // the parse but reads as not scheduled.
    EXPECT_EQ(Eraser::ParseErasure(R"({"state":"scheduled","created":1,"lastModified":1,"scheduledErasure":2})")->State,
              Eraser::ErasureState::StateNotScheduled);

    auto keys = [](std::initializer_list<const char*> list) {
        std::set<std::string> set(list.begin(), list.end());
        // The set is captured by value, because the returned function is used after this lambda
        // has ended.
        return [set](const std::string& key) { return set.contains(key); };
    };
    // The underscore is accepted as a separator, and the region is dropped when only the language
    // is available.
    EXPECT_EQ(ErasureDialog::GetBestMatchForLocale("pt_BR", keys({"pt", "en"})), "pt");
    // There is no fallback to "en" inside the match: the caller gets nothing and has to choose a
    // default itself.
    EXPECT_EQ(ErasureDialog::GetBestMatchForLocale("de-AT", keys({"pt", "en"})), std::nullopt);
    // Parts are dropped from the end, so "zh-Hant" is found before the shorter "zh".
    EXPECT_EQ(ErasureDialog::GetBestMatchForLocale("zh-Hant-TW", keys({"zh-Hant", "zh"})), "zh-Hant");
}
