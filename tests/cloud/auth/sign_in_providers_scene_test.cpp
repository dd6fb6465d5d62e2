/*
 * Runs the email, Facebook and Google providers through the authentication service and checks
 * which account each path reaches and what the player is told. The shared helper signs in and,
 * where a name or address is given, answers the dialog with it; the returned record then shows
 * success, id, message and error type. With a user already signed in, Google and Facebook link to
 * that user, and without one they sign in. After several flows the captured log is searched for
 * addresses, passwords and tokens. The last test builds user records directly, without a service.
 */
#include <memory>
#include <string>
#include <vector>

#include "cloud/auth/AccountPopups.h"
#include "cloud/auth/AuthFixture.h"
#include "cloud/auth/FirebaseUser.h"

using namespace authtest;
using cloud::ErrorType;
using services::firebase::CloudFault;
using services::firebase::LocalCloud;
using services::social::FacebookSdk;
using services::social::SignInDialog;

namespace {

// Looks the providers up in the service by type, so that a test sets data on the same object the
// service signs in with.
struct SignInProvidersTest : AuthFixture {
    std::shared_ptr<cloud::EmailPasswordAuthenticator> Email() {
        return service->GetAuthenticationProvider<cloud::EmailPasswordAuthenticator>();
    }
    std::shared_ptr<cloud::FacebookAuthenticator> Facebook() {
        return service->GetAuthenticationProvider<cloud::FacebookAuthenticator>();
    }
    std::shared_ptr<cloud::GoogleAuthenticator> Google() {
        return service->GetAuthenticationProvider<cloud::GoogleAuthenticator>();
    }
    // Nothing the player typed as an address, and no token, ever reaches the log.
    void ExpectNotLogged(const std::string& secret) {
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << "logged: " << line.text;
    }
};

} // namespace

TEST_F(SignInProvidersTest, EmailSignInCreatesTheAccountOnlyWhenAskedAndForgetsThePassword) {
    auto email = Email();
    // Two entries carry no create flag, which counts as false, so an unknown address fails instead
    // of making an account.
    email->SetCustomData({"ann@example.org", "secret-pass-1"});
    auto missing = SignInWith(email);
    EXPECT_FALSE(missing->Success());
    EXPECT_EQ(missing->ErrorType(), ErrorType::Faulted);
    EXPECT_EQ(missing->Message()->rfind("SignInWithEmailAndPasswordAsync encountered an error: ", 0), 0u);
    // The password is dropped after a failed attempt as well. That is why the details are set
    // again before each later attempt in this test.
    EXPECT_FALSE(email->HasPassword());

    // The odd spacing and capitals are deliberate: the flag is trimmed and compared without regard
    // to case.
    email->SetCustomData({"ann@example.org", "secret-pass-1", " TRUE "});
    auto created = SignInWith(email);
    ASSERT_TRUE(created->Success());
    EXPECT_FALSE(created->IsAnonymous());
    // The account comes from a sign-up that follows the failed sign-in, not from the sign-in
    // itself.
    EXPECT_TRUE(log.Contains("Trying to Sign Up"));
    EXPECT_FALSE(email->HasPassword());
    // The address stays after the attempt; the password alone is cleared.
    EXPECT_EQ(email->Email(), "ann@example.org");

    // The account exists now: the same details sign in, a wrong password does not.
    Auth().SignOut();
    email->SetCustomData({"ann@example.org", "secret-pass-1"});
    // The same id shows that the existing account was entered and no second one was made.
    EXPECT_EQ(SignInWith(email)->Id(), created->Id());
    // With the flag at false, a wrong password ends in a failure and cannot fall through to a
    // sign-up.
    email->SetCustomData({"ann@example.org", "wrong-pass-2", "false"});
    EXPECT_FALSE(SignInWith(email)->Success());

    // Sign-up on its own, for a taken address: the sign-up error.
    email->SetCustomData({"ann@example.org", "secret-pass-1"});
    auto signUp = service->SignUp(email);
    Await(signUp);
    EXPECT_FALSE(service->AuthenticatorUserResult()->Success());
    EXPECT_FALSE(email->HasPassword());

    // Searched at the end, so the log already holds the failed, the creating, the wrong-password
    // and the sign-up attempts.
    ExpectNotLogged("ann@example.org");
    ExpectNotLogged("secret-pass-1");
    ExpectNotLogged("wrong-pass-2");
}

