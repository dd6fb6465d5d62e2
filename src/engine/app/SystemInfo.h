#pragma once
// Facts about the device. The host machine answers, except where the game must see a phone
// (device type, motion sensors). Tests may set each value.
#include <string>

namespace engine {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class SystemInfo {
public:
    static constexpr const char* unsupportedIdentifier = "n/a";
    static constexpr const char* kDeviceIdFileName = "device_id";

    static std::string deviceModel();
    static std::string deviceName();
    static std::string operatingSystem();
    static int processorCount();
    static DeviceType deviceType();
    static bool supportsAccelerometer();
    static bool supportsGyroscope();

    // 32 lower-case hexadecimal digits, made once and kept in the persistent data folder, so it stays the
    // same for as long as that folder does.
    static std::string deviceUniqueIdentifier();

    static void SetDeviceModel(std::string model);
    static void SetDeviceName(std::string name);
    static void SetOperatingSystem(std::string text);
    static void SetProcessorCount(int count);
    static void SetDeviceType(DeviceType type);
    static void SetMotionSensors(bool accelerometer, bool gyroscope);
};

} // namespace engine
