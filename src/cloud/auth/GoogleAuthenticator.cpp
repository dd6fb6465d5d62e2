#include "cloud/auth/GoogleAuthenticator.h"

#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/FirebaseUser.h"
#include "core/log/Log.h"
#include "services/social/SocialSignIn.h"

namespace cloud {
namespace {
using services::firebase::AuthError;
using services::firebase::Credential;
using services::firebase::FirebaseAuth;
using services::firebase::FirebaseAuthUser;
using services::social::GoogleSignInBridge;

constexpr const char* kAlreadyLinked = "Account already linked to another account!!! ";

enum class CredentialUse { SignIn, Link };

void LogUserGet(const FirebaseAuthUser& user) {
    // The account's e-mail address stays out of the log.
    core::Log::Info("(Code 1) User Get: displayName: " + user.DisplayName);
}

core::Task<void> SignInWithCredential(Credential credential, CredentialHooks hooks, OnceAnswer answer) {
    std::shared_ptr<FirebaseAuthUser> user;
    std::exception_ptr error;
    try {
        auto call = FirebaseAuth::DefaultInstance().SignInWithCredentialAsync(credential);
        auto signedIn = co_await call;
        user = signedIn;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) {
        LogUserGet(*user);
        answer(std::make_shared<FirebaseUser>(true, user));
        co_return;
    }
    const CallFailure failure = ReadFailure(error);
    if (failure.canceled) {
        const std::string message = "SignInWithCredentialAsync was canceled.";
        answer.Fail(message, ErrorType::Canceled);
        core::Log::Warning(message);
    } else if (failure.code == AuthError::CredentialAlreadyInUse) {
        if (hooks.onCredentialExist) hooks.onCredentialExist();
        answer.Fail(kAlreadyLinked, ErrorType::Faulted);
    } else {
        const std::string message = "SignInWithCredentialAsync encountered an error: " + failure.text;
        core::Log::Error(message);
        answer.Fail(message, ErrorType::Faulted);
        TrackAuthCrash(failure.error);
    }
}

core::Task<void> LinkWithCredential(Credential credential, CredentialHooks hooks, OnceAnswer answer) {
    std::shared_ptr<FirebaseAuthUser> user;
    std::exception_ptr error;
    try {
        auto current = FirebaseAuth::DefaultInstance().CurrentUser();
        if (!current)
            throw services::firebase::FirebaseAuthException(AuthError::NoSignedInUser,
                                                            "There is no signed-in user to link to.");
        auto call = current->LinkWithCredentialAsync(credential);
        auto linked = co_await call;
        user = linked;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) {
        LogUserGet(*user);
        answer(std::make_shared<FirebaseUser>(true, user));
        co_return;
    }
    const CallFailure failure = ReadFailure(error);
    if (failure.canceled) {
        const std::string message = "LinkWithCredentialAsync was canceled.";
        core::Log::Warning(message);
        answer.Fail(message, ErrorType::Canceled);
    } else if (failure.code == AuthError::CredentialAlreadyInUse) {
        if (hooks.onCredentialExist) hooks.onCredentialExist();
        answer.Fail(kAlreadyLinked, ErrorType::Faulted);
    } else {
        const std::string message = "LinkWithCredentialAsync encountered an error: " + failure.text;
        core::Log::Error(message);
        TrackAuthCrash(failure.error);
        answer.Fail(message, ErrorType::Faulted);
    }
}

// Interactive Google login, then the credential goes to its use.
core::Task<void> GetCredential(std::string webClientId, std::string iosClientId, CredentialUse use,
                               CredentialHooks hooks, OnceAnswer answer) {
    try {
        GoogleSignInBridge::Configure(webClientId, iosClientId);
        auto login = GoogleSignInBridge::SignIn();
        auto account = co_await login;
        if (!account) {
            answer.Fail("Google GetCredential failed", ErrorType::Faulted);
            co_return;
        }
        core::Log::Info("Google account received.");
        const Credential credential =
            services::firebase::GoogleAuthProvider::GetCredential(account->IdToken, account->AccessToken);
        if (hooks.onCredentialSuccessfull) hooks.onCredentialSuccessfull(credential);
        if (use == CredentialUse::Link) {
            auto link = LinkWithCredential(credential, hooks, answer);
            co_await link;
        } else {
            auto signIn = SignInWithCredential(credential, hooks, answer);
            co_await signIn;
        }
    } catch (const std::exception& e) {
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
    if (current && !HasProviderEntry(current.get(), providerId_)) {
        LinkProvider(std::move(onSignInCallback));
        return;
    }
    SignInSilently(std::move(onSignInCallback));
}

void GoogleAuthenticator::SignInSilently(AuthenticatorCallback onSignInCallback) {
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
    std::exception_ptr error;
    try {
        auto current = auth_.CurrentUser();
        if (!current)
            throw services::firebase::FirebaseAuthException(AuthError::NoSignedInUser,
                                                            "There is no signed-in user.");
        auto unlink = current->UnlinkAsync(providerId_);
        co_await unlink;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return;
    const CallFailure failure = ReadFailure(error);
    if (failure.canceled)
        core::Log::Error("UnlinkAsync was canceled.");
    else
        core::Log::Error("UnlinkAsync encountered an error: " + failure.text);
}

std::shared_ptr<IAuthenticatorUser> GoogleAuthenticator::GetUser() {
    return std::make_shared<FirebaseUser>(true, auth_.CurrentUser());
}

} // namespace cloud
