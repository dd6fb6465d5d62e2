#pragma once
// The build's version data, read once per process from the resource "build_version_cache.json" on the
// first request; a missing or unreadable resource is a warning and is not looked for again.
#include <filesystem>
#include <string>

namespace debug {

class RuntimeVersionHelper {
public:
    // Where the resource lies (the build's output folder); set before the first request.
    static void SetResourcePath(std::filesystem::path path);

    static std::string GetKorvelFrameworkVersion(); // or "Unknown"
    static std::string GetAppVersion();             // or the app version the engine reports
    static std::string GetBuildNumber();            // or "Unknown"
    static std::string GetBuildTimestamp();         // or "Unknown"
};

} // namespace debug
