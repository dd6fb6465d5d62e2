#pragma once
// Small pieces the sign-in providers share: the once-only answer, reading a failed Firebase call, and
// crash reports through the framework gateway.
#include <exception>
#include <memory>
#include <string>

#include "cloud/auth/IAuthenticator.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Task.h"
#include "services/firebase/Auth.h"

namespace cloud {

// Wraps a provider call's callback so that it answers once: later answers are logged and dropped.
class OnceAnswer {
public:
    OnceAnswer() = default;
    explicit OnceAnswer(AuthenticatorCallback callback);

    void operator()(std::shared_ptr<IAuthenticatorUser> result) const;
    void Fail(const std::string& message, ErrorType errorType) const;
    bool Answered() const { return state_ && state_->answered; }

private:
    struct State {
        AuthenticatorCallback callback;
        bool answered = false;
    };
    std::shared_ptr<State> state_;
};

// How a finished Firebase call failed.
struct CallFailure {
    bool canceled = false;
    services::firebase::AuthError code = services::firebase::AuthError::None;
    std::string text; // the exception's full text
    std::exception_ptr error;
};
CallFailure ReadFailure(std::exception_ptr error);

// A settled Firebase call that yields a user: the user, or what went wrong.
using UserCallOutcome = core::Outcome<std::shared_ptr<services::firebase::FirebaseAuthUser>>;

// Logs and answers a failed call: "<call> was canceled." or "<call> encountered an error: <text>".
// Sign-up names its failure after the sign-in call, hence the second name.
void AnswerCallFailure(const CallFailure& failure, const OnceAnswer& answer, const std::string& callName,
                       const std::string& failedCallName);
inline void AnswerCallFailure(const CallFailure& failure, const OnceAnswer& answer,
                              const std::string& callName) {
    AnswerCallFailure(failure, answer, callName, callName);
}

// Whether the user has a provider entry with that id.
bool HasProviderEntry(const services::firebase::FirebaseAuthUser* user, const std::string& providerId);

// Overwrites a secret's characters before emptying it.
void WipeText(std::string& text);

// Records the failure as a non-fatal crash report; quiet when no gateway is published.
void TrackAuthCrash(const std::exception_ptr& error);

} // namespace cloud
