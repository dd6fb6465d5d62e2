/*
 * Runs the start-up of the privacy services one after another and answers the game's privacy
 * questions by passing them to the service concerned. LoadInitAsync and OnConnectionRestored both
 * lead to InitializePrivacyServices, which runs the steps and then marks the facade ready. A step
 * that fails is logged and the next one still runs, so readiness means that the sequence has
 * ended, not that each service started. The tracking status is the one value handed from step to
 * step.
 */
#include "privacy/PrivacyService.h"

#include <fmt/format.h>

#include "core/tasks/Settle.h"
#include "framework/logging/DebugTimer.h"

namespace framework::privacy {

PrivacyService::PrivacyService(std::shared_ptr<IConsentsService> consentsService,
                               std::shared_ptr<IErasureService> erasureService,
                               std::shared_ptr<ITermsService> termsService,
                               std::shared_ptr<IAppTrackingTransparencyService> trackingService,
                               std::shared_ptr<IFevService> ageCheckService,
                               std::shared_ptr<IPrivacyWebAdapter> privacyWebAdapter,
                               std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture,
                               std::shared_ptr<IDebugAdapter> debugAdapter, std::shared_ptr<IPsaService> psaService,
                               std::shared_ptr<ITcfConsentService> tcfConsentService)
    : BaseService(std::move(debugAdapter), Tag), consentsService_(std::move(consentsService)),
      erasureService_(std::move(erasureService)), termsService_(std::move(termsService)),
      trackingService_(std::move(trackingService)), ageCheckService_(std::move(ageCheckService)),
      privacyWebAdapter_(std::move(privacyWebAdapter)), sessionProvider_(std::move(sessionProvider)),
      culture_(std::move(culture)), psaService_(std::move(psaService)), tcfConsentService_(std::move(tcfConsentService)) {}

// Offline, nothing is started and readiness is left unchanged; OnConnectionRestored can run the
// sequence later.
core::Task<void> PrivacyService::LoadInitAsync() {
    if (IsOfflineMode()) {
        LogWarning("Skipping privacy initialization (offline & unsupported)");
        return core::Tasks::CompletedTask();
    }
    return InitializePrivacyServices();
}

namespace {

// One step of the sequence: timed, its success logged, its failure (in starting or awaiting it) logged as
// a warning with the step's prefix; it never fails.
struct Step {
    const char* name;
    std::function<std::string()> successLine;
    const char* failurePrefix;
    std::function<core::Task<void>()> start;
};

// Takes its arguments by value, so the step and its callables live in this coroutine until it
// ends.
core::Task<void> RunStep(std::shared_ptr<IDebugAdapter> debug, Step step) {
    // Stays empty if start() throws before giving a task. That failure is caught here, a failure
    // during the wait is caught by Settle, and both end in the same warning.
    std::optional<core::Task<void>> running;
    std::string failure;
    try {
        running = DebugTimer(step.start(), PrivacyService::TimingTag, step.name);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (running) {
        auto outcome = co_await core::Tasks::Settle(*running);
        if (outcome) {
            // The line is built only now because it may depend on the step's result, as the
            // tracking status does.
            debug->Log(PrivacyService::Tag, step.successLine());
            co_return;
        }
        failure = outcome.ErrorText();
    }
    debug->LogWarning(PrivacyService::Tag, step.failurePrefix + failure);
}

// Keeps only the pointer, so the text must outlive the step; string literals do.
std::function<std::string()> Line(const char* text) {
    return [text] { return std::string(text); };
}

} // namespace

core::Task<void> PrivacyService::RunSteps() {
    // Written by StartTracking, then read by that step's success line and by the TCF step. It is
    // shared because several callables hold it, and it stays NotDetermined when the player is not
    // eligible and no request is made.
    auto tracking = std::make_shared<TrackingAuthorizationStatus>(TrackingAuthorizationStatus::NotDetermined);
    auto trackingLine = [tracking] {
        return fmt::format("ATT service initialized successfully with status: {0}", ToString(*tracking));
    };
    auto startTracking = [this, tracking] { return StartTracking(tracking); };
    // The order matters. Consents come first because the age check and the tracking step ask that
    // service; the age is sent before tracking eligibility is asked; TCF comes last because it is
    // handed the tracking status.
    std::vector<Step> steps{
        {"ConsentsService", Line("Consents service initialized successfully"), "Error starting consents service: ",
         [this] { return consentsService_->StartAsync(); }},
        {"ErasureService", Line("Erasure service initialized successfully"), "Error starting erasure service: ",
         [this] { return erasureService_->StartAsync(); }},
        {"TermsService", Line("Terms service initialized successfully"), "Error starting terms service: ",
         [this] { return termsService_->StartAsync(); }},
        {"FevService", Line("FEV service initialized successfully"), "Error starting fev service: ",
         [this] { return ageCheckService_->StartAsync(); }},
        {"PsaService", Line("PSA service initialized successfully"), "Error starting psa service: ",
         [this] { return psaService_->StartAsync(); }},
        // The tracking request inside it, when made, is timed under the same name as well.
        {"AttService", trackingLine, "Error starting att service: ", startTracking},
        {"HandleShowTcf", Line("TCF service initialized successfully"), "Error handling TCF: ",
         [this, tracking] { return HandleShowTcf(*tracking); }},
    };
    auto debug = DebugAdapter;
    // Each step is awaited before the next begins. The vector is a local of this coroutine, so the
    // steps not yet run stay valid during the waits.
    for (auto& step : steps) {
        auto running = RunStep(debug, std::move(step));
        co_await running;
    }
}

core::Task<void> PrivacyService::StartTracking(std::shared_ptr<TrackingAuthorizationStatus> status) {
    // Only players old enough for tracking are asked (where a platform asks at all).
    if (!consentsService_->IsFeatureEligible(Sondel::Consents::Fev::ATT)) co_return;
    // The answer goes into the shared status only after the wait; if the request fails, the status
    // keeps its initial value and RunStep logs the error.
    auto asking = DebugTimer(trackingService_->StartAsync(), TimingTag, "AttService");
    const auto answered = co_await asking;
    *status = answered;
}

core::Task<void> PrivacyService::HandleShowTcf(TrackingAuthorizationStatus) {
    auto starting = tcfConsentService_->StartAsync(true);
    co_await starting;
}

// Does nothing when the facade is already ready, so a repeated call does not start the services
// again. To run the sequence once more, readiness must be cleared first, as OnConnectionRestored
// does.
core::Task<void> PrivacyService::InitializePrivacyServices() {
    if (IsReady()) co_return;
    Log("Starting privacy service initialization");
    // A coroutine of its own, so that one Settle covers the readiness check and the steps. It
    // reads its captured pointer from the closure, so body must stay a named local until the wait
    // is over; a temporary lambda would leave the capture dangling.
    auto body = [this]() -> core::Task<void> {
        if (!sessionProvider_->IsReady()) {
            LogWarning("Session provider is not ready yet, skipping privacy initialization");
            // Leaves only the inner coroutine; the code after the wait still marks the facade
            // ready.
            co_return;
        }
        co_await RunSteps();
    };
    auto running = body();
    auto outcome = co_await core::Tasks::Settle(running);
    if (!outcome) {
        try {
            std::rethrow_exception(outcome.Error());
        } catch (const core::TimeoutException&) {
            LogWarning("Privacy service time-out! " + outcome.ErrorText());
        } catch (...) {
            LogWarning(fmt::format("Unexpected error in privacy initialization: {0}", outcome.ErrorText()));
        }
    }
    // Reached after success, a skipped run and a caught error alike, so code waiting for readiness
    // is not held up by a failure.
    SetIsReady(true);
    Log("Privacy service initialization completed");
}

core::Task<void> PrivacyService::OnConnectionRestored() {
    Log("Network connection restored, reinitializing privacy services");
    // Must come before the next call, which would otherwise return at its readiness check. IsReady
    // is false again until the new run ends.
    SetIsReady(false);
    // Not awaited: the returned task is complete at once and does not show when the new run ends.
    // Errors of the steps are logged within the run.
    InitializePrivacyServices().Forget();
    return core::Tasks::CompletedTask();
}

// Sub-services go first and the base last. The null checks let it run even if a service was not
// supplied.
void PrivacyService::Dispose() {
    Log("Disposing privacy service and all sub-services");
    if (consentsService_) consentsService_->Dispose();
    if (erasureService_) erasureService_->Dispose();
    if (termsService_) termsService_->Dispose();
    if (ageCheckService_) ageCheckService_->Dispose();
    if (psaService_) psaService_->Dispose();
    if (trackingService_) trackingService_->Dispose();
    if (tcfConsentService_) tcfConsentService_->Dispose();
    BaseService::Dispose();
    Log("Privacy service disposed successfully");
}

core::Task<std::shared_ptr<IErasureAdapter>> PrivacyService::RequestErasureAsync() {
    return erasureService_->RequestErasureAsync();
}

void PrivacyService::ShowPrivacyPage() {
    try {
        if (!sessionProvider_->IsReady()) {
            LogWarning("Cannot show privacy page: Session provider is not ready");
            return;
        }
        std::shared_ptr<ISessionAdapter> session;
        // A logic_error from Get is treated as having no session and gives the warning below;
        // other standard exceptions reach the outer handler and are logged as errors.
        try {
            session = sessionProvider_->Get();
        } catch (const std::logic_error&) {
        }
        if (!session) {
            LogWarning("Cannot show privacy page: Session is null");
            return;
        }
        // The language is read at each call, so the page follows the current culture. If Open
        // returns false, no success line is logged here.
        if (privacyWebAdapter_->Open(*session, culture_->Name(), std::nullopt)) Log("Privacy page opened successfully");
    } catch (const std::exception& e) {
        LogError(std::string("Error showing privacy page: ") + e.what());
    }
}

// Asks the SDK's eligibility check through the consents service; the cached list plays no part, so
// no consent has to be fetched by this service first.
bool PrivacyService::IsPersonalizedOffersAllowed() {
    return consentsService_->IsFeatureEligible(Sondel::Consents::Fev::PersonalizedOffers);
}

core::Task<bool> PrivacyService::IsErasureRequested() {
    return erasureService_->IsErasureRequested();
}

bool PrivacyService::IsOptionsDialogRequired() {
    return tcfConsentService_->IsOptionsDialogRequired();
}

core::Task<void> PrivacyService::OnShowOptionsDialogButtonClicked() {
    return tcfConsentService_->OnShowOptionsDialogButtonClicked();
}

// Comes from the tracking service itself, not from the status shared among the start-up steps,
// which is local to one run.
TrackingAuthorizationStatus PrivacyService::GetTrackingStatus() {
    return trackingService_->GetTrackingStatus();
}

bool PrivacyService::IsPaymentServicesActApplicable() {
    return psaService_->IsPaymentServicesActApplicable();
}

} // namespace framework::privacy
