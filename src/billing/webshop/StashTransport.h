#pragma once
// The web shop's HTTP transport: a JSON POST and a GET, each tried once more when the first try
// fails (a GET only when no answer came at all), with the address check and the shop's key.
//
// Addresses must be https, or plain http to this machine (the local shop); anything else is refused.
// The key goes only to the configured shop (the origin of its checkout endpoint) over those, never to
// another host, and is never logged.
#include <functional>
#include <optional>
#include <string>

#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace framework::billing {

class StashTransport {
public:
    enum class Level { Info, Warning, Error };
    using LogSink = std::function<void(Level, const std::string&)>;

    StashTransport(std::string apiKey, const std::string& shopEndpoint, LogSink log);

    // The trimmed address, or nothing (logged) when it is empty or not an address we may call.
    std::optional<std::string> TryPrepareUrl(const std::string& url, const std::string& context) const;
    // The address is the configured shop's: it must carry the key.
    bool RequiresApiKey(const std::string& endpoint) const;
    bool HasApiKey() const { return !apiKey_.empty(); }

    // The answer's text, or nothing (logged).
    core::Task<std::optional<std::string>> PostJsonAsync(std::string url, core::Json payload, int timeoutSeconds);
    core::Task<std::optional<std::string>> GetJsonAsync(std::string url, int timeoutSeconds);

private:
    struct Answer {
        bool ok = false;
        std::string body;
        long status = 0;
    };
    core::Task<Answer> Send(std::string method, std::string url, std::string body, int timeoutSeconds,
                            bool second) const;
    void Log(Level level, const std::string& message) const {
        if (log_) log_(level, message);
    }

    std::string apiKey_;
    std::string shopOrigin_;
    LogSink log_;
};

} // namespace framework::billing
