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
    UserCallOutcome outcome;
    if (use == CredentialUse::Link) {
        auto current = FirebaseAuth::DefaultInstance().CurrentUser();
        if (current) {
            auto attempt = AwaitUserCall(current->LinkWithCredentialAsync(credential));
            auto linked = co_await attempt;
            outcome = linked;
        } else {
            outcome.error = std::make_exception_ptr(
                FirebaseAuthException(AuthError::NoSignedInUser, "There is no signed-in user to link to."));
        }
    } else {
        auto attempt = AwaitUserCall(FirebaseAuth::DefaultInstance().SignInWithCredentialAsync(credential));
        auto signedIn = co_await attempt;
        outcome = signedIn;
    }
    if (!outcome.error) co_return outcome;

    const CallFailure failure = ReadFailure(outcome.error);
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
    std::exception_ptr error;
    try {
        auto current = auth.CurrentUser();
        if (!current) throw FirebaseAuthException(AuthError::NoSignedInUser, "There is no signed-in user.");
        auto unlink = current->UnlinkAsync(providerId);
        co_await unlink;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return;
    const CallFailure failure = ReadFailure(error);
    if (failure.canceled)
        core::Log::Write(severity, "UnlinkAsync was canceled.");
    else
        core::Log::Write(severity, "UnlinkAsync encountered an error: " + failure.text);
}

} // namespace cloud
