/*
 * Runs the consent module's start-up: wait for the app configuration, create and initialise a
 * module, then show the dialog if it is required. The flag read from the configuration gates the
 * later steps; while it is false no module is made. Initialize reports an unsuccessful result by
 * throwing a TcfException, which StartAsync turns into a warning, while ObtainTcfConsent replaces
 * a module that has lost its initialisation. The operations share one cancellation source, which
 * Dispose cancels.
 */
#include "privacy/tcf/TcfConsentService.h"

#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "framework/common/SondelException.h"
#include "framework/sondel/SondelErrors.h"

namespace framework::privacy {
namespace {

using Sondel::TcfConsent::ErrorCode;
using Sondel::TcfConsent::Result;
using Sondel::TcfConsent::Status;
using TcfException = SondelException<ErrorCode>;

// There is no default case, so a number cast to ErrorCode without a matching enumerator ends at
// false.
bool IsNamed(ErrorCode code) {
    switch (code) {
    case ErrorCode::None:
    case ErrorCode::AlreadyDisposed:
    case ErrorCode::NotInitialized:
    case ErrorCode::DialogNotAvailable:
    case ErrorCode::DialogNotRequired:
    case ErrorCode::DialogAlreadyShowing:
    case ErrorCode::Native:
        return true;
    }
    return false;
}

std::string Coded(ErrorCode code, const std::string& message) {
    return "(" + Sondel::TcfConsent::ToString(code) + ") " + message;
}

} // namespace

TcfConsentService::TcfConsentService(std::shared_ptr<IAppConfigurationProvider> appConfigProvider,
                                     std::shared_ptr<ConsentAdapterFactory> consentFactory,
                                     std::shared_ptr<IDebugAdapter> debugAdapter,
                                     std::shared_ptr<KorvelFrameworkConfigs> korvelFrameworkConfigs)
    : _appConfigProvider(std::move(appConfigProvider)), _consentFactory(std::move(consentFactory)),
      _debugAdapter(std::move(debugAdapter)), _korvelFrameworkConfigs(std::move(korvelFrameworkConfigs)) {}

core::Task<void> TcfConsentService::StartAsync(bool isTcfConsentDialogEnabled) {
    // This has to finish first, because Initialize and ObtainTcfConsent both test the flag it
    // sets.
    co_await ReadAppConfiguration();
    auto initializing = core::Tasks::Timeout(Initialize(), InitializeTimeLimitSeconds);
    auto initialized = co_await core::Tasks::Settle(initializing);
    if (!initialized) {
        try {
            // Rethrown so that the handler can pick by type: only a TcfException is handled here,
            // and other errors leave StartAsync.
            std::rethrow_exception(initialized.Error());
        } catch (const TcfException& e) {
            if (!IsNamed(e.ErrorCode()))
                throw Sondel::ArgumentOutOfRangeException(Sondel::TcfConsent::ToString(e.ErrorCode()), "");
            // The module could not start: no dialog is attempted, and the start-up goes on.
            _debugAdapter->LogWarning(Tag, Coded(e.ErrorCode(), e.Message()));
            co_return;
        }
    }
    if (isTcfConsentDialogEnabled) co_await ObtainTcfConsent();
}

core::Task<void> TcfConsentService::ReadAppConfiguration() {
    // The predicate holds its own reference to the provider, so it doesn't depend on `this` while
    // the wait runs.
    auto provider = _appConfigProvider;
    auto fetched = [provider] { return provider->CurrentAppConfigStatus() == AppConfigStatus::Fetched; };
    const bool inTime = co_await core::Tasks::WaitUntil(fetched, ConfigurationWaitSeconds, _cts.Token());
    // If the wait runs out, the dialog flag keeps the value it had.
    if (!inTime) {
        _debugAdapter->LogWarning(Tag, "Reading app configuration operation time out!");
        co_return;
    }
    _tcfConsentDialogEnabled = _korvelFrameworkConfigs->Data()->TcfConsentDialogEnabled();
}

core::Task<void> TcfConsentService::Initialize() {
    // With the dialog disabled this completes normally without a module, so `_consent` may be null
    // after a successful start.
    if (!_tcfConsentDialogEnabled) co_return;
    // A new module each time; an earlier one is left to end by itself.
    _consent = _consentFactory->Create();
    // The local reference keeps the adapter alive across the await, even if Dispose or another
    // Initialize changes `_consent` meanwhile.
    auto consent = _consent;
    auto initializing = consent->InitializeAsync(_cts.Token());
    const Result result = co_await initializing;
    if (result.IsSuccessful()) {
        _debugAdapter->Log(Tag, "Initialization operation completed successfully.");
        co_return;
    }
    throw TcfException(result.ErrorCode, result.DebugMessage);
}

core::Task<void> TcfConsentService::ObtainTcfConsent() {
    for (int reinitializations = 0;; ++reinitializations) {
        if (!_tcfConsentDialogEnabled) co_return;
        if (!_consent) co_await Initialize();
        auto consent = _consent;
        auto showing = consent->ShowDialogIfRequiredAsync(_cts.Token());
        const Result result = co_await showing;
        if (result.IsSuccessful() || result.ErrorCode == ErrorCode::None) co_return;
        if (!IsNamed(result.ErrorCode))
            throw Sondel::ArgumentOutOfRangeException(Sondel::TcfConsent::ToString(result.ErrorCode), "");
        // Only NotInitialized is worth another module; any other named error is logged and ends
        // the attempt.
        if (result.ErrorCode != ErrorCode::NotInitialized) {
            _debugAdapter->LogError(Tag, Coded(result.ErrorCode, result.DebugMessage));
            co_return;
        }
        // The count is of new modules, not of dialog attempts: a limit of 2 would allow three
        // attempts, the third one giving up.
        if (reinitializations >= MaxReinitializations) {
            _debugAdapter->LogError(Tag, Coded(result.ErrorCode, result.DebugMessage) + " (giving up after " +
                                             std::to_string(MaxReinitializations) + " new modules)");
            co_return;
        }
        // A module that lost its initialisation: a new one, after a pause, within the start-up's limit.
        co_await core::Tasks::Delay(ReinitializeDelaySeconds, _cts.Token());
        // Not settled as in StartAsync: a failure or timeout here leaves through the caller.
        auto again = core::Tasks::Timeout(Initialize(), InitializeTimeLimitSeconds);
        co_await again;
    }
}

bool TcfConsentService::IsOptionsDialogRequired() {
    // The flag and the pointer are tested first, so the module is asked only when there is one.
    return _tcfConsentDialogEnabled && _consent && _consent->IsOptionsDialogRequired();
}

core::Task<void> TcfConsentService::OnShowOptionsDialogButtonClicked() {
    if (!_tcfConsentDialogEnabled || !_consent) co_return;
    auto consent = _consent;
    // The result is not examined, so an unsuccessful one is neither logged nor reported to the
    // caller.
    auto showing = consent->ShowDialogAsync(true, _cts.Token());
    co_await showing;
}

bool TcfConsentService::IsConsentGiven() {
    if (!_consent) return false;
    if (_consent->GetStatus() == Status::Obtained) return true;
    return _consent->GetStatus() == Status::NotRequired;
}

void TcfConsentService::Dispose() {
    // The test lets Dispose be called again. Operations still running hold their own reference to
    // the adapter, so the reset below does not destroy it under them.
    if (!_cts.IsCancellationRequested()) _cts.Cancel();
    _consent.reset();
}

} // namespace framework::privacy
