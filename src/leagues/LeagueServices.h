#pragma once
// The league definitions, avatars and push-message topics. Without a realtime database, messaging or
// avatar art these hold their places in the main scene and offer nothing yet.
#include <string>
#include <vector>

namespace leagues {

class ILeagueController {
public:
    virtual ~ILeagueController() = default;
};

class LeagueController final : public ILeagueController {};

// The avatars a player can choose.
struct AvatarsData {
    std::vector<std::string> avatars;
};

class AvatarService {};

class CloudMessagingService {};

} // namespace leagues
