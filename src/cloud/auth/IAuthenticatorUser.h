#pragma once
// The answer of one sign-in: who signed in, or why not. Failures are values, never exceptions.
#include <memory>
#include <optional>
#include <string>

namespace services::firebase {
class FirebaseAuthUser;
}

namespace cloud {

// The kind of a failed sign-in; the login screens show "login-cancelled" or "login-failed" by it.
enum class ErrorType { Canceled = 0, Faulted = 1 };

class IAuthenticatorUser {
public:
    virtual ~IAuthenticatorUser() = default;

    virtual std::string PhotoUrl() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string Id() const = 0;
    virtual bool IsAnonymous() const = 0;
    virtual bool Success() const = 0;
    // None on most successes; the Facebook user id on a Facebook success; the reason on a failure.
    virtual const std::optional<std::string>& Message() const = 0;
    virtual cloud::ErrorType ErrorType() const = 0;
    // The Firebase user; null on a failure.
    virtual std::shared_ptr<services::firebase::FirebaseAuthUser> User() const = 0;
};

} // namespace cloud
