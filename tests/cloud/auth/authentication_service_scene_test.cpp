/*
 * Checks how the authentication service runs one operation at a time behind a gate and publishes
 * the outcome as a user record. A typical test starts an operation, lets frames or simulated
 * seconds pass, gives the provider's answer and then reads the record from the service. Two
 * records matter: the answer of the running or last operation (AuthenticatorUserResult) and the
 * current user, and both can disagree with the user that Firebase itself holds. Waits, late
 * answers and throws come from a scripted provider, while the real providers run against a local
 * cloud whose faults the test switches on.
 */
#include <memory>
#include <string>

#include "cloud/auth/AccountPopups.h"
#include "cloud/auth/AuthFixture.h"
#include "cloud/auth/FirebaseUser.h"

using namespace authtest;
using cloud::ErrorType;
using cloud::IAuthenticatorUser;
using services::firebase::CloudFault;
using services::firebase::LocalCloud;

namespace {

// A provider whose answers the test gives by hand (or never).
class ScriptedAuthenticator final : public cloud::IAuthenticator {
public:
    const std::string& ProviderId() const override { return id; }
    void SetCustomData(const std::vector<std::string>&) override {}
    // The four callback operations share one slot, so a second call before the answer overwrites
    // the first callback. A test that needs the earlier one must copy it out of `pending` first.
    void SignUp(cloud::AuthenticatorCallback callback) override { Take(std::move(callback)); }
    void SignIn(cloud::AuthenticatorCallback callback) override { Take(std::move(callback)); }
    void SignInSilently(cloud::AuthenticatorCallback callback) override { Take(std::move(callback)); }
    void LinkProvider(cloud::AuthenticatorCallback callback) override { Take(std::move(callback)); }
    // Completes at once and leaves `pending` alone, so a sign-in callback survives a sign-out and
    // can still be answered too late.
    core::Task<void> SignOut() override { co_return; }
    std::shared_ptr<IAuthenticatorUser> GetUser() override { return nullptr; }

    // The call is counted before the throw, so a failing call counts too. On a throw the callback
    // is not stored and `pending` keeps its earlier value.
    void Take(cloud::AuthenticatorCallback callback) {
        ++calls;
        if (throwOnCall) throw std::runtime_error("provider broke");
        pending = std::move(callback);
    }
    // Needs an earlier call that stored a callback. The callback is copied, not moved out, so it
    // can be called again later and the running copy stays intact even if the call starts a new
    // operation that replaces `pending`.
    void Answer(std::shared_ptr<IAuthenticatorUser> user) {
        auto callback = pending;
        callback(std::move(user));
    }

    std::string id = "scripted";
    bool throwOnCall = false;
    int calls = 0;
    cloud::AuthenticatorCallback pending;
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
struct AuthenticationServiceTest : AuthFixture {};

} // namespace

TEST_F(AuthenticationServiceTest, AnAnonymousSignInPublishesTheNewUser) {
    EXPECT_FALSE(service->CurrentUser()->Success()); // nobody signed in at construction
    auto result = SignInAnonymously();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Success());
    EXPECT_TRUE(result->IsAnonymous());
    ASSERT_TRUE(Auth().CurrentUser());
    EXPECT_EQ(result->Id(), Auth().CurrentUser()->UserId);
    // Compares pointers: the service publishes the very object that the sign-in returned, not an
    // equal copy.
    EXPECT_EQ(service->CurrentUser(), result);
    // GetUser is compared by id alone, because it need not return the published record object.
    EXPECT_EQ(service->GetUser()->Id(), result->Id());
    // A guest has no provider entry to take a name from, so the name is built from the id:
    // "abcdefgh" would give "Player_abcd".
    EXPECT_EQ(result->DisplayName(), "Player_" + result->Id().substr(0, 4));
    EXPECT_EQ(result->PhotoUrl(), "");
    EXPECT_FALSE(service->IsProcessOnGoing());
    // An anonymous user has signed in with none of the providers the game offers.
    EXPECT_FALSE(service->IsSignedInWithAnyAuthenticator());
    // Asking for the anonymous provider by its type gives false as well, so this query cannot be
    // used to detect a guest.
    EXPECT_FALSE(service->IsSignedInWithAuthenticator<cloud::AnonymousAuthenticator>());

