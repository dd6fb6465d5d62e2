#pragma once
// The game's one entry to Firebase Authentication. Sign-in tasks carry no outcome: after awaiting one,
// read AuthenticatorUserResult() (null when another sign-in was running) or CurrentUser(). Every
// sign-in ends, with an answer or a time-out failure, so start-up never waits for ever.
#include <memory>
#include <vector>

#include "cloud/auth/IAuthenticator.h"
#include "cloud/auth/IAuthenticatorUser.h"
#include "core/log/Log.h"
#include "core/tasks/Task.h"

namespace cloud {

class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;

    virtual std::shared_ptr<IAuthenticatorUser> AuthenticatorUserResult() const = 0;
    // When true, a successful sign-in hands the guest's profile to the signed-in account.
    virtual bool SetUserDataOnLogin() const = 0;
    virtual void SetSetUserDataOnLogin(bool value) = 0;

    // The first registered provider (in registration order) that is a T; null, logged, when none is.
    template <typename T> std::shared_ptr<T> GetAuthenticationProvider() const {
        for (const auto& provider : RegisteredProviders())
            if (auto match = std::dynamic_pointer_cast<T>(provider)) return match;
        core::Log::Error("No Provider found with given type. Please check provider type you gave.");
        return nullptr;
    }

    virtual core::Task<void> SignUp(std::shared_ptr<IAuthenticator> authenticator) = 0;
    virtual core::Task<void> SignIn(std::shared_ptr<IAuthenticator> authenticator) = 0;
    virtual core::Task<void> SignInWithLastCredentials() = 0;
    virtual bool IsSignedInWithAuthenticator(const std::shared_ptr<IAuthenticator>& authenticator) const = 0;
    template <typename T> bool IsSignedInWithAuthenticator() const {
        return IsSignedInWithAuthenticator(GetAuthenticationProvider<T>());
    }
    virtual bool IsSignedInWithAnyAuthenticator() const = 0;
    virtual core::Task<void> SilentSignIn() = 0;
    virtual core::Task<void> SilentSignIn(std::shared_ptr<IAuthenticator> authenticator) = 0;
    virtual core::Task<void> SignOut(std::shared_ptr<IAuthenticator> authenticator) = 0;
    virtual void SignOut() = 0;
    // Fails with "Current user is null!" without a user record; otherwise ends whatever the outcome:
    // CurrentUser() is null only after a successful deletion.
    virtual core::Task<void> DeleteAccount() = 0;
    virtual std::shared_ptr<IAuthenticatorUser> GetUserWithAuthenticator() const = 0;
    // Firebase Authentication's own current user, read afresh.
    virtual std::shared_ptr<IAuthenticatorUser> GetUser() const = 0;
    virtual std::shared_ptr<IAuthenticatorUser> CurrentUser() const = 0;

protected:
    // The providers in registration order (Facebook, Google, e-mail, anonymous).
    virtual std::vector<std::shared_ptr<IAuthenticator>> RegisteredProviders() const = 0;
};

} // namespace cloud
