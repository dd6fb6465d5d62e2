/*
 * Gathers the device facts by asking the engine afresh on every read and keeping nothing between
 * calls. The platform enum is reduced to a short system name, while the other values are taken as
 * the engine gives them.
 */
#include "framework/sondel/native/DeviceInfo.h"

#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"

namespace Sondel::Native {
namespace {
// Editor and player builds of one system share a name, so OSXEditor and OSXPlayer both give
// "MacOS".
const char* OsName(engine::RuntimePlatform platform) {
    switch (platform) {
    case engine::RuntimePlatform::Android:
        return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
        return "iOS";
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::OSXPlayer:
        return "MacOS";
    case engine::RuntimePlatform::WindowsEditor:
    case engine::RuntimePlatform::WindowsPlayer:
        return "Windows";
    case engine::RuntimePlatform::LinuxEditor:
    case engine::RuntimePlatform::LinuxPlayer:
        return "Linux";
    }
    // Reached by platforms without a case above, which are therefore reported as Android.
    return "Android";
}
} // namespace

// The advertising id and install referrer are not assigned and keep their empty default.
DeviceFacts DeviceInfo::Read() {
    DeviceFacts facts;
    facts.model = engine::SystemInfo::deviceModel();
    facts.os = OsName(engine::Application::platform());
    facts.osVersion = engine::SystemInfo::operatingSystem();
    facts.deviceId = engine::SystemInfo::deviceUniqueIdentifier();
    facts.locale = DeviceLocale();
    return facts;
}

std::string DeviceInfo::DeviceLocale() {
    return engine::Application::systemLocale();
}

} // namespace Sondel::Native
