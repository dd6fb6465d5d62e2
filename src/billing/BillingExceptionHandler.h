#pragma once
// Turns the store SDK's error codes into billing exceptions.
#include <exception>
#include <string>

#include "billing/sdk/BillingTypes.h"

namespace framework::billing {

class IBillingExceptionHandler {
public:
    virtual ~IBillingExceptionHandler() = default;
    // The exception for codes 1 to 8; any other code is refused with std::out_of_range naming "errorCode".
    virtual std::exception_ptr Create(Sondel::BillingTypes::ErrorCode errorCode, const std::string& message) = 0;
};

class BillingExceptionHandler final : public IBillingExceptionHandler {
public:
    std::exception_ptr Create(Sondel::BillingTypes::ErrorCode errorCode, const std::string& message) override;
};

} // namespace framework::billing