    // A new service (the next start) finds the signed-in user.
    auto next = std::make_shared<cloud::FirebaseAuthenticationService>(popups, userController);
    // Nothing was signed in through the new service; its first record comes from the user Firebase
    // already had when it was constructed.
    EXPECT_TRUE(next->CurrentUser()->Success());
    EXPECT_EQ(next->CurrentUser()->Id(), result->Id());
}

TEST_F(AuthenticationServiceTest, ASecondSignInWhileOneWaitsEndsAtOnceWithoutAResult) {
    auto scripted = std::make_shared<ScriptedAuthenticator>();
    // The scripted provider keeps the callback, so this sign-in holds the gate closed until Answer
    // is called.
    auto first = service->SignIn(scripted);
    auto second = service->SignIn(service->GetAuthenticationProvider<cloud::AnonymousAuthenticator>());
    // No frame has run yet: the refusal is decided inside the call itself and does not queue the
    // second sign-in for later.
    EXPECT_TRUE(second.IsCompleted());
    // Still null, because the first sign-in has no answer yet and the refused one publishes no
    // failure record. A caller that was refused sees it in the log, not in a result.
    EXPECT_EQ(service->AuthenticatorUserResult(), nullptr);
    EXPECT_TRUE(log.Contains("There is a progress on going"));
    // Frames pass to show that the refusal did not end or disturb the first sign-in.
    RunFrames(3);
    EXPECT_FALSE(first.IsCompleted());
    // A failure is an answer like any other: it ends the wait, its message is published and the
    // gate opens.
    scripted->Answer(std::make_shared<cloud::FirebaseUser>("nope", ErrorType::Canceled));
    Await(first);
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "nope");
    EXPECT_FALSE(service->IsProcessOnGoing());
}

TEST_F(AuthenticationServiceTest, ASignInWithoutAProviderPublishesAFailure) {
    auto task = service->SignIn(nullptr);
    // A missing provider is found before any waiting starts, so the caller gets a record without a
    // frame having run.
    EXPECT_TRUE(task.IsCompleted());
    auto result = service->AuthenticatorUserResult();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success());
    EXPECT_EQ(result->Message(), "No authenticator given");
    EXPECT_EQ(result->ErrorType(), ErrorType::Faulted);
    // An early failure must open the gate too, or later sign-ins would be refused as if one were
    // still running.
    EXPECT_FALSE(service->IsProcessOnGoing());
}

TEST_F(AuthenticationServiceTest, AFailedSignInReplacesTheCurrentUserWithTheFailure) {
    // Puts a successful record in place first, so that there is something for the failure to
    // replace.
    SignInAnonymously();
    LocalCloud::SetFault(CloudFault::Offline);
    auto result = SignInAnonymously();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success());
    EXPECT_EQ(result->User(), nullptr);
    EXPECT_EQ(result->ErrorType(), ErrorType::Faulted);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The text
    // after the prefix comes from the failing call and is left open.
    EXPECT_EQ(result->Message()->rfind("SignInAnonymouslyAsync encountered an error: ", 0), 0u);
    // The failure becomes the current record although a user is still signed in. Code that needs
    // the signed-in user must ask GetUser, not CurrentUser.
    EXPECT_EQ(service->CurrentUser(), result);
    EXPECT_TRUE(service->GetUser()->Success()); // Firebase still has the earlier user
}

