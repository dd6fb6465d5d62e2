/*
 * Looks up the player's erasure, shows a native alert with its date, and cancels the erasure once
 * the alert closes. InitializeAsync has to succeed first: it stores the scheduled time and sets
 * the flag that ShowAsync checks. Each of the two creates a short-lived Eraser on the same session
 * for its request and maps the outcome to the dialog's own error codes. Initialize and Show are
 * callback wrappers that stay silent after cancellation or once the dialog is destroyed. The texts
 * come from a localised resource, with built-in English as the fallback.
 */
#include "privacy/sdk/ErasureDialog.h"

#include <memory>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/unistr.h>

#include "core/json/Json.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/TaskCompletionSource.h"
#include "engine/loop/FrameLoop.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/native/DeviceInfo.h"
#include "framework/sondel/native/Logger.h"
#include "framework/sondel/native/NativeDialog.h"
#include "privacy/sdk/Eraser.h"
#include "privacy/sdk/SdkResources.h"

namespace Sondel {
namespace {

using Result = ErasureDialog::ErasureDialogOperationResult;

// A default Result counts as successful, so failures are built here, where the flag is set to
// false.
Result Failed(ErasureDialog::ErrorCode code, std::string message) {
    return {code, false, std::move(message)};
}

// Keeps the network error apart and folds everything else, None included, into OtherError. The
// codes for an unscheduled or finished erasure are chosen by the callers instead.
ErasureDialog::ErrorCode FromEraser(Eraser::ErrorCode code) {
    return code == Eraser::ErrorCode::NetworkError ? ErasureDialog::ErrorCode::NetworkError
                                                   : ErasureDialog::ErrorCode::OtherError;
}

// Continues the search after the inserted text, so a replacement that itself contains the pattern
// is not replaced again. The pattern must not be empty.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

ErasureDialog::ErasureDialog(std::shared_ptr<Session> session, std::string locale)
    : SondelService("ErasureDialog"), session_(std::move(session)),
      m_desiredLocale(locale.empty() ? Native::DeviceInfo::DeviceLocale() : std::move(locale)) {
    if (!session_) throw ArgumentNullException("session");
}

// Succeeds when an erasure is scheduled or in progress and remembers its time for ShowAsync.
// Cancellation leaves as an exception; other exceptions become a failed Result.
core::Task<Result> ErasureDialog::InitializeAsync(core::CancellationToken cancel) {
    ThrowIfDisposed();
    // A repeated call succeeds without a new request, so the stored time stays that of the first
    // successful lookup until Dispose.
    if (m_initialized) co_return Result{};
    // Lives in the coroutine frame and therefore stays alive across the await below.
    Eraser eraser(session_);
    std::optional<Eraser::EraserOperationResult> looked;
    std::string failure;
    try {
        auto looking = eraser.GetErasureStateAsync(cancel);
        auto value = co_await looking;
        looked = std::move(value);
    } catch (const core::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // An empty looked means the lookup threw, so there is no code to map and the exception's text
    // is used. Past this block Erasure is known to hold a value.
    if (!looked || !looked->IsSuccessful()) {
        Native::Logger::Log(Tag, "failed to get erasure state");
        if (!looked) co_return Failed(ErrorCode::OtherError, failure);
        co_return Failed(FromEraser(looked->Code), looked->DebugMessage);
    }
    switch (looked->Erasure->State) {
    case Eraser::ErasureState::StateScheduled:
    case Eraser::ErasureState::StateInProgress:
        m_initialized = true;
        m_scheduledErasure = looked->Erasure->ScheduledErasure;
        co_return Result{};
    case Eraser::ErasureState::StateSucceeded:
        m_initialized = false;
        co_return Failed(ErrorCode::AlreadyErasedError, "Player was already erased");
    // Covers a missing record, a failed erasure and state names that Eraser does not know.
    default:
        m_initialized = false;
        co_return Failed(ErrorCode::NotScheduledError, "Not scheduled");
    }
}

// Waits for the alert to close and then asks the service to cancel the erasure; the Result
// describes that request, not the alert.
core::Task<Result> ErasureDialog::ShowAsync(core::CancellationToken cancel) {
    ThrowIfDisposed();
    if (!m_initialized) {
        Native::Logger::LogError(Tag, "Attempt to show without prior init");
        co_return Result{};
    }
    // m_locale receives the resource key that matched, for example "pt" for "pt-BR". The date is
    // still formatted with the full desired locale, so regional date order is kept even when the
    // texts are less specific.
    ErasureStrings texts = LoadUIStrings(m_desiredLocale, &m_locale);
    ReplaceAll(texts.Title, "{0}", FormatScheduledTime(m_scheduledErasure, m_desiredLocale));
    // Shared with the alert's callback, so the completion source still exists if the alert closes
    // after this coroutine has ended.
    auto closed = std::make_shared<core::TaskCompletionSource<int>>();
    Native::NativeDialog::Show(texts.Title, texts.Body, {texts.ButtonCancel},
                               [closed](int index) { closed->TrySetResult(index); });
    // Lets the token end the wait while the alert is open. If the await throws for that reason,
    // nothing below runs and no request to cancel the erasure is sent.
    auto closing = core::Tasks::WithCancellation(closed->GetTask(), cancel);
    co_await closing;
    // However the alert closes, the erasure is cancelled.
    Eraser eraser(session_);
    auto cancelling = eraser.CancelErasureAsync(cancel);
    const auto cancelled = co_await cancelling;
    if (cancelled.IsSuccessful) {
        Native::Logger::Log(Tag, "Erasure cancelled");
        co_return Result{};
    }
    Native::Logger::Log(Tag, "Failed to cancel erasure");
    // The service's refusal is recognised by its wording, because Eraser reports such a status as
    // plain OtherError with the response body as message. This phrase must match the service's
    // text, or the case falls through to the general failure below.
    if (cancelled.DebugMessage.find("Erasure can not be cancelled") != std::string::npos) {
        // Makes GetErasureCompleted return true until Dispose. A lookup that finds the player
        // already erased does not set it.
        m_erased = true;
        co_return Failed(ErrorCode::AlreadyErasedError, cancelled.DebugMessage);
    }
    co_return Failed(FromEraser(cancelled.Code), cancelled.DebugMessage);
}

void ErasureDialog::Initialize(std::function<void()> onSuccess,
                               std::function<void(ErrorCode, const std::string&)> onError) {
    if (IsDisposed()) throw InvalidOperationException("ErasureDialog was disposed!");
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    // The state is passed as parameters because the coroutine can outlive this lambda object. The
    // life record is held too, so that the check after the await does not touch a destroyed
    // dialog.
    [](core::Task<Result> task, std::shared_ptr<Life> life, std::function<void()> onSuccess,
       std::function<void(ErrorCode, const std::string&)> onError) -> core::Task<void> {
        // Gives up a turn when the outcome is already known, so the callbacks do not run inside
        // Initialize itself.
        if (task.IsCompleted()) co_await core::Tasks::Yield();
        std::optional<Result> result;
        std::string failure;
        try {
            Result value = co_await task;
            result = std::move(value);
        } catch (const core::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (life->destroyed) co_return;
        detail::Guarded(Tag, [&] {
            // No result means the task threw; the exception's text is then all there is to report.
            if (!result) return onError(ErrorCode::OtherError, failure);
            if (result->IsSuccessful) return onSuccess();
            onError(result->Code, result->DebugMessage);
        });
    }(InitializeAsync(), life(), std::move(onSuccess), std::move(onError))
        .Forget();
}

void ErasureDialog::Show(std::function<void(const ErasureDialogOperationResult&)> callback) {
    if (IsDisposed()) throw InvalidOperationException("ErasureDialog was disposed!");
    if (!callback) throw ArgumentNullException("callback");
    [](core::Task<Result> task, std::shared_ptr<Life> life,
       std::function<void(const ErasureDialogOperationResult&)> callback) -> core::Task<void> {
        if (task.IsCompleted()) co_await core::Tasks::Yield();
        std::optional<Result> result;
        try {
            Result value = co_await task;
            result = std::move(value);
        } catch (const core::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& e) {
            // An exception is turned into a failed Result, as the callback takes a single
            // argument. Every path that reaches the callback has therefore filled result, and the
            // dereference below relies on that.
            result = Failed(ErrorCode::OtherError, e.what());
        }
        if (life->destroyed) co_return;
        detail::Guarded(Tag, [&] { callback(*result); });
    }(ShowAsync(), life(), std::move(callback))
        .Forget();
}

// Forgets the lookup along with the locale before the base class is disposed. The session pointer
// is kept until destruction.
void ErasureDialog::Dispose() {
    m_desiredLocale.clear();
    m_locale.clear();
    m_initialized = false;
    m_scheduledErasure = 0;
    m_erased = false;
    SondelService::Dispose();
}

// Starts from the built-in texts and replaces what the resource provides, so the caller gets
// usable strings whatever fails. If the resource is absent or malformed, matched is left
// untouched.
ErasureDialog::ErasureStrings ErasureDialog::LoadUIStrings(const std::string& locale, std::string* matched) {
    ErasureStrings strings;
    const auto text = SdkResources::Load(ResourceName);
    if (!text) {
        Native::Logger::LogWarning(Tag, "Failed to load sondel-l10n/erasure.json from resources");
        return strings;
    }
    auto parsed = core::ParseJson(*text);
    if (!parsed || !parsed.value->is_object()) {
        Native::Logger::LogWarning(Tag, "Failed to load sondel-l10n/erasure.json from resources");
        return strings;
    }
    const core::Json& all = *parsed.value;
    auto key = GetBestMatchForLocale(locale, [&](const std::string& k) { return all.contains(k); });
    // An empty string tells the caller that no key matched, as opposed to the early returns above,
    // which write nothing.
    if (matched) *matched = key.value_or("");
    if (!key || !all[*key].is_object()) return strings;
    const core::Json& entry = all[*key];
    // Falls back text by text: an entry with just a "title" keeps the built-in body and button,
    // and a value that is not a string is ignored.
    auto take = [&](const char* name, std::string& into) {
        if (auto it = entry.find(name); it != entry.end() && it->is_string()) into = it->get<std::string>();
    };
    take("title", strings.Title);
    take("body", strings.Body);
    take("buttonCancel", strings.ButtonCancel);
    return strings;
}

std::string ErasureDialog::FormatScheduledTime(std::int64_t seconds, const std::string& locale) {
    // Without a running frame loop the offset is zero and the time is shown in UTC.
    const int offsetSeconds = engine::FrameLoop::HasCurrent() ? engine::FrameLoop::Current().clock().utcOffsetSeconds() : 0;
    // Turns the separators into the underscores of ICU locale names, so "en-US" becomes "en_US".
    std::string icuLocale = locale;
    for (char& c : icuLocale)
        if (c == '-') c = '_';
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort,
                                                icu::Locale(icuLocale.c_str())));
    // ICU can fail to create a formatter; the title then shows the raw seconds as digits.
    if (!format) return std::to_string(seconds);
    // The formatter takes ownership of the zone, so it must not be deleted here. ICU wants
    // milliseconds: an offset of 7200 seconds is passed as 7200000.
    format->adoptTimeZone(new icu::SimpleTimeZone(offsetSeconds * 1000, icu::UnicodeString(u"Device")));
    icu::UnicodeString out;
    // UDate is a double counting milliseconds since the Unix epoch, hence the factor of 1000.
    format->format(static_cast<UDate>(seconds) * 1000.0, out);
    std::string text;
    out.toUTF8String(text);
    // Newer patterns put narrow no-break spaces before the day period; the game's font shows plain ones.
    ReplaceAll(text, "\u202F", " ");
    ReplaceAll(text, "\u00A0", " ");
    return text;
}

const char* ToString(ErasureDialog::ErrorCode code) {
    switch (code) {
    case ErasureDialog::ErrorCode::None: return "None";
    case ErasureDialog::ErrorCode::NetworkError: return "NetworkError";
    case ErasureDialog::ErrorCode::NotScheduledError: return "NotScheduledError";
    case ErasureDialog::ErrorCode::AlreadyErasedError: return "AlreadyErasedError";
    case ErasureDialog::ErrorCode::OtherError: return "OtherError";
    }
    // Reached for a value outside the enumerators; the switch has no default, so a compiler can
    // point out a code without a name.
    return "OtherError";
}

} // namespace Sondel
