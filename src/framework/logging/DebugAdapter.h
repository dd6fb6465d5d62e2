/*
 * Connects the injected logging port to KorvelLog, handing on each tag and message unchanged.
 */
#pragma once
#include "framework/logging/IDebugAdapter.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

// Forwards to the static logger; creating it applies the configured log level.
class DebugAdapter final : public IDebugAdapter {
public:
    // The level is kept by KorvelLog, not by this object, so creating another adapter in the same
    // process context replaces it.
    explicit DebugAdapter(KorvelLogLevel configuredLevel) { KorvelLog::SetLogLevel(configuredLevel); }
    void Log(std::string_view tag, std::string_view message) override { KorvelLog::Log(tag, message); }
    // Without this override the base class would send the line through Log, at plain severity.
    void LogDebug(std::string_view tag, std::string_view message) override {
        KorvelLog::LogDebug(tag, message);
    }
    void LogWarning(std::string_view tag, std::string_view message) override {
        KorvelLog::LogWarning(tag, message);
    }
    void LogError(std::string_view tag, std::string_view message) override {
        KorvelLog::LogError(tag, message);
    }
};

} // namespace framework
