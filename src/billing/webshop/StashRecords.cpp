/*
 * Gives error codes their names and exact decimal amounts their number and text forms. An amount
 * is whole units plus a count of decimal places; its text is built from the digits alone, so it
 * shows no rounding, while the double form may round.
 */
#include "billing/webshop/StashRecords.h"

#include <cmath>
#include <cstdlib>

namespace framework::billing {

const char* ToString(StashErrorCode code) {
    switch (code) {
    case StashErrorCode::Unknown:
        return "Unknown";
    case StashErrorCode::UserCancelled:
        return "UserCancelled";
    case StashErrorCode::NetworkError:
        return "NetworkError";
    case StashErrorCode::CheckoutUrlGenerationFailed:
        return "CheckoutUrlGenerationFailed";
    case StashErrorCode::PaymentDeclined:
        return "PaymentDeclined";
    case StashErrorCode::ProductUnavailable:
        return "ProductUnavailable";
    case StashErrorCode::VerificationFailed:
        return "VerificationFailed";
    case StashErrorCode::NotInitialized:
        return "NotInitialized";
    case StashErrorCode::PurchaseInProgress:
        return "PurchaseInProgress";
    case StashErrorCode::StorefrontNotAllowed:
        return "StorefrontNotAllowed";
    case StashErrorCode::Timeout:
        return "Timeout";
    case StashErrorCode::InvalidConfiguration:
        return "InvalidConfiguration";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "Unknown";
}

double StashAmount::ToDouble() const {
    return static_cast<double>(units) / std::pow(10.0, scale);
}

std::string StashAmount::ToString() const {
    std::string digits = std::to_string(std::llabs(units));
    if (scale > 0) {
        // Pads so that a digit stands before the point: units 5 with scale 2 becomes "005", then
        // "0.05".
        if (digits.size() <= static_cast<std::size_t>(scale))
            digits.insert(0, static_cast<std::size_t>(scale) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale), ".");
        // The point stops this loop, so zeros of the whole part stay: units 1000 with scale 2 goes
        // from "10.00" to "10." and then "10".
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    return (units < 0 ? "-" : "") + digits;
}

} // namespace framework::billing
