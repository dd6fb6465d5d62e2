/*
 * Reduces the engine's runtime platform to one of four platforms and gives their names as text.
 * The switch settles the platforms it lists; for others the operating system string is searched,
 * with iOS as the last resort. iPhone builds get an extra check, because they can also run on a
 * Mac and then count as MacOS.
 */
#include "framework/session/PlatformHelper.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"

namespace framework {

const char* ToString(Platform platform) {
    switch (platform) {
    case Platform::iOS:
        return "iOS";
    case Platform::Android:
        return "Android";
    case Platform::MacOS:
        return "MacOS";
    case Platform::Windows:
        return "Windows";
    }
    // Reached for a value outside the enum, such as one made by a cast.
    return "iOS";
}

Platform PlatformHelper::GetActivePlatform() {
    using engine::RuntimePlatform;
    switch (engine::Application::platform()) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
        return Platform::MacOS;
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
        return Platform::Windows;
    case RuntimePlatform::IPhonePlayer:
        return IsIosOnMac() ? Platform::MacOS : Platform::iOS;
    case RuntimePlatform::Android:
        return Platform::Android;
    default:
        break;
    }
    // A platform the switch does not list ends up here: a system string containing "Windows", for
    // instance, gives Platform::Windows.
    const std::string os = engine::SystemInfo::operatingSystem();
    if (os.find("Mac OS") != std::string::npos || os.find("macOS") != std::string::npos)
        return Platform::MacOS;
    if (os.find("Windows") != std::string::npos) return Platform::Windows;
    return Platform::iOS;
}

bool PlatformHelper::IsIosOnMac() {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) return false;
    const std::string os = engine::SystemInfo::operatingSystem();
    if (os.find("Mac OS X") != std::string::npos || os.find("macOS") != std::string::npos) return true;
    // The system string did not name a Mac, so the hardware decides. Both motion sensors must be
    // missing; a device with just one of them goes on to the device type test.
    if (!engine::SystemInfo::supportsAccelerometer() && !engine::SystemInfo::supportsGyroscope()) return true;
    return engine::SystemInfo::deviceType() == engine::DeviceType::Desktop;
}

} // namespace framework
