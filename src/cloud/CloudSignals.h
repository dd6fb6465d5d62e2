#pragma once
// Account signals of the main scene.
#include <string>

namespace cloud {

// The player signed in with an account.
struct LoggedInSignal {};

// The player's nickname changed.
struct PlayerNameChangedSignal {
    std::string PlayerName;
};

} // namespace cloud
