/*
 * Drives the Google and Facebook sign-ins through the dialog that stands in for the real
 * providers, with a local cloud checking the tokens. A test starts a sign-in, which returns a
 * pending task, then runs frames, fills in or cancels the dialog and looks at the task's result.
 * The bridge's configuration, the current dialog and the login are reached through statics, so the
 * fixture sets up the paths, the cloud and the client ids for each test.
 */
#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/widgets/InputField.h"
#include "services/firebase/Auth.h"
#include "services/firebase/LocalCloud.h"
#include "services/social/SignInDialog.h"
#include "services/social/SocialSignIn.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

using namespace services;
using services::social::SignInDialog;

namespace {
struct SocialSignInTest : testsupport::SceneFixture {
    // The client ids are set every time because one of the tests blanks them.
    SocialSignInTest() {
        engine::Paths::SetPersistentDataPath(folder.path() / "prefs");
        firebase::LocalCloud::Start(folder.path());
        social::GoogleSignInBridge::Configure("web-client", "ios-client");
    }
    ~SocialSignInTest() override { firebase::LocalCloud::Stop(); }
    // Answers the open dialog as a player would.
    void Answer(const std::string& account) {
        // A frame runs before the dialog is looked up and another after it is accepted, so callers
        // can check their task as soon as this returns.
        RunFrames(1);
        auto* dialog = SignInDialog::Current();
        ASSERT_NE(dialog, nullptr);
        dialog->field->setText(account);
        dialog->Accept();
        RunFrames(1);
    }
    test::TempFolder folder;
};
} // namespace

TEST_F(SocialSignInTest, GoogleSignInGivesACheckedTokenForTheTypedAccount) {
    auto first = social::GoogleSignInBridge::SignIn();
    Answer("Ann@Example.org");
    ASSERT_TRUE(first.IsCompleted());
    auto user = first.Result();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Email, "ann@example.org");
    EXPECT_EQ(user->DisplayName, "ann");
    auto identity =
        firebase::LocalIdentityTokens::Verify(firebase::GoogleAuthProvider::ProviderId, user->IdToken);
    ASSERT_TRUE(identity);
    // The id inside the verified token must agree with the one reported beside it.
    EXPECT_EQ(identity->UserId, user->UserId);
    // The same account typed again is the same Google account.
    auto second = social::GoogleSignInBridge::SignIn();
    Answer("ann@example.org");
    // Only the letter case differs from the first sign-in, and the user id must not change with
    // it.
    EXPECT_EQ(second.Result()->UserId, user->UserId);
}

TEST_F(SocialSignInTest, ACancelledOrUnconfiguredGoogleSignInGivesNothing) {
    auto cancelled = social::GoogleSignInBridge::SignIn();
    RunFrames(1);
    SignInDialog::Current()->Cancel();
    // Cancelling completes the task at once, without another frame. It counts as completed with an
    // empty result, not as a failure.
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_FALSE(cancelled.Result());
    // A second dialog replaces the first, which answers as cancelled.
    auto replaced = social::GoogleSignInBridge::SignIn();
    auto latest = social::GoogleSignInBridge::SignIn();
    EXPECT_TRUE(replaced.IsCompleted());
    EXPECT_FALSE(replaced.Result());
    Answer("bob@example.org");
    EXPECT_TRUE(latest.Result());

    // With blank client ids the sign-in completes at once and opens no dialog, so nothing is left
    // waiting for an answer.
    social::GoogleSignInBridge::Configure("", "");
    auto unconfigured = social::GoogleSignInBridge::SignIn();
    EXPECT_TRUE(unconfigured.IsCompleted());
    EXPECT_FALSE(unconfigured.Result());
    EXPECT_EQ(SignInDialog::Current(), nullptr);
}

TEST_F(SocialSignInTest, AFacebookLoginIsKeptOnTheDeviceUntilLogOut) {
    auto login = social::FacebookSdk::LogInWithReadPermissions({"public_profile"});
    Answer("Ann Smith");
    ASSERT_TRUE(login.IsCompleted());
    ASSERT_TRUE(social::FacebookSdk::IsLoggedIn());
    // A copy is taken because the next run below starts without a current token.
    const auto token = *social::FacebookSdk::CurrentAccessToken();
    EXPECT_TRUE(
        firebase::LocalIdentityTokens::Verify(firebase::FacebookAuthProvider::ProviderId, token.TokenString));

    // A new run of the app on the same device.
    core::ProcessContext nextRun;
    // The new context begins without the earlier setup, so the path and the cloud are set again.
    // Both use the same folders, which is what makes this the same device.
    engine::Paths::SetPersistentDataPath(folder.path() / "prefs");
    firebase::LocalCloud::Start(folder.path());
    // The saved login does not come back by itself; RetrieveLoginStatus has to be called and given
    // frames to finish.
    EXPECT_FALSE(social::FacebookSdk::IsLoggedIn());
    auto status = social::FacebookSdk::RetrieveLoginStatus();
    RunFrames(2);
    ASSERT_TRUE(social::FacebookSdk::IsLoggedIn());
    EXPECT_EQ(social::FacebookSdk::CurrentAccessToken()->UserId, token.UserId);

    social::FacebookSdk::LogOut();
    EXPECT_FALSE(social::FacebookSdk::IsLoggedIn());
    // Logging out must also remove the saved entry, not just the login in memory.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(social::FacebookSdk::LoginKey));
}
