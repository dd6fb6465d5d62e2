/*
 * Holds the helpers that carry a failed sign-in call back to its caller. ReadFailure sorts an
 * exception into a CallFailure, AnswerCallFailure logs it and words the message, and OnceAnswer
 * delivers it to the callback at most once. The remaining helpers stand alone: a provider lookup,
 * a text wipe and a crash report.
 */
#include "cloud/auth/AuthSupport.h"

#include "cloud/auth/FirebaseUser.h"
#include "core/log/Log.h"
#include "core/tasks/Cancellation.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace cloud {

// The state is shared between copies, so an answer given through one copy uses up all of them.
OnceAnswer::OnceAnswer(AuthenticatorCallback callback) : state_(std::make_shared<State>()) {
    state_->callback = std::move(callback);
}

void OnceAnswer::operator()(std::shared_ptr<IAuthenticatorUser> result) const {
    if (!state_) return;
    if (state_->answered) {
        core::Log::Warning("A sign-in call answered twice; the later answer is dropped.");
        return;
    }
    // Marked before the callback runs, so a callback that answers again only gets the warning.
    // Moving the callback out also frees whatever it captured once the call ends.
    state_->answered = true;
    auto callback = std::move(state_->callback);
    state_->callback = nullptr;
    if (callback) callback(std::move(result));
}

void OnceAnswer::Fail(const std::string& message, ErrorType errorType) const {
    (*this)(FirebaseUser::Failure(message, errorType));
}

// The error must not be null, because it is rethrown to find its type. The specific handlers have
// to stay above std::exception, or they would never be reached.
CallFailure ReadFailure(std::exception_ptr error) {
    CallFailure failure;
    failure.error = error;
    try {
        std::rethrow_exception(error);
    } catch (const core::OperationCanceledException& e) {
        failure.canceled = true;
        failure.text = e.what();
    } catch (const services::firebase::FirebaseAuthException& e) {
        failure.code = e.ErrorCode();
        failure.text =
            "FirebaseAuthException (" + std::to_string(static_cast<int>(e.ErrorCode())) + "): " + e.what();
    } catch (const std::exception& e) {
        failure.code = services::firebase::AuthError::Failure;
        failure.text = e.what();
    } catch (...) {
        failure.code = services::firebase::AuthError::Failure;
        failure.text = "unknown error";
    }
    return failure;
}

// A cancellation is logged as a warning under callName, for example "SignInAnonymouslyAsync was
// canceled."; other failures are logged as errors under failedCallName.
void AnswerCallFailure(const CallFailure& failure, const OnceAnswer& answer, const std::string& callName,
                       const std::string& failedCallName) {
    if (failure.canceled) {
        const std::string message = callName + " was canceled.";
        core::Log::Warning(message);
        answer.Fail(message, ErrorType::Canceled);
        return;
    }
    const std::string message = failedCallName + " encountered an error: " + failure.text;
    core::Log::Error(message);
    answer.Fail(message, ErrorType::Faulted);
}

bool HasProviderEntry(const services::firebase::FirebaseAuthUser* user, const std::string& providerId) {
    if (!user) return false;
    for (const auto& info : user->ProviderData)
        if (info.ProviderId == providerId) return true;
    return false;
}

void WipeText(std::string& text) {
    // Writing through a volatile pointer keeps the compiler from dropping the zeroing as useless.
    // It must come before clear(), which sets the size to 0 and would leave the loop nothing to
    // overwrite.
    volatile char* chars = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        chars[i] = '\0';
    text.clear();
    text.shrink_to_fit();
}

void TrackAuthCrash(const std::exception_ptr& error) {
    auto gateway = foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    if (!gateway || !error) return;
    auto analytics = gateway->Services().Analytics();
    if (!analytics) return;
    try {
        // Rethrowing recovers the exception object that TrackCrash needs; anything not derived
        // from std::exception is reported as "unknown error".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        analytics->TrackCrash(e);
    } catch (...) {
        analytics->TrackCrash(std::runtime_error("unknown error"));
    }
}

} // namespace cloud