TEST_F(SignInProvidersTest, EmailCustomDataNeedsTwoEntriesAndABooleanCreateFlag) {
    auto email = Email();
    // `create` is compared in rows that do not throw; in the others it is just a filler.
    struct Case {
        std::vector<std::string> data;
        bool throws;
        bool create;
    };
    // The flag must read true or false once trimmed and lower-cased: "\tTrUe\n" gives true, no
    // third entry gives false, while "1" and an empty entry are refused.
    const std::vector<Case> cases = {
        {{"b@example.org", "pw-123456", "true"}, false, true},
        {{"b@example.org", "pw-123456", "False"}, false, false},
        {{"b@example.org", "pw-123456", "\tTrUe\n"}, false, true},
        {{"b@example.org", "pw-123456"}, false, false},
        {{"b@example.org", "pw-123456", "1"}, true, false},
        {{"b@example.org", "pw-123456", ""}, true, false},
    };
    for (const auto& c : cases) {
        if (c.throws) {
            // The rows that throw have a third entry, so data[2] exists for the failure message.
            EXPECT_THROW(email->SetCustomData(c.data), std::invalid_argument) << c.data[2];
        } else {
            email->SetCustomData(c.data);
            EXPECT_EQ(email->CreateIfNotExist(), c.create);
        }
    }
    // Too little data: logged, and what was set stays.
    email->SetCustomData({"only@example.org"});
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "Malformed data while setting Email and Password"));
    EXPECT_EQ(email->Email(), "b@example.org");
}

TEST_F(SignInProvidersTest, FacebookWithoutAClientTokenAnswersAtOnce) {
    FacebookSdk::Init("");
    auto task = service->SignIn(Facebook());
    // The provider refuses before any dialog opens, so the answer is there without a frame having
    // run.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(SignInDialog::Current(), nullptr);
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(),
              "FB client token is null or empty sign in request rejected.");
    EXPECT_EQ(service->AuthenticatorUserResult()->ErrorType(), ErrorType::Faulted);
}

TEST_F(SignInProvidersTest, FacebookSignsInLinksOrTakesTheSilentPath) {
    // No Firebase user: a sign-in; the message is the Facebook user id.
    auto first = SignInWith(Facebook(), "Ann Smith");
    ASSERT_TRUE(first->Success());
    // Asserted first, because the token is dereferenced on the following lines.
    ASSERT_TRUE(FacebookSdk::CurrentAccessToken());
    EXPECT_EQ(first->Message(), FacebookSdk::CurrentAccessToken()->UserId);
    EXPECT_EQ(first->DisplayName(), "Ann Smith");
    ExpectNotLogged(FacebookSdk::CurrentAccessToken()->TokenString);

    // Already linked with Facebook: the stored login, no dialog.
    auto again = service->SignIn(Facebook());
    // One frame is enough for a dialog to appear, so finding none here means that the stored login
    // was used.
    RunFrames(1);
    EXPECT_EQ(SignInDialog::Current(), nullptr);
    Await(again);
    EXPECT_EQ(service->AuthenticatorUserResult()->Id(), first->Id());

    // A guest not linked with Facebook: the Facebook account is linked to the guest.
    Auth().SignOut();
    auto guest = SignInAnonymously();
    auto linked = SignInWith(Facebook(), "Bob Jones");
    ASSERT_TRUE(linked->Success());
    // Linking keeps the guest's id, so whatever is tied to that id stays with the player; the
    // account merely stops being anonymous.
    EXPECT_EQ(linked->Id(), guest->Id());
    EXPECT_FALSE(linked->IsAnonymous());
    EXPECT_TRUE(service->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>());
}

TEST_F(SignInProvidersTest, FacebookCancelledLoginAndOtherAccountsAnswerOnce) {
    auto task = service->SignIn(Facebook());
    // An empty answer stands for a player who closes the dialog.
    Answer(std::nullopt);
    Await(task);
    auto cancelled = service->AuthenticatorUserResult();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->Message(), "User cancelled login");
    // A cancelled Facebook login is reported as Faulted, not Canceled; the message is what tells
    // it apart from other failures.
    EXPECT_EQ(cancelled->ErrorType(), ErrorType::Faulted);

    // Ann's Facebook account belongs to her; a new guest linking it is told so, once.
    auto ann = SignInWith(Facebook(), "Ann Smith");
    ASSERT_TRUE(ann->Success());
    Auth().SignOut();
    SignInAnonymously();
    int answers = 0;
    std::shared_ptr<cloud::IAuthenticatorUser> answer;
    // Calls the provider directly, past the service, so that repeated callbacks can be counted.
    // The lambda refers to locals, so the answer has to arrive before the test returns.
    Facebook()->LinkProvider([&](std::shared_ptr<cloud::IAuthenticatorUser> user) {
        ++answers;
        answer = user;
    });
    Answer("Ann Smith");
    // The extra frames leave room for a second answer, which would raise the count above one.
    RunFrames(3);
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Message(), "Account already linked to another account!!! ");
    EXPECT_NE(popups->Get<cloud::AlreadyLoggedInPopup>(), nullptr);
}

TEST_F(SignInProvidersTest, FacebookSignOutWithoutAUserCompletesNormally) {
    auto signOut = service->SignOut(Facebook());
    Await(signOut);
    // With no user there is nothing to unlink. That error goes to the log, and the sign-out still
    // completes and publishes its usual record.
    EXPECT_TRUE(signOut.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("UnlinkAsync encountered an error: "));
    EXPECT_EQ(service->CurrentUser()->Message(), "User Signed Out.");
}

