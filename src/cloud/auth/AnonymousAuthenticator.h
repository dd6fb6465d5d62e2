/*
 * Declares an authenticator whose sign-in calls answer through a callback, while signing out
 * returns a task and GetUser returns its result directly.
 */
#pragma once
// Anonymous Firebase sign-in: the identity every player gets at first start.
#include <string>

#include "cloud/auth/IAuthenticator.h"

namespace services::firebase {
class FirebaseAuth;
}

namespace cloud {

class AnonymousAuthenticator final : public IAuthenticator {
public:
    AnonymousAuthenticator();

    const std::string& ProviderId() const override { return providerId_; }
    void SetCustomData(const std::vector<std::string>& data) override;
    void SignUp(AuthenticatorCallback onSignUpCallback) override;
    void SignIn(AuthenticatorCallback onSignInCallback) override;
    void SignInSilently(AuthenticatorCallback onSignInCallback) override;
    void LinkProvider(AuthenticatorCallback onSignInCallback) override;
    core::Task<void> SignOut() override;
    std::shared_ptr<IAuthenticatorUser> GetUser() override;

private:
    // Bound to the default instance on construction and not owned, so that instance must outlive
    // this object.
    services::firebase::FirebaseAuth& auth_;
    // ProviderId returns a reference to this string, valid only while the authenticator lives.
    std::string providerId_ = "firebase";
};

} // namespace cloud
