/*
 * Signs the player in to Firebase anonymously and reports the outcome through a callback. SignIn
 * and SignInSilently share one path: the callback is wrapped in a OnceAnswer and a detached
 * coroutine answers it with either a user or a failure.
 */
#include "cloud/auth/AnonymousAuthenticator.h"

#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/FirebaseUser.h"
#include "core/log/Log.h"
#include "services/firebase/Auth.h"

namespace cloud {
namespace {

// Takes the auth pointer and the answer by value, so the running call does not depend on the
// authenticator object that started it.
core::Task<void> RunAnonymousSignIn(services::firebase::FirebaseAuth* auth, OnceAnswer answer) {
    auto call = auth->SignInAnonymouslyAsync();
    // Settle hands an error back as part of the outcome, so a failed or canceled call still
    // reaches the callback.
    const UserCallOutcome outcome = co_await core::Tasks::Settle(std::move(call));
    if (outcome.Error()) {
        AnswerCallFailure(ReadFailure(outcome.Error()), answer, "SignInAnonymouslyAsync");
        co_return;
    }
    answer(std::make_shared<FirebaseUser>(true, outcome.Value()));
}

} // namespace

AnonymousAuthenticator::AnonymousAuthenticator()
    : auth_(services::firebase::FirebaseAuth::DefaultInstance()) {}

void AnonymousAuthenticator::SetCustomData(const std::vector<std::string>&) {
    // Thrown straight to the caller; SignUp and LinkProvider do the same and drop their callback
    // uncalled.
    throw NotImplementedError("AnonymousAuthenticator.SetCustomData");
}
void AnonymousAuthenticator::SignUp(AuthenticatorCallback) {
    throw NotImplementedError("AnonymousAuthenticator.SignUp");
}
void AnonymousAuthenticator::LinkProvider(AuthenticatorCallback) {
    throw NotImplementedError("AnonymousAuthenticator.LinkProvider");
}

void AnonymousAuthenticator::SignIn(AuthenticatorCallback onSignInCallback) {
    RunAnonymousSignIn(&auth_, OnceAnswer(std::move(onSignInCallback))).Forget();
}

void AnonymousAuthenticator::SignInSilently(AuthenticatorCallback onSignInCallback) {
    SignIn(std::move(onSignInCallback));
}

core::Task<void> AnonymousAuthenticator::SignOut() {
    auth_.SignOut();
    co_return;
}

std::shared_ptr<IAuthenticatorUser> AnonymousAuthenticator::GetUser() {
    // A new wrapper is made on each call, so a non-null result does not prove that someone is
    // signed in.
    auto user = std::make_shared<FirebaseUser>(true, auth_.CurrentUser());
    user->SetMessage(std::string());
    return user;
}

} // namespace cloud
