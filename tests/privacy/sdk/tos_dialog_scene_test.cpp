/*
 * Runs the terms of service dialog from init through a button press to the resulting state. Init
 * must succeed before the dialog can be shown, and it needs both dialog support and an answer from
 * the backend. Accepting stores the answer at the backend, so a later dialog learns of it during
 * init.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "privacy/sdk/TosDialog.h"
#include "support/PrivacyBackendFixture.h"

using Sondel::TosDialog;
using State = Sondel::TosDialog::TosState;

namespace {
struct TosDialogTest : testsupport::PrivacyBackendFixture {
    TosDialogTest() { StartBackend(); }
};
} // namespace

TEST_F(TosDialogTest, AcceptingRecordsYesAndTheNextDialogKnowsItAtOnce) {
    auto dialogs = Dialogs();
    auto session = LoggedIn();
    TosDialog dialog(session, "en");
    // Before init the state is unknown, which is different from not accepted.
    EXPECT_EQ(dialog.GetTosState(), State::TosStateUnknown);
    auto initialized = Await(dialog.InitializeAsync());
    EXPECT_TRUE(initialized.IsSuccessful);
    EXPECT_EQ(initialized.State, State::TosStateNotAccepted);

    auto showing = dialog.ShowAsync();
    // Showing stays pending until a button is pressed, so the loop runs only until the dialog is
    // open.
    RunUntil([&] { return dialogs->Open(); }, 10);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Terms of Service");
    EXPECT_EQ(dialogs->shown[0].buttons, (std::vector<std::string>{"Accept", "Read the terms"}));
    dialogs->Press(0);
    auto shown = Await(showing);
    EXPECT_EQ(shown.State, State::TosStateAccepted);
    EXPECT_EQ((*server.ConsentAnswer(PlayerId(*session), "tos"))["answer"], "YES");

    TosDialog again(session, "en");
    // The second dialog is never shown: its init alone brings back the accepted state.
    EXPECT_EQ(Await(again.InitializeAsync()).State, State::TosStateAccepted);
}

TEST_F(TosDialogTest, TheTermsButtonOpensTheTermsAndLeavesThemUnaccepted) {
    auto dialogs = Dialogs();
    auto session = LoggedIn();
    TosDialog dialog(session, "en");
    Await(dialog.InitializeAsync());
    engine::Application::ClearOpenedUrls();
    auto showing = dialog.ShowAsync();
    RunUntil([&] { return dialogs->Open(); }, 10);
    // Button 1 is "Read the terms". It ends the dialog without acceptance, so the terms have to be
    // offered again.
    dialogs->Press(1);
    EXPECT_EQ(Await(showing).State, State::TosStateNotAccepted);
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], server.BaseUrl() + "/legal/terms.html");
    // Reading the terms stores no answer at all, not even a refusal.
    EXPECT_FALSE(server.ConsentAnswer(PlayerId(*session), "tos"));
}

TEST_F(TosDialogTest, WithoutDialogsOrTermsItCannotRunAndShowingUninitialisedShowsNothing) {
    auto session = LoggedIn();
    core::LogCapture capture;
    // No dialog support has been set up yet at this point, so init fails although the session is
    // valid.
    TosDialog dialog(session, "en");
    auto unsupported = Await(dialog.InitializeAsync());
    EXPECT_FALSE(unsupported.IsSuccessful);
    EXPECT_EQ(unsupported.Message, "Not supported");
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Not supported on this platform"));

    auto dialogs = Dialogs();
    server.SetFault(services::SondelBackendFault::Down);
    // The same dialog object is tried again. Dialogs now exist, so this time the backend is what
    // is missing and the state stays unknown.
    auto offline = Await(dialog.InitializeAsync());
    EXPECT_EQ(offline.State, State::TosStateUnknown);
    EXPECT_EQ(Await(dialog.ShowAsync()).State, State::TosStateUnknown);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Attempt to show without prior init"));
    EXPECT_TRUE(dialogs->shown.empty());
}