TEST_F(AuthenticationServiceTest, ASignInThatNeverAnswersEndsAfterTheTimeLimitAndALateAnswerIsDropped) {
    auto scripted = std::make_shared<ScriptedAuthenticator>();
    auto task = service->SignIn(scripted);
    // The two runs bracket the limit: the first check falls one second before it, the second half
    // a second after it.
    RunSeconds(cloud::FirebaseAuthenticationService::SignInTimeLimitSeconds - 1);
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(1.5);
    ASSERT_TRUE(task.IsCompleted());
    auto result = service->AuthenticatorUserResult();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success());
    EXPECT_EQ(result->ErrorType(), ErrorType::Faulted);
    // The timeout opens the gate even though the provider still holds a callback it has not used.
    EXPECT_FALSE(service->IsProcessOnGoing());

    EXPECT_EQ(result->Message(), "Sign in timed out.");
}

TEST_F(AuthenticationServiceTest, AnAnswerAfterItsSignInTimedOutIsDropped) {
    auto scripted = std::make_shared<ScriptedAuthenticator>();
    auto task = service->SignIn(scripted);
    // Keeps the first sign-in's callback, because the second SignIn below overwrites `pending`.
    auto timedOut = scripted->pending;
    RunSeconds(cloud::FirebaseAuthenticationService::SignInTimeLimitSeconds + 1);
    ASSERT_TRUE(task.IsCompleted());
    // Held so that the last check can tell a newly published record from the old one.
    auto timeoutRecord = service->AuthenticatorUserResult();

    auto next = service->SignIn(scripted);
    // The late answer claims success on purpose: if it were taken for the running sign-in, the
    // result below would no longer be null.
    timedOut(std::make_shared<cloud::FirebaseUser>(true, nullptr));
    EXPECT_EQ(service->AuthenticatorUserResult(), nullptr); // the running sign-in is still waiting
    EXPECT_TRUE(log.Contains("it is dropped"));
    // `pending` now belongs to the second sign-in, so this answer is accepted.
    scripted->Answer(std::make_shared<cloud::FirebaseUser>("second", ErrorType::Canceled));
    Await(next);
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "second");
    // Compares pointers: the second sign-in published its own record and did not reuse the
    // timed-out one.
    EXPECT_NE(timeoutRecord, service->AuthenticatorUserResult());
}

TEST_F(AuthenticationServiceTest, AProviderThatThrowsGivesAFaultedResultNotAnException) {
    auto scripted = std::make_shared<ScriptedAuthenticator>();
    scripted->throwOnCall = true;
    auto signIn = service->SignIn(scripted);
    Await(signIn);
    // The provider's exception does not reach the awaiting code. The task completes normally, so
    // callers have to look at the record to notice the failure.
    EXPECT_TRUE(signIn.IsCompletedSuccessfully());
    // The text of the thrown exception becomes the message of the record.
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "provider broke");
    EXPECT_EQ(service->AuthenticatorUserResult()->ErrorType(), ErrorType::Faulted);

    // Silent sign-in with a given provider follows the same rule as the plain sign-in: no failed
    // task, but a faulted record.
    auto silent = service->SilentSignIn(scripted);
    Await(silent);
    EXPECT_TRUE(silent.IsCompletedSuccessfully());
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "provider broke");

    // Sign-up is the exception: its task fails, and the gate opens again.
    auto signUp = service->SignUp(scripted);
    Await(signUp);
    // Callers of SignUp therefore have to handle a failed task, unlike callers of SignIn and
    // SilentSignIn.
    EXPECT_TRUE(signUp.IsFaulted());
    EXPECT_FALSE(service->IsProcessOnGoing());

    // An operation a provider lacks counts as a throw.
    auto facebookSignUp = service->SignUp(service->GetAuthenticationProvider<cloud::FacebookAuthenticator>());
    Await(facebookSignUp);
    EXPECT_TRUE(facebookSignUp.IsFaulted());
}

