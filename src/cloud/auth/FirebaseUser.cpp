/*
 * Builds the sign-in result and answers questions about it from the Firebase user it shares. The
 * user may be null, as in a failure record, so each accessor tests it first and falls back to an
 * empty string, false or a bare generated name.
 */
#include "cloud/auth/FirebaseUser.h"

#include "services/firebase/Auth.h"

namespace cloud {

FirebaseUser::FirebaseUser(bool success, std::shared_ptr<services::firebase::FirebaseAuthUser> user)
    : success_(success), user_(std::move(user)) {}

FirebaseUser::FirebaseUser(std::string message, cloud::ErrorType errorType)
    : success_(false), message_(std::move(message)), errorType_(errorType) {}

void FirebaseUser::Set(bool success, std::shared_ptr<services::firebase::FirebaseAuthUser> user,
                       std::optional<std::string> message, cloud::ErrorType errorType) {
    success_ = success;
    user_ = std::move(user);
    message_ = std::move(message);
    errorType_ = errorType;
}

std::string FirebaseUser::Id() const {
    return user_ ? user_->UserId : std::string();
}

bool FirebaseUser::IsAnonymous() const {
    return user_ && user_->IsAnonymous;
}

// The first provider entry with a photo wins; later ones are not looked at.
std::string FirebaseUser::PhotoUrl() const {
    if (!user_) return {};
    for (const auto& info : user_->ProviderData)
        if (!info.PhotoUrl.empty()) return info.PhotoUrl;
    return {};
}

// Without a named provider entry, id "a1B2c3" gives "Player_a1B2", and a record without a user
// gives "Player_".
std::string FirebaseUser::DisplayName() const {
    if (user_)
        for (const auto& info : user_->ProviderData)
            if (!info.DisplayName.empty()) return info.DisplayName;
    // Ids are ASCII; a shorter id (or none) gives what it has.
    return "Player_" + Id().substr(0, 4);
}

} // namespace cloud
