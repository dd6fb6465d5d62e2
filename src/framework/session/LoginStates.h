#pragma once
// The login state of the session service. There is no value 0.
#include <cstdint>

namespace framework {

enum class LoginStates : std::int32_t { LoggedIn = 1, LoggedOut = 2, LoggingIn = 3, LoggingOut = 4 };

inline const char* ToString(LoginStates state) {
    switch (state) {
    case LoginStates::LoggedIn:
        return "LoggedIn";
    case LoginStates::LoggedOut:
        return "LoggedOut";
    case LoginStates::LoggingIn:
        return "LoggingIn";
    case LoginStates::LoggingOut:
        return "LoggingOut";
    }
    return "LoggedOut";
}

} // namespace framework
