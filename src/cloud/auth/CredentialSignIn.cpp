/*
 * Makes the Firebase call for a credential, as a sign-in or a link, or removes a provider from the
 * current user, and waits for it to settle. A failed credential call is logged and answered
 * through the given OnceAnswer, while a successful one stays unanswered. The outcome is returned
 * in both cases, so callers must check it and answer only on success.
 */
#include "cloud/auth/CredentialSignIn.h"

namespace cloud {
namespace {
using services::firebase::AuthError;
using services::firebase::FirebaseAuth;
using services::firebase::FirebaseAuthException;

constexpr const char* kAlreadyLinked = "Account already linked to another account!!! ";

} // namespace

core::Task<UserCallOutcome> UseCredential(CredentialUse use, services::firebase::Credential credential,
                                          CredentialHooks hooks, OnceAnswer answer) {
    // Runs inside Settle, so the exception for a missing user is read like a failed Firebase call.
    // Capturing by reference works because the parameters live in this coroutine's frame until it
    // ends.
    auto start = [&] {
        auto& auth = FirebaseAuth::DefaultInstance();
        if (use == CredentialUse::SignIn) return auth.SignInWithCredentialAsync(credential);
        auto current = auth.CurrentUser();
        if (!current)
            throw FirebaseAuthException(AuthError::NoSignedInUser, "There is no signed-in user to link to.");
        return current->LinkWithCredentialAsync(credential);
    };
    const UserCallOutcome outcome = co_await core::Tasks::Settle(start);
    if (outcome.Succeeded()) co_return outcome;

    const CallFailure failure = ReadFailure(outcome.Error());
    // A conflict runs the hook before the answer and skips the crash report below.
    if (!failure.canceled && failure.code == AuthError::CredentialAlreadyInUse) {
        if (hooks.onCredentialExist) hooks.onCredentialExist();
        answer.Fail(kAlreadyLinked, ErrorType::Faulted);
        co_return outcome;
    }
    AnswerCallFailure(failure, answer,
                      use == CredentialUse::Link ? "LinkWithCredentialAsync" : "SignInWithCredentialAsync");
    if (!failure.canceled) TrackAuthCrash(failure.error);
    co_return outcome;
}

void LogUserGet(const services::firebase::FirebaseAuthUser& user) {
    core::Log::Info("(Code 1) User Get: displayName: " + user.DisplayName);
}

core::Task<void> UnlinkProvider(FirebaseAuth& auth, std::string providerId, core::LogSeverity severity) {
    auto start = [&] {
        auto current = auth.CurrentUser();
        // With nobody signed in, this throw ends in the log below instead of reaching the caller.
        if (!current) throw FirebaseAuthException(AuthError::NoSignedInUser, "There is no signed-in user.");
        return current->UnlinkAsync(providerId);
    };
    const auto unlinked = co_await core::Tasks::Settle(start);
    if (unlinked.Succeeded()) co_return;
    const CallFailure failure = ReadFailure(unlinked.Error());
    if (failure.canceled)
        core::Log::Write(severity, "UnlinkAsync was canceled.");
    else
        core::Log::Write(severity, "UnlinkAsync encountered an error: " + failure.text);
}

} // namespace cloud
