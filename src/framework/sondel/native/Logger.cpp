/*
 * Formats a tag and a message into one line and passes it to the core log at the matching level.
 * Both are format arguments, so braces inside a message are printed as they are.
 */
#include "framework/sondel/native/Logger.h"

#include <fmt/format.h>

#include "core/log/Log.h"

namespace Sondel::Native {

void Logger::Log(std::string_view tag, std::string_view message) {
    core::Log::Info(fmt::format("[Sondel/{}]: {}", tag, message));
}
void Logger::LogWarning(std::string_view tag, std::string_view message) {
    core::Log::Warning(fmt::format("[Sondel/{}]: {}", tag, message));
}
void Logger::LogError(std::string_view tag, std::string_view message) {
    core::Log::Error(fmt::format("[Sondel/{}]: {}", tag, message));
}

} // namespace Sondel::Native
