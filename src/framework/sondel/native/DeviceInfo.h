#pragma once
// Device facts the SDK reports to the backend, read from the engine's device and application facts.
#include <string>

namespace Sondel::Native {

struct DeviceFacts {
    std::string model;           // the device model
    std::string os;              // "Android", "iOS", "MacOS", "Windows", "Linux"
    std::string osVersion;       // the operating system's own text
    std::string deviceId;        // the device identifier
    std::string locale;          // the device locale ("de-AT")
    std::string advertisingId;   // none on this platform: empty
    std::string installReferrer; // none on this platform: empty
};

class DeviceInfo {
public:
    static DeviceFacts Read();
    // The device locale, as the platform's localization reports it.
    static std::string DeviceLocale();
};

} // namespace Sondel::Native
