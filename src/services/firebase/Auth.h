#pragma once
// Firebase Authentication as the game sees it, on the local cloud: anonymous accounts, e-mail and
// password accounts, and Google and Facebook sign-in through credentials. A credential's token comes
// from this machine's own sign-in dialogs (LocalIdentityTokens) and is checked before it is trusted.
// Passwords are kept only as salted PBKDF2 hashes. The signed-in user survives restarts.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace services::firebase {

// Firebase Authentication's error codes (the numbers its SDKs report).
enum class AuthError {
    None = 0,
    Failure = 1,
    InvalidCredential = 4,
    UserDisabled = 5,
    OperationNotAllowed = 7,
    EmailAlreadyInUse = 8,
    CredentialAlreadyInUse = 10,
    InvalidEmail = 11,
    WrongPassword = 12,
    UserNotFound = 14,
    ProviderAlreadyLinked = 15,
    NoSuchProvider = 16,
    NetworkRequestFailed = 19,
    WeakPassword = 23,
    NoSignedInUser = 24,
};

class FirebaseAuthException : public std::runtime_error {
public:
    FirebaseAuthException(AuthError code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    AuthError ErrorCode() const { return code_; }

private:
    AuthError code_;
};

struct Credential {
    std::string Provider; // "google.com", "facebook.com" or "password"
    std::string Token;    // the identity token; for "password" the e-mail address
    std::string Secret;   // the password of a "password" credential
    bool IsValid() const { return !Provider.empty() && !Token.empty(); }
};

struct GoogleAuthProvider {
    static constexpr const char* ProviderId = "google.com";
    static Credential GetCredential(const std::string& idToken, const std::string& accessToken);
};
struct FacebookAuthProvider {
    static constexpr const char* ProviderId = "facebook.com";
    static Credential GetCredential(const std::string& accessToken);
};
struct EmailAuthProvider {
    static constexpr const char* ProviderId = "password";
    static Credential GetCredential(const std::string& email, const std::string& password);
};
inline constexpr const char* AnonymousProviderId = "firebase";

struct UserInfo {
    std::string ProviderId;
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string PhotoUrl;
};

struct UserProfile {
    std::string DisplayName;
    std::string PhotoUrl;
};

class FirebaseAuthUser {
public:
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string PhotoUrl;
    bool IsAnonymous = false;
    std::vector<UserInfo> ProviderData;

    core::Task<std::shared_ptr<FirebaseAuthUser>> LinkWithCredentialAsync(Credential credential) const;
    core::Task<std::shared_ptr<FirebaseAuthUser>> UnlinkAsync(std::string providerId) const;
    core::Task<void> UpdateUserProfileAsync(UserProfile profile) const;
    core::Task<void> DeleteAsync() const;
};

class FirebaseAuth {
public:
    // The process context's instance.
    static FirebaseAuth& DefaultInstance();

    // This device's signed-in user (from its own copy: known offline too), or null.
    std::shared_ptr<FirebaseAuthUser> CurrentUser() const;
    core::Event<>& StateChanged() { return stateChanged_; }

    core::Task<std::shared_ptr<FirebaseAuthUser>> SignInAnonymouslyAsync();
    core::Task<std::shared_ptr<FirebaseAuthUser>> SignInWithEmailAndPasswordAsync(std::string email,
                                                                                  std::string password);
    core::Task<std::shared_ptr<FirebaseAuthUser>> CreateUserWithEmailAndPasswordAsync(std::string email,
                                                                                      std::string password);
    core::Task<std::shared_ptr<FirebaseAuthUser>> SignInWithCredentialAsync(Credential credential);
    void SignOut();

private:
    core::Event<> stateChanged_;
};

// The tokens this machine's Google and Facebook sign-in dialogs hand out, signed with a key the
// local cloud keeps, so that a credential cannot name someone it was not issued for.
class LocalIdentityTokens {
public:
    static std::string Issue(const std::string& providerId, const std::string& providerUid,
                             const std::string& email, const std::string& displayName,
                             const std::string& photoUrl = {});
    // The identity inside a token issued here for `providerId`; nothing for anything else.
    static std::unique_ptr<UserInfo> Verify(const std::string& providerId, const std::string& token);
};

} // namespace services::firebase