TEST_F(AuthenticationServiceTest, ASignInHandsTheGuestProfileOverOnlyWhenAsked) {
    // Not asked: no hand-over, no popup.
    EXPECT_CALL(*userController, OnSignedIn(::testing::_)).Times(0);
    // The hand-over is off until it is asked for, so a successful sign-in reaches neither the user
    // controller nor the popup.
    SignInAnonymously();
    RunFrames(2);
    EXPECT_EQ(popups->Get<cloud::PlayerDetailsPopup>(), nullptr);
    ::testing::Mock::VerifyAndClearExpectations(userController.get());

    // Asked, with the default nickname: the hand-over, then the nickname popup with the account's name.
    Auth().SignOut();
    // Stays on for the rest of the test, so both later sign-ins run with the hand-over enabled.
    service->SetSetUserDataOnLogin(true);
    profile->Id = "abcdef";
    // A nickname equal to the default marks a player who has not chosen one, and that is the
    // condition for the popup.
    profile->nick = profile->DefaultNick();
    std::string handedOver;
    // SaveArg copies the id passed to the controller, so it can be compared once the sign-in has
    // returned.
    EXPECT_CALL(*userController, OnSignedIn(::testing::_)).WillOnce(::testing::SaveArg<0>(&handedOver));
    auto result = SignInWith(service->GetAuthenticationProvider<cloud::FacebookAuthenticator>(), "Ann Smith");
    ASSERT_TRUE(result->Success());
    EXPECT_EQ(handedOver, result->Id());
    // Gives the popup some frames to open before it is looked up.
    RunFrames(2);
    auto* popup = popups->Get<cloud::PlayerDetailsPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Nickname(), "Ann Smith");
    ::testing::Mock::VerifyAndClearExpectations(userController.get());

    // A player with a nickname of their own gets no popup; a failure hands nothing over.
    profile->nick = "Annie";
    // One expectation covers both sign-ins below. The successful one uses up the single call, so a
    // hand-over by the failing one would break it.
    EXPECT_CALL(*userController, OnSignedIn(::testing::_)).Times(1);
    SignInAnonymously();
    RunFrames(2);
    EXPECT_EQ(popups->Get<cloud::PlayerDetailsPopup>(), popup); // no newer one
    LocalCloud::SetFault(CloudFault::Offline);
    SignInAnonymously();
}

TEST_F(AuthenticationServiceTest, SigningOutOfFacebookKeepsTheFirebaseUserAndForgetsTheCredential) {
    auto facebook = service->GetAuthenticationProvider<cloud::FacebookAuthenticator>();
    auto result = SignInWith(facebook, "Ann Smith");
    ASSERT_TRUE(result->Success());
    EXPECT_TRUE(service->LastUsedCredential().has_value());
    EXPECT_TRUE(service->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>());

    // Signing out of a provider is a different operation from the plain SignOut further down: this
    // one removes the provider's link, that one drops the Firebase user.
    auto signOut = service->SignOut(facebook);
    Await(signOut);
    // A sign-out publishes a failure record with this message, so a record without success does
    // not have to mean that something went wrong.
    EXPECT_EQ(service->CurrentUser()->Message(), "User Signed Out.");
    EXPECT_EQ(service->CurrentUser()->ErrorType(), ErrorType::Faulted);
    // One object serves as both the operation's answer and the current record.
    EXPECT_EQ(service->AuthenticatorUserResult(), service->CurrentUser());
    // The account itself is still signed in; losing the provider did not change its id.
    EXPECT_EQ(service->GetUser()->Id(), result->Id());
    EXPECT_FALSE(service->IsSignedInWithAuthenticator(facebook));
    EXPECT_FALSE(service->LastUsedCredential().has_value());

    // The plain sign-out leaves the record but forgets the credential too.
    SignInWith(facebook, "Ann Smith");
    ASSERT_TRUE(service->LastUsedCredential().has_value());
    auto before = service->CurrentUser();
    service->SignOut();
    EXPECT_EQ(Auth().CurrentUser(), nullptr);
    // The same record object is still published after Firebase has dropped the user, so
    // CurrentUser can show a success with nobody signed in.
    EXPECT_EQ(service->CurrentUser(), before);
    EXPECT_FALSE(service->LastUsedCredential().has_value());
}

