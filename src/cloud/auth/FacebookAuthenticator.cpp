/*
 * Gets a Facebook access token by interactive login or from the stored login status, turns it into
 * a Firebase credential, and signs in or links with it. RunLogin drives each attempt and hands
 * over to SignInCompletion or LinkCompletion, which leave a failed Firebase call alone because
 * UseCredential has already answered it. The attempts are detached, so RunLogin has to turn
 * exceptions into answers itself. SignUp, SetCustomData and GetUser throw NotImplementedError.
 */
#include "cloud/auth/FacebookAuthenticator.h"

#include <fmt/format.h>

#include "cloud/auth/CredentialSignIn.h"
#include "cloud/auth/FirebaseUser.h"
#include "core/log/Log.h"
#include "services/social/SocialSignIn.h"

namespace cloud {
namespace {
using services::firebase::AuthError;
using services::firebase::FirebaseAuth;
using services::firebase::FirebaseAuthUser;
using services::social::FacebookSdk;

enum class LoginKind { Interactive, StoredStatus };

// Copies the signed-in account's name and photo onto the Firebase profile; a failure only costs the
// profile's look, so it is logged and the sign-in still answers.
core::Task<void> UpdateProfile(std::shared_ptr<FirebaseAuthUser> user) {
    try {
        auto current = FirebaseAuth::DefaultInstance().CurrentUser();
        // The user may have signed out by now; then there is no profile to update.
        if (!current) co_return;
        auto update = current->UpdateUserProfileAsync(
            services::firebase::UserProfile{user->DisplayName, user->PhotoUrl});
        co_await update;
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("The profile update after a Facebook sign-in failed: ") + e.what());
    }
}

core::Task<void> SignInCompletion(services::social::FacebookAccessToken token, CredentialHooks hooks,
                                  OnceAnswer answer) {
    const auto credential = services::firebase::FacebookAuthProvider::GetCredential(token.TokenString);
    // The hook runs before the Firebase call, so it receives the credential even when the sign-in
    // then fails.
    if (hooks.onCredentialSuccessfull) hooks.onCredentialSuccessfull(credential);
    auto attempt = UseCredential(CredentialUse::SignIn, credential, hooks, answer);
    const UserCallOutcome outcome = co_await attempt;
    if (outcome.Error()) co_return;
    auto result = std::make_shared<FirebaseUser>(true, outcome.Value());
    result->SetMessage(token.UserId);
    core::Log::Info(
        fmt::format("User signed in successfully: {0} ({1})", result->DisplayName(), result->Id()));
    // Awaited before the answer, so the callback runs after the profile update has ended, well or
    // badly.
    co_await UpdateProfile(outcome.Value());
    answer(result);
}

core::Task<void> LinkCompletion(services::social::FacebookAccessToken token, CredentialHooks hooks,
                                OnceAnswer answer) {
    const auto credential = services::firebase::FacebookAuthProvider::GetCredential(token.TokenString);
    if (hooks.onCredentialSuccessfull) hooks.onCredentialSuccessfull(credential);
    // Checked before UseCredential, which would treat a missing user as a failed call and also
    // track it as a crash.
    if (!FirebaseAuth::DefaultInstance().CurrentUser()) {
        const std::string message = "FB Sign in Error : there is no signed-in user to link to.";
        core::Log::Error(message);
        answer.Fail(message, ErrorType::Faulted);
        co_return;
    }
    auto attempt = UseCredential(CredentialUse::Link, credential, hooks, answer);
    const UserCallOutcome outcome = co_await attempt;
    // This only adds a warning for the conflict case; the failure answer has been given, so there
    // is none here.
    if (outcome.Error()) {
        const CallFailure failure = ReadFailure(outcome.Error());
        if (!failure.canceled && failure.code == AuthError::CredentialAlreadyInUse)
            core::Log::Warning("Account already linked to another account!!!");
        co_return;
    }
    auto result = std::make_shared<FirebaseUser>(true, outcome.Value());
    result->SetMessage(token.UserId);
    co_await UpdateProfile(outcome.Value());
    answer(result);
}

// Login (interactive or the stored status), then the completion for its use. The SDK's logged-in flag
// decides, not what the login call returned.
core::Task<void> RunLogin(LoginKind kind, CredentialUse use, CredentialHooks hooks, OnceAnswer answer) {
    // The completions are awaited inside this try, so their exceptions are caught here too. If one
    // comes after an answer, OnceAnswer drops the second.
    try {
        if (kind == LoginKind::Interactive) {
            auto login = FacebookSdk::LogInWithReadPermissions({"public_profile"});
            co_await login;
        } else {
            auto status = FacebookSdk::RetrieveLoginStatus();
            co_await status;
        }
        const auto token = FacebookSdk::CurrentAccessToken();
        // Both checks are needed: the flag decides, and the token is dereferenced below. An
        // abandoned login and a missing stored session end here with the same message.
        if (!FacebookSdk::IsLoggedIn() || !token) {
            core::Log::Info("User cancelled login");
            answer.Fail("User cancelled login", ErrorType::Faulted);
            co_return;
        }
        if (use == CredentialUse::Link) {
            auto link = LinkCompletion(*token, hooks, answer);
            co_await link;
        } else {
            auto signIn = SignInCompletion(*token, hooks, answer);
            co_await signIn;
        }
    } catch (const std::exception& e) {
        const std::string message = std::string("FB Sign in Error : ") + e.what();
        core::Log::Error(message);
        answer.Fail(message, ErrorType::Faulted);
    }
}

} // namespace

