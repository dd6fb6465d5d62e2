#pragma once
// E-mail and password sign-in, creating the account on request. The password is kept only for the
// call it is given for: it is wiped when that call ends. Neither it nor the address is logged.
#include <memory>
#include <string>

#include "cloud/auth/IAuthenticator.h"

namespace services::firebase {
class FirebaseAuth;
}

namespace cloud {

class EmailPasswordAuthenticator final : public IAuthenticator {
public:
    EmailPasswordAuthenticator();
    ~EmailPasswordAuthenticator() override;

    const std::string& ProviderId() const override { return providerId_; }
    // { e-mail, password [, create flag "true"/"false"] }. Fewer than two entries change nothing; a
    // create flag that is not a Boolean throws std::invalid_argument.
    void SetCustomData(const std::vector<std::string>& data) override;
    void SignUp(AuthenticatorCallback onSignUpCallback) override;
    void SignIn(AuthenticatorCallback onSignInCallback) override;
    void SignInSilently(AuthenticatorCallback onSignInCallback) override;
    void LinkProvider(AuthenticatorCallback onSignInCallback) override;
    core::Task<void> SignOut() override;
    std::shared_ptr<IAuthenticatorUser> GetUser() override;

    // What SetCustomData left (tests look at these to see the password go).
    const std::string& Email() const { return data_->email; }
    bool HasPassword() const { return !data_->password.empty(); }
    bool CreateIfNotExist() const { return data_->createIfNotExist; }

    struct Data {
        std::string email;
        std::string password;
        bool createIfNotExist = false;
        int version = 0; // bumped by SetCustomData, so a finished call wipes only its own password
    };

private:
    std::shared_ptr<Data> data_;
    services::firebase::FirebaseAuth& auth_;
    std::string providerId_ = "password";
};

} // namespace cloud
