#pragma once
#include <string_view>

namespace framework {

// The logging port every framework service receives from the project container.
class IDebugAdapter {
public:
    virtual ~IDebugAdapter() = default;
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    // Whole records and other details for debugging; a plain line where the adapter has no such level.
    virtual void LogDebug(std::string_view tag, std::string_view message) { Log(tag, message); }
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
};

} // namespace framework
