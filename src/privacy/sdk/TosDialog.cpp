/*
 * Runs a consent prompt in two phases: it takes or fetches a consent record and copies its
 * sections into data_, then shows a native two-button dialog and sends an accepting answer to the
 * backend. The flag initialized_ links the phases: Fill has to succeed before it is set, and
 * ShowAsync opens nothing without it. The async methods do the work, and Initialize and Show wrap
 * them for callers that prefer callbacks. Outcomes travel as result objects with a state, an error
 * code and a message, while use after disposal throws.
 */
#include "privacy/sdk/TosDialog.h"

#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Combinators.h"
#include "engine/app/Application.h"
#include "framework/sondel/Analytics.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/native/Logger.h"
#include "framework/sondel/native/NativeDialog.h"
#include "privacy/sdk/Consents.h"

namespace Sondel {
namespace {

using Result = TosDialog::TosDialogOperationResult;

Result Succeeded(TosDialog::TosState state) {
    Result result;
    result.State = state;
    result.IsSuccessful = true;
    return result;
}

// IsSuccessful keeps its default of false, which is what sends Initialize to the error callback.
Result Failed(TosDialog::ErrorCode code, std::string message, TosDialog::TosState state) {
    Result result;
    result.State = state;
    result.Code = code;
    result.Message = std::move(message);
    return result;
}

// Network trouble keeps its own code so that a caller can tell it apart; the remaining consent
// errors are folded into OtherError.
TosDialog::ErrorCode FromConsents(Consents::ErrorCode code) {
    return code == Consents::ErrorCode::NetworkError ? TosDialog::ErrorCode::NetworkError
                                                     : TosDialog::ErrorCode::OtherError;
}

} // namespace

// Checks the texts and the address the dialog needs to be shown. Version and Answer are not part
// of the test, so a consent with an empty version still passes.
bool TosDialog::TosIdentifiers::IsValid() const {
    return !Title.empty() && !Body.empty() && !ButtonAccept.empty() && !ButtonTos.empty() && !UrlTos.empty();
}

TosDialog::TosDialog(std::shared_ptr<Session> session, std::string locale)
    : SondelService("TosDialog"), session_(std::move(session)), locale_(std::move(locale)) {
    if (!session_) throw ArgumentNullException("session");
}

// An unsupported platform or a consent with another id is logged and leaves the object
// uninitialised, so InitializeAsync can still be called later. A "tos" consent that lacks a needed
// text throws instead.
TosDialog::TosDialog(std::shared_ptr<Session> session, const ConsentRecords::Consent& consent, std::string locale)
    : TosDialog(std::move(session), std::move(locale)) {
    if (!IsSupported()) {
        Native::Logger::LogError(Tag, "Not supported on this platform");
        return;
    }
    if (consent.Id != TosId) {
        Native::Logger::LogError(Tag, consent.Id + " <> tos");
        return;
    }
    if (!Fill(consent)) throw ArgumentException("Invalid consent data", "consent");
    initialized_ = true;
}

bool TosDialog::IsSupported() {
    return Native::NativeDialog::IsSupported();
}

TosDialog::TosState TosDialog::GetTosState() const {
    if (!initialized_) return TosState::TosStateUnknown;
    // An explicit No and a missing answer both count as not accepted.
    return data_.Answer == ConsentRecords::Answer::Yes ? TosState::TosStateAccepted : TosState::TosStateNotAccepted;
}

// Starts from empty data so that nothing from an earlier consent survives, then picks the known
// sections by id and ignores others. When a section id occurs twice the later one wins. The return
// value tells whether the dialog has what it needs; on false the partial data stays, and the
// callers leave initialized_ unset.
bool TosDialog::Fill(const ConsentRecords::Consent& consent) {
    data_ = {};
    data_.Version = consent.Version;
    data_.Answer = consent.Answer;
    for (const auto& section : consent.Sections) {
        if (section.Id == "title") data_.Title = section.Text;
        if (section.Id == "body") data_.Body = section.Text;
        if (section.Id == "button-accept") data_.ButtonAccept = section.Text;
        if (section.Id == "button-tos") {
            data_.ButtonTos = section.Text;
            data_.UrlTos = section.Url;
        }
    }
    return data_.IsValid();
}

core::Task<Result> TosDialog::InitializeAsync(core::CancellationToken cancel) {
    ThrowIfDisposed();
    if (!IsSupported()) {
        Native::Logger::LogError(Tag, "Not supported on this platform");
        co_return Failed(ErrorCode::OtherError, "Not supported", TosState::TosStateUnknown);
    }
    // Already filled, by the consent constructor or an earlier call: the known state is returned
    // without another fetch.
    if (initialized_) co_return Succeeded(GetTosState());
    Consents consents(session_);
    auto fetching = consents.GetConsentsAsync(locale_, cancel);
    const auto fetched = co_await fetching;
    if (!fetched.IsSuccessful())
        co_return Failed(FromConsents(fetched.Code), fetched.DebugMessage, TosState::TosStateUnknown);
    const ConsentRecords::Consent* tos = nullptr;
    // There is no break, so the last matching consent is used if the list holds several. The
    // pointer refers into fetched, which lives until this coroutine ends.
    for (const auto& c : fetched.ConsentList)
        if (c.Id == TosId) tos = &c;
    if (!tos || !Fill(*tos))
        co_return Failed(ErrorCode::OtherError, "Missing or invalid tos consent!", TosState::TosStateUnknown);
    initialized_ = true;
    co_return Succeeded(GetTosState());
}

core::Task<Result> TosDialog::ShowAsync(core::CancellationToken cancel) {
    ThrowIfDisposed();
    if (!initialized_) {
        Native::Logger::LogError(Tag, "Attempt to show without prior init");
        co_return Succeeded(TosState::TosStateUnknown);
    }
    Analytics::LogStatic("gdpr_api", core::Json{{"gdpr_event", "tos_dialog_shown"}, {"locale", locale_}});
    // Shared with the button callback, which may be called after this coroutine has stopped
    // waiting; its own reference keeps the completion source alive until then.
    auto pressed = std::make_shared<core::TaskCompletionSource<int>>();
    // The order of the two labels fixes the indexes tested below: 0 is accept, 1 opens the terms.
    Native::NativeDialog::Show(data_.Title, data_.Body, {data_.ButtonAccept, data_.ButtonTos},
                               [pressed](int index) { pressed->TrySetResult(index); });
    auto closing = core::Tasks::WithCancellation(pressed->GetTask(), cancel);
    const int button = co_await closing;
    if (button == 0) {
        Analytics::LogStatic("gdpr_api", core::Json{{"gdpr_event", "tos_dialog_accepted"}});
        Consents consents(session_);
        auto answering = consents.UpdateAnswerAsync(TosId, data_.Version, ConsentRecords::Answer::Yes, std::nullopt,
                                                    locale_, cancel);
        const auto answered = co_await answering;
        // The local answer turns to Yes only once the backend has confirmed it, so GetTosState
        // does not report an acceptance that was not recorded.
        if (answered.IsSuccessful()) {
            data_.Answer = ConsentRecords::Answer::Yes;
            co_return Succeeded(TosState::TosStateAccepted);
        }
        Native::Logger::LogWarning(Tag, "Failed to update answer: " + answered.DebugMessage);
        // Even an earlier Yes is reset here, which keeps GetTosState in line with the NotAccepted
        // state returned with the failure.
        data_.Answer = ConsentRecords::Answer::NotAnswered;
        co_return Failed(FromConsents(answered.Code), answered.DebugMessage, TosState::TosStateNotAccepted);
    }
    if (button == 1) {
        Analytics::LogStatic("gdpr_api", core::Json{{"gdpr_event", "tos_dialog_url_opened"}});
        engine::Application::OpenURL(data_.UrlTos);
    }
    // Opening the terms is no answer: the state from before the dialog is returned unchanged, so a
    // player who had not accepted is still reported as not accepted.
    co_return Succeeded(GetTosState());
}

void TosDialog::Initialize(InitSuccessCallback onSuccess, ErrorCallback onError) {
    // Misuse is checked here so that it throws straight at the caller; inside the coroutine below
    // it would end up in a task nobody awaits.
    if (IsDisposed()) throw InvalidOperationException("TosDialog was disposed!");
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    // The lambda captures nothing and gets its values as parameters, because parameters are kept
    // in the coroutine's frame while captures would die with the temporary lambda at the first
    // suspension.
    [](core::Task<Result> task, std::shared_ptr<Life> life, InitSuccessCallback onSuccess,
       ErrorCallback onError) -> core::Task<void> {
        // A task that is already complete would otherwise lead to the callback running inside
        // Initialize, before the caller has got control back.
        if (task.IsCompleted()) co_await core::Tasks::Yield();
        const Result result = co_await task;
        // The life object is held separately, so it can be read after the dialog is gone; once it
        // is marked destroyed neither callback runs.
        if (life->destroyed) co_return;
        if (result.IsSuccessful)
            onSuccess(result.State);
        else
            onError(result.Code, result.Message);
    }(InitializeAsync(), life(), std::move(onSuccess), std::move(onError))
        .Forget();
}

void TosDialog::Show(DialogDismissedCallback callback) {
    if (IsDisposed()) throw InvalidOperationException("TosDialog was disposed!");
    if (!callback) throw ArgumentNullException("callback");
    [](core::Task<Result> task, std::shared_ptr<Life> life, DialogDismissedCallback callback) -> core::Task<void> {
        // As in Initialize, the callback is kept from running before Show returns.
        if (task.IsCompleted()) co_await core::Tasks::Yield();
        const Result result = co_await task;
        if (life->destroyed) co_return;
        callback(result.State);
    }(ShowAsync(), life(), std::move(callback))
        .Forget();
}

void TosDialog::Dispose() {
    // Clearing the flag makes GetTosState answer Unknown from now on.
    initialized_ = false;
    SondelService::Dispose();
}

const char* ToString(TosDialog::TosState state) {
    switch (state) {
    case TosDialog::TosState::TosStateUnknown: return "TosStateUnknown";
    case TosDialog::TosState::TosStateNotAccepted: return "TosStateNotAccepted";
    case TosDialog::TosState::TosStateAccepted: return "TosStateAccepted";
    }
    // Reached for a number cast to the enum that matches none of its names.
    return "TosStateUnknown";
}

const char* ToString(TosDialog::ErrorCode code) {
    switch (code) {
    case TosDialog::ErrorCode::None: return "None";
    case TosDialog::ErrorCode::NetworkError: return "NetworkError";
    case TosDialog::ErrorCode::OtherError: return "OtherError";
    }
    return "OtherError";
}

} // namespace Sondel
