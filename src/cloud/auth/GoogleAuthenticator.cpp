/*
 * Runs the Google login and turns its tokens into a Firebase credential, which is then used to
 * sign in or to link. SignIn picks between the two by looking at the current Firebase user; both
 * routes start the same coroutine and differ only in the credential's use. That coroutine is
 * started and forgotten, so its result travels through the callback wrapped in OnceAnswer.
 */
#include "cloud/auth/GoogleAuthenticator.h"

#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/CredentialSignIn.h"
#include "cloud/auth/FirebaseUser.h"
#include "core/log/Log.h"
#include "services/social/SocialSignIn.h"

namespace cloud {
namespace {
using services::firebase::Credential;
using services::firebase::FirebaseAuth;
using services::social::GoogleSignInBridge;

// Interactive Google login, then the credential goes to its use.
core::Task<void> GetCredential(std::string webClientId, std::string iosClientId, CredentialUse use,
                               CredentialHooks hooks, OnceAnswer answer) {
    try {
        // Configured again before each login, so this does not depend on Initialize having run.
        GoogleSignInBridge::Configure(webClientId, iosClientId);
        auto login = GoogleSignInBridge::SignIn();
        auto account = co_await login;
        // A login that ends without an account is answered as Faulted, not as Canceled.
        if (!account) {
            answer.Fail("Google GetCredential failed", ErrorType::Faulted);
            co_return;
        }
        core::Log::Info("Google account received.");
        const Credential credential =
            services::firebase::GoogleAuthProvider::GetCredential(account->IdToken, account->AccessToken);
        // The hook runs before Firebase has seen the credential, so it gets the credential even
        // when the sign-in or link then fails.
        if (hooks.onCredentialSuccessfull) hooks.onCredentialSuccessfull(credential);
        auto attempt = UseCredential(use, credential, hooks, answer);
        const UserCallOutcome outcome = co_await attempt;
        // UseCredential was given the answer as well; on an error nothing more is answered here.
        if (outcome.Error()) co_return;
        LogUserGet(*outcome.Value());
        answer(std::make_shared<FirebaseUser>(true, outcome.Value()));
    } catch (const std::exception& e) {
        // The task is forgotten, so no caller could catch this; the exception has to become an
        // answer.
        const std::string message = std::string("Google GetCredential failed: ") + e.what();
        core::Log::Error(message);
        answer.Fail(message, ErrorType::Faulted);
    }
}

} // namespace

GoogleAuthenticator::GoogleAuthenticator(CredentialHooks hooks, std::string webClientId,
                                         std::string iosClientId)
    : auth_(FirebaseAuth::DefaultInstance()), hooks_(std::move(hooks)), webClientId_(std::move(webClientId)),
      iosClientId_(std::move(iosClientId)) {}

void GoogleAuthenticator::Initialize() {
    core::Log::Info("Google Auth Init!");
    GoogleSignInBridge::Configure(webClientId_, iosClientId_);
}

void GoogleAuthenticator::SetCustomData(const std::vector<std::string>&) {
    throw NotImplementedError("GoogleAuthenticator.SetCustomData");
}
void GoogleAuthenticator::SignUp(AuthenticatorCallback) {
    throw NotImplementedError("GoogleAuthenticator.SignUp");
}

void GoogleAuthenticator::SignIn(AuthenticatorCallback onSignInCallback) {
    auto current = auth_.CurrentUser();
    // A signed-in user without a Google entry, such as a guest, is linked and so keeps the same
    // Firebase account; a plain sign-in could switch to another one.
    if (current && !HasProviderEntry(current.get(), providerId_)) {
        LinkProvider(std::move(onSignInCallback));
        return;
    }
    SignInSilently(std::move(onSignInCallback));
}

void GoogleAuthenticator::SignInSilently(AuthenticatorCallback onSignInCallback) {
    // The ids and hooks are passed by value, so the coroutine has its own copies after this call
    // returns.
    GetCredential(webClientId_, iosClientId_, CredentialUse::SignIn, hooks_,
                  OnceAnswer(std::move(onSignInCallback)))
        .Forget();
}

void GoogleAuthenticator::LinkProvider(AuthenticatorCallback onSignInCallback) {
    GetCredential(webClientId_, iosClientId_, CredentialUse::Link, hooks_,
                  OnceAnswer(std::move(onSignInCallback)))
        .Forget();
}

core::Task<void> GoogleAuthenticator::SignOut() {
    auto unlink = UnlinkProvider(auth_, providerId_, core::LogSeverity::Error);
    co_await unlink;
}

std::shared_ptr<IAuthenticatorUser> GoogleAuthenticator::GetUser() {
    return std::make_shared<FirebaseUser>(true, auth_.CurrentUser());
}

} // namespace cloud