FacebookAuthenticator::FacebookAuthenticator(CredentialHooks hooks)
    : auth_(FirebaseAuth::DefaultInstance()), hooks_(std::move(hooks)) {}

void FacebookAuthenticator::SetCustomData(const std::vector<std::string>&) {
    throw NotImplementedError("FacebookAuthenticator.SetCustomData");
}
void FacebookAuthenticator::SignUp(AuthenticatorCallback) {
    throw NotImplementedError("FacebookAuthenticator.SignUp");
}
std::shared_ptr<IAuthenticatorUser> FacebookAuthenticator::GetUser() {
    throw NotImplementedError("FacebookAuthenticator.GetUser");
}

void FacebookAuthenticator::SignIn(AuthenticatorCallback onSignInCallback) {
    // Rejected before any SDK login is started. A temporary OnceAnswer is enough, as no later
    // answer can come.
    if (FacebookSdk::ClientToken().empty()) {
        OnceAnswer(std::move(onSignInCallback))
            .Fail("FB client token is null or empty sign in request rejected.", ErrorType::Faulted);
        return;
    }
    auto current = auth_.CurrentUser();
    if (HasProviderEntry(current.get(), providerId_)) {
        SignInSilently(std::move(onSignInCallback));
        return;
    }
    onSignInCallback_ = OnceAnswer(std::move(onSignInCallback));
    // A user who already has this provider took the silent path above. Of the rest, a signed-in
    // user is linked and nobody signed in means a plain sign-in. For example, someone signed in by
    // e-mail keeps that account and gains Facebook.
    const CredentialUse use = current ? CredentialUse::Link : CredentialUse::SignIn;
    RunLogin(LoginKind::Interactive, use, hooks_, onSignInCallback_).Forget();
}

void FacebookAuthenticator::SignInSilently(AuthenticatorCallback onSignInCallback) {
    // The member and the coroutine's copy share one answered state. The coroutine uses its own
    // copy, so a later call that replaces the member does not redirect this answer.
    onSignInCallback_ = OnceAnswer(std::move(onSignInCallback));
    RunLogin(LoginKind::StoredStatus, CredentialUse::SignIn, hooks_, onSignInCallback_).Forget();
}

void FacebookAuthenticator::LinkProvider(AuthenticatorCallback onSignInCallback) {
    onSignInCallback_ = OnceAnswer(std::move(onSignInCallback));
    // Starts the login without looking at the current user; LinkCompletion answers with a failure
    // if there is none afterwards.
    RunLogin(LoginKind::Interactive, CredentialUse::Link, hooks_, onSignInCallback_).Forget();
}

core::Task<void> FacebookAuthenticator::SignOut() {
    auto unlink = UnlinkProvider(auth_, providerId_, core::LogSeverity::Warning);
    co_await unlink;
}

} // namespace cloud