TEST_F(SignInProvidersTest, GoogleLinksASignedInGuestAndSignsInOtherwise) {
    auto guest = SignInAnonymously();
    auto linked = SignInWith(Google(), "Ann.Lee@Example.org");
    ASSERT_TRUE(linked->Success());
    EXPECT_EQ(linked->Id(), guest->Id());
    EXPECT_EQ(linked->DisplayName(), "ann.lee");
    EXPECT_TRUE(service->IsSignedInWithAuthenticator<cloud::GoogleAuthenticator>());
    EXPECT_TRUE(service->IsSignedInWithAnyAuthenticator());

    // Signed out: a sign-in reaches the same account.
    Auth().SignOut();
    // Written in lower case this time; both spellings lead to the same account.
    auto back = SignInWith(Google(), "ann.lee@example.org");
    ASSERT_TRUE(back->Success());
    EXPECT_EQ(back->Id(), guest->Id());

    // A cancelled Google login.
    auto task = service->SignIn(Google());
    // The user is already linked with Google, yet the dialog still opens and can be cancelled.
    // Facebook takes its stored login in that situation.
    Answer(std::nullopt);
    Await(task);
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "Google GetCredential failed");
    EXPECT_EQ(service->AuthenticatorUserResult()->ErrorType(), ErrorType::Faulted);

    // Unlinking Google keeps the player signed in.
    auto signOut = service->SignOut(Google());
    // The Google link is removed while the Firebase user stays, so the player goes on under the
    // same account.
    Await(signOut);
    EXPECT_FALSE(service->IsSignedInWithAuthenticator<cloud::GoogleAuthenticator>());
    EXPECT_NE(Auth().CurrentUser(), nullptr);
    ExpectNotLogged("ann.lee@example.org");
}

TEST_F(SignInProvidersTest, AFailingServerGivesFaultedGoogleAndFacebookAnswers) {
    LocalCloud::SetFault(CloudFault::Error);
    // The dialog itself is answered normally; the failure comes from the later step that hands the
    // credential to the server, as the prefix below shows.
    auto google = SignInWith(Google(), "ann@example.org");
    EXPECT_FALSE(google->Success());
    EXPECT_EQ(google->Message()->rfind("SignInWithCredentialAsync encountered an error: ", 0), 0u);
    auto facebook = SignInWith(Facebook(), "Ann Smith");
    EXPECT_FALSE(facebook->Success());
    EXPECT_EQ(facebook->ErrorType(), ErrorType::Faulted);
    // Both failures have opened the gate; otherwise the Facebook attempt would have been refused
    // because of the Google one.
    EXPECT_FALSE(service->IsProcessOnGoing());
}

TEST(FirebaseUserTest, NamesAndPhotosComeFromTheFirstProviderEntryThatHasThem) {
    using services::firebase::FirebaseAuthUser;
    using services::firebase::UserInfo;
    // Builds a user with an id and provider entries alone, since names and photos are derived from
    // these.
    auto make = [](std::string id, std::vector<UserInfo> entries) {
        auto user = std::make_shared<FirebaseAuthUser>();
        user->UserId = std::move(id);
        user->ProviderData = std::move(entries);
        return user;
    };
    struct Case {
        std::shared_ptr<FirebaseAuthUser> user;
        std::string name;
        std::string photo;
    };
    // Without a usable entry the name is "Player_" plus up to four characters of the id, so "ab"
    // gives "Player_ab" and no user gives the bare prefix. An entry with an empty name or photo is
    // skipped: Google's blanks give way to "Ann" and "p2", but a filled Google entry wins because
    // it comes first.
    const std::vector<Case> cases = {
        {nullptr, "Player_", ""},
        {make("abcdefgh", {}), "Player_abcd", ""},
        {make("ab", {}), "Player_ab", ""},
        {make("abcdefgh",
              {UserInfo{"google.com", "g", "", "", ""}, UserInfo{"facebook.com", "f", "", "Ann", "p2"}}),
         "Ann", "p2"},
        {make("abcdefgh",
              {UserInfo{"google.com", "g", "", "Lee", "p1"}, UserInfo{"facebook.com", "f", "", "Ann", "p2"}}),
         "Lee", "p1"},
    };
    for (const auto& c : cases) {
        // The success flag follows the pointer, so the first row is a failed record without a
        // user; name, photo and id must still be readable on it.
        cloud::FirebaseUser user(c.user != nullptr, c.user);
        EXPECT_EQ(user.DisplayName(), c.name);
        EXPECT_EQ(user.PhotoUrl(), c.photo);
        EXPECT_EQ(user.Id(), c.user ? c.user->UserId : "");
    }
    // The other constructor makes a failure from a message and an error type. It has no user, and
    // that does not count as being anonymous.
    cloud::FirebaseUser failure("why", ErrorType::Faulted);
    EXPECT_FALSE(failure.Success());
    EXPECT_EQ(failure.User(), nullptr);
    EXPECT_FALSE(failure.IsAnonymous());
}