TEST_F(AuthenticationServiceTest, ASignOutWhileASignInWaitsEndsThatWait) {
    auto scripted = std::make_shared<ScriptedAuthenticator>();
    auto signIn = service->SignIn(scripted);
    auto signOut = service->SignOut(std::shared_ptr<cloud::IAuthenticator>(scripted));
    // The sign-out finishes while the provider still owes its answer, and the second await then
    // returns because the sign-out ended that wait.
    Await(signOut);
    Await(signIn);
    // What remains is the record of the sign-out; the abandoned sign-in did not overwrite it with
    // one of its own.
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "User Signed Out.");
    scripted->Answer(std::make_shared<cloud::FirebaseUser>(true, nullptr)); // too late: dropped
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "User Signed Out.");
}

TEST_F(AuthenticationServiceTest, DeletingTheAccount) {
    // No user record.
    auto none = service->DeleteAccount();
    Await(none);
    ASSERT_TRUE(none.IsFaulted());
    // Result() is called here just to rethrow the stored exception, so that its text can be read.
    // The assertion above has already shown that there is one.
    try {
        none.Result();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Current user is null!");
    }

    // A Google sign-in gives both a user record and a stored credential, the two things a deletion
    // can clear.
    SignInWith(service->GetAuthenticationProvider<cloud::GoogleAuthenticator>(), "ann@example.org");
    ASSERT_TRUE(service->CurrentUser()->Success());
    ASSERT_TRUE(service->LastUsedCredential().has_value());

    // Refused (the server cannot be reached): the task ends, the user record stays.
    LocalCloud::SetFault(CloudFault::Offline);
    auto refused = service->DeleteAccount();
    Await(refused);
    // A refused deletion completes normally, whereas a deletion without a user fails its task. The
    // caller must look at the user record to tell whether the account is gone.
    EXPECT_TRUE(refused.IsCompletedSuccessfully());
    EXPECT_NE(service->CurrentUser(), nullptr);
    // The credential is forgotten even though the deletion was refused, so it is no longer there
    // for a later sign-in with the last credentials.
    EXPECT_FALSE(service->LastUsedCredential().has_value());

    // The server has to be reachable again, or the second attempt would be refused like the first.
    LocalCloud::SetFault(CloudFault::None);
    auto deleted = service->DeleteAccount();
    Await(deleted);
    EXPECT_TRUE(deleted.IsCompletedSuccessfully());
    // After a deletion the record itself is null, not a failure record as after a provider
    // sign-out. Check the pointer before calling Success() on it.
    EXPECT_EQ(service->CurrentUser(), nullptr);
    EXPECT_EQ(Auth().CurrentUser(), nullptr);
}

TEST_F(AuthenticationServiceTest, SilentSignInUsesTheFirstRegisteredProviderOfTheUser) {
    // No user, or a user without entries of the game's providers: nothing to do, no result.
    auto nobody = service->SilentSignIn();
    EXPECT_TRUE(nobody.IsCompleted());
    SignInAnonymously();
    auto anonymous = service->SilentSignIn();
    EXPECT_TRUE(anonymous.IsCompleted());
    // Null tells "there was nothing to try" apart from a failed attempt, which would leave a
    // record with a message.
    EXPECT_EQ(service->AuthenticatorUserResult(), nullptr);
    EXPECT_FALSE(service->IsProcessOnGoing());

    // A Google-linked user signs in with Google again.
    auto linked =
        SignInWith(service->GetAuthenticationProvider<cloud::GoogleAuthenticator>(), "ann@example.org");
    ASSERT_TRUE(linked->Success());
    auto silent = service->SilentSignIn();
    // The silent path still opens Google's dialog here, so the test has to answer it. The same
    // address leads to the same account.
    Answer("ann@example.org");
    Await(silent);
    // The logged id shows that the provider was picked from the user's own entries, since no
    // provider was passed in.
    EXPECT_TRUE(log.Contains("provider Id: google.com"));
    ASSERT_TRUE(service->AuthenticatorUserResult());
    EXPECT_TRUE(service->AuthenticatorUserResult()->Success());
    EXPECT_EQ(service->AuthenticatorUserResult()->Id(), linked->Id());
}

