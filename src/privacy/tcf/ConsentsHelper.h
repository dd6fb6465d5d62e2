#pragma once
// The TCF module's helper: it fetches the player's backend consents before the native library starts
// and keeps the device's TC data and its backup in the backend's "tcf" consent in step (the TC string
// created later wins: a new device gets the player's earlier choice back, a choice made here is
// uploaded). It also holds the module's dialog-policy tests and its dialog analytics.
#include <memory>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "core/time/Clock.h"
#include "framework/sondel/Session.h"
#include "privacy/sdk/Consents.h"
#include "privacy/tcf/TcfTypes.h"

namespace Sondel::TcfConsent {

class ConsentsHelper {
public:
    // Stands for a missing TC string.
    static const core::UtcTime UnixEpoch;

    explicit ConsentsHelper(std::shared_ptr<::Sondel::Session> session);
    virtual ~ConsentsHelper();
    ConsentsHelper(const ConsentsHelper&) = delete;
    ConsentsHelper& operator=(const ConsentsHelper&) = delete;

    virtual core::Task<void> InitializeAsync(core::CancellationToken token);
    virtual core::Task<void> SyncTcfDataAsync(core::CancellationToken token);
    core::Task<void> UploadBackup(core::CancellationToken token);
    void Dispose();
    bool IsInitialized() const { return isInitialized_; }

    // The creation time a TC string carries in its characters 1 to 6 (deciseconds since the epoch);
    // the epoch for a string of 6 characters or fewer.
    static core::UtcTime DecodeBase64Time(const std::string& tcString);

    // ---- dialog policy, each reading the "tcf" consent afresh
    static bool IsDialogDisabled();
    static bool IsDialogForced();
    static bool IsTcfDialogRequired();
    static bool IsChild();

    static void RecordDialogAnalytics(bool isOptionsDialog, bool isShowing, bool isSuccess, Status status);

private:
    core::CancellationTokenSource cancellation_;
    std::unique_ptr<::Sondel::Consents> consents_;
    bool isDisposed_ = false;
    bool isInitialized_ = false;
};

} // namespace Sondel::TcfConsent
