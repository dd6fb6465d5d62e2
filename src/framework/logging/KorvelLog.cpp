/*
 * Funnels the four log calls into Emit, which first shows the raw text to OnLog handlers and then
 * decides whether to print the formatted line. The level lives in the current ProcessContext, so
 * it belongs to that context.
 */
#include "framework/logging/KorvelLog.h"

#include <fmt/format.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"

namespace framework {
namespace {
// Until the debug adapter sets the configured level, plain lines are not printed.
struct Level {
    KorvelLogLevel level = KorvelLogLevel::ERROR;
};
KorvelLogLevel& CurrentLevel() {
    return core::ProcessContext::Current().Get<Level>().level;
}

// With the level at ERROR (1), a plain line brings DEBUG (4), and 1 & 4 is 0, so it is not printed
// although OnLog handlers still receive it. With ALL (7), 7 & 4 is 4 and it prints.
void Emit(KorvelLogLevel bit, core::LogSeverity severity, std::string_view tag, std::string_view message) {
    if (KorvelLog::OnLog.HasHandlers()) KorvelLog::OnLog.Invoke(std::string(tag), std::string(message));
    // Warnings and errors always reach the log; the configured level filters only the plain lines.
    if (severity >= core::LogSeverity::Warning || HasFlag(CurrentLevel(), bit))
        core::Log::Write(severity, KorvelLog::Format(tag, message));
}
} // namespace

core::Event<const std::string&, const std::string&> KorvelLog::OnLog;

void KorvelLog::Log(std::string_view tag, std::string_view message) {
    Emit(KorvelLogLevel::DEBUG, core::LogSeverity::Info, tag, message);
}
// Shares the DEBUG bit with Log, so the filter treats both alike; only the severity differs.
void KorvelLog::LogDebug(std::string_view tag, std::string_view message) {
    Emit(KorvelLogLevel::DEBUG, core::LogSeverity::Debug, tag, message);
}
void KorvelLog::LogWarning(std::string_view tag, std::string_view message) {
    Emit(KorvelLogLevel::WARNING, core::LogSeverity::Warning, tag, message);
}
void KorvelLog::LogError(std::string_view tag, std::string_view message) {
    Emit(KorvelLogLevel::ERROR, core::LogSeverity::Error, tag, message);
}

std::string KorvelLog::Format(std::string_view tag, std::string_view message) {
    return fmt::format("[{0}/{1}]: {2}", Tag, tag, message);
}

// Replaces the whole mask: setting WARNING (2) after DEBUG (4) turns the plain lines off.
void KorvelLog::SetLogLevel(KorvelLogLevel level) {
    CurrentLevel() = level;
}
KorvelLogLevel KorvelLog::GetLogLevel() {
    return CurrentLevel();
}

} // namespace framework
