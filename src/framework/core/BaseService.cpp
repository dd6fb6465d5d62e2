/*
 * Keeps a service's online or offline mode in step with NetworkMonitor. PreLoadInitAsync takes the
 * first reading and subscribes to later changes; from then on a lost connection calls
 * InitializeOfflineMode and a returning one starts Restore. Restore may wait for the session flag,
 * which is static and so shared by all services, before it calls the service's own
 * OnConnectionRestored. Dispose ends the subscription and clears the mode, so that the phases can
 * run again.
 */
#include "framework/core/BaseService.h"

#include <exception>

#include <fmt/format.h>

#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "framework/core/NetworkMonitor.h"

namespace framework {

bool BaseService::isSessionRestored_ = false;

BaseService::BaseService(std::shared_ptr<IDebugAdapter> debugAdapter, std::string logTag)
    : DebugAdapter(std::move(debugAdapter)), logTag_(std::move(logTag)) {}

BaseService::~BaseService() = default;

void BaseService::Log(std::string_view message) const {
    if (DebugAdapter) DebugAdapter->Log(logTag_, message);
}
void BaseService::LogDebug(std::string_view message) const {
    if (DebugAdapter) DebugAdapter->LogDebug(logTag_, message);
}
void BaseService::LogWarning(std::string_view message) const {
    if (DebugAdapter) DebugAdapter->LogWarning(logTag_, message);
}
void BaseService::LogError(std::string_view message) const {
    if (DebugAdapter) DebugAdapter->LogError(logTag_, message);
}

core::Task<void> BaseService::PreLoadInitAsync() {
    const bool connected = NetworkMonitor::IsConnected();
    const char* overrideText = NetworkMonitor::OverrideEnabled ? "True" : "False";
    // The mode changes only when it differs from the reading, so repeating this phase while still
    // offline does not call InitializeOfflineMode again.
    if (connected && isOfflineMode_) {
        isOfflineMode_ = false;
        LogWarning(fmt::format("PreLoadInit: Setting to ONLINE based on initial check (Override: {0})", overrideText));
    }
    if (!connected && !isOfflineMode_) {
        isOfflineMode_ = true;
        LogWarning(fmt::format("PreLoadInit: Setting to OFFLINE based on initial check (Override: {0})", overrideText));
        InitializeOfflineMode();
    }
    // Worked out afresh on each run: offline with SupportsOfflineMode() false gives true, and a
    // later run with a connection gives false.
    skipInit_ = isOfflineMode_ && !SupportsOfflineMode();
    // A second run without Dispose keeps the existing subscription; adding another would handle
    // each change twice.
    if (!connectionChanged_)
        connectionChanged_ =
            NetworkMonitor::OnConnectionChanged.Add([this](bool c) { OnConnectionChanged(c); });
    co_await core::Tasks::NextFrame();
}

// Does no loading itself and only warns, so a derived service that overrides this phase has to
// consult SkipInit() for itself.
core::Task<void> BaseService::LoadInitAsync() {
    if (skipInit_ && !SupportsOfflineMode()) LogWarning("Skipping LoadInit (offline & unsupported)");
    return core::Tasks::CompletedTask();
}

void BaseService::Dispose() {
    isReady_ = false;
    isOfflineMode_ = false;
    skipInit_ = false;
    connectionChanged_.Reset();
}

void BaseService::OnConnectionChanged(bool isConnected) {
    if (!isConnected) {
        if (isOfflineMode_) return;
        isOfflineMode_ = true;
        // Cleared so that the wait in Restore is met by a login made after this loss, not by an
        // earlier one.
        isSessionRestored_ = false;
        LogWarning("Runtime: connection lost \xE2\x86\x92 offline mode");
        InitializeOfflineMode();
        return;
    }
    if (isOfflineMode_) {
        Log("Runtime: connection restored");
        // Cleared before Restore starts, so OnConnectionRestored already sees IsOfflineMode() as
        // false. Nobody awaits the task, which is why Restore reports its own errors.
        isOfflineMode_ = false;
        Restore().Forget();
    }
}

core::Task<void> BaseService::Restore() {
    const auto lifetime = LifetimeToken();
    if (ShouldWaitForSessionOnRestore() && !isSessionRestored_) {
        const bool restored = co_await core::Tasks::WaitUntil([] { return isSessionRestored_; },
                                                              SessionWaitTimeoutSeconds, lifetime);
        if (!restored)
            LogWarning("Timed out waiting for session during connection restore, proceeding anyway");
    }
    auto restore = [this] { return OnConnectionRestored(); };
    // Settle hands a failure back as an outcome, so it can be logged here; a cancellation or an
    // ended lifetime stays silent.
    auto outcome = co_await core::Tasks::Settle(restore);
    if (outcome.Failed() && !outcome.Canceled() && !lifetime.IsCancellationRequested())
        LogError("Error during connection restoration: " + outcome.ErrorText());
}

} // namespace framework
