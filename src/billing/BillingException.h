/*
 * Gives billing errors a common base over std::runtime_error and eight sibling types made by one
 * macro. BillingExceptionHandler picks the type from the error code, so a catch can name one kind
 * or take them all through BillingException.
 */
#pragma once
// Failures of billing and wallet operations, one kind per store SDK error code.
#include <stdexcept>
#include <string>

namespace framework::billing {

class BillingException : public std::runtime_error {
public:
    explicit BillingException(const std::string& message) : std::runtime_error(message) {}
};

// The inherited constructor makes each type take a message. The body ends without a semicolon, so
// each use must add its own.
#define PELLUM_BILLING_EXCEPTION(Name)                                                                           \
    class Name : public BillingException {                                                                       \
    public:                                                                                                      \
        using BillingException::BillingException;                                                               \
    }

PELLUM_BILLING_EXCEPTION(BillingNetworkException);
PELLUM_BILLING_EXCEPTION(BillingOtherException);
PELLUM_BILLING_EXCEPTION(BillingNotInitializedException);
PELLUM_BILLING_EXCEPTION(BillingOperationCanceledException);
PELLUM_BILLING_EXCEPTION(BillingMigrationFailedException);
PELLUM_BILLING_EXCEPTION(BillingOperationFailedException);
PELLUM_BILLING_EXCEPTION(BillingInsufficientItemsException);
PELLUM_BILLING_EXCEPTION(BillingOperationInProgressException);

#undef PELLUM_BILLING_EXCEPTION

} // namespace framework::billing
