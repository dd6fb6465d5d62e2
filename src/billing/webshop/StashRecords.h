#pragma once
// What the web-shop adapter reports: a verified purchase, a failed one, and the error codes.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/time/DeviceClock.h"

namespace framework::billing {

enum class StashErrorCode {
    Unknown = 0,
    UserCancelled = 1,
    NetworkError = 2,
    CheckoutUrlGenerationFailed = 3,
    PaymentDeclined = 4,
    ProductUnavailable = 5,
    VerificationFailed = 6,
    NotInitialized = 7,
    PurchaseInProgress = 8,
    StorefrontNotAllowed = 9,
    Timeout = 10,
    InvalidConfiguration = 11,
};
const char* ToString(StashErrorCode code);

// An exact decimal amount in currency units, as the shop reports it (4.99 is units 499, scale 2).
struct StashAmount {
    std::int64_t units = 0;
    int scale = 0;
    double ToDouble() const;
    std::string ToString() const; // "4.99", "12", "-1.5"
    friend bool operator==(const StashAmount& a, const StashAmount& b) { return a.ToDouble() == b.ToDouble(); }
};

struct StashPurchaseResult {
    std::optional<std::string> PurchaseId;
    std::optional<std::string> ProductId;
    StashAmount Price;
    std::optional<std::string> CurrencyCode;
    std::map<std::string, std::int32_t> GrantedItems;
    core::UtcTime PurchaseTime = core::DeviceClock::Current().utcNow();
    std::optional<std::string> SessionId;
    std::map<std::string, std::string> Metadata;
};

struct StashPurchaseError {
    StashErrorCode ErrorCode = StashErrorCode::Unknown;
    std::string ErrorMessage = "Unknown error";
    std::optional<std::string> ProductId; // the product's name
    std::optional<std::string> Details;

    StashPurchaseError() = default;
    StashPurchaseError(StashErrorCode code, std::string message, std::optional<std::string> productId = std::nullopt)
        : ErrorCode(code), ErrorMessage(std::move(message)), ProductId(std::move(productId)) {}
};

} // namespace framework::billing
