#pragma once
// The parent firm's SDK: initialization, its version and its data folder. Its state is the process
// context's.
#include <filesystem>
#include <string>

#include "framework/sondel/native/DeviceInfo.h"

namespace Sondel {

class SondelSDK {
public:
    // Sent with every request in the header "Sondel-Sdk-Version".
    static constexpr const char* Version = "7.20.0.0";
    static constexpr const char* VersionHeader = "Sondel-Sdk-Version";
    static constexpr const char* ObjectName = "Sondel SDK";

    static bool Initialized();
    // Starts the initialization without waiting for it: the SDK counts as initialized when this returns
    // (a session may be made at once); the device facts follow. Safe to call again (after a restart).
    static void Initialize();

    // "<persistent data>/sondel", created owner-only by Initialize.
    static std::filesystem::path DataPath();
    static bool DeviceInfoReady();
    // The facts read at initialization (read now when the SDK is not initialized).
    static Native::DeviceFacts DeviceFacts();
};

} // namespace Sondel
