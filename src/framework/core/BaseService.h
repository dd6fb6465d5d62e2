#pragma once
// Base of every framework service that is a loading step: readiness, the three phases, tagged
// logging, and offline mode that follows the network monitor. A framework restart disposes the services
// and runs their phases again; their lifetime (and the work on it) ends only with their container.
#include <memory>
#include <string>
#include <string_view>

#include "core/di/ServiceLifetime.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "framework/core/IKorvelFrameworkInitializable.h"
#include "framework/logging/IDebugAdapter.h"

namespace framework {

class BaseService : public virtual IKorvelFrameworkInitializable,
                    public IKorvelFrameworkDisposable,
                    public core::ServiceLifetime {
public:
    static constexpr double SessionWaitTimeoutSeconds = 30.0;

    ~BaseService() override;

    bool IsReady() const override { return isReady_; }
    bool IsOfflineMode() const { return isOfflineMode_; }

    core::Task<void> PreLoadInitAsync() override;
    core::Task<void> LoadInitAsync() override;
    core::Task<void> PostLoadInitAsync() override { return core::Tasks::CompletedTask(); }

    virtual void InitializeOfflineMode() {}
    virtual bool SupportsOfflineMode() const { return true; }
    virtual bool ShouldWaitForSessionOnRestore() const { return !SupportsOfflineMode(); }
    virtual core::Task<void> OnConnectionRestored() = 0;
    void Dispose() override;

    // The session service calls this when its login run after a returning connection has ended.
    static void NotifySessionRestored() { isSessionRestored_ = true; }
    static bool IsSessionRestored() { return isSessionRestored_; }

    const std::string& LogTag() const { return logTag_; }

protected:
    BaseService(std::shared_ptr<IDebugAdapter> debugAdapter, std::string logTag);

    void SetIsReady(bool ready) { isReady_ = ready; }
    bool SkipInit() const { return skipInit_; }
    void Log(std::string_view message) const;
    void LogDebug(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;

    std::shared_ptr<IDebugAdapter> DebugAdapter;

private:
    void OnConnectionChanged(bool isConnected);
    core::Task<void> Restore();

    std::string logTag_;
    bool isReady_ = false;
    bool isOfflineMode_ = false;
    bool skipInit_ = false;
    core::Subscription connectionChanged_; // from the first phase until Dispose
    static bool isSessionRestored_;
};

} // namespace framework