TEST_F(AuthenticationServiceTest, ProvidersAreFoundByTypeInRegistrationOrder) {
    // Any provider matches the interface type, so the search returns the one registered first.
    // Registering another provider ahead of Facebook would change this answer.
    EXPECT_EQ(service->GetAuthenticationProvider<cloud::IAuthenticator>()->ProviderId(), "facebook.com");
    EXPECT_EQ(service->GetAuthenticationProvider<cloud::GoogleAuthenticator>()->ProviderId(), "google.com");
    EXPECT_EQ(service->GetAuthenticationProvider<cloud::EmailPasswordAuthenticator>()->ProviderId(),
              "password");
    EXPECT_EQ(service->GetAuthenticationProvider<cloud::AnonymousAuthenticator>()->ProviderId(), "firebase");
    // A type that is not registered gives a null pointer and a logged error, not an exception, so
    // the result needs a check before use.
    EXPECT_EQ(service->GetAuthenticationProvider<ScriptedAuthenticator>(), nullptr);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "No Provider found with given type."));
    // With nobody signed in this returns a failing record and not null, which is why it can be
    // dereferenced directly.
    EXPECT_FALSE(service->GetUserWithAuthenticator()->Success());
}

TEST_F(AuthenticationServiceTest, AnAccountOfAnotherPlayerShowsTheNoticeAndTheLastCredentialSignsIntoIt) {
    auto google = service->GetAuthenticationProvider<cloud::GoogleAuthenticator>();
    // The first sign-in creates the account that owns this Google address.
    auto owner = SignInWith(google, "ann@example.org");
    ASSERT_TRUE(owner->Success());
    Auth().SignOut();
    // The new guest is a second Firebase user. With a user present, a Google sign-in links the
    // address to that user and does not switch accounts.
    SignInAnonymously();

    auto result = SignInWith(google, "ann@example.org"); // tries to link Ann's account to the new guest
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Success());
    EXPECT_EQ(result->Message(), "Account already linked to another account!!! ");
    EXPECT_EQ(result->ErrorType(), ErrorType::Faulted);
    RunFrames(3);
    EXPECT_NE(popups->Get<cloud::AlreadyLoggedInPopup>(), nullptr);

    // The failed link left its Google credential with the service. Signing in with it leaves the
    // guest and enters the account that owns the address.
    auto switchAccount = service->SignInWithLastCredentials();
    Await(switchAccount);
    ASSERT_TRUE(service->AuthenticatorUserResult()->Success());
    EXPECT_EQ(service->AuthenticatorUserResult()->Id(), owner->Id());
    EXPECT_EQ(Auth().CurrentUser()->UserId, owner->Id());
}

TEST_F(AuthenticationServiceTest, SignInWithoutALastCredentialFailsAsAValue) {
    auto task = service->SignInWithLastCredentials();
    Await(task);
    // A missing credential is reported in the record while the task itself succeeds, so awaiting
    // it does not throw.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    ASSERT_TRUE(service->AuthenticatorUserResult());
    EXPECT_FALSE(service->AuthenticatorUserResult()->Success());
    EXPECT_EQ(service->AuthenticatorUserResult()->ErrorType(), ErrorType::Faulted);
}

TEST_F(AuthenticationServiceTest, ASignInDialogLeftOpenTimesOutAndCloses) {
    auto task = service->SignIn(service->GetAuthenticationProvider<cloud::GoogleAuthenticator>());
    // The dialog appears once a frame has run, not inside the SignIn call.
    RunFrames(1);
    ASSERT_NE(services::social::SignInDialog::Current(), nullptr);
    RunSeconds(cloud::FirebaseAuthenticationService::SignInTimeLimitSeconds + 1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(service->AuthenticatorUserResult()->Message(), "Sign in timed out.");
    // The time limit ends the sign-in first; the dialog is checked one frame later, when it has
    // had time to close.
    RunFrames(1);
    EXPECT_EQ(services::social::SignInDialog::Current(), nullptr);
    EXPECT_FALSE(service->IsProcessOnGoing());
}
