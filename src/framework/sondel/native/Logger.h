#pragma once
// The SDK's own log lines: "[Sondel/<tag>]: <message>" on the engine's console log.
#include <string_view>

namespace Sondel::Native {

class Logger {
public:
    static void Log(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
};

} // namespace Sondel::Native
