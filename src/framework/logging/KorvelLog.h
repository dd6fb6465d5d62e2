#pragma once
// The framework's static logger: "[Korvel/<tag>]: <message>" lines, and a hook that sees every call.
// Warnings and errors always print; the level filter decides on the plain and debug lines.
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "core/events/Event.h"

namespace framework {

enum class KorvelLogLevel : std::int32_t { NONE = 0, ERROR = 1, WARNING = 2, DEBUG = 4, ALL = 7 };

inline KorvelLogLevel operator|(KorvelLogLevel a, KorvelLogLevel b) {
    return static_cast<KorvelLogLevel>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
inline bool HasFlag(KorvelLogLevel value, KorvelLogLevel flag) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

// Turns "any object" into the text a log line prints.
template <typename T> std::string ToLogText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

class KorvelLog {
public:
    static constexpr const char* Tag = "Korvel";

    // (tag, message): the message as the caller gave it, before formatting and filtering.
    static core::Event<const std::string&, const std::string&> OnLog;

    static void Log(std::string_view tag, std::string_view message);
    // Whole records, device and account identifiers: printed at the log's debug severity.
    static void LogDebug(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
    template <typename T> static void Log(std::string_view tag, const T& message) {
        Log(tag, std::string_view(ToLogText(message)));
    }
    template <typename T> static void LogWarning(std::string_view tag, const T& message) {
        LogWarning(tag, std::string_view(ToLogText(message)));
    }
    template <typename T> static void LogError(std::string_view tag, const T& message) {
        LogError(tag, std::string_view(ToLogText(message)));
    }

    static std::string Format(std::string_view tag, std::string_view message);
    static void SetLogLevel(KorvelLogLevel level);
    static KorvelLogLevel GetLogLevel();
};

} // namespace framework
