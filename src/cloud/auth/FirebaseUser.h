/*
 * Holds the outcome flag, the shared Firebase user, the message and the error kind side by side,
 * without checking them against each other. A record is filled by one of two constructors and can
 * be rewritten later through the setters.
 */
#pragma once
// The one result record of every sign-in: success with the Firebase user, or a failure with a message
// and an error kind.
#include <memory>
#include <optional>
#include <string>

#include "cloud/auth/IAuthenticatorUser.h"

namespace cloud {

class FirebaseUser final : public IAuthenticatorUser {
public:
    // The flag is stored as given, not derived from the user: true with a null user is a
    // successful record whose Id() is empty.
    FirebaseUser(bool success, std::shared_ptr<services::firebase::FirebaseAuthUser> user);
    // A failure: no user.
    FirebaseUser(std::string message, cloud::ErrorType errorType);

    static std::shared_ptr<FirebaseUser> Failure(std::string message, cloud::ErrorType errorType) {
        return std::make_shared<FirebaseUser>(std::move(message), errorType);
    }

    // Replaces all four fields together; the two setters below change one each and leave the
    // success flag alone.
    void Set(bool success, std::shared_ptr<services::firebase::FirebaseAuthUser> user,
             std::optional<std::string> message, cloud::ErrorType errorType);
    void SetMessage(std::optional<std::string> message) { message_ = std::move(message); }
    void SetErrorType(cloud::ErrorType errorType) { errorType_ = errorType; }

    std::string PhotoUrl() const override;
    std::string DisplayName() const override;
    std::string Id() const override;
    bool IsAnonymous() const override;
    bool Success() const override { return success_; }
    const std::optional<std::string>& Message() const override { return message_; }
    cloud::ErrorType ErrorType() const override { return errorType_; }
    std::shared_ptr<services::firebase::FirebaseAuthUser> User() const override { return user_; }

private:
    bool success_ = false;
    std::shared_ptr<services::firebase::FirebaseAuthUser> user_;
    std::optional<std::string> message_;
    // Stays Canceled in a record built from a user, so it has meaning only when Success() is
    // false.
    cloud::ErrorType errorType_ = cloud::ErrorType::Canceled;
};

} // namespace cloud
