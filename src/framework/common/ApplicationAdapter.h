#pragma once
// Thin, injectable views of the application object and of the engine's log.
#include <functional>
#include <string_view>

#include "core/log/Log.h"

namespace framework {

class IApplicationAdapter {
public:
    virtual ~IApplicationAdapter() = default;
    virtual void Quit() = 0;
    virtual void Quit(int exitCode) = 0;
    virtual void OpenURL(std::string_view url) = 0;
};

class ILogMessageTracker {
public:
    using LogMessageHandler = std::function<void(core::LogSeverity, std::string_view)>;
    virtual ~ILogMessageTracker() = default;
    // Every line of the engine's log goes to the listener; returns an id for the removal.
    virtual int AddLogMessageReceived(LogMessageHandler handler) = 0;
    virtual void RemoveLogMessageReceived(int id) = 0;
};

class ApplicationAdapter final : public IApplicationAdapter, public ILogMessageTracker {
public:
    void Quit() override;
    void Quit(int exitCode) override;
    void OpenURL(std::string_view url) override;
    int AddLogMessageReceived(LogMessageHandler handler) override;
    void RemoveLogMessageReceived(int id) override;
};

} // namespace framework
