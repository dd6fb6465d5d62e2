/*
 * Maps each known SDK error code to its own exception type and returns the exception unthrown, so
 * the caller decides when to raise it. A code outside the mapping is thrown at once instead.
 */
#include "billing/BillingExceptionHandler.h"

#include <stdexcept>

#include "billing/BillingException.h"

namespace framework::billing {

std::exception_ptr BillingExceptionHandler::Create(Sondel::BillingTypes::ErrorCode errorCode,
                                                   const std::string& message) {
    using E = Sondel::BillingTypes::ErrorCode;
    switch (errorCode) {
    case E::ErrorNetwork:
        // The pointer keeps the concrete type, so after a rethrow a handler can catch this kind
        // alone or any BillingException.
        return std::make_exception_ptr(BillingNetworkException(message));
    case E::ErrorOther:
        return std::make_exception_ptr(BillingOtherException(message));
    case E::ErrorNotInitialized:
        return std::make_exception_ptr(BillingNotInitializedException(message));
    case E::ErrorOperationCanceled:
        return std::make_exception_ptr(BillingOperationCanceledException(message));
    case E::ErrorMigrationFailed:
        return std::make_exception_ptr(BillingMigrationFailedException(message));
    case E::ErrorOperationFailed:
        return std::make_exception_ptr(BillingOperationFailedException(message));
    case E::ErrorInsufficientItems:
        return std::make_exception_ptr(BillingInsufficientItemsException(message));
    case E::ErrorOperationInProgress:
        return std::make_exception_ptr(BillingOperationInProgressException(message));
    default:
        break;
    }
    // Thrown rather than returned, so it reaches the caller directly. The message ends with the
    // numeric code: a value of 42 gives "Actual value was 42."
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'errorCode') "
                            "Actual value was " +
                            std::to_string(static_cast<int>(errorCode)) + ".");
}

} // namespace framework::billing
