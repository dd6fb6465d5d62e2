/*
 * Writes the module's messages through the core log, each with the module's prefix. The on/off
 * switch sits in the process context and not in a static, so callers under the same context share
 * one setting, on by default.
 */
#include "privacy/tcf/TcfLog.h"

#include <string>

#include "core/context/ProcessContext.h"
#include "core/errors/ExceptionText.h"
#include "core/log/Log.h"

namespace Sondel::TcfConsent {
namespace {

struct LogSwitch {
    bool enabled = true;
};
bool& Enabled() {
    return core::ProcessContext::Current().Get<LogSwitch>().enabled;
}

// Does not look at the switch; Info tests it before coming here. An exception becomes a second
// line of the same severity, without the prefix.
void Write(core::LogSeverity severity, std::string_view message, std::exception_ptr exception) {
    core::Log::Write(severity, std::string(Log::Prefix) + std::string(message));
    if (exception) core::Log::Write(severity, core::ExceptionText(exception));
}

} // namespace

bool Log::IsEnabled() {
    return Enabled();
}

void Log::SetIsEnabled(bool enabled) {
    Enabled() = enabled;
}

void Log::Info(std::string_view message, std::exception_ptr exception) {
    if (Enabled()) Write(core::LogSeverity::Info, message, exception);
}

void Log::Warn(std::string_view message, std::exception_ptr exception) {
    Write(core::LogSeverity::Warning, message, exception);
}

void Log::Error(std::string_view message, std::exception_ptr exception) {
    Write(core::LogSeverity::Error, message, exception);
}

} // namespace Sondel::TcfConsent
