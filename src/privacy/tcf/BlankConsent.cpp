/*
 * Answers the consent interface with fixed values where no native library is available. Operations
 * log through one helper and return at once, reporting success, no dialog required and an unknown
 * status, so calling code can run the same flow as elsewhere. The logging switch does work,
 * because it acts on the shared log.
 */
#include "privacy/tcf/BlankConsent.h"

#include <string>

#include "privacy/tcf/TcfLog.h"

namespace Sondel::TcfConsent {
namespace {
// Takes the bare method name and puts the interface name before it, so "GetStatus" is logged as
// "IConsent::GetStatus".
void Unsupported(const char* operation) {
    Log::Warn(std::string("Attempted to call \"IConsent::") + operation + "\" on an unsupported platform.");
    Log::Info("Please prompt for consent using the Ads & UA dialog instead. This method behaves as a no-op on "
              "unsupported platforms.");
}
} // namespace

BlankConsent::BlankConsent() {
    Log::Warn("Attempted to create a new \"IConsent\" instance on an unsupported platform.");
}

bool BlankConsent::IsLoggingEnabled() const {
    return Log::IsEnabled();
}

void BlankConsent::SetIsLoggingEnabled(bool enabled) {
    Log::SetIsEnabled(enabled);
}

core::Task<Result> BlankConsent::InitializeAsync(core::CancellationToken) {
    Unsupported("InitializeAsync");
    // An already completed success lets a caller that awaits initialisation carry on instead of
    // handling an error.
    return core::Tasks::FromResult(Result::Success());
}

core::Task<Result> BlankConsent::ShowDialogAsync(bool, core::CancellationToken) {
    Unsupported("ShowDialogAsync");
    return core::Tasks::FromResult(Result::Success());
}

core::Task<Result> BlankConsent::ShowDialogIfRequiredAsync(core::CancellationToken) {
    Unsupported("ShowDialogIfRequiredAsync");
    return core::Tasks::FromResult(Result::Success());
}

bool BlankConsent::IsDialogRequired() {
    Unsupported("IsDialogRequired");
    // False keeps callers from going on to ask for a dialog that cannot appear.
    return false;
}

bool BlankConsent::IsOptionsDialogRequired() {
    Unsupported("IsOptionsDialogRequired");
    return false;
}

Status BlankConsent::GetStatus() {
    Unsupported("GetStatus");
    return Status::Unknown;
}

} // namespace Sondel::TcfConsent
