#pragma once
#include <string_view>

namespace framework {

// The logging port every framework service receives from the project container.
class IDebugAdapter {
public:
    virtual ~IDebugAdapter() = default;
    virtual void Log(std::string_view tag, std::string_view message) = 0;
    virtual void LogWarning(std::string_view tag, std::string_view message) = 0;
    virtual void LogError(std::string_view tag, std::string_view message) = 0;
};

} // namespace framework
