#pragma once
// Google Sign-In through its bridge, then a Firebase sign-in with the Google credential, or a link of
// it to a signed-in account that has no Google entry yet. E-mail and photo are never logged.
#include <string>

#include "cloud/auth/CredentialHooks.h"
#include "cloud/auth/IAuthenticator.h"

namespace cloud {

class GoogleAuthenticator final : public IAuthenticator {
public:
    GoogleAuthenticator(CredentialHooks hooks, std::string webClientId, std::string iosClientId);

    // Sets the bridge up with the client ids.
    void Initialize();

    const std::string& ProviderId() const override { return providerId_; }
    void SetCustomData(const std::vector<std::string>& data) override;
    void SignUp(AuthenticatorCallback onSignUpCallback) override;
    void SignIn(AuthenticatorCallback onSignInCallback) override;
    void SignInSilently(AuthenticatorCallback onSignInCallback) override;
    void LinkProvider(AuthenticatorCallback onSignInCallback) override;
    // Unlinks Google from the Firebase user, who stays signed in; failures are only logged.
    core::Task<void> SignOut() override;
    std::shared_ptr<IAuthenticatorUser> GetUser() override;

private:
    services::firebase::FirebaseAuth& auth_;
    std::string providerId_ = services::firebase::GoogleAuthProvider::ProviderId;
    CredentialHooks hooks_;
    std::string webClientId_;
    std::string iosClientId_;
};

} // namespace cloud
