#pragma once
// One way of proving who the player is (anonymous, e-mail, Facebook, Google). Each sign-in call
// answers at most once through its callback; an operation a provider does not offer throws
// NotImplementedError at once.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cloud/auth/IAuthenticatorUser.h"
#include "core/tasks/Task.h"

namespace cloud {

class NotImplementedError : public std::logic_error {
public:
    explicit NotImplementedError(const std::string& what) : std::logic_error(what) {}
};

using AuthenticatorCallback = std::function<void(std::shared_ptr<IAuthenticatorUser>)>;

class IAuthenticator {
public:
    virtual ~IAuthenticator() = default;

    virtual const std::string& ProviderId() const = 0;
    virtual void SetCustomData(const std::vector<std::string>& data) = 0;
    virtual void SignUp(AuthenticatorCallback onSignUpCallback) = 0;
    virtual void SignIn(AuthenticatorCallback onSignInCallback) = 0;
    virtual void SignInSilently(AuthenticatorCallback onSignInCallback) = 0;
    virtual void LinkProvider(AuthenticatorCallback onSignInCallback) = 0;
    virtual core::Task<void> SignOut() = 0;
    virtual std::shared_ptr<IAuthenticatorUser> GetUser() = 0;
};

} // namespace cloud
