/*
 * Signs in or registers with an e-mail and password held in a shared Data block, which
 * SetCustomData must fill before SignIn or SignUp. Both start a detached coroutine that answers
 * its callback once. A sign-in for an unknown user goes on to sign-up with the same answer object
 * when the create flag is set. The coroutines work on their own copies of the password and wipe
 * them, and the version number tells whether the stored one is still theirs to wipe.
 */
#include "cloud/auth/EmailPasswordAuthenticator.h"

#include <stdexcept>

#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/FirebaseUser.h"
#include "core/log/Log.h"
#include "core/text/AsciiCase.h"
#include "services/firebase/Auth.h"

namespace cloud {
namespace {
using Data = EmailPasswordAuthenticator::Data;

// Trims and lowercases before comparing: for " True\n", first is 1 and the last kept index is 4,
// so the length is 4 - 1 + 1 = 4 and the result is true. Blank text trims to an empty string and
// throws.
bool ParseFlag(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const std::string trimmed = first == std::string::npos
                                    ? std::string()
                                    : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const std::string lower = core::AsciiLower(trimmed);
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw std::invalid_argument("The create flag is not a Boolean: " + trimmed);
}

// The provider's password goes once the call that used it is over, unless newer data replaced it.
void WipeAfterCall(const std::shared_ptr<Data>& data, int version, std::string& password) {
    // The local copy goes in either case. If a sign-in began at version 1 and SetCustomData has
    // since made it 2, the stored password belongs to newer data and stays.
    WipeText(password);
    if (data->version == version) WipeText(data->password);
}

core::Task<void> RunSignUp(services::firebase::FirebaseAuth* auth, std::string email, std::string password,
                           OnceAnswer answer) {
    auto call = auth->CreateUserWithEmailAndPasswordAsync(email, password);
    WipeText(password);
    const UserCallOutcome outcome = co_await core::Tasks::Settle(std::move(call));
    if (outcome.Error()) {
        AnswerCallFailure(ReadFailure(outcome.Error()), answer, "CreateUserWithEmailAndPasswordAsync",
                          "SignInWithEmailAndPasswordAsync");
        co_return;
    }
    answer(std::make_shared<FirebaseUser>(true, outcome.Value()));
}

core::Task<void> RunSignIn(services::firebase::FirebaseAuth* auth, std::shared_ptr<Data> data,
                           OnceAnswer answer) {
    // Copied before the wait, since SetCustomData may change the shared data meanwhile. Holding
    // data by shared_ptr also keeps it valid if the authenticator is destroyed first.
    const int version = data->version;
    std::string email = data->email;
    std::string password = data->password;
    const bool createIfNotExist = data->createIfNotExist;
    core::Log::Info(" EmailPasswordAuthenticator SignIn");
    auto call = auth->SignInWithEmailAndPasswordAsync(email, password);
    const UserCallOutcome outcome = co_await core::Tasks::Settle(std::move(call));
    core::Log::Info(" EmailPasswordAuthenticator SignIn TASK");
    if (!outcome.Error()) {
        WipeAfterCall(data, version, password);
        core::Log::Info("Sign in successfull!");
        answer(std::make_shared<FirebaseUser>(true, outcome.Value()));
        co_return;
    }
    const CallFailure failure = ReadFailure(outcome.Error());
    if (!failure.canceled && failure.code == services::firebase::AuthError::UserNotFound &&
        createIfNotExist) {
        core::Log::Info("Trying to Sign Up");
        // RunSignUp takes the password by value, so it has its own copy before the other two are
        // wiped.
        auto signUp = RunSignUp(auth, email, password, answer);
        WipeAfterCall(data, version, password);
        co_await signUp;
        co_return;
    }
    WipeAfterCall(data, version, password);
    AnswerCallFailure(failure, answer, "SignInWithEmailAndPasswordAsync");
}

} // namespace

EmailPasswordAuthenticator::EmailPasswordAuthenticator()
    : data_(std::make_shared<Data>()), auth_(services::firebase::FirebaseAuth::DefaultInstance()) {}

EmailPasswordAuthenticator::~EmailPasswordAuthenticator() {
    WipeText(data_->password);
}

void EmailPasswordAuthenticator::SetCustomData(const std::vector<std::string>& data) {
    if (data.size() < 2) {
        core::Log::Error("Malformed data while setting Email and Password");
        return;
    }
    // Parsed before anything is changed, so a bad flag throws with the old data intact.
    const bool create = data.size() > 2 ? ParseFlag(data[2]) : false;
    WipeText(data_->password);
    data_->email = data[0];
    data_->password = data[1];
    data_->createIfNotExist = create;
    ++data_->version;
}

void EmailPasswordAuthenticator::SignUp(AuthenticatorCallback onSignUpCallback) {
    const int version = data_->version;
    auto call = RunSignUp(&auth_, data_->email, data_->password, OnceAnswer(std::move(onSignUpCallback)));
    // RunSignUp already owns a copy, so the stored password need not wait for the call to finish.
    // The version check spares data that was replaced while the call was being started.
    if (data_->version == version) WipeText(data_->password);
    call.Forget();
}

void EmailPasswordAuthenticator::SignIn(AuthenticatorCallback onSignInCallback) {
    RunSignIn(&auth_, data_, OnceAnswer(std::move(onSignInCallback))).Forget();
}

void EmailPasswordAuthenticator::SignInSilently(AuthenticatorCallback onSignInCallback) {
    SignIn(std::move(onSignInCallback));
}

void EmailPasswordAuthenticator::LinkProvider(AuthenticatorCallback) {
    throw NotImplementedError("EmailPasswordAuthenticator.LinkProvider");
}

core::Task<void> EmailPasswordAuthenticator::SignOut() {
    auth_.SignOut();
    co_return;
}

std::shared_ptr<IAuthenticatorUser> EmailPasswordAuthenticator::GetUser() {
    auto user = std::make_shared<FirebaseUser>(true, auth_.CurrentUser());
    user->SetMessage(std::string());
    return user;
}

} // namespace cloud
