#pragma once
// The league definitions and push-message topics. Without a realtime database or messaging these hold
// their places in the main scene and offer nothing yet.
#include <string>
#include <vector>

namespace leagues {

class ILeagueController {
public:
    virtual ~ILeagueController() = default;
};

class LeagueController final : public ILeagueController {};

class CloudMessagingService {};

} // namespace leagues
