/*
 * Runs one sign-in process at a time over the registered providers and keeps the resulting user.
 * TryStartProcess opens and numbers a process, the provider answers through Delivery, Deliver
 * checks that the answer belongs to the open process, and OnSignInCallback stores it where
 * WaitForResult is polling; the operation then calls EndProcess. The sign-in operations deliver
 * errors other than cancellation as failed results, while SignUp throws them. The last credential
 * is kept for a repeated sign-in and wiped on sign-out, deletion and destruction.
 */
#include "cloud/auth/FirebaseAuthenticationService.h"

#include <stdexcept>

#include <fmt/format.h>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "cloud/auth/AccountPopups.h"
#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/CredentialSignIn.h"
#include "cloud/auth/FirebaseUser.h"
#include "core/errors/ExceptionText.h"
#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "services/social/SignInDialog.h"
#include "services/social/SocialSignIn.h"
#include "ui/popups/PopupService.h"

namespace cloud {
namespace {
using services::firebase::FirebaseAuthUser;

// Rethrowing is the way to see the type held by an exception_ptr. The pointer must not be null, as
// rethrow_exception requires a real exception.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const core::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Takes a call that has already been made, so an exception thrown while starting it reaches
// SignInWithLastCredentials instead of this detached coroutine.
core::Task<void> ContinueLastCredentialSignIn(core::Task<std::shared_ptr<FirebaseAuthUser>> call,
                                              AuthenticatorCallback deliver) {
    const UserCallOutcome outcome = co_await core::Tasks::Settle(std::move(call));
    if (!outcome.Error()) {
        LogUserGet(*outcome.Value());
        deliver(std::make_shared<FirebaseUser>(true, outcome.Value()));
        co_return;
    }
    const CallFailure failure = ReadFailure(outcome.Error());
    AnswerCallFailure(failure, OnceAnswer(std::move(deliver)), "SignInWithCredentialAsync");
    if (!failure.canceled) TrackAuthCrash(failure.error);
}

// Parameters are taken by value because the coroutine is detached and may outlive its caller; the
// shared pointer keeps the popup service alive until it ends.
core::Task<void> ShowPlayerDetails(std::shared_ptr<ui::PopupService> popups, std::string nickname) {
    EnsureAccountPopupTemplates();
    auto create = popups->Create<PlayerDetailsPopup>(nullptr, nullptr, "");
    PlayerDetailsPopup* popup = co_await create;
    if (!popup) co_return;
    popup->SetNickname(nickname);
    popup->Appear();
}

core::Task<void> ShowAlreadyLoggedIn(std::shared_ptr<ui::PopupService> popups) {
    EnsureAccountPopupTemplates();
    auto show = popups->Show<AlreadyLoggedInPopup>(std::nullopt, std::nullopt, "");
    co_await show;
}

} // namespace

FirebaseAuthenticationService::FirebaseAuthenticationService(std::shared_ptr<ui::PopupService> popupService,
                                                             std::shared_ptr<IUserController> userController,
                                                             std::shared_ptr<SocialSignInSettings> settings)
    : auth_(services::firebase::FirebaseAuth::DefaultInstance()), popupService_(std::move(popupService)),
      userController_(std::move(userController)) {
    const SocialSignInSettings socialSettings = settings ? *settings : SocialSignInSettings{};
    auto current = auth_.CurrentUser();
    currentUser_ = std::make_shared<FirebaseUser>(current != nullptr, current);

    // The hooks outlive nothing: a provider call still running after the service's end finds no one.
    CredentialHooks hooks;
    hooks.onCredentialSuccessfull =
        [this, lifetime = LifetimeToken()](const services::firebase::Credential& credential) {
            if (!lifetime.IsCancellationRequested()) OnCredentialSuccessfull(credential);
        };
    hooks.onCredentialExist = [this, lifetime = LifetimeToken()] {
        if (!lifetime.IsCancellationRequested()) OnCredentialExist();
    };
    // An SDK that already has a client token is left alone, so the token in the settings counts
    // only when none is set.
    if (services::social::FacebookSdk::ClientToken().empty())
        services::social::FacebookSdk::Init(socialSettings.facebookClientToken);

    facebookAuthenticator_ = std::make_shared<FacebookAuthenticator>(hooks);
    googleAuthenticator_ = std::make_shared<GoogleAuthenticator>(hooks, socialSettings.googleWebClientId,
                                                                 socialSettings.googleIosClientId);
    emailPasswordAuthenticator_ = std::make_shared<EmailPasswordAuthenticator>();
    anonymousAuthenticator_ = std::make_shared<AnonymousAuthenticator>();
    Register(facebookAuthenticator_);
    Register(googleAuthenticator_);
    Register(emailPasswordAuthenticator_);
    Register(anonymousAuthenticator_);
}

FirebaseAuthenticationService::~FirebaseAuthenticationService() {
    ForgetLastCredential();
    EndLifetime(); // a sign-in still waiting ends here, while the members are still in place
}

// Keyed by provider id, so SilentSignIn can match Firebase's provider entries. The map copies the
// pointer first, since push_back moves it away. Registering an id twice would replace the map
// entry but leave both providers in order_.
void FirebaseAuthenticationService::Register(std::shared_ptr<IAuthenticator> provider) {
    providers_[provider->ProviderId()] = provider;
    order_.push_back(std::move(provider));
}

// Token and Secret are overwritten before the reset, which alone would free the memory with the
// characters still in it.
void FirebaseAuthenticationService::ForgetLastCredential() {
    if (!lastUsedCredential_) return;
    WipeText(lastUsedCredential_->Token);
    WipeText(lastUsedCredential_->Secret);
    lastUsedCredential_.reset();
}

// ---- the process gate and the result delivery

bool FirebaseAuthenticationService::TryStartProcess() {
    // While one operation runs, a second one returns at once without a result of its own.
    if (processOnGoing_) {
        core::Log::Info("There is a progress on going");
        return false;
    }
    core::Log::Info("Starting Auth Process");
    // Must be cleared, or WaitForResult would take the previous process's answer for this one.
    authenticatorUserResult_ = nullptr;
    processOnGoing_ = true;
    ++process_;
    processAnswered_ = false;
    return true;
}

void FirebaseAuthenticationService::EndProcess() {
    core::Log::Info("Ending Auth Process");
    processOnGoing_ = false;
}

// The number is captured when the callback is made, not when it is called, so an answer for
// process 3 is still marked 3, and dropped, when process 4 is running. The lifetime token is
// checked before the service is touched, since a provider may answer after it is gone.
AuthenticatorCallback FirebaseAuthenticationService::Delivery() {
    const std::uint64_t process = process_;
    return [this, lifetime = LifetimeToken(), process](std::shared_ptr<IAuthenticatorUser> user) {
        if (!lifetime.IsCancellationRequested()) Deliver(process, std::move(user));
    };
}

void FirebaseAuthenticationService::Deliver(std::uint64_t process, std::shared_ptr<IAuthenticatorUser> user) {
    if (!processOnGoing_ || process != process_ || processAnswered_) {
        core::Log::Warning("A sign-in answer came after its sign-in had ended; it is dropped.");
        return;
    }
    // Set before the handler runs, so an answer arriving from inside it is dropped.
    processAnswered_ = true;
    OnSignInCallback(std::move(user));
}

void FirebaseAuthenticationService::OnSignInCallback(std::shared_ptr<IAuthenticatorUser> user) {
    // A null answer becomes a failure; stored as null it would leave WaitForResult polling until
    // the limit.
    if (!user) user = FirebaseUser::Failure("The sign-in gave no result.", ErrorType::Faulted);
    if (user->Success() && setUserDataOnLogin_ && userController_) {
        userController_->OnSignedIn(user->Id());
        auto profile = userController_->User();
        if (profile && (profile->Nick() == profile->DefaultNick() || profile->Nick().empty()))
            ShowPlayerDetailsPopup();
    }
    // Stored last: WaitForResult ends on this pointer, so the operation continues after the user
    // controller has been told. Failures are stored as the current user too.
    authenticatorUserResult_ = user;
    currentUser_ = user;
}

core::Task<void> FirebaseAuthenticationService::WaitForResult() {
    // Remembered before the wait, so that a timeout is delivered for this process and dropped if
    // another has begun.
    const std::uint64_t process = process_;
    std::function<bool()> answered = [this] { return authenticatorUserResult_ != nullptr; };
    auto wait = core::Tasks::WaitUntil(answered, SignInTimeLimitSeconds, LifetimeToken());
    const bool got = co_await wait;
    if (got) co_return;
    core::Log::Error(fmt::format("The sign-in got no answer within {} seconds.", SignInTimeLimitSeconds));
    Deliver(process, FirebaseUser::Failure("Sign in timed out.", ErrorType::Faulted));
    // A sign-in window still waiting for the player goes with it (its answer is dropped).
    if (auto* dialog = services::social::SignInDialog::Current()) dialog->Cancel();
}

void FirebaseAuthenticationService::FailProcess(const std::exception_ptr& error, const char* logPrefix,
                                                bool trackCrash) {
    // Cancellation leaves here before Deliver, and in the callers before EndProcess. The lifetime
    // token cancels the wait, so the service may be ending and its members must not be used.
    if (IsCancellation(error)) std::rethrow_exception(error);
    const std::string text = core::ExceptionText(error);
    if (logPrefix) core::Log::Error(logPrefix + text);
    if (trackCrash) TrackAuthCrash(error);
    // process_ is still the caller's number, as the gate admits no other process before
    // EndProcess. If an answer was already taken, this one is dropped.
    Deliver(process_, FirebaseUser::Failure(text, ErrorType::Faulted));
}

// ---- sign-in operations

core::Task<void> FirebaseAuthenticationService::SignIn(std::shared_ptr<IAuthenticator> authenticator) {
    if (!TryStartProcess()) co_return;
    if (!authenticator) {
        core::Log::Info("Null Authenticator. Canceling Sign In");
        Deliver(process_, FirebaseUser::Failure("No authenticator given", ErrorType::Faulted));
        EndProcess();
        co_return;
    }
    currentAuthenticator_ = authenticator;
    // Settle runs this, so a provider that throws from SignIn itself is handled like a wait that
    // failed. Delivery must be called after TryStartProcess, which sets the number it captures.
    auto signIn = [&] {
        authenticator->SignIn(Delivery());
        return WaitForResult();
    };
    const auto signedIn = co_await core::Tasks::Settle(signIn);
    if (signedIn.Failed()) FailProcess(signedIn.Error(), "Sign in failed: ", true);
    EndProcess();
}

core::Task<void> FirebaseAuthenticationService::SignUp(std::shared_ptr<IAuthenticator> authenticator) {
    if (!TryStartProcess()) co_return;
    if (!authenticator) {
        core::Log::Info("Null Authenticator. Canceling Sign In");
        EndProcess();
        co_return;
    }
    auto signUp = [&] {
        authenticator->SignUp(Delivery());
        return WaitForResult();
    };
    const auto signedUp = co_await core::Tasks::Settle(signUp);
    // A cancelled wait leaves before EndProcess touches the service. Other errors leave after it,
    // so a provider that throws, as the Facebook one does for sign-up, still frees the gate for
    // the next operation.
    if (signedUp.Canceled()) signedUp.ThrowIfFailed();
    EndProcess();
    signedUp.ThrowIfFailed();
}

core::Task<void> FirebaseAuthenticationService::SilentSignIn(std::shared_ptr<IAuthenticator> authenticator) {
    if (!TryStartProcess()) co_return;
    auto signIn = [&] {
        if (!authenticator) throw std::invalid_argument("No authenticator given");
        authenticator->SignInSilently(Delivery());
        return WaitForResult();
    };
    const auto signedIn = co_await core::Tasks::Settle(signIn);
    if (signedIn.Failed()) FailProcess(signedIn.Error(), "Silent sign in failed: ", false);
    EndProcess();
}

core::Task<void> FirebaseAuthenticationService::SilentSignIn() {
    if (!TryStartProcess()) co_return;
    auto current = auth_.CurrentUser();
    if (!current) {
        EndProcess();
        co_return;
    }
    // The first provider the user signed in with that is known here; none: nothing to wait for.
    auto signIn = [&] {
        // The first match wins: with entries "custom" and "password", and no provider registered
        // as "custom", the e-mail provider is used.
        for (const auto& info : current->ProviderData) {
            auto provider = providers_.find(info.ProviderId);
            if (provider == providers_.end()) continue;
            core::Log::Info("provider Id: " + info.ProviderId);
            provider->second->SignInSilently(Delivery());
            return WaitForResult();
        }
        // With no match the process ends with a null result and the current user unchanged.
        return core::Tasks::CompletedTask();
    };
    const auto signedIn = co_await core::Tasks::Settle(signIn);
    if (signedIn.Failed()) FailProcess(signedIn.Error(), "Silent sign in failed: ", false);
    EndProcess();
}

core::Task<void> FirebaseAuthenticationService::SignInWithLastCredentials() {
    if (!TryStartProcess()) co_return;
    try {
        // An exception from this check or from starting the call is delivered as a failed result,
        // so the wait below finds it and does not run to the time limit.
        if (!lastUsedCredential_) throw std::invalid_argument("There is no credential to sign in with.");
        ContinueLastCredentialSignIn(auth_.SignInWithCredentialAsync(*lastUsedCredential_), Delivery())
            .Forget();
    } catch (const std::exception& e) {
        core::Log::Error(std::string("Sign in with the last credential failed: ") + e.what());
        Deliver(process_, FirebaseUser::Failure(e.what(), ErrorType::Faulted));
    }
    auto wait = WaitForResult();
    const auto answered = co_await core::Tasks::Settle(std::move(wait));
    if (answered.Failed()) FailProcess(answered.Error(), nullptr, false);
    EndProcess();
}

// ---- sign-out and deletion

core::Task<void> FirebaseAuthenticationService::SignOut(std::shared_ptr<IAuthenticator> authenticator) {
    // Cleared and wiped before the check, so even a call without a provider loses the stored
    // credential.
    authenticatorUserResult_ = nullptr;
    ForgetLastCredential();
    if (!authenticator) throw std::invalid_argument("No authenticator given");
    auto signOut = authenticator->SignOut();
    co_await signOut;
    // The signed-out state is a failed result rather than null, so code that reads currentUser_
    // still finds an object.
    auto record = FirebaseUser::Failure("User Signed Out.", ErrorType::Faulted);
    // A sign-in still waiting ends on this record; its own answer, if it comes, is dropped.
    if (processOnGoing_) processAnswered_ = true;
    authenticatorUserResult_ = record;
    currentUser_ = record;
}

void FirebaseAuthenticationService::SignOut() {
    core::Log::Info("User Sign Out");
    ForgetLastCredential();
    // Signs out of Firebase itself, whereas the overload leaves the work to the provider, which
    // for Facebook means only an unlink.
    auth_.SignOut();
}

core::Task<void> FirebaseAuthenticationService::DeleteAccount() {
    // A missing user throws; a failed deletion, in contrast, is only logged and leaves
    // currentUser_ set.
    if (!currentUser_ || !currentUser_->User()) throw std::runtime_error("Current user is null!");
    auto signedIn = auth_.CurrentUser();
    core::Log::Info("Deleting account: " + (signedIn ? signedIn->UserId : std::string()));
    ForgetLastCredential();
    auto target = currentUser_->User();
    bool deleted = false;
    try {
        auto deletion = target->DeleteAsync();
        co_await deletion;
        deleted = true;
    } catch (const std::exception& e) {
        core::Log::Error(std::string("The account could not be deleted: ") + e.what());
    }
    if (deleted) currentUser_ = nullptr;
}

// ---- queries

bool FirebaseAuthenticationService::IsSignedInWithAuthenticator(
    const std::shared_ptr<IAuthenticator>& authenticator) const {
    auto current = auth_.CurrentUser();
    if (!current || !authenticator) return false;
    return HasProviderEntry(current.get(), authenticator->ProviderId());
}

bool FirebaseAuthenticationService::IsSignedInWithAnyAuthenticator() const {
    auto current = auth_.CurrentUser();
    if (!current) return false;
    for (const auto& info : current->ProviderData)
        if (providers_.count(info.ProviderId) > 0) return true;
    return false;
}

std::shared_ptr<IAuthenticatorUser> FirebaseAuthenticationService::GetUser() const {
    auto current = auth_.CurrentUser();
    return std::make_shared<FirebaseUser>(current != nullptr, current);
}

std::shared_ptr<IAuthenticatorUser> FirebaseAuthenticationService::GetUserWithAuthenticator() const {
    // currentAuthenticator_ is set by SignIn with a provider. A provider's GetUser may throw, as
    // the Facebook one does.
    if (!currentAuthenticator_) return FirebaseUser::Failure("", ErrorType::Faulted);
    return currentAuthenticator_->GetUser();
}

// ---- popups and credential hooks

void FirebaseAuthenticationService::ShowPlayerDetailsPopup() {
    if (!popupService_) return;
    auto current = auth_.CurrentUser();
    ShowPlayerDetails(popupService_, current ? current->DisplayName : std::string()).Forget();
}

void FirebaseAuthenticationService::OnCredentialSuccessfull(
    const services::firebase::Credential& credential) {
    ForgetLastCredential();
    lastUsedCredential_ = credential;
}

void FirebaseAuthenticationService::OnCredentialExist() {
    if (!popupService_) return;
    // Called in the middle of a provider's failure handling, so the popup is started but not
    // waited for, and the provider's answer is not held up until it closes.
    ShowAlreadyLoggedIn(popupService_).Forget();
}

} // namespace cloud
