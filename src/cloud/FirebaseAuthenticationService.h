#pragma once
// Sign-in. The local game has no Firebase project: there is never a signed-in user, so every player
// plays as a guest under a generated id.
#include <optional>
#include <string>

namespace cloud {

class FirebaseAuthenticationService {
public:
    // Whether a later sign-in hands the guest profile over to the signed-in account.
    bool SetUserDataOnLogin() const { return setUserDataOnLogin_; }
    void SetSetUserDataOnLogin(bool value) { setUserDataOnLogin_ = value; }
    // The id of the signed-in user; none here.
    std::optional<std::string> CurrentUserId() const { return std::nullopt; }

private:
    bool setUserDataOnLogin_ = false;
};

} // namespace cloud
