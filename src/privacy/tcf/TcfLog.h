#pragma once
// The TCF module's own logger: lines start "[SondelConsentSDK]: "; information lines only while
// logging is enabled, warnings and errors always.
#include <exception>
#include <string_view>

namespace Sondel::TcfConsent {

class Log {
public:
    static constexpr const char* Prefix = "[SondelConsentSDK]: ";

    static bool IsEnabled();
    static void SetIsEnabled(bool enabled);
    static void Info(std::string_view message, std::exception_ptr exception = nullptr);
    static void Warn(std::string_view message, std::exception_ptr exception = nullptr);
    static void Error(std::string_view message, std::exception_ptr exception = nullptr);
};

} // namespace Sondel::TcfConsent
