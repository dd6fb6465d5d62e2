/*
 * Translates between the module's typed callbacks and the native library's plain integers.
 * Initialize and ShowDialog each wrap their callbacks in a new listener, whose methods convert the
 * numbers before calling on. Statuses go through ToStatus in both directions of use, callback and
 * query, so an unknown one throws.
 */
#include "privacy/tcf/Interop.h"

#include "framework/sondel/SondelErrors.h"
#include "services/tcf/TcfNativeLibrary.h"

namespace Sondel::TcfConsent {
namespace {

services::tcf::TcfListener NativeListener(Interop::Listener listener) {
    // The three functions share one listener, which lives as long as the library keeps any of
    // them.
    auto shared = std::make_shared<Interop::Listener>(std::move(listener));
    services::tcf::TcfListener native;
    native.onDialogShowing = [shared] { shared->onDialogShowing(); };
    native.onSuccess = [shared](int status) { shared->onSuccess(status); };
    native.onError = [shared](int status, int error, std::string message) { shared->onError(status, error, message); };
    return native;
}

} // namespace

void Interop::Listener::onDialogShowing() const {
    if (OnDialogShowing) OnDialogShowing();
}

void Interop::Listener::onSuccess(int status) const {
    // Converted before the callback is tested, so an invalid status throws even when nobody
    // listens.
    const Status mapped = ToStatus(status);
    if (OnSuccess) OnSuccess(mapped);
}

void Interop::Listener::onError(int status, int error, const std::string& message) const {
    const Status mapped = ToStatus(status);
    // The error code is cast without a range check, so receivers must be ready for a number that
    // no enumerator names.
    if (OnError) OnError(mapped, static_cast<ErrorCode>(error), message);
}

Status Interop::ToStatus(int value) {
    if (value < 0 || value > 3)
        throw ArgumentOutOfRangeException("value", "Value is not a valid Status. Actual value was " +
                                                       std::to_string(value) + ".");
    return static_cast<Status>(value);
}

void Interop::SetLogging(bool isEnabled) {
    services::tcf::TcfNativeLibrary::SetLogging(isEnabled);
}

void Interop::Initialize(bool isChild, SuccessCallback onSuccess, ErrorCallback onError) {
    // Initialising shows no dialog, so that callback is left null and the listener ignores it.
    services::tcf::TcfNativeLibrary::Initialize(isChild, NativeListener({nullptr, std::move(onSuccess), std::move(onError)}));
}

void Interop::ShowDialog(bool isOptionsDialog, DialogShowingCallback onDialogShowing, SuccessCallback onSuccess,
                         ErrorCallback onError) {
    services::tcf::TcfNativeLibrary::ShowDialog(
        isOptionsDialog, NativeListener({std::move(onDialogShowing), std::move(onSuccess), std::move(onError)}));
}

bool Interop::IsDialogRequired() {
    return services::tcf::TcfNativeLibrary::IsDialogRequired();
}

bool Interop::IsOptionsDialogRequired() {
    return services::tcf::TcfNativeLibrary::IsOptionsDialogRequired();
}

Status Interop::GetStatus() {
    // This can throw too, if the library reports a status outside the known range.
    return ToStatus(services::tcf::TcfNativeLibrary::GetStatus());
}

} // namespace Sondel::TcfConsent
