#pragma once
// Facebook Login, then a Firebase sign-in with its credential, or a link of it to the signed-in
// account. A successful result's Message is the Facebook user id. The access token is never logged.
#include <string>

#include "cloud/auth/AuthSupport.h"
#include "cloud/auth/CredentialHooks.h"
#include "cloud/auth/IAuthenticator.h"

namespace cloud {

class FacebookAuthenticator final : public IAuthenticator {
public:
    explicit FacebookAuthenticator(CredentialHooks hooks);

    const std::string& ProviderId() const override { return providerId_; }
    void SetCustomData(const std::vector<std::string>& data) override;
    void SignUp(AuthenticatorCallback onSignUpCallback) override;
    void SignIn(AuthenticatorCallback onSignInCallback) override;
    void SignInSilently(AuthenticatorCallback onSignInCallback) override;
    void LinkProvider(AuthenticatorCallback onSignInCallback) override;
    // Unlinks Facebook from the Firebase user, who stays signed in; failures are only logged.
    core::Task<void> SignOut() override;
    std::shared_ptr<IAuthenticatorUser> GetUser() override;

private:
    OnceAnswer onSignInCallback_;
    services::firebase::FirebaseAuth& auth_;
    std::string providerId_ = services::firebase::FacebookAuthProvider::ProviderId;
    CredentialHooks hooks_;
};

} // namespace cloud
