#pragma once
// The player's Facebook friends who also play, read once through the Graph API and kept for the
// service's life. A player whose account is linked to Facebook but whose Facebook login is gone is
// signed in again silently first. A failed or malformed answer gives an empty list and is asked again
// at the next call.
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/tasks/Task.h"

namespace cloud {
class IAuthenticationService;
}

namespace social {

struct FacebookFriend {
    std::string FacebookId;
    std::string Name;
    std::string Picture; // the picture's address when the answer holds one, else its JSON text
};

// The friends of a Graph answer's "data" list; throws std::runtime_error on anything else.
std::vector<FacebookFriend> ParseFriends(const std::string& raw);

class FriendsService final : public core::ServiceLifetime {
public:
    static constexpr const char* FriendsRequest = "me/friends?fields=name,id,picture";

    using Inject = core::Deps<core::Optional<cloud::IAuthenticationService>>;
    explicit FriendsService(std::shared_ptr<cloud::IAuthenticationService> authentication);

    void Initialize() { friends_.clear(); }
    const std::vector<FacebookFriend>& FacebookFriends() const { return friends_; }
    core::Task<std::vector<FacebookFriend>> GetFriends();
    core::Task<void> SignInTask();
    // Graph requests sent so far (tests).
    int RequestCount() const { return requests_; }

private:
    std::shared_ptr<cloud::IAuthenticationService> authentication_;
    std::vector<FacebookFriend> friends_;
    bool fetched_ = false;
    int requests_ = 0;
};

} // namespace social
