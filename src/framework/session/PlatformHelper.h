#pragma once
// Names the platform the app runs on, as the parent firm's backend wants it in its session parameters.
#include <cstdint>

namespace framework {

enum class Platform : std::int32_t { iOS = 0, Android = 1, MacOS = 2, Windows = 3 };

const char* ToString(Platform platform);

class PlatformHelper {
public:
    static Platform GetActivePlatform();
    // An iPhone build running on a Mac.
    static bool IsIosOnMac();
};

} // namespace framework
