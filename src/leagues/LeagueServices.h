#pragma once
// Avatars and push-message topics. Without messaging or avatar art these hold their places in the
// main scene and offer nothing yet.
#include <string>
#include <vector>

namespace leagues {

// The avatars a player can choose.
struct AvatarsData {
    std::vector<std::string> avatars;
};

class AvatarService {};

class CloudMessagingService {};

} // namespace leagues
